// Counts heap allocations made through operator new, so a test can show that a frame in
// steady state allocates nothing.
#pragma once

#include <cstddef>

namespace bench::testing {

size_t AllocationCount();

}  // namespace bench::testing
