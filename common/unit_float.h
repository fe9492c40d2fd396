// A float that always holds a value in 0..1, for fields the engine limits on write (an
// image's fill amount, an audio source's volume): readers see the limited value, so a
// caller may write an unclamped ratio and trust what it reads back.
#pragma once

namespace bench {

class UnitFloat {
public:
    UnitFloat(float v = 0.0f) : value_(Limit(v)) {}  // NOLINT: reads and writes like a float
    UnitFloat& operator=(float v) {
        value_ = Limit(v);
        return *this;
    }
    UnitFloat& operator+=(float d) { return *this = value_ + d; }
    UnitFloat& operator-=(float d) { return *this = value_ - d; }
    operator float() const { return value_; }  // NOLINT
    float value() const { return value_; }

private:
    // NaN fails both comparisons and becomes 0.
    static float Limit(float v) { return v > 0.0f ? (v < 1.0f ? v : 1.0f) : 0.0f; }
    float value_;
};

}  // namespace bench
