// The html5 callbacks.
#include "apps/web/web_input.h"

#include <emscripten/html5.h>

#include <cstring>

#include "apps/frontend/bench_app.h"
#include "common/canvas.h"
#include "common/input.h"

namespace bench {

namespace {

double gRatio = 1.0;

Vec2 At(long x, long y) { return WindowToScreen(static_cast<double>(x), static_cast<double>(y), gRatio, Screen::height()); }

EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* e, void*) {
    const Vec2 p = At(e->targetX, e->targetY);
    if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) {
        Input::InjectMouseMove(p);
    } else {
        Input::InjectMouseButton(e->button == 0 ? 0 : e->button == 2 ? 1 : 2, type == EMSCRIPTEN_EVENT_MOUSEDOWN, p);
    }
    return EM_TRUE;
}

EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* e, void*) {
    TouchPhase phase = TouchPhase::Moved;
    if (type == EMSCRIPTEN_EVENT_TOUCHSTART) phase = TouchPhase::Began;
    if (type == EMSCRIPTEN_EVENT_TOUCHEND) phase = TouchPhase::Ended;
    if (type == EMSCRIPTEN_EVENT_TOUCHCANCEL) phase = TouchPhase::Canceled;
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint& t = e->touches[i];
        if (!t.isChanged) continue;
        Input::InjectTouch(static_cast<int>(t.identifier & 0xFFFF), phase, At(t.targetX, t.targetY));
    }
    return EM_TRUE;  // no emulated mouse events, no scrolling
}

KeyCode KeyFor(const char* key) {
    if (!std::strcmp(key, "Escape") || !std::strcmp(key, "Backspace") || !std::strcmp(key, "GoBack")) return KeyCode::Escape;
    if (!std::strcmp(key, "Enter")) return KeyCode::Return;
    if (!std::strcmp(key, " ")) return KeyCode::Space;
    if (!std::strcmp(key, "ArrowLeft")) return KeyCode::LeftArrow;
    if (!std::strcmp(key, "ArrowRight")) return KeyCode::RightArrow;
    if (!std::strcmp(key, "ArrowUp")) return KeyCode::UpArrow;
    if (!std::strcmp(key, "ArrowDown")) return KeyCode::DownArrow;
    return key[0] && !key[1] ? KeyFromChar(key[0]) : KeyCode::None;
}

EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* e, void*) {
    if (e->repeat) return EM_FALSE;
    const KeyCode code = KeyFor(e->key);
    if (code == KeyCode::None) return EM_FALSE;
    Input::InjectKey(code, type == EMSCRIPTEN_EVENT_KEYDOWN);
    return code == KeyCode::Escape ? EM_TRUE : EM_FALSE;  // keep Backspace from leaving the page
}

}  // namespace

void SetWebPixelRatio(double ratio) { gRatio = ratio > 0.0 ? ratio : 1.0; }

void ConnectWebInput(const char* canvas) {
    emscripten_set_mousedown_callback(canvas, nullptr, EM_TRUE, OnMouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, OnMouse);
    emscripten_set_mousemove_callback(canvas, nullptr, EM_TRUE, OnMouse);
    emscripten_set_touchstart_callback(canvas, nullptr, EM_TRUE, OnTouch);
    emscripten_set_touchmove_callback(canvas, nullptr, EM_TRUE, OnTouch);
    emscripten_set_touchend_callback(canvas, nullptr, EM_TRUE, OnTouch);
    emscripten_set_touchcancel_callback(canvas, nullptr, EM_TRUE, OnTouch);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, OnKey);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, OnKey);
}

}  // namespace bench
