// A solution dripped into water that clouds it.
// Its frame steps are still to come; it holds what the reaction runner hands it.
#pragma once

#include "common/singleton.h"
#include "reactions/scripts/reaction_script.h"

namespace bench {

class ReactionWaterMix : public ReactionScript, public Singleton<ReactionWaterMix> {
public:
    const ReactionCassette* saltSolBase = nullptr;

    void Awake() override { SetInstance(this); }

protected:
    void RunFrame() override {}
};

}  // namespace bench
