// A font as the renderer uses it: signed-distance glyphs packed into one single-channel
// atlas, with metrics in em units and kerning pairs. The atlas is baked from DejaVu Sans at
// build time (render/tools/font_baker.cpp) and compiled in, so every front end draws the
// same text without reading font files at run time.
#pragma once

#include <cstdint>

namespace bench::render {

struct GlyphInfo {
    uint32_t codepoint;
    uint16_t x, y, width, height;  // atlas rectangle in texels, padding included
    float left, top;               // offset of the rectangle from the pen, em units, y up
    float advance;                 // em units
};

struct KerningPair {
    uint32_t first, second;
    float adjust;  // em units added to the first glyph's advance
};

struct FontAtlas {
    int width, height;
    const uint8_t* pixels;  // width * height distance values; 128 lies on the outline
    float pixelsPerEm;      // texels per em in the atlas
    float distanceRange;    // em distance that one step of 127 values spans
    float ascent, descent, lineGap;  // em units, descent negative
    const GlyphInfo* glyphs;         // sorted by codepoint
    int glyphCount;
    const KerningPair* kerning;      // sorted by (first, second)
    int kerningCount;

    const GlyphInfo* Find(uint32_t codepoint) const;
    float Kerning(uint32_t first, uint32_t second) const;
};

// The compiled-in DejaVu Sans atlas.
const FontAtlas& DefaultFont();

}  // namespace bench::render
