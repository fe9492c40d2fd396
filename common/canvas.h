// The user-interface canvas: canvas groups (alpha, interactable, blocks touches), images
// (fill amount, picture, colour, touch detection), text labels and buttons. Elements sit in
// canvas units on a rectangle; the canvas is drawn on top of the world.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "common/math.h"
#include "common/object.h"
#include "common/sprite.h"

namespace bench {

// Rectangle in canvas units: x, y of the centre, width and height.
struct CanvasRect {
    float x = 0, y = 0, width = 100, height = 100;
    bool Contains(Vec2 p) const {
        return p.x >= x - width * 0.5f && p.x <= x + width * 0.5f && p.y >= y - height * 0.5f &&
               p.y <= y + height * 0.5f;
    }
};

class CanvasGroup : public Component {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
};

enum class FillMethod { Horizontal, Vertical, Radial360 };

class Image : public Component {
public:
    CanvasRect rect;
    const Sprite* sprite = nullptr;
    Color color = Color::White();
    float fillAmount = 1.0f;
    FillMethod fillMethod = FillMethod::Horizontal;
    bool raycastTarget = true;
};

class Text : public Component {
public:
    CanvasRect rect;
    std::string text;
    Color color = Color::White();
    float fontSize = 24.0f;
};

class Button : public Component {
public:
    CanvasRect rect;
    bool interactable = true;
    std::vector<std::function<void()>> onClick;
    void Click();  // as a tap does: calls every listener when interactable
};

}  // namespace bench
