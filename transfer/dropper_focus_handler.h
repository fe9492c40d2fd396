// The dropper side's delivery tools. Only the objects the reaction controller hides so far.
#pragma once

#include "common/object.h"
#include "common/singleton.h"
#include "reactions/records/records.h"

namespace bench {

class DropperFocusHandler : public Component, public Singleton<DropperFocusHandler> {
public:
    GameObject* gasEmitter = nullptr;
    GameObject* liquidDropper = nullptr;
    const LiquidSol* activeSol = nullptr;

    void Awake() override { SetInstance(this); }
};

}  // namespace bench
