// Starting a reaction (RunCassette) and ending one on request (EndReaction): the common
// preparation of the bench, then one branch per kind of reaction record that hands the
// record, its follow-ups and the start amounts to one reaction script and switches it on.
#include <string>

#include "beaker/color_controller.h"
#include "beaker/droper_state.h"
#include "beaker/indicator.h"
#include "beaker/intence_bubbles.h"
#include "beaker/liquid_actor.h"
#include "common/log.h"
#include "common/math.h"
#include "fire/exploder.h"
#include "fire/flame_actor.h"
#include "reactions/reaction.h"
#include "reactions/reaction_controller.h"
#include "reactions/reaction_muffler.h"
#include "reactions/scripts/reaction_acid_base.h"
#include "reactions/scripts/reaction_acid_metal.h"
#include "reactions/scripts/reaction_acid_metal_concentration_depended.h"
#include "reactions/scripts/reaction_base_acid.h"
#include "reactions/scripts/reaction_base_gas.h"
#include "reactions/scripts/reaction_base_metal.h"
#include "reactions/scripts/reaction_no_reaction.h"
#include "reactions/scripts/reaction_precipitate.h"
#include "reactions/scripts/reaction_strong_acid.h"
#include "reactions/scripts/reaction_water_metal.h"
#include "reactions/scripts/reaction_water_salt.h"
#include "reactions/scripts/reaction_water_solution.h"
#include "screens/page_flow.h"
#include "screens/progress_bar.h"
#include "screens/tut.h"
#include "shell/audio_actor.h"
#include "transfer/drop_flow.h"
#include "transfer/drop_physics.h"
#include "transfer/drop_resizer.h"
#include "transfer/dropper_dynamics.h"
#include "transfer/dropper_focus.h"

namespace bench {

namespace {

// What a branch of the start does to the bench, besides configuring its script.
class RunnerSteps {
public:
    RunnerSteps(ReactionController& controller, const ReactionCassette& record)
        : c_(controller), r_(record), liquid_(controller.liquidActorRef),
          color_(liquid_ ? liquid_->colorControllerRef : nullptr) {}

    ColorController* color() const { return color_; }
    LiquidActor* liquid() const { return liquid_; }

    void EndingLook() const {
        if (!color_ || !r_.finalLook) return;
        color_->endingColorHandle = r_.finalLook->albedoColor;
        color_->endingOpacityHandle = r_.finalLook->opacity;
    }
    void Steam() const {
        if (liquid_) liquid_->steamColor = r_.steamColor;
    }
    void Glow() const {
        if (liquid_) liquid_->SetMetalDissolveColor(r_.emissionColor);
    }
    void Vapour(bool on) const {
        if (c_.dropflowRef) c_.dropflowRef->SetVaporBoundary(on, liquid_ ? liquid_->fillAmount : 0.0f);
    }
    void SolidState(DroperState state) const {
        if (liquid_) liquid_->droperTypeHandle = state;
    }
    void FillOverride(float value) const {
        if (color_) color_->fillAmountOverride = value;
    }
    void DissolveColorAtStart() const {
        if (liquid_) liquid_->dissolveColor = r_.precipitateColor.Evaluate(0.0f);
    }

    // A lump whose load times reactivity passes 10 blows the beaker up and is set nearly
    // used up, so the reaction ends within moments; a lively one throws debris.
    void ViolenceTest(float& metalTotalConsumption, float metalStartAmount, float d, bool withSounds) const {
        const LiquidSol* dropper = c_.dropper;
        float r = dropper ? dropper->reactivity : 0.0f;
        float v = DropResizer::instance ? DropResizer::instance->volume : 0.0f;
        Exploder* exploder = Exploder::instance;
        AudioActor* audio = AudioActor::instance;
        if (v * r > 10.0f) {
            if (exploder) exploder->Explode();
            if (withSounds && audio) audio->PlayExplosion();
            if (PageFlow::instance) PageFlow::instance->beakerGone = true;
            if (DropResizer::instance) DropResizer::instance->DeactivateDropper();
            metalTotalConsumption = metalStartAmount - d;
        } else if (r > 0.34f) {
            if (exploder) exploder->PlayDebris();
            if (withSounds && audio) audio->PlayBurst();
            if (exploder) exploder->SmokePositionToRim();
        }
    }

private:
    ReactionController& c_;
    const ReactionCassette& r_;
    LiquidActor* liquid_;
    ColorController* color_;
};

void CommonPreparation(ReactionController& c) {
    if (TutAr* tut = TutAr::instance) {
        tut->CloseAnyPanel();
        if (!tut->ShowTut) tut->EnableAddButtons();
        if (DropPhysics::instance) DropPhysics::instance->DisablePickup();
    }
    if (Tut* tut = Tut::instance) {
        tut->CloseAnyPanel();
        if (!tut->ShowTut) tut->EnableAddButtons();
    }
    c.ResetPopedEquationsStart();
    if (PageFlow::instance) PageFlow::instance->reactionOn = true;
    if (c.dropflowRef && c.liquidActorRef) c.dropflowRef->fillAmountHandle = c.liquidActorRef->fillAmount;
    c.isReacting = true;
    c.FindReactionCard();
    c.FindReactantQuantities();
}

void PrepareBeaker(ReactionController& c, const ReactionCassette& r, const RunnerSteps& steps) {
    Log::Write(r.reactionScript);
    if (Exploder::instance) Exploder::instance->SetSmokeDensity(r.steamDensity);
    LiquidActor* liquid = steps.liquid();
    if (liquid) {
        liquid->TurnOffPreReaction();
        liquid->precipitateHeatDependnes = r.temperatureDependness;
    }
    if (ColorController* color = steps.color()) {
        color->fillAmountOverride = 0.0f;
        color->organic = false;
    }
    if (liquid) {
        liquid->DisableEnableHidrogenBubbles(false);
        liquid->boilSuppressor = 1.0f;
    }
    if (c.dropflowRef) c.dropflowRef->reactionStatus = 1;
    if (liquid && liquid->muflerRef) liquid->muflerRef->EnableFroth();
    if (DropPhysics::instance) DropPhysics::instance->strengthOverride = 1.0f;
    if (r.fillOverride > 0.0f) steps.FillOverride(r.fillOverride);
    if (liquid) {
        liquid->isIntence = r.steamDensity > 0.0f;
        if (liquid->isIntence) liquid->extraSmokeIntencity = r.steamDensity;
    }
    if (ColorController* color = steps.color()) color->CalculateBaseColor();
}

// An empty hot variant counts as one that never runs.
float Threshold(const ReactionCassette* record) { return record ? record->threshouldTemperature : 1000.0f; }

// Each branch returns true when it ends with "Returns": the dropper name stays on the panel.
bool AcidMetal(ReactionController& c, const ReactionCassette& r, const RunnerSteps& s) {
    ReactionAcidMetal* script = ReactionAcidMetal::instance;
    if (Exploder::instance) Exploder::instance->SetSmokeDensity(r.steamDensity);
    if (script) {
        script->acidMetal = &r;
        script->waterMetal = r.secondaryRxn;
        script->acidBase = r.tertiaryRxn;
        script->metalStartAmount = script->metalLiveAmount = c.dropperStartAmount;
        script->acidStartAmount = script->acidLiveAmount = c.mainReactanStartAmount;
        script->reactionON = true;
    }
    s.EndingLook();
    s.Steam();
    s.Glow();
    s.Vapour(true);
    if (script) s.ViolenceTest(script->metalTotalConsumption, script->metalStartAmount, 0.05f, true);
    return false;
}

void HandMetalAndAcid(ReactionController& c, ReactionAcidMetalConcentrationDepended& script,
                      const ReactionCassette& r) {
    script.waterMetal = r.secondaryRxn;
    script.acidBase = r.tertiaryRxn;
    script.metalStartAmount = script.metalLiveAmount = c.dropperStartAmount;
    script.acidStartAmount = script.acidLiveAmount = c.mainReactanStartAmount;
}

bool AcidMetalConcentration(ReactionController& c, const ReactionCassette& r, const RunnerSteps& s) {
    ReactionAcidMetalConcentrationDepended* script = ReactionAcidMetalConcentrationDepended::instance;
    if (script) {
        if (r.dilute) {
            script->acidMetal = c.concentration <= 0.1f ? r.dilute : &r;
            script->acidMetalHot = &r;
        } else {
            script->acidMetal = &r;
        }
        HandMetalAndAcid(c, *script, r);
    }
    s.EndingLook();
    s.Glow();
    s.Vapour(true);
    if (script) script->reactionON = true;
    Log::Write("tranferd");
    if (!script) return false;
    s.ViolenceTest(script->metalTotalConsumption, script->metalStartAmount, 0.05f, true);
    if (Threshold(script->acidMetal) == 1000.0f && Threshold(script->acidMetalHot) == 1000.0f) {
        if (ReactionNoReaction* none = ReactionNoReaction::instance) {
            none->reactionON = true;
            none->solMix = &r;
        }
        script->reactionON = false;
        Log::Write("Ended");
    }
    return false;
}

bool AcidMetalTemperature(ReactionController& c, const ReactionCassette& r, const RunnerSteps& s) {
    if (Reaction::instance) Reaction::instance->SetSprayRadius(0.07f);
    ReactionAcidMetalConcentrationDepended* script = ReactionAcidMetalConcentrationDepended::instance;
    if (script) {
        if (r.dilute) {
            float conc = c.concentration;
            const ReactionCassette* variant = conc <= 0.1f ? r.dilute : (conc <= 0.3f ? r.medium : r.concentrated);
            script->acidMetal = variant;
            script->acidMetalHot = (conc > 0.3f || !variant) ? variant : variant->hightemp;
        } else {
            script->acidMetal = &r;
        }
        HandMetalAndAcid(c, *script, r);
        script->reactionON = true;
    }
    s.Glow();
    s.Vapour(true);
    if (script) s.ViolenceTest(script->metalTotalConsumption, script->metalStartAmount, 0.05f, false);
    return false;
}

bool AcidBase(ReactionController& c, const ReactionCassette& r, const RunnerSteps& s) {
    s.SolidState(DroperState::Liquid);
    if (ReactionAcidBase* script = ReactionAcidBase::instance) {
        script->acidBase = &r;
        script->acidStartAmount = script->acidLiveAmount = c.mainReactanStartAmount;
        script->reactionON = true;
    }
    s.EndingLook();
    s.Steam();
    s.Vapour(true);
    return true;
}

bool WaterMetal(ReactionController& c, const ReactionCassette& r, const RunnerSteps& s) {
    if (r.fillOverride > 0.0f) s.FillOverride(r.fillOverride);
    s.Vapour(true);
    ReactionWaterMetal* script = ReactionWaterMetal::instance;
    if (script) {
        script->waterMetal = &r;
        script->reactionON = true;
        script->metalStartAmount = script->metalLiveAmount = c.dropperStartAmount;
        script->productPh = r.productPh;
    }
    s.EndingLook();
    s.Steam();
    s.Glow();
    if (script) s.ViolenceTest(script->metalTotalConsumption, script->metalStartAmount, 0.1f, true);
    return false;
}

bool StrongAcid(ReactionController& c, const ReactionCassette& r, const RunnerSteps& s) {
    if (s.color()) s.color()->organic = true;
    if (DropPhysics::instance) DropPhysics::instance->strengthOverride = 0.0f;
    LiquidActor* liquid = s.liquid();
    if (IntenceBubbles* bubbles = IntenceBubbles::instance) {
        bool residue = c.mainReactant && c.mainReactant->postScropt == "CarbonResidue";
        bubbles->carbonResidue = residue && !r.flamable;
    }
    if (liquid && liquid->muflerRef) liquid->muflerRef->DisableFroth();
    if (c.dropflowRef) c.dropflowRef->dripOverridde = true;
    if (IntenceBubbles::instance && liquid) IntenceBubbles::instance->SetFroathLevel(liquid->fillAmount);
    s.FillOverride(r.fillOverride);
    s.Vapour(false);
    ReactionStrongAcid* script = ReactionStrongAcid::instance;
    if (script) {
        script->waterMetal = &r;
        if (r.secondaryRxn) script->carbonPeroxide = r.secondaryRxn;
        script->reactionON = true;
        script->metalStartAmount = script->metalLiveAmount = Clamp(c.dropperStartAmount, 0.1f, 10.0f);
    }
    s.EndingLook();
    s.Steam();
    s.Glow();
    if (script) s.ViolenceTest(script->metalTotalConsumption, script->metalStartAmount, 0.1f, true);
    return false;
}

bool Precipitate(ReactionController& c, const ReactionCassette& r, const RunnerSteps& s) {
    if (PageFlow::instance) PageFlow::instance->DisableNext();
    s.SolidState(DroperState::Precipitate);
    if (s.liquid()) s.liquid()->boilSuppressor = 0.4f;
    s.DissolveColorAtStart();
    if (ReactionPrecipitate* script = ReactionPrecipitate::instance) {
        script->saltSolBase = &r;
        if (r.secondaryRxn) script->excesSaltSolBase = r.secondaryRxn;
        script->productPh = r.productPh;
        script->saltSolStartAmount = script->saltSolLiveAmount = c.mainReactanStartAmount;
        script->reactionON = true;
    }
    if (DropperDynamics::instance) DropperDynamics::instance->transferLimit = 50000.0f;
    s.Vapour(false);
    return true;
}

bool BaseAcid(ReactionController& c, const ReactionCassette& r, const RunnerSteps& s) {
    s.SolidState(DroperState::Liquid);
    if (ReactionBaseAcid* script = ReactionBaseAcid::instance) {
        script->baseAcid = &r;
        script->baseStartAmount = script->baseLiveAmount = c.mainReactanStartAmount;
        script->reactionON = true;
    }
    s.EndingLook();
    s.Steam();
    s.Vapour(true);
    return true;
}

bool BaseGas(ReactionController& c, const ReactionCassette& r, const RunnerSteps& s) {
    s.SolidState(DroperState::Gas);
    if (ReactionBaseGas* script = ReactionBaseGas::instance) {
        if (r.excess) script->excessGas = r.excess;
        script->baseGas = &r;
        script->baseStartAmount = script->baseLiveAmount = c.mainReactanStartAmount;
        script->reactionON = true;
    }
    s.EndingLook();
    s.Steam();
    s.Vapour(false);
    return true;
}

bool QuietMetalPair(const ReactionCassette& r) {
    const LiquidSol* beaker = r.mainReactant;
    bool quietBeaker = beaker && (beaker->name == "Cu(OH)2" || beaker->name == "Pb(OH)2");
    return quietBeaker || (r.dropper && r.dropper->name == "Iodine");
}

bool BaseMetal(ReactionController& c, const ReactionCassette& r, const RunnerSteps& s) {
    ReactionBaseMetal* script = ReactionBaseMetal::instance;
    if (script) script->baseMetal = &r;
    if (Exploder::instance) Exploder::instance->SetSmokeDensity(r.steamDensity);
    if (script) {
        script->waterMetal = r.secondaryRxn;
        if (r.hightemp) script->baseMetalHot = r.hightemp;
    }
    s.Vapour(true);
    if (script) {
        script->metalStartAmount = script->metalLiveAmount = c.dropperStartAmount;
        script->baseStartAmount = script->baseLiveAmount = c.mainReactanStartAmount;
        script->reactionON = true;
    }
    s.EndingLook();
    s.Steam();
    s.Glow();
    LiquidActor* liquid = s.liquid();
    if (QuietMetalPair(r) && liquid && liquid->muflerRef) liquid->muflerRef->EnableMuffler();
    if (DropperFocus::instance) DropperFocus::instance->SetDropperName("");
    return true;
}

bool WaterSalt(ReactionController& c, const ReactionCassette& r, const RunnerSteps& s) {
    s.SolidState(DroperState::SolidHeavy);
    s.Glow();
    ReactionWaterSalt* script = ReactionWaterSalt::instance;
    if (script) {
        script->waterSalt = &r;
        if (r.hightemp) script->waterSaltHightemp = r.hightemp;
    }
    s.Vapour(true);
    if (script) {
        script->saltStartAmount = c.dropperStartAmount;
        script->waterStartAmount = c.mainReactanStartAmount;
        script->productPh = r.productPh;
        script->reactionON = true;
    }
    s.EndingLook();
    s.Steam();
    return false;
}

bool WaterSolution(ReactionController& c, const ReactionCassette& r, const RunnerSteps& s) {
    ReactionWaterSolution* script = ReactionWaterSolution::instance;
    if (script) script->waterSaltHightemp = r.hightemp;
    s.SolidState(DroperState::Liquid);
    if (script) {
        script->waterSol = &r;
        script->waterStartAmount = script->waterLiveAmount = c.mainReactanStartAmount / 5.0f;
        script->reactionON = true;
        script->productPh = r.productPh;
    }
    s.EndingLook();
    s.Steam();
    s.Glow();
    s.DissolveColorAtStart();
    s.Vapour(true);
    return true;
}

bool WaterMix(ReactionController&, const ReactionCassette& r, const RunnerSteps& s) {
    s.FillOverride(r.fillOverride);
    s.SolidState(DroperState::Precipitate);
    if (ReactionPrecipitate* script = ReactionPrecipitate::instance) {
        script->saltSolBase = &r;
        script->saltSolStartAmount = script->saltSolLiveAmount = 1.0f;
        script->reactionON = true;
    }
    if (DropperDynamics::instance) DropperDynamics::instance->transferLimit = 10000.0f;
    s.Vapour(true);
    return true;
}

bool NoReaction(ReactionController&, const ReactionCassette& r, const RunnerSteps&) {
    if (ReactionNoReaction* script = ReactionNoReaction::instance) {
        script->reactionON = true;
        script->solMix = &r;
    }
    return true;
}

using Branch = bool (*)(ReactionController&, const ReactionCassette&, const RunnerSteps&);

struct BranchEntry {
    const char* script;
    Branch run;
};

// Tested in this order; a name outside the table does not react.
constexpr BranchEntry kBranches[] = {
    {"AcidMetalReaction", AcidMetal},
    {"AcidMetalConcentrationReaction", AcidMetalConcentration},
    {"AcidMetalTemperatureReaction", AcidMetalTemperature},
    {"AcidBaseReaction", AcidBase},
    {"WaterMetalReaction", WaterMetal},
    {"StrongAcidReaction", StrongAcid},
    {"PrecipitateReaction", Precipitate},
    {"BaseAcidReaction", BaseAcid},
    {"BaseGasReaction", BaseGas},
    {"BaseMetalReaction", BaseMetal},
    {"WaterSaltReaction", WaterSalt},
    {"WaterLiquidSaltReaction", WaterSolution},
    {"WaterLiquidSaltMix", WaterMix},
};

Branch BranchFor(const std::string& script) {
    for (const BranchEntry& entry : kBranches)
        if (script == entry.script) return entry.run;
    return NoReaction;
}

}  // namespace

void ReactionController::RunCassette() {
    CommonPreparation(*this);
    if (!activeRxn) {
        // No record matched and no no-reaction record is authored: nothing can run, so the
        // bench must not stay marked as reacting.
        Log::Tagged("reactions", "no reaction record and no nilReaction: nothing to run");
        isReacting = false;
        if (PageFlow::instance) PageFlow::instance->reactionOn = false;
        return;
    }
    const ReactionCassette& r = *activeRxn;
    RunnerSteps steps(*this, r);
    PrepareBeaker(*this, r, steps);
    bool returns = BranchFor(r.reactionScript)(*this, r, steps);
    if (!returns && DropperFocus::instance) DropperFocus::instance->SetDropperName("");
}

void ReactionController::EndReaction() {
    if (ProgressBar::instance) ProgressBar::instance->ResetProgressBar();
    if (isReacting) {
        // Every script that can be running is told, whether or not it is the one.
        if (ReactionAcidMetal::instance) ReactionAcidMetal::instance->EndReactionImmidiate();
        if (auto* s = ReactionAcidMetalConcentrationDepended::instance) s->EndReactionImmidiate();
        if (ReactionAcidBase::instance) ReactionAcidBase::instance->EndReactionImmidiate();
        if (ReactionWaterMetal::instance) ReactionWaterMetal::instance->EndReactionImmidiate();
        if (ReactionPrecipitate::instance) ReactionPrecipitate::instance->EndReactionImmidiate();
        if (ReactionBaseAcid::instance) ReactionBaseAcid::instance->EndReactionImmidiate();
        if (ReactionBaseMetal::instance) ReactionBaseMetal::instance->EndReactionImmidiate();
        if (ReactionBaseGas::instance) ReactionBaseGas::instance->EndReactionImmidiate();
        if (ReactionWaterSalt::instance) ReactionWaterSalt::instance->EndReactionImmidiate();
        if (ReactionStrongAcid::instance) ReactionStrongAcid::instance->EndReactionImmidiate();
    } else {
        CloseTut();
        if (Indicator* indicator = Indicator::instance) {
            indicator->dropIncrementer = 0.0f;
            indicator->dropI = 0;
            indicator->amountAdded = 0.0f;
        }
    }
    if (FlameActor::instance) FlameActor::instance->EndFlameImmidiatly();
}

}  // namespace bench
