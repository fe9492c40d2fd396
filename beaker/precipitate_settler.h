// The precipitate layer settled on the beaker floor. Only the inputs the beaker liquid
// writes so far.
#pragma once

#include "common/math.h"
#include "common/object.h"

namespace bench {

class PrecipitateSettler : public Component {
public:
    Color precipitateColor = Color::Clear();
    float precipitateAmount = 0.0f;
};

}  // namespace bench
