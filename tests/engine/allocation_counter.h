// Counts heap allocations made through operator new while counting is on. The test
// executable replaces the global operator new and delete (allocation_counter.cpp); they
// forward to malloc and free, so sanitizers and the web build see ordinary allocations.
#pragma once

#include <cstddef>

namespace bench::testing_support {

void StartCountingAllocations();
// Stops counting and returns how many allocations were made since the start.
size_t StopCountingAllocations();

}  // namespace bench::testing_support
