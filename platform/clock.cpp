// `Time::` reads and sets the clock of the current world.
#include "common/clock.h"

#include "common/world.h"

namespace bench::Time {

namespace {
FrameClock& Clock() {
    static FrameClock fallback;  // before any world exists, reads see a still clock
    World* w = World::Current();
    return w ? w->clock : fallback;
}
}  // namespace

float deltaTime() {
    const FrameClock& c = Clock();
    return c.inFixedStep ? c.fixedDeltaTime : c.deltaTime;
}
float unscaledDeltaTime() { return Clock().unscaledDeltaTime; }
float fixedDeltaTime() { return Clock().fixedDeltaTime; }
double time() { return Clock().time; }
double unscaledTime() { return Clock().unscaledTime; }
float timeScale() { return Clock().timeScale; }
void SetTimeScale(float scale) {
    if (scale >= 0.0f && scale <= 100.0f) Clock().timeScale = scale;  // NaN fails both tests
}
int targetFrameRate() { return Clock().targetFrameRate; }
void SetTargetFrameRate(int fps) { Clock().targetFrameRate = fps; }
uint64_t frameCount() { return Clock().frameCount; }

}  // namespace bench::Time
