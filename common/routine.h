// Timed sequences: routines that run across frames. A routine is a C++20 coroutine that
// returns `Routine` and waits with `co_await NextFrame()`, `WaitSeconds(s)` (scaled time),
// `WaitRealSeconds(s)` (unscaled), `WaitFixedStep()` or `WaitEndOfFrame()`.
//
//     Routine DelayChangePage() {
//         co_await WaitRealSeconds(1.0f);
//         PageFlow::instance->ChangePage(12);
//     }
//     ...
//     StartRoutine("DelayChangePage", DelayChangePage());
//
// Started routines run at once up to their first wait, like the engine's own timed
// sequences, and are never cancelled except when their owning component is destroyed.
#pragma once

#include <cstdint>
#include <exception>
#include <utility>

#include "common/coroutine_compat.h"

namespace bench {

class Component;

enum class WaitKind : uint8_t { Frame, ScaledSeconds, RealSeconds, FixedStep, EndOfFrame };

struct Wait {
    WaitKind kind = WaitKind::Frame;
    float seconds = 0.0f;
};

inline Wait NextFrame() { return {WaitKind::Frame, 0.0f}; }
inline Wait WaitSeconds(float s) { return {WaitKind::ScaledSeconds, s}; }
inline Wait WaitRealSeconds(float s) { return {WaitKind::RealSeconds, s}; }
inline Wait WaitFixedStep() { return {WaitKind::FixedStep, 0.0f}; }
inline Wait WaitEndOfFrame() { return {WaitKind::EndOfFrame, 0.0f}; }

class Routine {
public:
    struct promise_type;
    using Handle = coro::coroutine_handle<promise_type>;

    struct promise_type {
        WaitKind kind = WaitKind::Frame;
        double resumeAt = 0.0;     // in the clock the wait counts in
        uint64_t waitedFrame = 0;  // frame in which the wait began
        Component* owner = nullptr;
        const char* name = "";

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }

        struct Awaiter {
            promise_type* promise;
            Wait wait;
            bool await_ready() const noexcept { return false; }
            void await_suspend(Handle) noexcept;
            void await_resume() const noexcept {}
        };
        Awaiter await_transform(Wait wait) { return {this, wait}; }
    };

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    // Hands the coroutine over to the scheduler, which then owns its frame.
    Handle Release() { return std::exchange(handle_, {}); }
    bool Valid() const { return static_cast<bool>(handle_); }

private:
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

}  // namespace bench
