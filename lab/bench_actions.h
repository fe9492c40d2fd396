// What a user does at the bench, as the bench's own controls do it: pour a beaker chemical,
// set the quantity, bring the dropper chemical, set the heater. The command-line tool and
// the tests drive experiments through these.
#pragma once

#include "lab/chemistry_rig.h"
#include "reactions/records/records.h"

namespace bench {

// Pours the chemical into the beaker: its look, its agitation and the 1-second fill.
void PourIntoBeaker(ChemistryRig& rig, const LiquidSol& chemical);
// The quantity slider on the beaker side: the fill, and through it the concentration.
void SetBeakerQuantity(ChemistryRig& rig, float fill);
// Takes the dropper chemical to the bench. From now on the concentration stays as it is.
void BringDropper(ChemistryRig& rig, const LiquidSol& chemical);
// The heater at a bench temperature on the heater scale (27..1000).
void SetHeater(ChemistryRig& rig, float temperature);

}  // namespace bench
