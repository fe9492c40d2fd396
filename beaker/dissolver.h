// The solid that dissolves in the reactive liquid. Only the values the reactive-liquid
// colour reads so far.
#pragma once

#include "common/object.h"
#include "common/singleton.h"

namespace bench {

class Dissolver : public Component, public Singleton<Dissolver> {
public:
    float temperatureDependness = 0.0f;  // how much is still undissolved, 0..1
    float fullyDIssolved = 0.0f;         // 0 or 1

    void Awake() override { SetInstance(this); }
};

}  // namespace bench
