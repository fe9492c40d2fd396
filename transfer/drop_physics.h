// The solid drop's physics. Only the fields and calls the reactions use so far.
#pragma once

#include "common/object.h"
#include "common/singleton.h"

namespace bench {

class DropPhysics : public Component, public Singleton<DropPhysics> {
public:
    bool released = false;
    bool droped = false;
    float strengthOverride = 1.0f;
    float strength = 0.0f;
    bool pickupEnabled = true;

    void Awake() override { SetInstance(this); }
    void DisablePickup() { pickupEnabled = false; }
    void ResetDropper() {
        released = false;
        droped = false;
    }
};

}  // namespace bench
