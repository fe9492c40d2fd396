// The chemistry side of the bench scene: the reaction controller with the catalogue's
// reaction list, the beaker liquid and the dropper's load, as scene objects in a world.
// The command-line tool and the tests run experiments on it; the visual bench scene
// builds on the same objects.
#pragma once

#include "common/world.h"
#include "reactions/records/catalogue.h"

namespace bench {

class ReactionController;
class LiquidActor;
class DropResizer;

struct ChemistryRig {
    ReactionController* controller = nullptr;
    LiquidActor* liquid = nullptr;
    DropResizer* dropResizer = nullptr;
};

// Creates the objects in world, wires their references, hands the controller the
// catalogue's records and wakes everything.
ChemistryRig BuildChemistryRig(World& world, const Catalogue& catalogue);

}  // namespace bench
