// The froth ring on the reactive liquid. Only the colour the reactive-liquid colour writes so
// far.
#pragma once

#include "common/math.h"
#include "common/object.h"
#include "common/singleton.h"

namespace bench {

class FroathActor : public Component, public Singleton<FroathActor> {
public:
    Color ringFroathColor = Color::White();

    void Awake() override { SetInstance(this); }
};

}  // namespace bench
