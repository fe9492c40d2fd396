// The indicator dropper. Only the fields the beaker liquid and its colour reset so far.
#pragma once

#include "common/object.h"
#include "common/singleton.h"

namespace bench {

class PhIndicatorActor;

class Indicator : public Component, public Singleton<Indicator> {
public:
    PhIndicatorActor* phActorRef = nullptr;
    float liquidAmoutTransferred = 0.0f;
    // Drop counters the reaction controller clears on a bench reset.
    float dropIncrementer = 0.0f;
    int dropI = 0;
    float amountAdded = 0.0f;

    void Awake() override { SetInstance(this); }
};

}  // namespace bench
