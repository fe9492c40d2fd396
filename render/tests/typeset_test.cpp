// Chemistry text: which characters go down as subscripts and up as charges, the arrows,
// kerning and line breaks.
#include <gtest/gtest.h>

#include <string>

#include "render/font_atlas.h"
#include "render/typeset.h"

namespace bench::render {
namespace {

// Writes the scripted text back with _x for a subscript and ^x for a superscript.
std::string Marked(const char* text, TextMode mode) {
    std::vector<ScriptedChar> chars;
    ApplyChemistry(text, mode, chars);
    std::string out;
    for (const ScriptedChar& c : chars) {
        if (c.script == Script::Sub) out += '_';
        if (c.script == Script::Super) out += '^';
        if (c.codepoint == 0x2192) {
            out += "[->]";
        } else if (c.codepoint == 0x21CC) {
            out += "[<=>]";
        } else if (c.codepoint == 0x2212) {
            out += '-';
        } else if (c.codepoint == 0xB7) {
            out += "[.]";
        } else {
            out += static_cast<char>(c.codepoint);
        }
    }
    return out;
}

struct ChemistryCase {
    const char* text;
    TextMode mode;
    const char* expected;
};

TEST(Typeset, ChemistryScripts) {
    const ChemistryCase cases[] = {
        {"H2SO4", TextMode::Plain, "H_2SO_4"},
        {"Mg(OH)2", TextMode::Plain, "Mg(OH)_2"},
        {"250 ml of H2O", TextMode::Plain, "250 ml of H_2O"},
        {"pH 7.0", TextMode::Plain, "pH 7.0"},
        {"Step2 Tut11", TextMode::Plain, "Step2 Tut11"},
        {"2H2 + O2 -> 2H2O", TextMode::Equation, "2H_2 + O_2 [->] 2H_2O"},
        {"HCl(aq) + NaOH(aq) -> NaCl(aq) + H2O(l)", TextMode::Equation,
         "HCl(aq) + NaOH(aq) [->] NaCl(aq) + H_2O(l)"},
        {"Cu^2+ + SO4^2-", TextMode::Equation, "Cu^2^+ + SO_4^2^-"},
        {"Na+ + Cl-", TextMode::Equation, "Na^+ + Cl^-"},
        {"N2 + 3H2 <=> 2NH3", TextMode::Equation, "N_2 + 3H_2 [<=>] 2NH_3"},
        {"CuSO4.5H2O", TextMode::Equation, "CuSO_4[.]5H_2O"},
        {"H\xe2\x82\x82O", TextMode::Plain, "H_2O"},  // a Unicode subscript two
        {"Fe2(SO4)3", TextMode::Equation, "Fe_2(SO_4)_3"},
    };
    for (const ChemistryCase& c : cases) EXPECT_EQ(Marked(c.text, c.mode), c.expected) << c.text;
}

TEST(Typeset, SubscriptsAreSmallerAndBelowTheBaseline) {
    TextLayout layout;
    Typeset(DefaultFont(), "H2O", TextMode::Plain, 0.0f, layout);
    ASSERT_EQ(layout.glyphs.size(), 3u);
    EXPECT_EQ(layout.glyphs[0].scale, 1.0f);
    EXPECT_LT(layout.glyphs[1].scale, 0.8f);
    EXPECT_LT(layout.glyphs[1].y, 0.0f);
    EXPECT_EQ(layout.glyphs[2].y, 0.0f);
    // The O follows the small 2, not a full-size one.
    const float fullTwo = DefaultFont().Find('2')->advance;
    EXPECT_LT(layout.glyphs[2].x - layout.glyphs[1].x, fullTwo * 0.8f);
}

TEST(Typeset, KerningPullsPairsTogether) {
    const FontAtlas& font = DefaultFont();
    ASSERT_LT(font.Kerning('A', 'V'), 0.0f);
    TextLayout av;
    Typeset(font, "AV", TextMode::Plain, 0.0f, av);
    EXPECT_NEAR(av.glyphs[1].x, font.Find('A')->advance + font.Kerning('A', 'V'), 1e-5f);
}

TEST(Typeset, LongTextBreaksAtSpacesWithinTheWidth) {
    TextLayout layout;
    Typeset(DefaultFont(), "pour the acid slowly into water", TextMode::Plain, 6.0f, layout);
    ASSERT_GE(layout.lineWidths.size(), 2u);
    for (float w : layout.lineWidths) EXPECT_LE(w, 6.0f + 1e-4f);
    EXPECT_LT(layout.glyphs.back().y, -layout.lineHeight * 0.5f);
    // No line starts with the space it broke at.
    for (size_t i = 1; i < layout.glyphs.size(); ++i) {
        if (layout.glyphs[i].line == layout.glyphs[i - 1].line) continue;
        EXPECT_NE(layout.glyphs[i].glyph->codepoint, static_cast<uint32_t>(' '));
    }
}

TEST(Typeset, NewlinesStartLinesAndUnknownCharactersShowAQuestionMark) {
    TextLayout layout;
    Typeset(DefaultFont(), "a\nb\xe4\xb8\xad", TextMode::Plain, 0.0f, layout);  // a CJK character
    ASSERT_EQ(layout.lineWidths.size(), 2u);
    ASSERT_EQ(layout.glyphs.size(), 3u);
    EXPECT_EQ(layout.glyphs[1].line, 1);
    EXPECT_EQ(layout.glyphs[2].glyph->codepoint, static_cast<uint32_t>('?'));
}

TEST(FontAtlas, HoldsTheGlyphsChemistryNeeds) {
    const FontAtlas& font = DefaultFont();
    for (uint32_t cp : {uint32_t{'A'}, uint32_t{'z'}, uint32_t{'0'}, 0x2192u, 0x21CCu, 0xB0u, 0x2082u, 0x2212u}) {
        const GlyphInfo* g = font.Find(cp);
        ASSERT_NE(g, nullptr) << cp;
        EXPECT_GT(g->advance, 0.0f);
        EXPECT_LE(g->x + g->width, font.width);
        EXPECT_LE(g->y + g->height, font.height);
    }
    EXPECT_EQ(font.Find(0x4E2D), nullptr);
    // The outline of a letter lies inside its rectangle: its middle reads inside (>128).
    const GlyphInfo* l = font.Find('l');
    int inside = 0;
    for (int y = l->y; y < l->y + l->height; ++y)
        for (int x = l->x; x < l->x + l->width; ++x) inside += font.pixels[y * font.width + x] > 128;
    EXPECT_GT(inside, 10);
}

}  // namespace
}  // namespace bench::render
