// What was delivered into the beaker; picks the look of a running reaction. The numbers are
// fixed because the runner and the drop physics store them as numbers.
#pragma once

namespace bench {

enum class DroperState : int {
    SolidLight = 0,   // a lump that floats: density not above 1, or a solution
    SolidHeavy = 1,   // a lump that sinks
    Liquid = 2,       // dripped or streamed from the liquid dropper
    Gas = 3,          // bubbled in through the gas tube
    Precipitate = 4,  // two solutions that cloud when they meet
};

}  // namespace bench
