// Switches groups of beaker effects off and on for reactions that must look quiet. Only the
// fields and the call the beaker liquid uses so far.
#pragma once

#include <vector>

#include "common/object.h"
#include "common/particles.h"

namespace bench {

class ReactionMuffler : public Component {
public:
    std::vector<ParticleEffect*> toMuffle;
    std::vector<GameObject*> toDisable;
    GameObject* froath = nullptr;
    GameObject* waveDisc = nullptr;

    void DisableMuffler() {}
};

}  // namespace bench
