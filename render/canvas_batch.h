// The user-interface canvas as triangles: every visible image (colour, picture, fill amount
// and method), every text label (set in the font, formulas with their subscripts) and every
// equation picture given as equation text, in drawing order, faded by their canvas groups.
// Pure geometry in screen pixels; the canvas pass uploads and draws it.
#pragma once

#include <cstdint>
#include <vector>

#include "common/canvas.h"
#include "common/sprite.h"
#include "render/font_atlas.h"
#include "render/typeset.h"

namespace bench {
class World;
}

namespace bench::render {

enum class UiFill : uint8_t { Solid = 0, Glyph = 1, Picture = 2 };

struct UiVertex {
    float x, y;  // screen pixels, origin bottom-left
    float u, v;
    Color color;
    float mode;  // UiFill as a float, for the shader
};

// A run of triangles drawn with one picture; null picture: solid colour and glyphs.
struct UiDraw {
    uint32_t first = 0;
    uint32_t count = 0;
    const Sprite* picture = nullptr;
};

class CanvasBatch {
public:
    explicit CanvasBatch(const FontAtlas& font) : font_(font) {}

    // Rebuilds the triangles from the world's canvases; keeps its buffers between frames.
    void Build(const World& world);

    const std::vector<UiVertex>& vertices() const { return vertices_; }
    const std::vector<UiDraw>& draws() const { return draws_; }
    // Pictures the batch met that it cannot show (no file, or one that failed to load)
    // are drawn as plain colour; the pass reports which in its log.
    void SetPictureMissing(bool (*missing)(const Sprite*, void*), void* user) {
        missing_ = missing;
        missingUser_ = user;
    }

    // Single elements, for scene code and tests that lay out without a world.
    void AddImage(const Image& image, float groupAlpha);
    void AddText(const Text& text, float groupAlpha);
    void Clear();

private:
    struct Clip {
        float x0, y0, x1, y1;
    };
    void Visit(const GameObject& object);
    void AddRect(const CanvasRect& r, const Clip& clip, Color c, UiFill fill, float u0, float v0, float u1, float v1,
                 const Sprite* picture);
    void AddRadial(const CanvasRect& r, float amount, Color c, const Sprite* picture);
    void AddEquation(const CanvasRect& r, const Clip& clip, const std::string& text, Color c);
    void AddLayout(const TextLayout& layout, float size, float originX, float originY, TextAnchor align,
                   const Clip& clip, Color c);
    void Triangle(const UiVertex& a, const UiVertex& b, const UiVertex& c, const Sprite* picture);

    const FontAtlas& font_;
    std::vector<UiVertex> vertices_;
    std::vector<UiDraw> draws_;
    std::vector<const GameObject*> canvases_;
    TextLayout layout_;
    bool (*missing_)(const Sprite*, void*) = nullptr;
    void* missingUser_ = nullptr;
};

}  // namespace bench::render
