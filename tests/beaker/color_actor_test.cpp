// The reactive liquid's colour: the blend from clear water through the starting look to the
// target, heat pulling it back to clear, the indicator tint, and the reset.
#include <gtest/gtest.h>

#include "beaker/color_actor.h"
#include "beaker/dissolver.h"
#include "beaker/froath_actor.h"
#include "common/world.h"
#include "reactions/reaction_controller.h"

namespace bench {
namespace {

struct ColorActorTest : ::testing::Test {
    World world;
    ColorActor* actor = nullptr;
    ReactionController* controller = nullptr;
    Dissolver* dissolver = nullptr;
    FroathActor* froth = nullptr;
    Material liquidMat, floorMat;
    Look clear{"Water", "", {1, 1, 1, 1}, {}, {}, 0.1f, ""};
    Look copper{"CuSO4", "", {0.2f, 0.4f, 1.0f, 1}, {}, {}, 0.6f, ""};
    Look product{"Cu(OH)2", "", {0.0f, 0.8f, 0.8f, 1}, {}, {}, 0.9f, ""};

    void SetUp() override {
        actor = world.CreateObject("Reactive")->AddComponent<ColorActor>();
        controller = world.CreateObject("Controller")->AddComponent<ReactionController>();
        dissolver = world.CreateObject("Dissolver")->AddComponent<Dissolver>();
        froth = world.CreateObject("Froth")->AddComponent<FroathActor>();
        actor->liquidMat = &liquidMat;
        actor->floorReflectionMat = &floorMat;
        actor->clearLIquidReference = &clear;
        actor->targetLook = &product;
        actor->SnapShotLook(copper);
        controller->concentrationRatio = 1.0f;
        // Undissolved solid at rest pulls nothing back toward clear.
        dissolver->temperatureDependness = 1.0f;
        world.AwakePending();
    }
    void StepSeconds(float seconds) {
        for (float t = 0; t < seconds; t += 1.0f / 30.0f) world.Step(1.0f / 30.0f);
    }
};

TEST_F(ColorActorTest, ConcentrationMovesTheLookFromStartingToTarget) {
    StepSeconds(1.0f);
    EXPECT_NEAR(liquidMat.GetColor("_Color").b, 1.0f, 1e-4f);
    EXPECT_NEAR(liquidMat.GetFloat("_Opacity"), 0.6f, 1e-4f);
    actor->concentration = 1.0f;
    StepSeconds(30.0f);
    EXPECT_NEAR(liquidMat.GetColor("_Color").r, 0.0f, 1e-3f);
    EXPECT_NEAR(liquidMat.GetFloat("_Opacity"), 0.9f, 1e-3f);
    EXPECT_NEAR(froth->ringFroathColor.g, 0.98f, 1e-3f);
}

TEST_F(ColorActorTest, LowConcentrationRatioShowsMostlyClearWater) {
    controller->concentrationRatio = 0.25f;
    StepSeconds(1.0f);
    EXPECT_NEAR(liquidMat.GetColor("_Color").r, 0.8f, 1e-4f);
    EXPECT_NEAR(liquidMat.GetFloat("_Opacity"), 0.225f, 1e-4f);
}

TEST_F(ColorActorTest, FullyDissolvedSolidPullsTheColourBackToClear) {
    dissolver->temperatureDependness = 0.0f;
    dissolver->fullyDIssolved = 0.0f;
    StepSeconds(60.0f);
    EXPECT_NEAR(actor->temeratureDependness, 1.0f, 1e-3f);
    EXPECT_NEAR(liquidMat.GetColor("_Color").r, 1.0f, 1e-3f);
    EXPECT_NEAR(liquidMat.GetFloat("_Opacity"), 0.1f, 1e-3f);
}

TEST_F(ColorActorTest, DroppedIndicatorAddsOpacityAndTintsTowardItsTarget) {
    actor->indicatorMultiplyTarget = {1, 0, 0, 1};
    actor->idicatorIncrement = 1.0f;
    StepSeconds(30.0f);
    EXPECT_NEAR(liquidMat.GetColor("_Color").b, 0.0f, 1e-3f);
    EXPECT_NEAR(liquidMat.GetFloat("_Opacity"), 0.6f + 0.5f, 1e-3f);
}

TEST_F(ColorActorTest, FloorReflectionCarriesThePrecipitateColour) {
    actor->precipitateColor = {0.5f, 0.5f, 0.5f, 1};
    StepSeconds(1.0f);
    EXPECT_NEAR(floorMat.GetColor("_Emit").b, 0.5f, 1e-4f);
}

TEST_F(ColorActorTest, ResetReturnsToClearWaterAndNeutralTint) {
    actor->concentration = 1.0f;
    actor->idicatorIncrement = 1.0f;
    controller->pH = 9.0f;
    StepSeconds(5.0f);
    actor->ResetAll();
    EXPECT_EQ(actor->thisLook.albedoColor, clear.albedoColor);
    EXPECT_EQ(actor->startingLook.albedoColor, clear.albedoColor);
    EXPECT_FLOAT_EQ(actor->startingLook.opacity, 0.1f);
    EXPECT_EQ(actor->targetLook, &clear);
    EXPECT_FLOAT_EQ(actor->idicatorIncrement, 0.0f);
    EXPECT_FLOAT_EQ(actor->indicatorIncrementApplied, 0.0f);
    EXPECT_FLOAT_EQ(controller->pH, 0.0f);
    // The smoothed concentration winds back down from where it was.
    StepSeconds(30.0f);
    EXPECT_NEAR(liquidMat.GetColor("_Color").r, 1.0f, 1e-3f);
    EXPECT_NEAR(liquidMat.GetFloat("_Opacity"), 0.1f, 1e-3f);
}

}  // namespace
}  // namespace bench
