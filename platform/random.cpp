// PCG32 (O'Neill's permuted congruential generator, XSH RR variant): 64-bit state, 32-bit
// output, only integer arithmetic, so g++ and Emscripten produce identical sequences.
#include "common/random.h"

namespace bench {

RandomStream::RandomStream(uint64_t seed, uint64_t stream) {
    increment_ = (stream << 1u) | 1u;
    state_ = 0;
    NextUint();
    state_ += seed;
    NextUint();
}

uint32_t RandomStream::NextUint() {
    uint64_t old = state_;
    state_ = old * 6364136223846793005ULL + increment_;
    auto xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    auto rot = static_cast<uint32_t>(old >> 59u);
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

float RandomStream::Value() {
    // 24 bits fill a float's mantissa exactly; dividing by 2^24 - 1 reaches 1.0.
    constexpr float kMax = 16777215.0f;
    return static_cast<float>(NextUint() >> 8u) / kMax;
}

float RandomStream::Range(float min, float max) {
    float t = Value();
    float v = min + (max - min) * t;
    // Rounding may step a hair outside; the bounds are promised.
    float lo = min < max ? min : max;
    float hi = min < max ? max : min;
    return v < lo ? lo : (v > hi ? hi : v);
}

uint32_t RandomStream::Below(uint32_t bound) {
    // Rejection keeps every value equally likely (no modulo bias).
    uint32_t threshold = (0u - bound) % bound;
    for (;;) {
        uint32_t r = NextUint();
        if (r >= threshold) return r % bound;
    }
}

int RandomStream::Range(int min, int max) {
    if (min == max) return min;
    if (min > max) {
        int t = min;
        min = max;
        max = t;
    }
    auto span = static_cast<uint32_t>(static_cast<int64_t>(max) - static_cast<int64_t>(min));
    return static_cast<int>(static_cast<int64_t>(min) + Below(span));
}

namespace Random {
namespace {
RandomStream& Global() {
    static RandomStream stream;
    return stream;
}
}  // namespace

void Seed(uint64_t seed) { Global() = RandomStream(seed); }
float value() { return Global().Value(); }
float Range(float min, float max) { return Global().Range(min, max); }
int Range(int min, int max) { return Global().Range(min, max); }

Vec3 insideUnitSphere() {
    for (;;) {
        Vec3 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (Dot(p, p) <= 1.0f) return p;
    }
}

Vec2 insideUnitCircle() {
    for (;;) {
        Vec2 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (p.x * p.x + p.y * p.y <= 1.0f) return p;
    }
}
}  // namespace Random

}  // namespace bench
