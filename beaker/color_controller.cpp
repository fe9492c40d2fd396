// Recomputes the reaction beaker's colour from its handles on every call; nothing carries
// over between frames except what the handles hold.
#include "beaker/color_controller.h"

#include "beaker/effect_steps.h"
#include "beaker/indicator.h"
#include "beaker/intence_bubbles.h"
#include "beaker/liquid_actor.h"

namespace bench {

namespace {
constexpr Color kWhite = {1, 1, 1, 1};
constexpr Color kBlack = {0, 0, 0, 1};
constexpr float kFullBeakerOpacity = 0.03f;
}  // namespace

void ColorController::CalculateBaseColor() {
    const float f = liquidActorRef ? liquidActorRef->fillAmount : 0.0f;
    const float o = fillAmountOverride;
    startingColorApplied = Lerp(startingColorHandle, kWhite, f);
    // The final colour dilutes a little later than its opacity, so that a full beaker still
    // shows a trace of the product.
    endingColorApplied = Lerp(endingColorHandle, kWhite, f - o - 0.1f);
    startingOpacityApplied = Lerp(startingOpacityHandle, kFullBeakerOpacity, f);
    endingOppacityApplied = Lerp(endingOpacityHandle, kFullBeakerOpacity, f - o);
}

void ColorController::ColorReaction(float progress) {
    if (organic) {
        ColorOrganic(progress);
    } else {
        ColorNormal();
    }
    if (progress == 0.0f) effect::SetColor(hydrogenBubbles, "_BaseColor", kWhite);
    effect::SetColor(caustics, "_Color", colorApplied);
}

// Organic liquids take one colour, whatever the solvent, the indicator or the fill.
void ColorController::ColorOrganic(float progress) {
    colorApplied = precipitateColorHandle;
    opacityApplied = precipitateColorHandle.a;
    effect::SetColor(liquidMat, "_Color", effect::Multiply(colorApplied, dissolvedPrecipitate));
    effect::SetFloat(liquidMat, "_Opacity", Clamp01(opacityApplied + dissolvedPrecipitate.a));
    effect::SetColor(hydrogenBubbles, "_BaseColor", Lerp(kWhite, precipitateColorHandle, 6.0f * progress));
    effect::SetColor(saltBottom, "_Color", dissolveColorHandle);
    effect::SetColor(saltFloat, "_Color", dissolveColorHandle);
    if (IntenceBubbles::instance) IntenceBubbles::instance->colorHandle = Lerp(precipitateColorHandle, kBlack, 0.3f);
}

void ColorController::ColorNormal() {
    CalculateBaseColor();
    const float f = liquidActorRef ? liquidActorRef->fillAmount : 0.0f;
    indicatorColorApplied = Lerp(kWhite, indicatorMultiplyTargetHandle, indicatorAddedHandle);
    const float p = progressHandle * progressMultiplier;
    colorApplied = effect::Multiply(Lerp(startingColorApplied, endingColorApplied, p), indicatorColorApplied);
    const float indicatorOpacity = indicatorAddedHandle * Lerp(1.0f, 0.6f, f - fillAmountOverride) *
                                   indicatorMultiplyTargetHandle.a;
    opacityApplied = Lerp(startingOpacityApplied, endingOppacityApplied, p) + indicatorOpacity;
    const Color m = effect::Multiply(colorApplied, dissolvedPrecipitate);
    effect::SetColor(liquidMat, "_Color", m);
    effect::SetFloat(liquidMat, "_Opacity", Clamp01(opacityApplied + dissolvedPrecipitate.a));
    effect::SetColor(hydrogenBubbles, "_BaseColor", effect::WithAlpha(m, 1.0f));
    effect::SetColor(saltBottom, "_Color", effect::WithAlpha(m, 0.2f));
    effect::SetColor(saltFloat, "_Color", effect::WithAlpha(m, 0.2f));
}

void ColorController::ResetColors() {
    startingOpacityHandle = endingOpacityHandle = 0.0f;
    indicatorMultiplyTargetHandle = kWhite;
    if (Indicator::instance) Indicator::instance->liquidAmoutTransferred = 0.0f;
    indicatorAddedHandle = 0.0f;
    progressHandle = 0.0f;
    startingColorHandle = endingColorHandle = colorApplied = kWhite;
    indicatorColorApplied = startingColorApplied = endingColorApplied = kWhite;
    opacityApplied = startingOpacityApplied = endingOppacityApplied = 0.0f;
    dissolvedPrecipitate = {1, 1, 1, 0};
    precipitateColorHandle = {1, 1, 1, 0.05f};
    effect::SetColor(caustics, "_Color", {0.9f, 0.9f, 0.9f, 0.0f});
}

}  // namespace bench
