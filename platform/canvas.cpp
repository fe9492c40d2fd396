// Canvas behaviour: group rules, the touch hit test, and the routing of pointer presses,
// drags and releases to touch areas and buttons.
#include "common/canvas.h"

#include <array>
#include <climits>
#include <cmath>

#include "common/input.h"
#include "common/world.h"

namespace bench {

namespace Screen {
namespace {
int gWidth = 1080;
int gHeight = 1920;
}  // namespace
int width() { return gWidth; }
int height() { return gHeight; }
void SetSize(int w, int h) {
    if (w < 1 || h < 1) return;
    gWidth = w;
    gHeight = h;
}
}  // namespace Screen

namespace {

// Calls listeners by index on a copy of each, so a listener may add listeners safely.
void Fire(const std::vector<std::function<void()>>& listeners) {
    const size_t count = listeners.size();
    for (size_t i = 0; i < count && i < listeners.size(); ++i) {
        std::function<void()> listener = listeners[i];
        if (listener) listener();
    }
}

template <class T>
T* EnabledComponent(const GameObject* object) {
    for (const auto& c : object->components())
        if (auto* t = dynamic_cast<T*>(c.get()); t && t->enabled()) return t;
    return nullptr;
}

}  // namespace

void Canvas::ApplyScale() {
    if (!scaleWithScreen) return;
    float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    float rw = referenceResolution.x, rh = referenceResolution.y;
    if (!(rw > 0.0f) || !(rh > 0.0f)) return;
    float logScale = Lerp(std::log2(w / rw), std::log2(h / rh), matchWidthOrHeight);
    float s = std::exp2(logScale);
    transform()->localScale = {s, s, 1.0f};
    transform()->localPosition = {(w - rw * s) * 0.5f, (h - rh * s) * 0.5f, 0.0f};
}

void Button::Click() {
    if (!interactable || !isActiveAndEnabled() || !UI::GroupsInteractable(gameObject())) return;
    Fire(onClick);
}

namespace UI {

CanvasRect ScreenRect(const Component& element, const CanvasRect& rect) {
    const Transform& t = *element.transform();
    Vec3 p = t.position();
    Vec3 s = t.lossyScale();
    return {p.x + rect.x * s.x, p.y + rect.y * s.y, rect.width * std::fabs(s.x), rect.height * std::fabs(s.y)};
}

float GroupAlpha(const GameObject* object) {
    float alpha = 1.0f;
    for (const Transform* t = object ? &object->transform : nullptr; t; t = t->parent())
        for (const auto& c : t->gameObject()->components())
            if (auto* g = dynamic_cast<const CanvasGroup*>(c.get()); g && g->enabled()) alpha *= Clamp01(g->alpha);
    return alpha;
}

bool GroupsInteractable(const GameObject* object) {
    for (const Transform* t = object ? &object->transform : nullptr; t; t = t->parent())
        for (const auto& c : t->gameObject()->components())
            if (auto* g = dynamic_cast<const CanvasGroup*>(c.get()); g && g->enabled() && !g->interactable)
                return false;
    return true;
}

namespace {

struct HitSearch {
    Vec2 point;
    CanvasHit best;
    int bestOrder = INT_MIN;
};

// The touch rectangle of a component that takes touches, if it is one.
const CanvasRect* TouchRect(const Component& c) {
    if (auto* image = dynamic_cast<const Image*>(&c)) return image->raycastTarget ? &image->rect : nullptr;
    if (auto* text = dynamic_cast<const Text*>(&c)) return text->raycastTarget ? &text->rect : nullptr;
    if (auto* button = dynamic_cast<const Button*>(&c)) return &button->rect;
    return nullptr;
}

void Visit(GameObject* object, int order, bool blocks, HitSearch& search) {
    if (!object->activeSelf() || object->destroyed()) return;
    for (const auto& c : object->components()) {
        if (!c->enabled()) continue;
        if (auto* g = dynamic_cast<const CanvasGroup*>(c.get())) blocks = blocks && g->blocksRaycasts;
        if (auto* canvas = dynamic_cast<const Canvas*>(c.get())) order = canvas->sortingOrder;
    }
    if (blocks) {
        for (const auto& c : object->components()) {
            if (!c->enabled()) continue;
            const CanvasRect* rect = TouchRect(*c);
            // Equal order: this one was reached later in the tree, so it lies on top.
            if (rect && order >= search.bestOrder && ScreenRect(*c, *rect).Contains(search.point)) {
                search.best = {object, c.get()};
                search.bestOrder = order;
            }
        }
    }
    for (Transform* child : object->transform.children()) Visit(child->gameObject(), order, blocks, search);
}

// A press in progress: where it went down and who hears its moves and release.
struct Press {
    bool used = false;
    int pointerId = 0;
    World* world = nullptr;
    GameObject* areaObject = nullptr;
    GameObject* buttonObject = nullptr;
    uint64_t areaId = 0, buttonId = 0;  // to tell the pressed objects from later ones
};

constexpr int kTapPointer = -100;  // the pointer of UI::Tap, apart from mouse and fingers
std::array<Press, 16> gPresses;

// Nearest object at or above `object` with an enabled component of type T.
template <class T>
GameObject* HandlerAbove(GameObject* object) {
    for (Transform* t = object ? &object->transform : nullptr; t; t = t->parent())
        if (EnabledComponent<T>(t->gameObject())) return t->gameObject();
    return nullptr;
}

// A press may outlive its object by frames, and a new object may take its address.
bool Alive(World& world, GameObject* object, uint64_t id) {
    if (!object) return false;
    for (const auto& o : world.objects())
        if (o.get() == object) return o->instanceId() == id && !o->destroyed() && o->activeInHierarchy();
    return false;
}

Press* FindPress(World& world, int pointerId) {
    for (Press& p : gPresses)
        if (p.used && p.pointerId == pointerId && p.world == &world) return &p;
    return nullptr;
}

PointerEvents* AreaOf(World& world, const Press& press) {
    return Alive(world, press.areaObject, press.areaId) ? EnabledComponent<PointerEvents>(press.areaObject) : nullptr;
}

void PointerDown(World& world, const PointerEvent& e) {
    Press* press = FindPress(world, e.pointerId);  // a release we never heard of
    if (!press) {
        for (Press& p : gPresses)
            if (!p.used || p.world != &world) {
                press = &p;
                break;
            }
    }
    if (!press) return;
    *press = {};
    CanvasHit hit = Raycast(world, e.position);
    if (!hit.object) return;
    GameObject* area = HandlerAbove<PointerEvents>(hit.object);
    if (area && !GroupsInteractable(area)) area = nullptr;
    GameObject* button = HandlerAbove<Button>(hit.object);
    if (!area && !button) return;
    *press = {true, e.pointerId, &world, area, button, area ? area->instanceId() : 0, button ? button->instanceId() : 0};
    if (area) Fire(EnabledComponent<PointerEvents>(area)->onPointerDown);
}

void PointerMove(World& world, const PointerEvent& e) {
    Press* press = FindPress(world, e.pointerId);
    if (!press) return;
    if (PointerEvents* area = AreaOf(world, *press)) Fire(area->onDrag);
}

// True when the release clicked the button it was pressed on.
bool PointerUp(World& world, const PointerEvent& e) {
    Press* press = FindPress(world, e.pointerId);
    if (!press) return false;
    Press done = *press;
    *press = {};
    if (PointerEvents* area = AreaOf(world, done)) Fire(area->onPointerUp);
    if (!Alive(world, done.buttonObject, done.buttonId)) return false;
    if (HandlerAbove<Button>(Raycast(world, e.position).object) != done.buttonObject) return false;
    Button* button = EnabledComponent<Button>(done.buttonObject);
    if (!button || !button->interactable || !GroupsInteractable(done.buttonObject)) return false;
    button->Click();
    return true;
}

bool Deliver(World& world, const PointerEvent& e) {
    Input::SetDeliveredPointer(&e);
    bool clicked = false;
    switch (e.phase) {
        case PointerPhase::Down: PointerDown(world, e); break;
        case PointerPhase::Move: PointerMove(world, e); break;
        case PointerPhase::Up: clicked = PointerUp(world, e); break;
    }
    Input::SetDeliveredPointer(nullptr);
    return clicked;
}

}  // namespace

CanvasHit Raycast(World& world, Vec2 point) {
    HitSearch search;
    search.point = point;
    for (const auto& o : world.objects())
        if (!o->transform.parent()) Visit(o.get(), 0, true, search);
    return search.best;
}

bool Tap(World& world, Vec2 point) {
    Deliver(world, {kTapPointer, PointerPhase::Down, point});
    return Deliver(world, {kTapPointer, PointerPhase::Up, point});
}

void DispatchPointerEvents(World& world) {
    for (size_t i = 0; i < Input::pointerEventCount(); ++i) Deliver(world, Input::pointerEvent(i));
}

}  // namespace UI

}  // namespace bench
