// The spark lighter. Only the release call the beaker's hydrogen pop makes so far.
#pragma once

#include "common/object.h"

namespace bench {

class SparkPositionor : public Component {
public:
    void LeaveScroll() {}
};

}  // namespace bench
