// Turns the pH and the amounts of the four indicators into one tint. Only the amounts the
// beaker's empty clears so far.
#pragma once

#include "common/object.h"

namespace bench {

class PhIndicatorActor : public Component {
public:
    float amountUniversal = 0.0f;
    float amountLitmus = 0.0f;
    float amountMethlyleRed = 0.0f;
    float amountPhenoph = 0.0f;
};

}  // namespace bench
