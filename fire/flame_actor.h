// The flame test. Only the call the reaction controller makes so far.
#pragma once

#include "common/object.h"
#include "common/singleton.h"

namespace bench {

class FlameActor : public Component, public Singleton<FlameActor> {
public:
    bool flameOn = false;

    void Awake() override { SetInstance(this); }
    void EndFlameImmidiatly() { flameOn = false; }
};

}  // namespace bench
