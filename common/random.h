// Seedable random numbers that give the same sequence on every compiler and standard
// library (the engine's own PCG32 generator; std distributions differ between libraries).
#pragma once

#include <cstdint>

#include "common/math.h"

namespace bench {

// One generator; a component may keep its own for an independent, reproducible stream.
class RandomStream {
public:
    explicit RandomStream(uint64_t seed = 0x853c49e6748fea9bULL, uint64_t stream = 0xda3e39cb94b95bdbULL);
    uint32_t NextUint();
    // Uniform in 0..1, both ends included.
    float Value();
    // min..max, both ends included; the order of the bounds does not matter.
    float Range(float min, float max);
    // min up to but not including max; min when the range is empty. Reversed bounds are
    // swapped, so Range(5, 2) gives 2, 3 or 4.
    int Range(int min, int max);

private:
    uint32_t Below(uint32_t bound);
    uint64_t state_ = 0;
    uint64_t increment_ = 1;
};

namespace Random {
void Seed(uint64_t seed);
float value();
float Range(float min, float max);
int Range(int min, int max);
// Uniform inside the unit sphere and circle, for sprays and jitter.
Vec3 insideUnitSphere();
Vec2 insideUnitCircle();
}  // namespace Random

}  // namespace bench
