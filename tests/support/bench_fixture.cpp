// The bench fixture's preparation of an experiment.
#include "tests/support/bench_fixture.h"

#include "beaker/liquid_actor.h"
#include "transfer/drop_resizer.h"

namespace bench::testing {

void BenchFixture::Prepare(const LiquidSol& beaker, const LiquidSol& dropper, float fill, float volume) {
    controller->mainReactant = &beaker;
    controller->CalculateConcentration(1.0f - fill);
    rig->liquid->fillAmount = fill;
    rig->dropResizer->volume = volume;
    controller->dropper = &dropper;
}

}  // namespace bench::testing
