// The beaker liquid's surface at rest, while filling and while boiling: level, marker,
// offsets and sizes, wave disc, froth and the sounds that go with them.
#include <gtest/gtest.h>

#include "tests/beaker/beaker_rig.h"

namespace bench::testing {
namespace {

TEST(LiquidSurface, StillBeakerIsQuietWithEverythingAtItsFloor) {
    BeakerRig rig;
    rig.PourAndSettle();
    rig.audio->boilingSound->volume = 0.7f;  // last volume while the beaker was active
    rig.StepSeconds(0.5f);
    LiquidActor& l = *rig.liquid;
    EXPECT_NEAR(l.offset, 0.55f, 1e-5f);  // a settled level leaves a float-rounding trace of flow
    EXPECT_FLOAT_EQ(l.size, 0.181f);
    EXPECT_FLOAT_EQ(rig.waveDiscMat.GetFloat("_Alpha"), 0.0f);
    EXPECT_FLOAT_EQ(rig.waveDiscMovingMat.GetFloat("_Alpha"), 0.0f);
    EXPECT_FALSE(l.boilFroth->isPlaying());
    EXPECT_FALSE(l.steam->isPlaying());
    EXPECT_FALSE(rig.audio->pouringSound->isPlaying());
    EXPECT_NEAR(rig.liquidMat.GetFloat("_Offset"), 0.55f, 1e-5f);
    EXPECT_FLOAT_EQ(rig.liquidMat.GetFloat("_Size"), 0.181f);
    // The boil loop started on the way in is never stopped here and keeps its last volume.
    EXPECT_TRUE(rig.audio->boilingSound->isPlaying());
    EXPECT_FLOAT_EQ(rig.audio->boilingSound->volume, 0.7f);
}

TEST(LiquidSurface, NothingIsUpdatedBeforeASolventIsPoured) {
    BeakerRig rig;
    rig.liquid->fillAmount = 0.5f;
    rig.StepSeconds(1.0f);
    EXPECT_FALSE(rig.liquidMat.HasProperty("_Level"));
    EXPECT_FALSE(rig.liquid->boilFroth->isPlaying());
}

TEST(LiquidSurface, FillReachesFourFifthsInOneSecondAndTellsTheDrip) {
    BeakerRig rig;
    rig.liquid->runUpdate = true;
    rig.liquid->FillLiquid();
    EXPECT_FLOAT_EQ(rig.liquid->levelApplied, -0.018f);
    rig.StepSeconds(0.5f);
    EXPECT_NEAR(rig.liquid->fillAmount, 0.4f, 0.03f);
    EXPECT_FLOAT_EQ(rig.drip->fillAmountHandle, 0.0f);
    // The rising level shows as flow: the pour is heard and ripples the surface.
    EXPECT_GT(rig.liquid->flow, 0.01f);
    EXPECT_TRUE(rig.audio->pouringSound->isPlaying());
    EXPECT_GT(rig.liquid->offset, 0.55f);
    rig.StepSeconds(0.6f);
    EXPECT_FLOAT_EQ(rig.liquid->fillAmount, 0.8f);
    EXPECT_FLOAT_EQ(rig.drip->fillAmountHandle, 0.8f);
}

TEST(LiquidSurface, MarkerSitsBetweenTheLimitsByFill) {
    struct Case {
        float fill;
        float fraction;
    };
    for (Case c : {Case{0.0f, 1.0f / 6.0f}, Case{0.5f, 0.55333f}, Case{1.0f, 0.94f}}) {
        BeakerRig rig;
        rig.PourAndSettle(c.fill);
        EXPECT_NEAR(rig.MarkerFraction(), c.fraction, 1e-4f) << "fill " << c.fill;
        EXPECT_NEAR(rig.liquid->waveDisc->position().y, c.fraction + 0.05f, 1e-4f);
        EXPECT_NEAR(rig.liquidMat.GetFloat("_Level"), Lerp(-0.016f, -0.00672f, c.fill), 1e-6f);
    }
}

TEST(LiquidSurface, BeamAndHeightsFollowTheFill) {
    BeakerRig rig;
    rig.PourAndSettle(0.5f);
    EXPECT_NEAR(rig.beamMat.GetFloat("_Bottom"), -0.2f, 1e-6f);
    EXPECT_NEAR(rig.precipitateMat.GetFloat("_Height"), 0.125f, 1e-6f);
    EXPECT_NEAR(rig.steamMat.GetFloat("_Height"), 0.28f, 1e-6f);
    EXPECT_NEAR(rig.dissolveMat.GetFloat("_Offset"), 0.165f, 1e-6f);
}

TEST(LiquidSurface, FullBoilStirsTheSurfaceAndStartsSteamAndDrip) {
    BeakerRig rig;
    rig.PourAndSettle();
    rig.liquid->boilInteicityHandle = 1.0f;
    rig.StepSeconds(0.2f);
    LiquidActor& l = *rig.liquid;
    EXPECT_TRUE(l.steam->isPlaying());
    EXPECT_TRUE(l.boilBubbles->isPlaying());
    EXPECT_FLOAT_EQ(l.boilBubbles->rateOverTime, 100.0f);
    EXPECT_TRUE(rig.drip->keepDripping);
    EXPECT_FLOAT_EQ(l.offset, 0.8f);
    EXPECT_NEAR(l.size, 0.25f, 1e-4f);
    EXPECT_FLOAT_EQ(rig.waveDiscMat.GetFloat("_WaveStrength"), 3.0f);
    EXPECT_FLOAT_EQ(rig.waveDiscMat.GetFloat("_Alpha"), 1.0f);
    EXPECT_FLOAT_EQ(l.boilFroth->rateOverTime, 300.0f);
    EXPECT_FLOAT_EQ(rig.boilFrothMat.GetFloat("_Scale"), 0.4f);
    EXPECT_FLOAT_EQ(rig.audio->boilingSound->volume, 1.0f);
    EXPECT_FLOAT_EQ(rig.steamMat.GetColor("_Color").a, 0.3f);
}

TEST(LiquidSurface, PouredAgitationMovesTheSurfaceButRaisesNoWaveDiscOrDrip) {
    BeakerRig rig;
    rig.liquid->initialIntencity = 0.5f;
    rig.PourAndSettle();
    rig.drip->keepDripping = false;
    rig.liquid->steam->Stop();  // so that the boil step starts it again and decides on the drip
    rig.StepSeconds(0.2f);
    EXPECT_FLOAT_EQ(rig.liquid->offsetBoil, 0.225f);
    EXPECT_FLOAT_EQ(rig.waveDiscMat.GetFloat("_Alpha"), 0.0f);
    EXPECT_FALSE(rig.drip->keepDripping);
}

TEST(LiquidSurface, BoilValuesHoldUntilTheQuietThresholdClearsTheOffsets) {
    BeakerRig rig;
    rig.PourAndSettle();
    rig.liquid->boilInteicityHandle = 0.5f;
    rig.StepSeconds(0.2f);
    rig.liquid->boilInteicityHandle = 0.0f;
    rig.world.Step(BeakerRig::kFrame);
    EXPECT_FLOAT_EQ(rig.liquid->offsetBoil, 0.0f);
    EXPECT_FLOAT_EQ(rig.liquid->waveDiscAlphaBoil, 0.0f);
    // Strength and froth rate are not part of the quiet reset; only the offsets and alphas are.
    EXPECT_FLOAT_EQ(rig.liquid->boilFrothRate, 150.0f);
    EXPECT_FALSE(rig.liquid->boilBubbles->isPlaying());
}

}  // namespace
}  // namespace bench::testing
