// Counts the pointer events the engine takes in and remembers the last one, so that the
// page's end-to-end tests can see a touch arrive as the engine's pointer event.
#pragma once

#include "common/input.h"
#include "common/object.h"

namespace bench {

class PointerProbe : public Component {
public:
    int events = 0;
    PointerEvent last;

    void Update() override {
        const size_t n = Input::pointerEventCount();
        for (size_t i = 0; i < n; ++i) last = Input::pointerEvent(i);
        events += static_cast<int>(n);
    }
};

}  // namespace bench
