// Chemistry-aware text layout.
#include "render/typeset.h"

#include <algorithm>

namespace bench::render {

namespace {

// Decodes UTF-8; a malformed byte stands for itself, so bad text still shows something.
void DecodeUtf8(std::string_view s, std::vector<uint32_t>& out) {
    out.clear();
    size_t i = 0;
    while (i < s.size()) {
        auto lead = static_cast<unsigned char>(s[i]);
        size_t extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
        uint32_t cp = lead & (0x7Fu >> extra);
        bool ok = i + extra < s.size();
        for (size_t k = 1; ok && k <= extra; ++k) {
            auto next = static_cast<unsigned char>(s[i + k]);
            ok = (next & 0xC0) == 0x80;
            cp = (cp << 6) | (next & 0x3Fu);
        }
        if (!ok || extra == 0) {
            out.push_back(lead);
            ++i;
        } else {
            out.push_back(cp);
            i += extra + 1;
        }
    }
}

bool IsUpper(uint32_t c) { return c >= 'A' && c <= 'Z'; }
bool IsLower(uint32_t c) { return c >= 'a' && c <= 'z'; }
bool IsDigit(uint32_t c) { return c >= '0' && c <= '9'; }
bool IsLetter(uint32_t c) { return IsUpper(c) || IsLower(c); }
bool IsSpace(uint32_t c) { return c == ' ' || c == '\n' || c == '\t'; }

// Unicode sub- and superscript forms, turned back into digits and signs with a level.
bool FromScriptForm(uint32_t c, ScriptedChar& out) {
    if (c >= 0x2080 && c <= 0x2089) return out = {'0' + (c - 0x2080), Script::Sub}, true;
    if (c == 0x208A || c == 0x208B) return out = {c == 0x208A ? uint32_t{'+'} : 0x2212u, Script::Sub}, true;
    if (c == 0x2070) return out = {'0', Script::Super}, true;
    if (c == 0xB9) return out = {'1', Script::Super}, true;
    if (c == 0xB2 || c == 0xB3) return out = {c == 0xB2 ? uint32_t{'2'} : uint32_t{'3'}, Script::Super}, true;
    if (c >= 0x2074 && c <= 0x2079) return out = {'4' + (c - 0x2074), Script::Super}, true;
    if (c == 0x207A || c == 0x207B) return out = {c == 0x207A ? uint32_t{'+'} : 0x2212u, Script::Super}, true;
    return false;
}

// Arrows written with ASCII.
size_t Arrow(const std::vector<uint32_t>& cps, size_t i, uint32_t& sign) {
    auto match = [&](const char* pattern) {
        size_t n = 0;
        for (; pattern[n]; ++n)
            if (i + n >= cps.size() || cps[i + n] != static_cast<unsigned char>(pattern[n])) return size_t{0};
        return n;
    };
    const char* both[] = {"<-->", "<=>", "<->"};
    for (const char* p : both)
        if (size_t n = match(p)) return sign = 0x21CC, n;
    const char* forward[] = {"-->", "->", "=>"};
    for (const char* p : forward)
        if (size_t n = match(p)) return sign = 0x2192, n;
    return 0;
}

// A word that reads as a formula: element symbols (a capital and at most one small letter),
// digits, brackets and charges, with at least one count after a symbol or bracket.
bool LooksLikeFormula(const std::vector<uint32_t>& cps, size_t begin, size_t end) {
    while (begin < end && IsDigit(cps[begin])) ++begin;  // a leading coefficient
    if (begin >= end || !(IsUpper(cps[begin]) || cps[begin] == '(' || cps[begin] == '[')) return false;
    bool counted = false;
    for (size_t i = begin; i < end; ++i) {
        uint32_t c = cps[i], prev = i > begin ? cps[i - 1] : 0;
        if (IsLower(c) && !IsUpper(prev)) return false;
        if (IsDigit(c) && (IsLetter(prev) || prev == ')' || prev == ']')) counted = true;
        ScriptedChar ignored{};
        if (FromScriptForm(c, ignored)) {
            counted = true;
            continue;
        }
        bool allowed = IsLetter(c) || IsDigit(c) || c == '(' || c == ')' || c == '[' || c == ']' || c == '^' ||
                       c == '+' || c == '-' || c == 0xB7 || c == '.' || c == ',';
        if (!allowed) return false;
    }
    return counted;
}

bool EndsCharge(const std::vector<uint32_t>& cps, size_t i) {
    return i + 1 >= cps.size() || IsSpace(cps[i + 1]) || cps[i + 1] == ')' || cps[i + 1] == ',' || cps[i + 1] == '(';
}

// Sets one formula run, cps[begin, end), appending to out.
void SetFormula(const std::vector<uint32_t>& cps, size_t begin, size_t end, bool equation,
                std::vector<ScriptedChar>& out) {
    bool afterSymbol = false;  // the last character was a letter, a bracket or a count
    bool inCharge = false;
    for (size_t i = begin; i < end; ++i) {
        uint32_t c = cps[i];
        ScriptedChar scripted{};
        if (FromScriptForm(c, scripted)) {
            out.push_back(scripted);
            afterSymbol = scripted.script == Script::Sub;
            continue;
        }
        if (c == '^') {
            inCharge = true;
            continue;
        }
        if (inCharge && (IsDigit(c) || c == '+' || c == '-')) {
            out.push_back({c == '-' ? 0x2212u : c, Script::Super});
            continue;
        }
        inCharge = false;
        if (IsDigit(c) && afterSymbol) {
            out.push_back({c, Script::Sub});
            continue;
        }
        if ((c == '+' || c == '-') && afterSymbol && EndsCharge(cps, i)) {
            out.push_back({c == '-' ? 0x2212u : c, Script::Super});
            afterSymbol = false;
            continue;
        }
        // A hydrate's dot, "CuSO4.5H2O" or "CuSO4*5H2O", in equations.
        if (equation && (c == '.' || c == '*') && afterSymbol && i + 1 < end && IsDigit(cps[i + 1])) {
            out.push_back({0xB7, Script::Normal});
            afterSymbol = false;
            continue;
        }
        out.push_back({c, Script::Normal});
        // State symbols are brackets too, but nothing counts them: "(aq)2" does not occur.
        afterSymbol = IsLetter(c) || c == ')' || c == ']';
    }
}

}  // namespace

void ApplyChemistry(std::string_view utf8, TextMode mode, std::vector<ScriptedChar>& out) {
    out.clear();
    static thread_local std::vector<uint32_t> cps;
    DecodeUtf8(utf8, cps);
    const bool equation = mode == TextMode::Equation;
    size_t i = 0;
    while (i < cps.size()) {
        uint32_t sign = 0;
        if (equation) {
            if (size_t n = Arrow(cps, i, sign)) {
                out.push_back({sign, Script::Normal});
                i += n;
                continue;
            }
        }
        ScriptedChar scripted{};
        if (FromScriptForm(cps[i], scripted)) {
            out.push_back(scripted);
            ++i;
            continue;
        }
        if (IsSpace(cps[i])) {
            out.push_back({cps[i], Script::Normal});
            ++i;
            continue;
        }
        size_t end = i;
        while (end < cps.size() && !IsSpace(cps[end])) ++end;
        if (equation || LooksLikeFormula(cps, i, end)) {
            SetFormula(cps, i, end, equation, out);
        } else {
            for (size_t k = i; k < end; ++k) {
                ScriptedChar plain{cps[k], Script::Normal};
                FromScriptForm(cps[k], plain);
                out.push_back(plain);
            }
        }
        i = end;
    }
}

void Typeset(const FontAtlas& font, std::string_view utf8, TextMode mode, float maxWidth, TextLayout& out) {
    out.Clear();
    out.lineHeight = font.ascent - font.descent + font.lineGap;
    static thread_local std::vector<ScriptedChar> chars;
    ApplyChemistry(utf8, mode, chars);
    const GlyphInfo* fallback = font.Find('?');
    float x = 0.0f;
    int line = 0;
    size_t lineStart = 0;        // first glyph of the current line in out.glyphs
    size_t lastSpace = SIZE_MAX;  // glyph index of the last space on this line
    uint32_t prev = 0;
    auto endLine = [&](float width) {
        out.lineWidths.push_back(width);
        out.width = std::max(out.width, width);
    };
    for (const ScriptedChar& sc : chars) {
        if (sc.codepoint == '\n') {
            endLine(x);
            ++line;
            x = 0.0f;
            prev = 0;
            lineStart = out.glyphs.size();
            lastSpace = SIZE_MAX;
            continue;
        }
        const GlyphInfo* g = font.Find(sc.codepoint);
        if (!g) g = fallback;
        if (!g) continue;
        const float scale = sc.script == Script::Normal ? 1.0f : kScriptScale;
        const float shift = sc.script == Script::Sub ? kSubShift : sc.script == Script::Super ? kSuperShift : 0.0f;
        if (prev && sc.script == Script::Normal) x += font.Kerning(prev, sc.codepoint);
        if (sc.codepoint == ' ') lastSpace = out.glyphs.size();
        out.glyphs.push_back({g, x, shift, scale, line});
        x += g->advance * scale;
        prev = sc.script == Script::Normal ? sc.codepoint : 0;
        if (maxWidth > 0.0f && x > maxWidth && lastSpace != SIZE_MAX && lastSpace > lineStart) {
            // Move the words after the last space down to a new line.
            const float cut = out.glyphs[lastSpace].x;
            const float resume = cut + out.glyphs[lastSpace].glyph->advance;
            endLine(cut);
            ++line;
            for (size_t k = lastSpace + 1; k < out.glyphs.size(); ++k) {
                out.glyphs[k].x -= resume;
                out.glyphs[k].line = line;
            }
            x -= resume;
            out.glyphs.erase(out.glyphs.begin() + static_cast<std::ptrdiff_t>(lastSpace));
            lineStart = lastSpace;
            lastSpace = SIZE_MAX;
        }
    }
    endLine(x);
    for (PlacedGlyph& g : out.glyphs) g.y -= static_cast<float>(g.line) * out.lineHeight;
}

}  // namespace bench::render
