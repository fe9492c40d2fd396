// The user-interface canvas: canvas groups (alpha, interactable, blocks touches), images
// (fill amount, picture, colour, touch detection), text labels, buttons and touch surfaces.
//
// Canvas units are screen pixels with the origin at the bottom left, the same units as the
// pointer. An element's rectangle is placed relative to its object: centre = the object's
// world x, y plus the rectangle's x, y, both scaled by the object's world scale, so moving
// or scaling a panel moves and scales everything in it. A `Canvas` at the root of a tree can
// scale an authored reference resolution to the screen.
//
// Drawing and touch order: canvases by sorting order, then the scene tree in order, a child
// after its parent and later siblings after earlier ones; what comes later lies on top.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "common/math.h"
#include "common/object.h"
#include "common/sprite.h"
#include "common/unit_float.h"

namespace bench {

class World;

// Rectangle in canvas units: x, y of the centre, width and height.
struct CanvasRect {
    float x = 0, y = 0, width = 100, height = 100;
    bool Contains(Vec2 p) const {
        return p.x >= x - width * 0.5f && p.x <= x + width * 0.5f && p.y >= y - height * 0.5f &&
               p.y <= y + height * 0.5f;
    }
};

// The screen the canvas is shown on, in pixels; the front end keeps it up to date.
namespace Screen {
int width();
int height();
void SetSize(int width, int height);  // sizes below 1 are ignored
}  // namespace Screen

// The root of a user-interface tree.
class Canvas : public Component {
public:
    int sortingOrder = 0;  // higher draws on top and takes touches first
    // When set, the canvas's transform is scaled each frame so that the reference
    // resolution fits the screen, blending between matching the width (0) and the
    // height (1), and centred.
    bool scaleWithScreen = false;
    Vec2 referenceResolution{1080.0f, 1920.0f};
    float matchWidthOrHeight = 0.5f;

    void Awake() override { ApplyScale(); }
    void Update() override { ApplyScale(); }
    void ApplyScale();
};

// Fades, locks and lets touches through a whole subtree. Groups nest: alphas multiply, and
// a subtree is interactable and touchable only when every group above it says so.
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
    // Held in 0..1: a bar can be given any ratio and reads back what it shows.
    UnitFloat fillAmount = 1.0f;
    FillMethod fillMethod = FillMethod::Horizontal;
    bool raycastTarget = true;  // takes touches (and hides what lies under it from them)
};

enum class TextAnchor { Left, Center, Right };

class Text : public Component {
public:
    CanvasRect rect;
    std::string text;
    Color color = Color::White();
    float fontSize = 24.0f;
    TextAnchor alignment = TextAnchor::Center;
    bool raycastTarget = false;
};

class Button : public Component {
public:
    CanvasRect rect;
    bool interactable = true;
    std::vector<std::function<void()>> onClick;
    // As a tap does: calls every listener when the button, its object and every canvas
    // group above it allow interaction.
    void Click();
};

// A touch area: a press on the topmost touch target at or under this object calls
// onPointerDown; the moves of that pointer call onDrag and its release onPointerUp, even
// outside the area, until the pointer is lifted. Listeners read the pointer with
// Input::pointerPosition(). A press needs the area to be interactable; once pressed, the
// gesture runs to its release.
class PointerEvents : public Component {
public:
    std::vector<std::function<void()>> onPointerDown;
    std::vector<std::function<void()>> onDrag;
    std::vector<std::function<void()>> onPointerUp;
};

// What a touch at a point lands on.
struct CanvasHit {
    GameObject* object = nullptr;  // owner of the topmost touch target, or null
    Component* target = nullptr;   // that Image, Text or Button
};

namespace UI {
// An element's rectangle on the screen.
CanvasRect ScreenRect(const Component& element, const CanvasRect& rect);
// Product of the alphas of every enabled canvas group on the object and above it.
float GroupAlpha(const GameObject* object);
// Every enabled canvas group on the object and above it is interactable.
bool GroupsInteractable(const GameObject* object);
// The topmost touch target at a point (Images and Texts with raycastTarget, Buttons), on an
// active object whose canvas groups block raycasts.
CanvasHit Raycast(World& world, Vec2 point);
// A press and release at one point, as a quick tap; true when it clicked a button.
bool Tap(World& world, Vec2 point);
// Routes this frame's pointer events (Input) to buttons and touch areas; the world calls it
// once a frame, after Start and before Update.
void DispatchPointerEvents(World& world);
}  // namespace UI

}  // namespace bench
