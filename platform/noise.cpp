// Improved Perlin noise in two dimensions. The lattice permutation is shuffled once from a
// fixed seed with the engine's own generator, so every platform gets the same table.
#include "common/noise.h"

#include <array>
#include <cmath>

#include "common/random.h"

namespace bench {

namespace {

using Permutation = std::array<unsigned char, 512>;

Permutation MakePermutation() {
    Permutation p{};
    for (int i = 0; i < 256; ++i) p[static_cast<size_t>(i)] = static_cast<unsigned char>(i);
    RandomStream shuffle(0x5eedULL, 7u);
    for (int i = 255; i > 0; --i) {
        int j = shuffle.Range(0, i + 1);
        std::swap(p[static_cast<size_t>(i)], p[static_cast<size_t>(j)]);
    }
    for (size_t i = 0; i < 256; ++i) p[i + 256] = p[i];  // saves a wrap on lookups
    return p;
}

const Permutation& Table() {
    static const Permutation table = MakePermutation();
    return table;
}

float Fade(float t) { return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f); }

// Eight gradient directions: the diagonals and the axes.
float Grad(int hash, float x, float y) {
    switch (hash & 7) {
        case 0: return x + y;
        case 1: return -x + y;
        case 2: return x - y;
        case 3: return -x - y;
        case 4: return x;
        case 5: return -x;
        case 6: return y;
        default: return -y;
    }
}

// Splits a coordinate into its lattice cell (0..255, wrapped) and the offset inside it.
void Split(float v, int& cell, float& offset) {
    double whole = std::floor(static_cast<double>(v));
    offset = static_cast<float>(static_cast<double>(v) - whole);
    cell = static_cast<int>(whole - 256.0 * std::floor(whole / 256.0));
}

float Mix(float a, float b, float t) { return a + (b - a) * t; }

}  // namespace

float PerlinNoise(float x, float y) {
    if (!std::isfinite(x) || !std::isfinite(y)) return 0.5f;
    const Permutation& p = Table();
    int xi, yi;
    float xf, yf;
    Split(x, xi, xf);
    Split(y, yi, yf);
    auto at = [&](int i) { return static_cast<int>(p[static_cast<size_t>(i)]); };
    int aa = at(at(xi) + yi), ab = at(at(xi) + yi + 1);
    int ba = at(at(xi + 1) + yi), bb = at(at(xi + 1) + yi + 1);
    float u = Fade(xf), v = Fade(yf);
    float bottom = Mix(Grad(aa, xf, yf), Grad(ba, xf - 1.0f, yf), u);
    float top = Mix(Grad(ab, xf, yf - 1.0f), Grad(bb, xf - 1.0f, yf - 1.0f), u);
    float n = Mix(bottom, top, v);  // -1..1
    float r = 0.5f + 0.5f * n;
    return r < 0.0f ? 0.0f : (r > 1.0f ? 1.0f : r);
}

}  // namespace bench
