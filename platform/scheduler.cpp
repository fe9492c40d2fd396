// The timed-sequence scheduler. Each wait records which clock it counts in and when it
// ends; a pass resumes, in start order, every routine whose wait has passed. Routines
// started during a pass wait for the next pass, so "one frame" always means one frame.
#include <algorithm>

#include "common/world.h"

namespace bench {

void Routine::promise_type::Awaiter::await_suspend(Handle) noexcept {
    const FrameClock& clock = World::Current()->clock;
    promise->kind = wait.kind;
    promise->waitedFrame = clock.frameCount;
    switch (wait.kind) {
        case WaitKind::ScaledSeconds: promise->resumeAt = clock.time + wait.seconds; break;
        case WaitKind::RealSeconds: promise->resumeAt = clock.unscaledTime + wait.seconds; break;
        case WaitKind::FixedStep: promise->resumeAt = clock.fixedTime; break;
        default: promise->resumeAt = 0.0; break;
    }
}

Scheduler::Scheduler() { handles_.reserve(256); }

Scheduler::~Scheduler() { StopEverything(); }

void Scheduler::Start(Component* owner, const char* name, Routine routine) {
    Routine::Handle h = routine.Release();
    if (!h) return;
    h.promise().owner = owner;
    h.promise().name = name;
    h.resume();  // run to the first wait, as the engine does
    if (h.done()) {
        h.destroy();
        return;
    }
    handles_.push_back(h);
}

template <class Ready>
void Scheduler::ResumeWhere(Ready ready) {
    // Index loop over a snapshot: routines may start routines while we resume.
    const size_t count = handles_.size();
    for (size_t i = 0; i < count; ++i) {
        Routine::Handle h = handles_[i];
        if (!h || h.done() || !ready(h.promise())) continue;
        h.resume();
    }
    Compact();
}

void Scheduler::ResumeFrame(const FrameClock& clock) {
    ResumeWhere([&](const Routine::promise_type& p) {
        if (p.waitedFrame >= clock.frameCount) return false;
        switch (p.kind) {
            case WaitKind::Frame: return true;
            case WaitKind::ScaledSeconds: return clock.time >= p.resumeAt;
            case WaitKind::RealSeconds: return clock.unscaledTime >= p.resumeAt;
            default: return false;
        }
    });
}

void Scheduler::ResumeFixed(const FrameClock& clock) {
    ResumeWhere([&](const Routine::promise_type& p) {
        return p.kind == WaitKind::FixedStep && clock.fixedTime > p.resumeAt;
    });
}

void Scheduler::ResumeEndOfFrame(const FrameClock&) {
    ResumeWhere([](const Routine::promise_type& p) { return p.kind == WaitKind::EndOfFrame; });
}

void Scheduler::Compact() {
    auto finished = [](Routine::Handle h) {
        if (!h) return true;
        if (!h.done()) return false;
        h.destroy();
        return true;
    };
    handles_.erase(std::remove_if(handles_.begin(), handles_.end(), finished), handles_.end());
}

void Scheduler::StopAll(Component* owner) {
    for (auto& h : handles_) {
        if (h && h.promise().owner == owner) {
            h.destroy();
            h = {};
        }
    }
    Compact();
}

void Scheduler::StopEverything() {
    for (auto& h : handles_)
        if (h) h.destroy();
    handles_.clear();
}

}  // namespace bench
