// The last few hundred frame times and their median, kept without allocating per frame,
// for the front ends' own measurements.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>

namespace bench {

class FrameTimes {
public:
    static constexpr size_t kKept = 240;

    void Add(double ms) {
        times_[next_ % kKept] = ms;
        ++next_;
    }
    size_t count() const { return std::min(next_, kKept); }
    // The median of the kept times; 0 before the first.
    double Median() const {
        const size_t n = count();
        if (n == 0) return 0.0;
        std::array<double, kKept> sorted = times_;
        std::nth_element(sorted.begin(), sorted.begin() + static_cast<std::ptrdiff_t>(n / 2), sorted.begin() + static_cast<std::ptrdiff_t>(n));
        return sorted[n / 2];
    }

private:
    std::array<double, kKept> times_{};
    size_t next_ = 0;
};

}  // namespace bench
