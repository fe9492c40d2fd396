// The hydrogen pop over the beaker. Only the fields and call the beaker liquid uses so far.
#pragma once

#include "common/audio.h"
#include "common/object.h"

namespace bench {

class HydrogenExplosion : public Component {
public:
    float flameDuration = 0.5f;  // seconds; set before each pop
    AudioSource* hydrogenExplosionSound = nullptr;

    void Pop() {}
};

}  // namespace bench
