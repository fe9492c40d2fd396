// The gas bubbles rising from whatever reacts in the beaker. Only the inputs the beaker
// liquid writes so far.
#pragma once

#include "common/object.h"

namespace bench {

class HydrogenBubbleActor : public Component {
public:
    float reactionIntencity = 0.0f;
    float progress = 0.0f;
    bool isLiquidDroper = false;
    float fillAmount = 0.0f;
};

}  // namespace bench
