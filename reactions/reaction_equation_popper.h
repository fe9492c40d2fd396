// One equation slot on screen: the equation image, its backdrop that slides in, and the
// progress bar of the reaction it shows.
#pragma once

#include "common/canvas.h"
#include "common/curve.h"
#include "common/object.h"
#include "common/routine.h"

namespace bench {

class ReactionEquationPopper : public Component {
public:
    Image* equation = nullptr;
    Image* bg = nullptr;
    AnimationCurve fillIncurve;  // backdrop fill over the slide-in time 0..1
    bool popped = false;
    Image* progressBar = nullptr;

    void ResetValues();
    void SlideinEquation();
    void UpdateProgress(float progress);

private:
    // Half a second of real time, so the time slider does not rush the slide.
    Routine SlideIn();
};

}  // namespace bench
