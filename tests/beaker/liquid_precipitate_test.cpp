// The precipitate cloud and what heat does to it, the dense smoke of a violent reaction, and
// the hydrogen pop.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/beaker/beaker_rig.h"

namespace bench::testing {
namespace {

constexpr Color kYellow = {1.0f, 0.9f, 0.1f, 0.8f};

struct PrecipitateTest : ::testing::Test {
    BeakerRig rig;
    void SetUp() override {
        rig.PourAndSettle();
        rig.liquid->droperTypeHandle = DroperState::Precipitate;
    }
};

TEST_F(PrecipitateTest, AlphaOfOneHundredthDoesNotCloudTheLiquid) {
    rig.liquid->precipitateColorHandle = {1, 0.9f, 0.1f, 0.01f};
    rig.StepSeconds(1.0f);
    EXPECT_FALSE(rig.liquid->precipitate->isPlaying());
    rig.liquid->precipitateColorHandle = {1, 0.9f, 0.1f, 0.011f};
    rig.world.Step(BeakerRig::kFrame);
    EXPECT_TRUE(rig.liquid->precipitate->isPlaying());
}

TEST_F(PrecipitateTest, CloudTakesTheColourSlowlyAndFeedsTheSettledLayer) {
    rig.liquid->precipitateColorHandle = kYellow;
    rig.liquid->progress = 0.25f;
    rig.StepSeconds(1.0f);
    const Color early = rig.precipitateMat.GetColor("_Color");
    EXPECT_GT(early.a, 0.1f);
    EXPECT_LT(early.a, 0.4f);
    rig.StepSeconds(30.0f);
    const Color settled = rig.precipitateMat.GetColor("_Color");
    EXPECT_NEAR(settled.a, 0.8f, 1e-3f);
    EXPECT_NEAR(settled.g, 0.9f, 1e-3f);
    EXPECT_NEAR(rig.liquid->precipitate->rateOverTime, 25.0f, 1e-4f);
    EXPECT_EQ(rig.settler->precipitateColor, rig.liquid->precipitateColorApplied);
    // Settle curve of the cloud (capped at 1) plus the override approaching progress.
    EXPECT_NEAR(rig.settler->precipitateAmount, 1.0f + 0.25f, 1e-2f);
}

TEST_F(PrecipitateTest, BoilingFadesTheCloud) {
    rig.liquid->precipitateColorHandle = kYellow;
    rig.StepSeconds(30.0f);
    rig.liquid->boilInteicityHandle = 0.5f;
    rig.StepSeconds(30.0f);
    EXPECT_NEAR(rig.precipitateMat.GetColor("_Color").a, 0.4f, 1e-2f);
}

TEST_F(PrecipitateTest, HeatDissolvesAPrecipitateOfDependenceMinusOneAndLocksItsTint) {
    rig.liquid->precipitateHeatDependnes = -1.0f;
    rig.liquid->precipitateColorHandle = kYellow;
    rig.StepSeconds(20.0f);
    rig.liquid->boilInteicityHandle = 1.0f;
    rig.StepSeconds(20.0f);
    EXPECT_FLOAT_EQ(rig.liquid->colorLock, 1.0f);
    EXPECT_FALSE(rig.liquid->precipitate->isPlaying());
    const Color tint = rig.color->dissolvedPrecipitate;
    EXPECT_NEAR(tint.b, 0.1f, 0.02f);
    EXPECT_NEAR(tint.a, 1.0f, 0.02f);
    // The liquid shows the tint and is opaque, never beyond 1.
    EXPECT_LT(rig.colorLiquidMat.GetColor("_Color").b, 0.2f);
    EXPECT_FLOAT_EQ(rig.colorLiquidMat.GetFloat("_Opacity"), 1.0f);
    // Cooling keeps the tint and does not bring the cloud back.
    rig.liquid->boilInteicityHandle = 0.0f;
    rig.StepSeconds(5.0f);
    EXPECT_FALSE(rig.liquid->precipitate->isPlaying());
    EXPECT_NEAR(rig.color->dissolvedPrecipitate.a, 1.0f, 0.02f);
}

TEST_F(PrecipitateTest, HeatGrowsCrystalsFromAPrecipitateOfDependenceOne) {
    rig.liquid->precipitateHeatDependnes = 1.0f;
    rig.liquid->precipitateColorHandle = kYellow;
    rig.StepSeconds(20.0f);
    rig.liquid->boilInteicityHandle = 1.0f;
    rig.StepSeconds(20.0f);
    EXPECT_TRUE(rig.liquid->crystalPrecipitate->isPlaying());
    EXPECT_FALSE(rig.liquid->precipitate->isPlaying());
    EXPECT_EQ(rig.color->dissolvedPrecipitate, (Color{1, 1, 1, 0}));
    EXPECT_FLOAT_EQ(rig.liquid->crystalPrecipitate->startSize, 0.6f);
    // Cooling shrinks the crystals toward the boil intensity, but never below 0.3.
    rig.liquid->boilInteicityHandle = 0.0f;
    rig.StepSeconds(60.0f);
    EXPECT_FLOAT_EQ(rig.crystalPrecipitateMat.GetFloat("_Size"), 0.3f);
    rig.liquid->boilInteicityHandle = 0.6f;
    rig.StepSeconds(120.0f);
    EXPECT_NEAR(rig.crystalPrecipitateMat.GetFloat("_Size"), 0.6f, 0.01f);
}

TEST(LiquidSmoke, ViolentReactionSmokesInTheSteamColourUpToFifteenHundredths) {
    struct Case {
        float density, applied, alpha;
    };
    for (Case c : {Case{4.0f, 0.5f, 0.15f}, Case{20.0f, 0.5f, 0.05f}, Case{0.0f, 0.5f, 0.0f}}) {
        BeakerRig rig;
        rig.PourAndSettle();
        rig.liquid->isIntence = true;
        rig.liquid->extraSmokeIntencity = c.density;
        rig.liquid->steamColor = {0.5f, 0.5f, 0.5f, 1};
        rig.HoldReaction(DroperState::SolidHeavy, c.applied, 20.0f);
        const Color smoke = rig.intenceSmokeMat.GetColor("_Color");
        EXPECT_NEAR(smoke.a, c.alpha, 1e-3f) << "density " << c.density;
        EXPECT_NEAR(smoke.r, 0.5f, 1e-4f);
        EXPECT_EQ(rig.intenceSmokeMatRim.GetColor("_Color"), smoke);
        EXPECT_TRUE(rig.liquid->intenceSmoke->isPlaying());
    }
}

struct PopCase {
    float hydrogen;
    bool pops;
    float duration, volume, pitch, scale;
};

TEST(HydrogenPop, StrengthFollowsTheHydrogenAndOnlyAboveTheMinimum) {
    const PopCase cases[] = {
        {0.01f, false, 0.5f, 1.0f, 1.0f, 1.0f},  // exactly the minimum: no pop
        {0.02f, true, 0.32f, 0.2f, 2.6f, 0.0068f},
        {0.05f, true, 0.5f, 0.5f, 2.0f, 0.008f},
        {0.3f, true, 0.8f, 1.0f, 1.0f, 0.01f},  // 0.1 and more is the full pop
    };
    for (const PopCase& c : cases) {
        BeakerRig rig;
        rig.liquid->hydrogenFormed = c.hydrogen;
        rig.liquid->HydrogenBlast();
        AudioSource* sound = rig.pop->hydrogenExplosionSound;
        EXPECT_EQ(sound->isPlaying(), c.pops) << c.hydrogen;
        EXPECT_FLOAT_EQ(rig.liquid->hydrogenFormed, c.pops ? 0.0f : c.hydrogen);
        EXPECT_NEAR(rig.pop->flameDuration, c.duration, 1e-5f) << c.hydrogen;
        EXPECT_NEAR(sound->volume, c.volume, 1e-5f) << c.hydrogen;
        EXPECT_NEAR(sound->pitch, c.pitch, 1e-5f) << c.hydrogen;
        EXPECT_NEAR(rig.pop->transform()->localScale.x, c.scale, 1e-6f) << c.hydrogen;
        EXPECT_FLOAT_EQ(rig.pop->transform()->localScale.z, rig.pop->transform()->localScale.x);
    }
}

}  // namespace
}  // namespace bench::testing
