// Emptying the beaker on a bench reset: the half-second drain of a shown beaker, the instant
// reset of a hidden one, and everything the reset puts back to rest.
#include <gtest/gtest.h>

#include "tests/beaker/beaker_rig.h"

namespace bench::testing {
namespace {

// A beaker in the middle of a boiling, clouding, indicator-tinted reaction.
void MakeABusyBeaker(BeakerRig& rig) {
    rig.PourAndSettle();
    LiquidActor& l = *rig.liquid;
    l.precipitateHeatDependnes = -1.0f;
    l.precipitateColorHandle = {1, 0.9f, 0.1f, 0.8f};
    l.hydrogenFormed = 0.05f;
    l.progress = 0.5f;
    l.steamColor = {1, 0, 0, 1};
    l.boilInteicityHandle = 0.5f;
    rig.HoldReaction(DroperState::Liquid, 0.5f, 2.0f);
    rig.color->indicatorAddedHandle = 0.5f;
    rig.color->endingColorHandle = {0.2f, 0.3f, 0.9f, 1};
    rig.heater->fillAmount = 0.7f;
    rig.heater->fillIndicator->fillAmount = 0.7f;
    rig.ph->amountLitmus = 0.4f;
    rig.indicator->liquidAmoutTransferred = 0.3f;
    rig.dropper->liquidAmoutTransferred = 12.0f;
    rig.deepFroth->intencityHandle = 0.8f;
    rig.liquid->dropFlowHandle = 0.5f;
}

void ExpectEverythingAtRest(const BeakerRig& rig) {
    const LiquidActor& l = *rig.liquid;
    EXPECT_FLOAT_EQ(rig.liquidMat.GetFloat("_Level"), -0.018f);
    EXPECT_FLOAT_EQ(rig.precipitateMat.GetFloat("_Height"), 0.9f);
    EXPECT_FLOAT_EQ(rig.crystalPrecipitateMat.GetFloat("_Height"), 0.9f);
    EXPECT_FLOAT_EQ(l.fillAmount, 0.0f);
    EXPECT_FLOAT_EQ(l.progress, 0.0f);
    EXPECT_FLOAT_EQ(l.hydrogenFormed, 0.0f);
    EXPECT_FLOAT_EQ(l.precipitateHeatDependnes, 0.0f);
    EXPECT_EQ(l.precipitateColorApplied, Color::Clear());
    EXPECT_EQ(l.steamColor, l.defaultSteamColor);
    EXPECT_EQ(rig.saltMat.GetColor("_Color"), l.defaultSteamColor);
    EXPECT_EQ(rig.intenceSmokeMat.GetColor("_Color"), Color::Clear());
    EXPECT_FLOAT_EQ(rig.heater->fillAmount, 0.0f);
    EXPECT_FLOAT_EQ(rig.heater->fillIndicator->fillAmount, 0.0f);
    EXPECT_FLOAT_EQ(rig.ph->amountLitmus, 0.0f);
    EXPECT_FLOAT_EQ(rig.indicator->liquidAmoutTransferred, 0.0f);
    EXPECT_FLOAT_EQ(rig.dropper->liquidAmoutTransferred, 0.0f);
    EXPECT_FLOAT_EQ(rig.deepFroth->intencityHandle, 0.0f);
    EXPECT_FLOAT_EQ(rig.settler->precipitateAmount, 0.0f);
    EXPECT_FLOAT_EQ(rig.bubbles->reactionIntencity, 0.0f);
    EXPECT_EQ(rig.controller->dropper, nullptr);
    // The colour controller's reset, then the empty's own clear organic colour.
    EXPECT_EQ(rig.color->endingColorHandle, Color::White());
    EXPECT_FLOAT_EQ(rig.color->indicatorAddedHandle, 0.0f);
    EXPECT_EQ(rig.color->dissolvedPrecipitate, (Color{1, 1, 1, 0}));
    EXPECT_EQ(rig.color->precipitateColorHandle, (Color{1, 1, 1, 0}));
}

TEST(EmptyBeaker, ShownBeakerDrainsInHalfASecondThenResets) {
    BeakerRig rig;
    MakeABusyBeaker(rig);
    const float fullMarker = rig.MarkerFraction();
    rig.liquid->EmplyBeaker();
    EXPECT_FALSE(rig.liquid->runUpdate);
    rig.StepSeconds(0.25f);
    const float level = rig.liquidMat.GetFloat("_Level");
    EXPECT_GT(level, -0.018f);
    EXPECT_LT(level, -0.009f);
    EXPECT_GT(rig.MarkerFraction(), 0.0f);
    EXPECT_LT(rig.MarkerFraction(), fullMarker);
    EXPECT_FLOAT_EQ(rig.liquid->hydrogenFormed, 0.05f);  // not reset yet
    rig.StepSeconds(0.3f);
    ExpectEverythingAtRest(rig);
    EXPECT_FLOAT_EQ(rig.MarkerFraction(), 0.0f);
    EXPECT_FLOAT_EQ(rig.liquid->waveDisc->position().y, 0.05f);
    EXPECT_FLOAT_EQ(rig.liquid->dropFlowHandle, 0.0f);
}

TEST(EmptyBeaker, HiddenBeakerResetsAtOnceAndStaysEmptyWhenShownAgain) {
    BeakerRig rig;
    MakeABusyBeaker(rig);
    rig.beaker->SetActive(false);
    rig.liquid->EmplyBeaker();
    ExpectEverythingAtRest(rig);
    EXPECT_FLOAT_EQ(rig.liquid->dropFlowHandle, 0.0f);
    rig.beaker->SetActive(true);
    rig.StepSeconds(1.0f);
    // Nothing rises, drains or pours until the next solvent is poured.
    EXPECT_FLOAT_EQ(rig.liquidMat.GetFloat("_Level"), -0.018f);
    EXPECT_FALSE(rig.audio->pouringSound->isPlaying());
}

TEST(EmptyBeaker, NextPourStartsFromAnEmptyBeaker) {
    BeakerRig rig;
    MakeABusyBeaker(rig);
    rig.liquid->EmplyBeaker();
    rig.StepSeconds(0.6f);
    rig.liquid->boilInteicityHandle = 0.0f;
    rig.liquid->reactionInteicityHandle = 0.0f;
    rig.PourAndSettle(0.5f);
    EXPECT_FLOAT_EQ(rig.liquid->fillAmount, 0.5f);
    EXPECT_NEAR(rig.MarkerFraction(), 0.55333f, 1e-4f);
    // The old cloud's effect may still run, but it has no colour left to show.
    EXPECT_FLOAT_EQ(rig.precipitateMat.GetColor("_Color").a, 0.0f);
    EXPECT_FLOAT_EQ(rig.liquid->precipitateColorApplied.a, 0.0f);
}

}  // namespace
}  // namespace bench::testing
