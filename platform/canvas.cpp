// Canvas behaviour that is more than state: buttons.
#include "common/canvas.h"

namespace bench {

void Button::Click() {
    if (!interactable || !isActiveAndEnabled()) return;
    for (auto& listener : onClick)
        if (listener) listener();
}

}  // namespace bench
