// The quantity slider. Only the call the reaction controller makes so far.
#pragma once

#include "common/object.h"
#include "common/singleton.h"

namespace bench {

class Scroller : public Component, public Singleton<Scroller> {
public:
    bool verticalSliderEnabled = true;

    void Awake() override { SetInstance(this); }
    void DisableVerticalSlider() { verticalSliderEnabled = false; }
};

}  // namespace bench
