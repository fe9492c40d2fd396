// Glue between the bench's canvas and the screen and Parts around it: panels that keep to
// a corner or edge of the screen in portrait and in landscape, and the readouts that show
// what the Parts hold (pH, progress, the state of the experiment, the button labels).
#pragma once

#include <string>
#include <vector>

#include "common/canvas.h"
#include "common/math.h"
#include "common/object.h"

namespace bench {

class BenchDemo;
class ReactionEquationPopper;

// Places its object at a point of the screen given as fractions of its size, offset in
// reference units, and scales it so that the screen's short side spans 1080 units.
class ScreenAnchor : public Component {
public:
    static constexpr float kReferenceShortSide = 1080.0f;

    Vec2 portraitAnchor{0.5f, 0.5f};
    Vec2 portraitOffset;
    Vec2 landscapeAnchor{0.5f, 0.5f};
    Vec2 landscapeOffset;

    void Awake() override { Apply(); }
    void Update() override { Apply(); }
    void Apply();
};

// Writes the readouts every frame. Every reference may be empty.
class BenchReadouts : public Component {
public:
    Text* phValue = nullptr;
    Text* status = nullptr;
    Image* progressFill = nullptr;
    Text* pourLabel = nullptr;
    Text* deliverLabel = nullptr;
    Text* heatLabel = nullptr;
    std::vector<ReactionEquationPopper*> slots;
    BenchDemo* demo = nullptr;

    void LateUpdate() override;

private:
    void ShowSlots();
    void ShowLabels();
    std::string phText_;  // kept so the pH text is rebuilt only when it changes
    float shownPh_ = -1.0f;
    int labelledPair_ = -1;
};

}  // namespace bench
