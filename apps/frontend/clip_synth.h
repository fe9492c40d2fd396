// The bench's sounds, synthesised rather than shipped: each clip name the scenes use gets a
// short mono recording made from noise, tones and envelopes, the same on every run.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace bench {

struct SynthClip {
    static constexpr int kRate = 22050;
    std::vector<int16_t> samples;
    bool loops = false;  // made to repeat without a click at the seam
};

// The clip for a name ("fizz", "boil", "pour", "explosion", ...). False for a name with no
// recipe, which still gets a soft tick so that a cue is never silent by surprise.
bool SynthesiseClip(std::string_view name, SynthClip& out);

}  // namespace bench
