// Benchmarks of the engine's frame.
#include <benchmark/benchmark.h>
