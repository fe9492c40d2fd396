// Assembly of the chemistry side of the bench.
#include "lab/chemistry_rig.h"

#include "beaker/liquid_actor.h"
#include "reactions/reaction_controller.h"
#include "transfer/drop_resizer.h"

namespace bench {

ChemistryRig BuildChemistryRig(World& world, const Catalogue& catalogue) {
    ChemistryRig rig;
    GameObject* bench = world.CreateObject("Bench");
    rig.controller = bench->AddComponent<ReactionController>();
    rig.controller->reactions = catalogue.reactions;
    rig.controller->nilReaction = catalogue.nilReaction;

    GameObject* beaker = world.CreateObject("Beaker", bench);
    rig.liquid = world.CreateObject("Liquid", beaker)->AddComponent<LiquidActor>();
    rig.controller->liquidActorRef = rig.liquid;

    rig.dropResizer = world.CreateObject("Drop", bench)->AddComponent<DropResizer>();

    world.AwakePending();
    return rig;
}

}  // namespace bench
