// Curve and gradient evaluation.
#include "common/curve.h"

#include <algorithm>

namespace bench {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
    std::stable_sort(keys_.begin(), keys_.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    float slope = (t1 != t0) ? (v1 - v0) / (t1 - t0) : 0.0f;
    return AnimationCurve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

AnimationCurve AnimationCurve::Constant(float value) { return AnimationCurve({{0, value, 0, 0}}); }

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) return 0.0f;
    if (time <= keys_.front().time) return keys_.front().value;
    if (time >= keys_.back().time) return keys_.back().value;
    auto hi = std::upper_bound(keys_.begin(), keys_.end(), time,
                               [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& b = *hi;
    const Keyframe& a = *(hi - 1);
    float span = b.time - a.time;
    if (span <= 0.0f) return b.value;
    float s = (time - a.time) / span;
    float s2 = s * s, s3 = s2 * s;
    float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s;
    float h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
    return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

Gradient::Gradient(std::vector<ColorKey> colors, std::vector<AlphaKey> alphas)
    : colors_(std::move(colors)), alphas_(std::move(alphas)) {
    std::stable_sort(colors_.begin(), colors_.end(),
                     [](const ColorKey& a, const ColorKey& b) { return a.time < b.time; });
    std::stable_sort(alphas_.begin(), alphas_.end(),
                     [](const AlphaKey& a, const AlphaKey& b) { return a.time < b.time; });
}

Gradient Gradient::Solid(Color c) { return Gradient({{c, 0.0f}}, {{c.a, 0.0f}}); }

namespace {

// Index of the key pair around t and the blend between them.
template <class Key>
void Bracket(const std::vector<Key>& keys, float t, size_t& lo, size_t& hi, float& blend) {
    lo = hi = 0;
    blend = 0.0f;
    if (t <= keys.front().time) return;
    if (t >= keys.back().time) {
        lo = hi = keys.size() - 1;
        return;
    }
    for (size_t i = 1; i < keys.size(); ++i) {
        if (t <= keys[i].time) {
            lo = i - 1;
            hi = i;
            float span = keys[hi].time - keys[lo].time;
            blend = span > 0.0f ? (t - keys[lo].time) / span : 1.0f;
            return;
        }
    }
}

}  // namespace

Color Gradient::Evaluate(float t) const {
    t = Clamp01(t);
    Color out = Color::White();
    if (!colors_.empty()) {
        size_t lo, hi;
        float blend;
        Bracket(colors_, t, lo, hi, blend);
        Color c = Lerp(colors_[lo].color, colors_[hi].color, blend);
        out.r = c.r;
        out.g = c.g;
        out.b = c.b;
    }
    if (!alphas_.empty()) {
        size_t lo, hi;
        float blend;
        Bracket(alphas_, t, lo, hi, blend);
        out.a = Lerp(alphas_[lo].alpha, alphas_[hi].alpha, blend);
    }
    return out;
}

}  // namespace bench
