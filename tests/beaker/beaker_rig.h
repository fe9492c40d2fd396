// A reaction beaker built in a world for the tests: the liquid with every material, effect
// and transform it drives, its colour controller, and the neighbours it reads and resets.
#pragma once

#include "beaker/color_controller.h"
#include "beaker/hydrogen_bubble_actor.h"
#include "beaker/indicator.h"
#include "beaker/intence_bubbles.h"
#include "beaker/liquid_actor.h"
#include "beaker/ph_indicator_actor.h"
#include "beaker/precipitate_settler.h"
#include "common/world.h"
#include "controls/heater.h"
#include "fire/hydrogen_explosion.h"
#include "fire/spark_positionor.h"
#include "reactions/reaction_controller.h"
#include "reactions/reaction_muffler.h"
#include "shell/audio_actor.h"
#include "transfer/drop_dissolve.h"
#include "transfer/drop_flow.h"
#include "transfer/dropper_dynamics.h"

namespace bench::testing {

struct BeakerRig {
    static constexpr float kFrame = 1.0f / 30.0f;

    World world;
    Material liquidMat, waveDiscMat, waveDiscMovingMat, boilFrothMat, extraFrothMat, intenceBubbleMat,
        beamMat, intenceSmokeMat, intenceSmokeMatRim, saltMat, saltBottomMat, precipitateMat,
        crystalPrecipitateMat, dissolveMat, steamMat;
    Material colorLiquidMat, hydrogenBubblesMat, saltBottom, saltFloat, caustics;

    GameObject* beaker = nullptr;
    LiquidActor* liquid = nullptr;
    ColorController* color = nullptr;
    AudioActor* audio = nullptr;
    ReactionController* controller = nullptr;
    DropFlow* drip = nullptr;
    Heater* heater = nullptr;
    HydrogenBubbleActor* bubbles = nullptr;
    PrecipitateSettler* settler = nullptr;
    HydrogenExplosion* pop = nullptr;
    Indicator* indicator = nullptr;
    PhIndicatorActor* ph = nullptr;
    DropperDynamics* dropper = nullptr;
    IntenceBubbles* deepFroth = nullptr;

    BeakerRig() {
        beaker = world.CreateObject("Beaker");
        liquid = beaker->AddComponent<LiquidActor>();
        WireMaterials();
        WireEffects();
        WireTransforms();
        WireNeighbours();
        liquid->waveDiscCurve = liquid->fillCurve = liquid->emptyCurve = liquid->preciSettleCurve =
            AnimationCurve::Linear(0, 0, 1, 1);
        liquid->defaultSteamColor = {0.8f, 0.8f, 0.8f, 1};
        liquid->liquidColorHandle = {0.2f, 0.4f, 0.6f, 1};
        liquid->minimumAmountForBlast = 0.01f;
        liquid->waveDiscYOffset = 0.05f;
        world.AwakePending();
    }

    // A poured, settled beaker: what the solvent pour leaves once the level has come to rest.
    void PourAndSettle(float fill = 0.8f) {
        liquid->runUpdate = true;
        liquid->FillLiquid();
        StepSeconds(1.2f);
        liquid->fillAmount = fill;
        StepSeconds(12.0f);
    }
    void StepSeconds(float seconds) {
        for (float t = 0; t < seconds; t += kFrame) world.Step(kFrame);
    }
    // Settles the smoothed reaction intensity on `applied`, past the 0.02 dead zone.
    void HoldReaction(DroperState state, float applied, float seconds = 10.0f) {
        liquid->droperTypeHandle = state;
        liquid->reactionInteicityHandle = applied + 0.02f;
        StepSeconds(seconds);
    }
    // Where the surface marker sits between the two limits, 0 at the bottom and 1 at the top.
    float MarkerFraction() const { return liquid->liquidLevel->position().y; }

private:
    ParticleEffect* Effect(const char* name) {
        return world.CreateObject(name, beaker)->AddComponent<ParticleEffect>();
    }
    Transform* Marker(const char* name, Vec3 at) {
        GameObject* o = world.CreateObject(name, beaker);
        o->transform.localPosition = at;
        return &o->transform;
    }
    AudioSource* Sound(GameObject* owner) {
        AudioSource* source = owner->AddComponent<AudioSource>();
        source->loop = true;  // the beaker's loops, as authored
        return source;
    }

    void WireMaterials() {
        LiquidActor& l = *liquid;
        l.liquidMat = &liquidMat;
        l.waveDiscMat = &waveDiscMat;
        l.waveDiscMovingMat = &waveDiscMovingMat;
        l.boilFrothMat = &boilFrothMat;
        l.extraFrothMat = &extraFrothMat;
        l.intenceBubbleMat = &intenceBubbleMat;
        l.beamMat = &beamMat;
        l.intenceSmokeMat = &intenceSmokeMat;
        l.intenceSmokeMatRim = &intenceSmokeMatRim;
        l.saltMat = &saltMat;
        l.saltBottomMat = &saltBottomMat;
        l.precipitateMat = &precipitateMat;
        l.crystalPrecipitateMat = &crystalPrecipitateMat;
        l.dissolveMat = &dissolveMat;
        l.steamMat = &steamMat;
    }
    void WireEffects() {
        LiquidActor& l = *liquid;
        l.boilFroth = Effect("boilFroth");
        l.supportFroth = Effect("supportFroth");
        l.extraFroath = Effect("extraFroath");
        l.steam = Effect("steam");
        l.gasBlowBubbles = Effect("gasBlowBubbles");
        l.centerFroth = Effect("centerFroth");
        l.centerSpray = Effect("centerSpray");
        l.precipitate = Effect("precipitate");
        l.crystalPrecipitate = Effect("crystalPrecipitate");
        l.salt = Effect("salt");
        l.boilBubbles = Effect("boilBubbles");
        l.intenceSmoke = Effect("intenceSmoke");
        l.contactIntenceSmoke = Effect("contactIntenceSmoke");
        l.hydrogenBubbles = Effect("hydrogenBubbles");
        l.hydrogenBubblesSupport = Effect("hydrogenBubblesSupport");
    }
    void WireTransforms() {
        // Limits one unit apart, so the marker's height is its fraction of the way up.
        liquid->bottomLimit = Marker("bottomLimit", {0, 0, 0});
        liquid->topLimit = Marker("topLimit", {0, 1, 0});
        liquid->liquidLevel = Marker("liquidLevel", {0, 0, 0});
        liquid->waveDisc = Marker("waveDisc", {0, 0, 0});
        liquid->waveDiscMoving = Marker("waveDiscMoving", {0, 0, 0});
    }
    void WireNeighbours() {
        color = world.CreateObject("Color")->AddComponent<ColorController>();
        color->liquidActorRef = liquid;
        color->liquidMat = &colorLiquidMat;
        color->hydrogenBubbles = &hydrogenBubblesMat;
        color->saltBottom = &saltBottom;
        color->saltFloat = &saltFloat;
        color->caustics = &caustics;
        liquid->colorControllerRef = color;

        GameObject* sound = world.CreateObject("Audio");
        audio = sound->AddComponent<AudioActor>();
        audio->bubbleBurstSource = Sound(sound);
        audio->boilingSound = Sound(sound);
        audio->pouringSound = Sound(sound);

        controller = world.CreateObject("Controller")->AddComponent<ReactionController>();
        drip = world.CreateObject("Drip")->AddComponent<DropFlow>();
        controller->dropflowRef = drip;
        controller->liquidActorRef = liquid;

        GameObject* heaterObject = world.CreateObject("Heater");
        heater = heaterObject->AddComponent<Heater>();
        heater->fillIndicator = heaterObject->AddComponent<Image>();

        bubbles = world.CreateObject("Bubbles")->AddComponent<HydrogenBubbleActor>();
        liquid->bubbleRef = bubbles;
        settler = world.CreateObject("Settler")->AddComponent<PrecipitateSettler>();
        liquid->preciRef = settler;
        GameObject* popObject = world.CreateObject("Pop");
        pop = popObject->AddComponent<HydrogenExplosion>();
        pop->hydrogenExplosionSound = Sound(popObject);
        liquid->hydrogenRef = pop;
        liquid->sparkRef = world.CreateObject("Spark")->AddComponent<SparkPositionor>();
        liquid->dropDissolveRef = world.CreateObject("Dissolve")->AddComponent<DropDissolve>();
        liquid->muflerRef = world.CreateObject("Muffler")->AddComponent<ReactionMuffler>();

        indicator = world.CreateObject("Indicator")->AddComponent<Indicator>();
        ph = indicator->gameObject()->AddComponent<PhIndicatorActor>();
        indicator->phActorRef = ph;
        dropper = world.CreateObject("Dropper")->AddComponent<DropperDynamics>();
        deepFroth = world.CreateObject("DeepFroth")->AddComponent<IntenceBubbles>();
    }
};

}  // namespace bench::testing
