// A reacting, boiling, clouding beaker allocates nothing per frame once every material
// property it writes has been set once.
#include <gtest/gtest.h>

#include "tests/engine/allocation_counter.h"
#include "tests/beaker/beaker_rig.h"

namespace bench::testing {
namespace {

size_t AllocationsOver(BeakerRig& rig, int frames) {
    testing_support::StartCountingAllocations();
    for (int i = 0; i < frames; ++i) rig.world.Step(BeakerRig::kFrame);
    return testing_support::StopCountingAllocations();
}

TEST(BeakerAllocation, SteadyFramesAllocateNothingInEveryLook) {
    for (DroperState state : {DroperState::SolidLight, DroperState::SolidHeavy, DroperState::Liquid,
                              DroperState::Gas, DroperState::Precipitate}) {
        BeakerRig rig;
        rig.PourAndSettle();
        rig.liquid->isIntence = true;
        rig.liquid->precipitateHeatDependnes = 1.0f;
        rig.liquid->precipitateColorHandle = {1, 1, 0, 0.5f};
        rig.liquid->boilInteicityHandle = 0.6f;
        rig.color->indicatorAddedHandle = 0.5f;
        rig.HoldReaction(state, 0.7f, 1.0f);
        EXPECT_EQ(AllocationsOver(rig, 120), 0u) << static_cast<int>(state);
    }
}

TEST(BeakerAllocation, QuietAndOrganicFramesAllocateNothing) {
    BeakerRig rig;
    rig.color->organic = true;
    rig.PourAndSettle();
    EXPECT_EQ(AllocationsOver(rig, 120), 0u);
}

TEST(BeakerAllocation, CounterSeesAnAllocation) {
    testing_support::StartCountingAllocations();
    int* volatile probe = new int(3);  // volatile: the allocation cannot be optimised away
    const size_t counted = testing_support::StopCountingAllocations();
    delete probe;
    EXPECT_EQ(counted, 1u);
}

}  // namespace
}  // namespace bench::testing
