// Glyph and kerning look-ups by binary search over the baked tables.
#include "render/font_atlas.h"

namespace bench::render {

const GlyphInfo* FontAtlas::Find(uint32_t codepoint) const {
    int lo = 0, hi = glyphCount - 1;
    while (lo <= hi) {
        int mid = (lo + hi) / 2;
        if (glyphs[mid].codepoint == codepoint) return &glyphs[mid];
        if (glyphs[mid].codepoint < codepoint) {
            lo = mid + 1;
        } else {
            hi = mid - 1;
        }
    }
    return nullptr;
}

float FontAtlas::Kerning(uint32_t first, uint32_t second) const {
    int lo = 0, hi = kerningCount - 1;
    while (lo <= hi) {
        int mid = (lo + hi) / 2;
        const KerningPair& k = kerning[mid];
        if (k.first == first && k.second == second) return k.adjust;
        bool less = k.first < first || (k.first == first && k.second < second);
        if (less) {
            lo = mid + 1;
        } else {
            hi = mid - 1;
        }
    }
    return 0.0f;
}

}  // namespace bench::render
