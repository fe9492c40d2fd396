// The bench actions, in the order the bench's controls perform them.
#include "lab/bench_actions.h"

#include "beaker/color_controller.h"
#include "beaker/liquid_actor.h"
#include "common/math.h"
#include "controls/heater.h"
#include "reactions/reaction_controller.h"
#include "transfer/dropper_dynamics.h"
#include "transfer/dropper_focus_handler.h"

namespace bench {

void PourIntoBeaker(ChemistryRig& rig, const LiquidSol& chemical) {
    LiquidActor& liquid = *rig.liquid;
    liquid.runUpdate = true;
    if (chemical.appearance) liquid.PreReactionLiquidProperties(*chemical.appearance);
    liquid.TurnOnPreReaction();
    liquid.initialIntencity = chemical.initialIntencity;
    ReactionController& controller = *rig.controller;
    controller.mainReactant = &chemical;
    if (chemical.Catagory == "SaltSol") {
        controller.concentration = 0.36f;
        controller.concentrationRatio = 0.73f;
    }
    rig.color->organic = chemical.postScropt == "Organic" || chemical.postScropt == "CarbonResidue";
    liquid.FillLiquid();
}

void SetBeakerQuantity(ChemistryRig& rig, float fill) {
    rig.liquid->fillAmount = fill;
    rig.controller->CalculateConcentration(1.0f - fill);
}

void BringDropper(ChemistryRig& rig, const LiquidSol& chemical) {
    rig.controller->dropper = &chemical;
    if (DropperFocusHandler::instance) DropperFocusHandler::instance->activeSol = &chemical;
    if (chemical.isSolution && !chemical.isGas) {
        rig.dropper->transferLimit = 10000.0f;
        if (chemical.appearance) rig.liquid->dissolveColor = chemical.appearance->emitColor;
    }
}

void SetHeater(ChemistryRig& rig, float temperature) {
    rig.heater->fillAmount = InverseLerp(27.0f, 1000.0f, temperature);
    rig.controller->temperature = temperature;
}

}  // namespace bench
