// The reactive liquid's splash ripples. Only the call the liquid colour makes so far.
#pragma once

#include "common/object.h"
#include "common/singleton.h"

namespace bench {

class Splasher : public Component, public Singleton<Splasher> {
public:
    void Awake() override { SetInstance(this); }
    void CreateInstantRipple() {}
};

}  // namespace bench
