// Switches groups of beaker effects off and on for reactions that must look quiet, and shows
// or hides the froth and the wave disc when a reaction starts.
#pragma once

#include <vector>

#include "common/object.h"
#include "common/particles.h"
#include "common/routine.h"

namespace bench {

class ReactionMuffler : public Component {
public:
    std::vector<ParticleEffect*> toMuffle;
    std::vector<GameObject*> toDisable;
    GameObject* froath = nullptr;
    GameObject* waveDisc = nullptr;

    void EnableMuffler();
    void DisableMuffler();
    void EnableFroth() { ShowFroth(true); }
    void DisableFroth() { ShowFroth(false); }

private:
    void ShowFroth(bool on);
    // The drip streaks freeze a little after the muffle, once the last drop has landed.
    Routine DelayOverride();
};

}  // namespace bench
