// A liquid attacked by a strong acid in the beaker.
// Its frame steps are still to come; it holds what the reaction runner hands it.
#pragma once

#include "common/singleton.h"
#include "reactions/scripts/reaction_script.h"

namespace bench {

class ReactionStrongAcidLiquid : public ReactionScript, public Singleton<ReactionStrongAcidLiquid> {
public:
    const ReactionCassette* waterMetal = nullptr;
    float acidStartAmount = 0.0f;

    void Awake() override { SetInstance(this); }

protected:
    void RunFrame() override {}
};

}  // namespace bench
