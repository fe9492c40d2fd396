// Consumption of a side-reactor reactant.
#include "reactions/reactant_sim.h"

namespace bench {

void ReactantSim::CalculateCunsumption() {
    // An empty start cannot be consumed; report nothing used rather than dividing by zero.
    if (amountInMolesInStart == 0.0f) {
        consumption = 0.0f;
        return;
    }
    consumption = 1.0f - amountInMoles / amountInMolesInStart;
    // The last few percent count as done, so a reactor does not crawl toward completion.
    if (consumption > 0.95f) consumption = 1.0f;
}

}  // namespace bench
