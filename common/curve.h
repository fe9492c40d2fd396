// Authored animation curves (keyframes with in and out tangents, cubic Hermite between keys)
// and colour gradients (colour keys and alpha keys, blended linearly).
#pragma once

#include <vector>

#include "common/math.h"

namespace bench {

struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    static AnimationCurve Constant(float value);

    // Before the first key and after the last the curve holds the end value. No keys gives 0.
    float Evaluate(float time) const;
    const std::vector<Keyframe>& keys() const { return keys_; }
    bool empty() const { return keys_.empty(); }

private:
    std::vector<Keyframe> keys_;  // sorted by time
};

struct ColorKey {
    Color color;  // alpha ignored; alpha comes from the alpha keys
    float time = 0.0f;
};

struct AlphaKey {
    float alpha = 1.0f;
    float time = 0.0f;
};

class Gradient {
public:
    Gradient() = default;
    Gradient(std::vector<ColorKey> colors, std::vector<AlphaKey> alphas);
    static Gradient Solid(Color c);

    // Maps 0..1 to a colour; t is clamped. No keys gives opaque white, as engines default.
    Color Evaluate(float t) const;
    const std::vector<ColorKey>& colorKeys() const { return colors_; }
    const std::vector<AlphaKey>& alphaKeys() const { return alphas_; }

private:
    std::vector<ColorKey> colors_;  // sorted by time
    std::vector<AlphaKey> alphas_;  // sorted by time
};

}  // namespace bench
