// The precipitate cloud and what heat does to it (dissolves it into the liquid's tint, or
// grows it into crystals), the dense smoke of a violent reaction, and the hydrogen pop.
#include "beaker/color_controller.h"
#include "beaker/effect_steps.h"
#include "beaker/liquid_actor.h"
#include "common/clock.h"
#include "fire/hydrogen_explosion.h"
#include "fire/spark_positionor.h"

namespace bench {

namespace {
constexpr Color kNoDissolvedPrecipitate = {1, 1, 1, 0};
// A boil this strong with the cloud this faint means the heat has taken the cloud.
constexpr float kBoilTakesCloud = 0.95f;
constexpr float kCloudGone = 0.1f;
}  // namespace

void LiquidActor::InstantPrecipitate() {
    const float dt = Time::deltaTime();
    if (colorLock == 0.0f) effect::PlayOnce(precipitate);
    if (precipitate) {
        precipitate->simulationSpeed = Lerp(0.0f, 5.0f, Clamp01(reactionInteicityHandleLerped) + boilInteicityHandle);
        precipitate->noiseStrength = Lerp(0.0f, 0.1f, boilInteicityHandle);
        precipitate->rateOverTime = Lerp(0.0f, 50.0f, progress * 2.0f);
    }
    if (precipitateHeatDependnes == -1.0f) {
        DissolvePrecipitate(dt);
    } else if (precipitateHeatDependnes == 1.0f) {
        CrystallisePrecipitate();
    } else if (colorControllerRef) {
        colorControllerRef->dissolvedPrecipitate = kNoDissolvedPrecipitate;
    }
    if (effect::Playing(crystalPrecipitate)) GrowCrystals(dt);
}

// Heat dissolves the cloud into the liquid; once it is gone the tint stays locked in.
void LiquidActor::DissolvePrecipitate(float dt) {
    if (colorControllerRef) {
        const Color full = effect::WithAlpha(precipitateColorHandle, 1.0f);
        const Color target = Lerp(kNoDissolvedPrecipitate, full, boilInteicityHandle + colorLock);
        Color& dissolved = colorControllerRef->dissolvedPrecipitate;
        dissolved = Lerp(dissolved, target, 0.4f * dt);
    }
    if (boilInteicityHandle > kBoilTakesCloud && precipitateColorApplied.a < kCloudGone) {
        effect::Stop(precipitate);
        colorLock = 1.0f;
    }
}

void LiquidActor::CrystallisePrecipitate() {
    if (colorControllerRef) colorControllerRef->dissolvedPrecipitate = kNoDissolvedPrecipitate;
    if (!(boilInteicityHandle > kBoilTakesCloud && precipitateColorApplied.a < kCloudGone)) return;
    effect::Stop(precipitate);
    if (effect::PlayOnce(crystalPrecipitate)) {
        effect::SetFloat(crystalPrecipitateMat, "_Size", 1.0f);
        crystalSize = 1.0f;
    }
    colorLock = 0.0f;
}

void LiquidActor::GrowCrystals(float dt) {
    effect::Stop(precipitate);
    crystalStartSize += 0.2f * dt;
    crystalPrecipitate->startSize = Lerp(0.0f, 0.6f, crystalStartSize);
    crystalSize = Lerp(crystalSize, boilInteicityHandle, 0.1f * dt);
    effect::SetFloat(crystalPrecipitateMat, "_Size", Clamp(crystalSize, 0.3f, 1.0f));
    crystalPrecipitate->noiseStrength = Lerp(0.0f, 0.1f, boilInteicityHandle);
}

void LiquidActor::IntenceSmoke() {
    if (effect::PlayOnce(intenceSmoke)) effect::Stop(steam);
    // A reaction authored without a smoke density shows no smoke rather than a NaN colour.
    const float density = extraSmokeIntencity > 0.0f ? 2.0f * reactionInteicityApplied / extraSmokeIntencity : 0.0f;
    const Color target = effect::WithAlpha(steamColor, Clamp(density, 0.0f, 0.15f));
    inteneSmokeApplied = Lerp(inteneSmokeApplied, target, Time::deltaTime());
    effect::SetColor(intenceSmokeMat, "_Color", inteneSmokeApplied);
    effect::SetColor(intenceSmokeMatRim, "_Color", inteneSmokeApplied);
}

void LiquidActor::HydrogenBlast() {
    if (!(hydrogenFormed > minimumAmountForBlast)) return;
    // 0.1 of hydrogen or more is a full pop; less is shorter, quieter, smaller and higher.
    const float strength = 10.0f * hydrogenFormed;
    if (hydrogenRef) {
        hydrogenRef->flameDuration = Lerp(0.2f, 0.8f, strength);
        hydrogenRef->Pop();
        if (AudioSource* sound = hydrogenRef->hydrogenExplosionSound) {
            sound->volume = Clamp01(strength);
            sound->pitch = Lerp(3.0f, 1.0f, strength);
            sound->Play();
        }
        const float scale = Lerp(0.006f, 0.01f, strength);
        hydrogenRef->transform()->localScale = {scale, scale, scale};
    }
    if (sparkRef) sparkRef->LeaveScroll();
    hydrogenFormed = 0.0f;
}

}  // namespace bench
