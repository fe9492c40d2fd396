// The reaction beaker's colour: dilution by the fill, the blend toward the final look with
// progress, the indicator tint, a dissolved precipitate, and the organic mode.
#include <gtest/gtest.h>

#include "beaker/color_controller.h"
#include "beaker/intence_bubbles.h"
#include "beaker/liquid_actor.h"
#include "common/world.h"

namespace bench {
namespace {

constexpr Color kRed = {1.0f, 0.0f, 0.0f, 1.0f};
constexpr Color kBlue = {0.0f, 0.0f, 1.0f, 1.0f};

void ExpectColorNear(Color actual, Color expected, const char* what) {
    EXPECT_NEAR(actual.r, expected.r, 1e-5f) << what;
    EXPECT_NEAR(actual.g, expected.g, 1e-5f) << what;
    EXPECT_NEAR(actual.b, expected.b, 1e-5f) << what;
    EXPECT_NEAR(actual.a, expected.a, 1e-5f) << what;
}

struct ColorTest : ::testing::Test {
    World world;
    LiquidActor* liquid = nullptr;
    ColorController* color = nullptr;
    Material liquidMat, bubbles, saltBottom, saltFloat, caustics;

    void SetUp() override {
        liquid = world.CreateObject("Beaker")->AddComponent<LiquidActor>();
        color = world.CreateObject("Color")->AddComponent<ColorController>();
        color->liquidActorRef = liquid;
        color->liquidMat = &liquidMat;
        color->hydrogenBubbles = &bubbles;
        color->saltBottom = &saltBottom;
        color->saltFloat = &saltFloat;
        color->caustics = &caustics;
        world.AwakePending();
        // A red solvent turning blue.
        color->startingColorHandle = kRed;
        color->startingOpacityHandle = 0.5f;
        color->endingColorHandle = kBlue;
        color->endingOpacityHandle = 0.9f;
    }
};

TEST_F(ColorTest, MoreLiquidDilutesBothLooksAndTheFinalColourLater) {
    struct Case {
        float fill, override;
        Color start, end;
        float startOpacity, endOpacity;
    };
    const Case cases[] = {
        {0.0f, 0.0f, kRed, kBlue, 0.5f, 0.9f},
        {0.5f, 0.0f, {1, 0.5f, 0.5f, 1}, {0.4f, 0.4f, 1, 1}, 0.265f, 0.465f},
        // A full beaker: white at 0.03 before, a trace of the final colour at the end.
        {1.0f, 0.0f, {1, 1, 1, 1}, {0.9f, 0.9f, 1, 1}, 0.03f, 0.03f},
        {1.0f, 0.5f, {1, 1, 1, 1}, {0.4f, 0.4f, 1, 1}, 0.03f, 0.465f},
    };
    for (const Case& c : cases) {
        liquid->fillAmount = c.fill;
        color->fillAmountOverride = c.override;
        color->CalculateBaseColor();
        ExpectColorNear(color->startingColorApplied, c.start, "start");
        ExpectColorNear(color->endingColorApplied, c.end, "end");
        EXPECT_NEAR(color->startingOpacityApplied, c.startOpacity, 1e-5f) << c.fill;
        EXPECT_NEAR(color->endingOppacityApplied, c.endOpacity, 1e-5f) << c.fill;
    }
}

TEST_F(ColorTest, ProgressBlendsTowardTheFinalLook) {
    color->progressHandle = 0.5f;
    color->ColorReaction(0.5f);
    // The dissolved precipitate's rest value carries alpha 0 into the product.
    ExpectColorNear(liquidMat.GetColor("_Color"), {0.5f, 0, 0.5f, 0}, "liquid");
    EXPECT_NEAR(liquidMat.GetFloat("_Opacity"), 0.7f, 1e-5f);
    ExpectColorNear(bubbles.GetColor("_BaseColor"), {0.5f, 0, 0.5f, 1}, "bubbles");
    ExpectColorNear(saltFloat.GetColor("_Color"), {0.5f, 0, 0.5f, 0.2f}, "salt");
    ExpectColorNear(caustics.GetColor("_Color"), color->colorApplied, "caustics");
    color->progressMultiplier = 2.0f;
    color->ColorReaction(0.5f);
    ExpectColorNear(liquidMat.GetColor("_Color"), {0, 0, 1, 0}, "doubled progress");
}

TEST_F(ColorTest, NoIndicatorAddedLeavesTheColourUntinted) {
    color->indicatorMultiplyTargetHandle = {0.2f, 1.0f, 0.2f, 0.8f};
    color->indicatorAddedHandle = 0.0f;
    color->ColorReaction(0.3f);
    ExpectColorNear(color->indicatorColorApplied, Color::White(), "tint");
    EXPECT_NEAR(color->opacityApplied, 0.5f, 1e-5f);
    color->indicatorAddedHandle = 1.0f;
    color->ColorReaction(0.3f);
    ExpectColorNear(color->colorApplied, {0.2f, 0, 0, 0.8f}, "tinted");
    EXPECT_NEAR(color->opacityApplied, 0.5f + 0.8f, 1e-5f);
    EXPECT_FLOAT_EQ(liquidMat.GetFloat("_Opacity"), 1.0f);
}

TEST_F(ColorTest, DissolvedPrecipitateTintsAndNeverPushesOpacityPastOne) {
    color->dissolvedPrecipitate = {1.0f, 0.5f, 0.5f, 0.8f};
    color->ColorReaction(0.2f);
    ExpectColorNear(liquidMat.GetColor("_Color"), {1, 0, 0, 0.8f}, "tinted");
    EXPECT_FLOAT_EQ(liquidMat.GetFloat("_Opacity"), 1.0f);
}

TEST_F(ColorTest, ZeroProgressKeepsTheBubblesWhiteInBothModes) {
    for (bool organic : {false, true}) {
        color->organic = organic;
        color->precipitateColorHandle = {0.1f, 0.1f, 0.1f, 0.9f};
        color->ColorReaction(0.0f);
        EXPECT_EQ(bubbles.GetColor("_BaseColor"), Color::White()) << organic;
        color->ColorReaction(0.5f);
        EXPECT_NE(bubbles.GetColor("_BaseColor"), Color::White()) << organic;
    }
}

TEST_F(ColorTest, OrganicLiquidIgnoresLooksIndicatorAndFill) {
    IntenceBubbles* column = world.CreateObject("Column")->AddComponent<IntenceBubbles>();
    world.AwakePending();
    color->organic = true;
    color->indicatorMultiplyTargetHandle = {0, 1, 0, 1};
    color->indicatorAddedHandle = 1.0f;
    color->dissolveColorHandle = {0.3f, 0.2f, 0.1f, 1};
    color->ResetColors();
    color->organic = true;
    for (float fill : {0.0f, 1.0f}) {
        liquid->fillAmount = fill;
        color->progressHandle = 0.7f;
        color->ColorReaction(0.7f);
        ExpectColorNear(liquidMat.GetColor("_Color"), {1, 1, 1, 0.0f}, "clear organic");
        EXPECT_NEAR(liquidMat.GetFloat("_Opacity"), 0.05f, 1e-6f);
    }
    color->precipitateColorHandle = {0.2f, 0.1f, 0.0f, 0.6f};
    color->ColorReaction(0.5f);
    ExpectColorNear(bubbles.GetColor("_BaseColor"), {0.2f, 0.1f, 0.0f, 0.6f}, "bubbles");
    ExpectColorNear(saltBottom.GetColor("_Color"), {0.3f, 0.2f, 0.1f, 1}, "salt");
    ExpectColorNear(column->colorHandle, {0.14f, 0.07f, 0.0f, 0.72f}, "deep froth");
}

TEST_F(ColorTest, ResetReturnsToAClearBeaker) {
    color->progressHandle = 0.8f;
    color->indicatorAddedHandle = 0.5f;
    color->dissolvedPrecipitate = {1, 0, 0, 1};
    color->ResetColors();
    color->ColorReaction(0.0f);
    ExpectColorNear(liquidMat.GetColor("_Color"), {1, 1, 1, 0}, "liquid");
    EXPECT_FLOAT_EQ(liquidMat.GetFloat("_Opacity"), 0.0f);
    EXPECT_EQ(color->precipitateColorHandle, (Color{1, 1, 1, 0.05f}));
}

}  // namespace
}  // namespace bench
