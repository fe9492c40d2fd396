// Each frame the reactive liquid's look is rebuilt from clear water, the starting look and
// the target look, so only the smoothed blend factors carry over between frames.
#include "beaker/color_actor.h"

#include "beaker/dissolver.h"
#include "beaker/effect_steps.h"
#include "beaker/froath_actor.h"
#include "beaker/indicator.h"
#include "common/clock.h"
#include "reactions/reaction_controller.h"
#include "transfer/splasher.h"

namespace bench {

namespace {
constexpr Color kWhite = {1, 1, 1, 1};

// Stands in for an unset clear-water reference: colourless and fully transparent.
const Look& ClearWater() {
    static const Look water{"", "", kWhite, kWhite, kWhite, 0.0f, ""};
    return water;
}

void CopyLook(Look& to, const Look& from) {
    to.albedoColor = from.albedoColor;
    to.opacity = from.opacity;
}
}  // namespace

void ColorActor::Update() {
    const float dt = Time::deltaTime();
    concentrationApplied = Lerp(concentrationApplied, concentration, 0.5f * dt);
    FollowDissolver(dt);
    BlendLook();
    BlendIndicator(dt);
    const Look& clear = Clear();
    const Color c = effect::Multiply(Lerp(thisLook.albedoColor, clear.albedoColor, temeratureDependness), indicatorMultiply);
    effect::SetColor(liquidMat, "_Color", c);
    if (FroathActor::instance) FroathActor::instance->ringFroathColor = Lerp(c, kWhite, 0.9f);
    const float opacity = Lerp(thisLook.opacity, clear.opacity, temeratureDependness) + indicatorOppacityAddition;
    effect::SetFloat(liquidMat, "_Opacity", opacity);
    effect::SetColor(floorReflectionMat, "_Emit", effect::Multiply(c, precipitateColor));
}

void ColorActor::FollowDissolver(float dt) {
    const Dissolver* dissolver = Dissolver::instance;
    if (!dissolver) return;
    const float target = dissolver->fullyDIssolved - dissolver->temperatureDependness + 1.0f;
    temeratureDependness = Lerp(temeratureDependness, target, 0.2f * dt);
}

void ColorActor::BlendLook() {
    const float r = ReactionController::instance ? ReactionController::instance->concentrationRatio : 0.0f;
    const Look& clear = Clear();
    const Look& target = Target();
    const Color start = Lerp(clear.albedoColor, startingLook.albedoColor, r);
    thisLook.albedoColor = Lerp(start, target.albedoColor, concentrationApplied);
    const float startOpacity = Lerp(clear.opacity, startingLook.opacity, r);
    thisLook.opacity = Lerp(startOpacity, target.opacity, concentrationApplied);
}

void ColorActor::BlendIndicator(float dt) {
    indicatorIncrementApplied = Lerp(indicatorIncrementApplied, idicatorIncrement, 0.6f * dt);
    indicatorMultiply = Lerp(kWhite, indicatorMultiplyTarget, indicatorIncrementApplied);
    indicatorOppacityAddition = Lerp(0.0f, 0.5f, indicatorIncrementApplied);
}

void ColorActor::UpdateLook(const Look& input) {
    CopyLook(thisLook, input);
    if (Splasher::instance) Splasher::instance->CreateInstantRipple();
}

void ColorActor::SnapShotLook(const Look& input) {
    CopyLook(startingLook, input);
    concentration = 0.0f;
}

void ColorActor::ResetAll() {
    concentration = 0.0f;
    CopyLook(thisLook, Clear());
    CopyLook(startingLook, Clear());
    temeratureDependness = 0.0f;
    targetLook = clearLIquidReference;
    indicatorMultiply = kWhite;
    indicatorOppacityAddition = 0.0f;
    indicatorMultiplyTarget = Color::Clear();
    indicatorOppacityAdditionTarget = 0.0f;
    idicatorIncrement = indicatorIncrementApplied = 0.0f;
    if (ReactionController::instance) ReactionController::instance->pH = 0.0f;
    if (Indicator::instance) Indicator::instance->liquidAmoutTransferred = 0.0f;
}

const Look& ColorActor::Clear() const { return clearLIquidReference ? *clearLIquidReference : ClearWater(); }

const Look& ColorActor::Target() const { return targetLook ? *targetLook : Clear(); }

}  // namespace bench
