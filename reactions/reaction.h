// The spray above the beaker's surface and the wave disc where a solid floats. Only the
// spray radius the reaction runner sets exists so far.
#pragma once

#include "common/object.h"
#include "common/particles.h"
#include "common/singleton.h"

namespace bench {

class Reaction : public Component, public Singleton<Reaction> {
public:
    ParticleEffect* spray = nullptr;

    void Awake() override { SetInstance(this); }
    // The runner points the spray for reactions that fizz around the lump only.
    void SetSprayRadius(float radius) {
        if (spray) spray->shapeRadius = radius;
    }
};

}  // namespace bench
