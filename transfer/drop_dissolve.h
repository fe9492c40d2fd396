// The dissolving cloud a drop leaves in the beaker. Only the reset the beaker calls so far.
#pragma once

#include "common/object.h"

namespace bench {

class DropDissolve : public Component {
public:
    float flowHandle = 0.0f;

    void ResetAll() {}
};

}  // namespace bench
