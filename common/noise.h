// Smooth 2D gradient noise (Perlin's improved noise) for wobble, flicker and sway.
#pragma once

namespace bench {

// In 0..1, 0.5 at every integer lattice point, continuous with continuous slope, and the
// same on every platform. Non-finite input gives 0.5.
float PerlinNoise(float x, float y);

}  // namespace bench
