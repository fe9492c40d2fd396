// Turning canvases into triangles: the scene tree walked in drawing order, each element
// placed by its screen rectangle and clipped to its fill.
#include "render/canvas_batch.h"

#include <algorithm>
#include <cmath>

#include "common/world.h"

namespace bench::render {

namespace {

Color Faded(Color c, float alpha) { return {c.r, c.g, c.b, c.a * alpha}; }

bool HasCanvasAbove(const GameObject& object) {
    for (const Transform* t = object.transform.parent(); t; t = t->parent())
        if (t->gameObject()->GetComponent<Canvas>()) return true;
    return false;
}

// Where a ray from the rectangle's centre at angle a (clockwise from straight up) leaves it.
Vec2 RectEdge(const CanvasRect& r, float a) {
    const float dx = std::sin(a), dy = std::cos(a);
    const float hx = r.width * 0.5f, hy = r.height * 0.5f;
    const float tx = std::fabs(dx) > 1e-6f ? hx / std::fabs(dx) : 1e30f;
    const float ty = std::fabs(dy) > 1e-6f ? hy / std::fabs(dy) : 1e30f;
    const float t = std::min(tx, ty);
    return {r.x + dx * t, r.y + dy * t};
}

}  // namespace

void CanvasBatch::Clear() {
    vertices_.clear();
    draws_.clear();
}

void CanvasBatch::Build(const World& world) {
    Clear();
    canvases_.clear();
    for (const auto& object : world.objects()) {
        if (object->destroyed() || !object->activeInHierarchy()) continue;
        const Canvas* canvas = object->GetComponent<Canvas>();
        if (!canvas || !canvas->enabled() || HasCanvasAbove(*object)) continue;
        canvases_.push_back(object.get());
    }
    // Insertion sort keeps the scene order among equal sorting orders and needs no buffer.
    for (size_t i = 1; i < canvases_.size(); ++i)
        for (size_t k = i; k > 0; --k) {
            int a = canvases_[k - 1]->GetComponent<Canvas>()->sortingOrder;
            int b = canvases_[k]->GetComponent<Canvas>()->sortingOrder;
            if (a <= b) break;
            std::swap(canvases_[k - 1], canvases_[k]);
        }
    for (const GameObject* canvas : canvases_) Visit(*canvas);
}

void CanvasBatch::Visit(const GameObject& object) {
    if (!object.activeSelf()) return;
    const float alpha = UI::GroupAlpha(&object);
    if (alpha > 0.0f) {
        for (const auto& c : object.components()) {
            if (!c->enabled()) continue;
            if (const auto* image = dynamic_cast<const Image*>(c.get())) {
                AddImage(*image, alpha);
            } else if (const auto* text = dynamic_cast<const Text*>(c.get())) {
                AddText(*text, alpha);
            }
        }
    }
    // A faded-out group still holds children that may bring their own group back up.
    for (const Transform* child : object.transform.children()) Visit(*child->gameObject());
}

void CanvasBatch::AddImage(const Image& image, float groupAlpha) {
    const Color color = Faded(image.color, groupAlpha);
    const float fill = image.fillAmount;
    if (color.a <= 0.0f || fill <= 0.0f) return;
    const CanvasRect r = UI::ScreenRect(image, image.rect);
    Clip clip{r.x - r.width * 0.5f, r.y - r.height * 0.5f, r.x + r.width * 0.5f, r.y + r.height * 0.5f};
    if (image.fillMethod == FillMethod::Horizontal) clip.x1 = clip.x0 + r.width * fill;
    if (image.fillMethod == FillMethod::Vertical) clip.y1 = clip.y0 + r.height * fill;
    const Sprite* sprite = image.sprite;
    if (sprite && !sprite->equationText.empty()) {
        AddEquation(r, clip, sprite->equationText, color);
        return;
    }
    if (sprite && missing_ && missing_(sprite, missingUser_)) sprite = nullptr;
    const UiFill mode = sprite ? UiFill::Picture : UiFill::Solid;
    if (image.fillMethod == FillMethod::Radial360 && fill < 1.0f) {
        AddRadial(r, fill, color, sprite);
        return;
    }
    AddRect(r, clip, color, mode, 0.0f, 0.0f, 1.0f, 1.0f, sprite);
}

void CanvasBatch::AddText(const Text& text, float groupAlpha) {
    const Color color = Faded(text.color, groupAlpha);
    if (color.a <= 0.0f || text.text.empty()) return;
    const CanvasRect r = UI::ScreenRect(text, text.rect);
    const float size = text.fontSize * std::fabs(text.transform()->lossyScale().y);
    if (!(size > 0.0f)) return;
    Typeset(font_, text.text, TextMode::Plain, r.width / size, layout_);
    const float block = layout_.lineHeight * static_cast<float>(layout_.lineWidths.size());
    const float firstBaseline = r.y + block * size * 0.5f - font_.ascent * size;
    float originX = r.x - r.width * 0.5f;
    if (text.alignment == TextAnchor::Center) originX = r.x;
    if (text.alignment == TextAnchor::Right) originX = r.x + r.width * 0.5f;
    const Clip clip{-1e30f, -1e30f, 1e30f, 1e30f};
    AddLayout(layout_, size, originX, firstBaseline, text.alignment, clip, color);
}

void CanvasBatch::AddEquation(const CanvasRect& r, const Clip& clip, const std::string& text, Color c) {
    Typeset(font_, text, TextMode::Equation, 0.0f, layout_);
    if (layout_.width <= 0.0f) return;
    const float body = font_.ascent - font_.descent;
    const float size = std::min(r.height * 0.62f / body, r.width * 0.94f / layout_.width);
    const float baseline = r.y - (font_.ascent + font_.descent) * 0.5f * size;
    AddLayout(layout_, size, r.x, baseline, TextAnchor::Center, clip, c);
}

void CanvasBatch::AddLayout(const TextLayout& layout, float size, float originX, float originY, TextAnchor align,
                            const Clip& clip, Color c) {
    const float texel = 1.0f / font_.pixelsPerEm;
    for (const PlacedGlyph& pg : layout.glyphs) {
        const GlyphInfo& g = *pg.glyph;
        if (g.width == 0 || g.height == 0) continue;
        const float lineWidth = layout.lineWidths[static_cast<size_t>(pg.line)] * size;
        float lineX = originX;
        if (align == TextAnchor::Center) lineX -= lineWidth * 0.5f;
        if (align == TextAnchor::Right) lineX -= lineWidth;
        const float s = size * pg.scale;
        const float x0 = lineX + pg.x * size + g.left * s;
        const float y1 = originY + pg.y * size + g.top * s;
        const float w = static_cast<float>(g.width) * texel * s;
        const float h = static_cast<float>(g.height) * texel * s;
        const CanvasRect quad{x0 + w * 0.5f, y1 - h * 0.5f, w, h};
        const auto aw = static_cast<float>(font_.width), ah = static_cast<float>(font_.height);
        // The atlas keeps rows top down: the glyph's top edge is its first row.
        AddRect(quad, clip, c, UiFill::Glyph, g.x / aw, (g.y + g.height) / ah, (g.x + g.width) / aw, g.y / ah, nullptr);
    }
}

void CanvasBatch::AddRect(const CanvasRect& r, const Clip& clip, Color c, UiFill fill, float u0, float v0, float u1,
                          float v1, const Sprite* picture) {
    const float x0 = r.x - r.width * 0.5f, x1 = r.x + r.width * 0.5f;
    const float y0 = r.y - r.height * 0.5f, y1 = r.y + r.height * 0.5f;
    const float cx0 = std::max(x0, clip.x0), cx1 = std::min(x1, clip.x1);
    const float cy0 = std::max(y0, clip.y0), cy1 = std::min(y1, clip.y1);
    if (cx1 <= cx0 || cy1 <= cy0) return;
    // Texture coordinates follow the clipped corners.
    auto u = [&](float x) { return u0 + (u1 - u0) * (x - x0) / (x1 - x0); };
    auto v = [&](float y) { return v0 + (v1 - v0) * (y - y0) / (y1 - y0); };
    const float m = static_cast<float>(fill);
    UiVertex a{cx0, cy0, u(cx0), v(cy0), c, m}, b{cx1, cy0, u(cx1), v(cy0), c, m};
    UiVertex d{cx1, cy1, u(cx1), v(cy1), c, m}, e{cx0, cy1, u(cx0), v(cy1), c, m};
    Triangle(a, b, d, picture);
    Triangle(a, d, e, picture);
}

void CanvasBatch::AddRadial(const CanvasRect& r, float amount, Color c, const Sprite* picture) {
    const float m = static_cast<float>(picture ? UiFill::Picture : UiFill::Solid);
    auto vertex = [&](Vec2 p) {
        return UiVertex{p.x, p.y, (p.x - r.x) / r.width + 0.5f, (p.y - r.y) / r.height + 0.5f, c, m};
    };
    const UiVertex centre = vertex({r.x, r.y});
    const float sweep = 2.0f * kPi * Clamp01(amount);
    const int steps = std::max(1, static_cast<int>(std::ceil(sweep / (kPi / 36.0f))));
    UiVertex prev = vertex(RectEdge(r, 0.0f));
    for (int i = 1; i <= steps; ++i) {
        UiVertex next = vertex(RectEdge(r, sweep * static_cast<float>(i) / static_cast<float>(steps)));
        Triangle(centre, prev, next, picture);
        prev = next;
    }
}

void CanvasBatch::Triangle(const UiVertex& a, const UiVertex& b, const UiVertex& c, const Sprite* picture) {
    if (draws_.empty() || draws_.back().picture != picture)
        draws_.push_back({static_cast<uint32_t>(vertices_.size()), 0, picture});
    vertices_.insert(vertices_.end(), {a, b, c});
    draws_.back().count += 3;
}

}  // namespace bench::render
