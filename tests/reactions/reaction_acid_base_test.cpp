// The acid-base neutralisation frame by frame: rate, live amounts, intensity, pH, the
// equation pop, the end and the page change.
#include <gtest/gtest.h>

#include "beaker/color_controller.h"
#include "beaker/liquid_actor.h"
#include "controls/heater.h"
#include "reactions/reaction_equation_popper.h"
#include "reactions/scripts/reaction_acid_base.h"
#include "screens/page_flow.h"
#include "screens/progress_bar.h"
#include "tests/support/bench_fixture.h"
#include "transfer/dropper_dynamics.h"

namespace bench {
namespace {

class AcidBaseTest : public testing::BenchFixture {
protected:
    void SetUp() override {
        acid = &AddChemical("HCl", "Acid", 1.18f, 36.46f, 0.36f);
        base = &AddChemical("NaOH", "Base", 1.43f, 40.0f, 0.4f);
        record = &AddRecord("HCl+NaOH", "AcidBaseReaction", base, acid);
        record->unitConsuptionRate = 0.05f;
        record->threshouldTemperature = -973.0f;  // full rate at the lowest heater setting
        record->multiplierB = 1.0f;
        record->multiplierC = 1.0f;
        record->precipitateColor = Gradient({{Color::White(), 0}}, {{0, 0}, {0.5f, 1}});
        Build();
        Prepare(*acid, *base, 0.5f, 1.0f);
        controller->RunCassette();
        script = ReactionAcidBase::instance;
    }
    // Base delivered so far, in millilitres of the bottled solution.
    void Drip(float ml) { rig->dropper->adjustedAmountAdded = ml; }
    float MolesPerMl() const { return base->density * base->concentrationByWeight / base->molecuarWeight; }

    LiquidSol* acid = nullptr;
    LiquidSol* base = nullptr;
    ReactionCassette* record = nullptr;
    ReactionAcidBase* script = nullptr;
};

TEST_F(AcidBaseTest, EachFrameConsumesTheRateTimesFrameTimeTimesTemperatureFactor) {
    record->threshouldTemperature = 27.0f;
    controller->temperature = 527.0f;  // half rate
    Drip(50.0f);
    world.Step(0.1f);
    EXPECT_FLOAT_EQ(script->baseDropperAmount, 50.0f * MolesPerMl());
    // The first frame sees no base yet (live amounts are last frame's): nothing reacts.
    EXPECT_FLOAT_EQ(script->acidConsumptionRateByBase, 0.0f);
    world.Step(0.1f);
    EXPECT_FLOAT_EQ(script->acidConsumptionRateByBase, 0.05f * 0.1f * 0.5f);
    EXPECT_FLOAT_EQ(script->acidLiveAmount, script->acidStartAmount - 0.0025f);
    EXPECT_FLOAT_EQ(script->baseLiveAmount, 50.0f * MolesPerMl() - 0.0025f);
}

TEST_F(AcidBaseTest, NeutralisesUntilTheAcidIsGoneThenOpensTheResultPage) {
    const float acidStart = script->acidStartAmount;
    ASSERT_GT(acidStart, 0.0f);
    EXPECT_EQ(script->acidStartAmount, controller->mainReactanStartAmount);
    const float dt = 1.0f / 30.0f;
    float delivered = 0.0f;
    // A steady stream, a little faster than the neutralisation, like a titration.
    auto frame = [&] {
        delivered += 6.0f * dt;
        Drip(delivered);
        world.Step(dt);
    };
    for (int i = 0; i < 6; ++i) frame();
    EXPECT_LT(controller->pH, 1.0f);  // plenty of acid left
    EXPECT_EQ(controller->usedSlot, 0);  // the equation waits half a second for drama
    for (int i = 0; i < 12; ++i) frame();
    EXPECT_EQ(controller->usedSlot, 1);
    EXPECT_EQ(rig->slots[0]->equation->sprite, record->reactionEquation);

    float seconds = 18 * dt;
    while (script->reactionON && seconds < 60.0f) {
        frame();
        seconds += dt;
        if (script->reactionON) {
            EXPECT_NEAR(rig->progressBar->progress, script->acidConcemptionRatio, 1e-6f);
        }
    }
    // The acid goes at 0.05 mol/s from the frame after the first base arrives.
    EXPECT_NEAR(seconds, acidStart / 0.05f, 0.1f);
    EXPECT_FALSE(controller->isReacting);
    EXPECT_FALSE(rig->pageFlow->reactionOn);
    EXPECT_EQ(rig->pageFlow->currentCatogary, "Acid");
    EXPECT_GT(controller->pH, 7.0f);  // the free base left over on the last frame
    EXPECT_FLOAT_EQ(rig->dropper->adjustedAmountAdded, 0.0f);
    EXPECT_EQ(script->acidBase, nullptr);  // reset at the end of the frame it ended in
    EXPECT_EQ(rig->pageFlow->activePage, 0);
    world.clock.timeScale = 16.0f;  // the page waits one second of real time regardless
    StepSeconds(0.9f);
    EXPECT_EQ(rig->pageFlow->activePage, 0);
    StepSeconds(0.2f);
    EXPECT_EQ(rig->pageFlow->activePage, 12);
}

TEST_F(AcidBaseTest, ADestroyedBeakerEndsOnItsOwnPage) {
    rig->pageFlow->beakerGone = true;
    Drip(200.0f);
    StepSeconds(30.0f);
    EXPECT_EQ(rig->pageFlow->activePage, 13);
    EXPECT_FALSE(rig->pageFlow->beakerGone);
}

TEST_F(AcidBaseTest, ABeakerBelowTheThresholdWaitsUntilHeated) {
    record->threshouldTemperature = 500.0f;
    Drip(200.0f);
    StepSeconds(5.0f);
    EXPECT_FLOAT_EQ(script->acidTotalConsumption, 0.0f);
    EXPECT_TRUE(script->reactionON);
    controller->temperature = 1000.0f;
    StepSeconds(0.5f);
    EXPECT_GT(script->acidTotalConsumption, 0.0f);
}

TEST_F(AcidBaseTest, WithoutBaseNothingHappensAndTheReactionNeverEnds) {
    StepSeconds(20.0f);
    EXPECT_FLOAT_EQ(script->baseLiveAmount, 0.0f);
    EXPECT_FLOAT_EQ(script->acidLiveAmount, script->acidStartAmount);
    EXPECT_TRUE(controller->isReacting);
    EXPECT_EQ(controller->usedSlot, 0);
}

struct IntensityCase {
    float consumedShare;  // of the acid, before this frame
    float freeBase;       // moles
    float intensityCap;
    float expectedIntensity;
};

TEST_F(AcidBaseTest, IntensityFollowsFreeBaseFadesOverTheLastFifthAndIsCapped) {
    const IntensityCase cases[] = {
        {0.5f, 0.01f, 1.0f, 0.2f},   // strong from 0.05 mole of free base
        {0.5f, 0.2f, 1.0f, 1.0f},
        {0.9f, 0.2f, 1.0f, 0.5f},    // faded halfway at 90 %
        {0.5f, 0.2f, 0.3f, 0.3f},    // capped by the record
    };
    for (const IntensityCase& c : cases) {
        record->intencityOverride = c.intensityCap;
        script->acidStartAmount = 1.0f;
        script->acidTotalConsumption = c.consumedShare;
        script->acidConsumptionRateByBase = 0.0f;
        script->baseConsumptionRateByAcid = 0.0f;
        script->baseTotalConsumption = 0.0f;
        script->baseDropperAmount = c.freeBase;
        script->CalculateLiveAmount();
        EXPECT_NEAR(script->reactionIntencity, c.expectedIntensity, 1e-5f) << c.consumedShare << " " << c.freeBase;
        EXPECT_NEAR(rig->liquid->reactionInteicityHandle, c.expectedIntensity * 4.0f, 1e-5f);
        EXPECT_NEAR(rig->color->progressHandle, c.consumedShare, 1e-6f);
    }
}

TEST_F(AcidBaseTest, PhReadsTheExcessOfAcidOrBase) {
    struct Case {
        float acidLeft, baseFree, pH;
    };
    const Case cases[] = {{0.5f, 0.0f, 3.5f}, {0.2f, 0.2f, 7.0f}, {0.1f, 0.6f, 10.5f}, {0.1f, 3.0f, 14.0f}};
    for (const Case& c : cases) {
        script->acidStartAmount = c.acidLeft;
        script->acidTotalConsumption = 0.0f;
        script->baseDropperAmount = c.baseFree;
        script->baseTotalConsumption = 0.0f;
        script->acidConsumptionRateByBase = script->baseConsumptionRateByAcid = 0.0f;
        script->CalculateLiveAmount();
        EXPECT_NEAR(controller->pH, c.pH, 1e-5f) << c.acidLeft << " " << c.baseFree;
    }
}

TEST_F(AcidBaseTest, HeaterAndReactionBoilTheLiquid) {
    rig->heater->fillAmount = 0.2f;
    script->acidStartAmount = 1.0f;
    script->baseDropperAmount = 0.01f;  // intensity 0.2
    script->CalculateLiveAmount();
    EXPECT_NEAR(rig->liquid->boilInteicityHandle, 0.8f, 1e-5f);
}

TEST_F(AcidBaseTest, EndingDuringThePageDelayDoesNotStopTheScriptAgain) {
    Drip(200.0f);
    while (script->reactionON) world.Step(1.0f / 30.0f);
    rig->heater->fillAmount = 0.7f;  // the user turns the heater back up
    controller->EndReaction();       // a bench reset while the result page is on its way
    EXPECT_FLOAT_EQ(rig->heater->fillAmount, 0.7f);
    StepSeconds(1.1f);
    EXPECT_EQ(rig->pageFlow->activePage, 12);
}

}  // namespace
}  // namespace bench
