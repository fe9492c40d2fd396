// Typesetting: lays text out in em units with the font's advances and kerning, breaking
// lines to a width, and sets chemistry properly: digits after an element or a bracket go
// down as subscripts, charges ("Cu^2+", "Na+") go up as superscripts, "->" becomes an arrow
// and "<=>" an equilibrium sign. Plain text sets only the words that read as formulas
// ("H2SO4", "Mg(OH)2"); equation text sets every term.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "render/font_atlas.h"

namespace bench::render {

enum class TextMode { Plain, Equation };

// One glyph on the page: pen position of its baseline origin, em units, y up, the first
// line's baseline at 0; scale is 1 for body text and smaller for sub- and superscripts.
struct PlacedGlyph {
    const GlyphInfo* glyph = nullptr;
    float x = 0.0f, y = 0.0f, scale = 1.0f;
    int line = 0;
};

struct TextLayout {
    std::vector<PlacedGlyph> glyphs;
    std::vector<float> lineWidths;
    float lineHeight = 0.0f;  // em units from one baseline to the next
    float width = 0.0f;       // of the widest line
    void Clear() {
        glyphs.clear();
        lineWidths.clear();
        width = 0.0f;
    }
};

// Script levels of a character in chemistry text.
enum class Script : uint8_t { Normal, Sub, Super };
struct ScriptedChar {
    uint32_t codepoint;
    Script script;
};

// The characters of text with their script levels decided; arrows and signs substituted.
void ApplyChemistry(std::string_view utf8, TextMode mode, std::vector<ScriptedChar>& out);

// Lays text out; maxWidth in em breaks lines at spaces (0 or less: only at '\n').
void Typeset(const FontAtlas& font, std::string_view utf8, TextMode mode, float maxWidth, TextLayout& out);

constexpr float kScriptScale = 0.62f;
constexpr float kSubShift = -0.16f;   // em, of the subscript's baseline
constexpr float kSuperShift = 0.40f;

}  // namespace bench::render
