// The beaker explosion and its smoke. Only the call the beaker liquid makes so far.
#pragma once

#include "common/math.h"
#include "common/object.h"
#include "common/singleton.h"

namespace bench {

class Exploder : public Component, public Singleton<Exploder> {
public:
    void Awake() override { SetInstance(this); }
    void SetExploderPosition(Vec3 /*position*/) {}
};

}  // namespace bench
