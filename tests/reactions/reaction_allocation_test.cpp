// A running reaction allocates nothing per frame once its equation has popped: the script,
// the beaker and its colour only write numbers.
#include <gtest/gtest.h>

#include "beaker/liquid_actor.h"
#include "lab/bench_actions.h"
#include "reactions/scripts/reaction_acid_base.h"
#include "tests/engine/allocation_counter.h"
#include "tests/support/bench_fixture.h"
#include "transfer/dropper_dynamics.h"

namespace bench {
namespace {

class ReactionAllocationTest : public testing::BenchFixture {};

TEST_F(ReactionAllocationTest, SteadyFramesOfANeutralisationAllocateNothing) {
    LiquidSol& acid = AddChemical("HCl", "Acid", 1.18f, 36.46f, 0.36f);
    LiquidSol& base = AddChemical("NaOH", "Base", 1.43f, 40.0f, 0.4f);
    ReactionCassette& r = AddRecord("HCl+NaOH", "AcidBaseReaction", &base, &acid);
    r.unitConsuptionRate = 0.01f;
    r.threshouldTemperature = -973.0f;
    r.multiplierB = r.multiplierC = 1.0f;
    Build();
    PourIntoBeaker(*rig, acid);
    StepSeconds(1.5f);
    SetBeakerQuantity(*rig, 0.5f);
    BringDropper(*rig, base);
    controller->RunCassette();
    const float dt = 1.0f / 30.0f;
    float delivered = 0.0f;
    auto frame = [&] {
        delivered += 2.0f * dt;
        rig->dropper->amountAdded = rig->dropper->adjustedAmountAdded = delivered;
        world.Step(dt);
    };
    for (int i = 0; i < 60; ++i) frame();  // the equation pops and slides in
    ASSERT_TRUE(ReactionAcidBase::instance->reactionON);
    ASSERT_EQ(controller->usedSlot, 1);

    testing_support::StartCountingAllocations();
    for (int i = 0; i < 300; ++i) frame();
    size_t allocations = testing_support::StopCountingAllocations();
    EXPECT_TRUE(ReactionAcidBase::instance->reactionON);  // still running throughout
    EXPECT_EQ(allocations, 0u);
}

}  // namespace
}  // namespace bench
