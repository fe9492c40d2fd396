// The drip stream of the liquid dropper. Only the fields and calls the reactions use so far.
#pragma once

#include "common/object.h"
#include "common/singleton.h"

namespace bench {

class DropFlow : public Component, public Singleton<DropFlow> {
public:
    float fillAmountHandle = 0.0f;
    int reactionStatus = 0;
    bool dripOverridde = false;
    bool vaporBoundary = false;
    float vaporBoundaryFill = 0.0f;
    bool dripping = true;
    float progressMuffler = 1.0f;

    void Awake() override { SetInstance(this); }
    void SetVaporBoundary(bool on, float fillAmount) {
        vaporBoundary = on;
        vaporBoundaryFill = fillAmount;
    }
    void StopDrip() {
        dripping = false;
        keepDripping = false;
    }
    bool keepDripping = false;  // the drip is running
    void StartDrip(float /*duration*/) { keepDripping = true; }
};

}  // namespace bench
