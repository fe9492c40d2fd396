// The frame clock: scaled and unscaled frame time, the fixed physics step, time since start,
// the global time scale and the target frame rate. `Time::` reads the clock of the world
// that is stepping, so components need not carry a world pointer.
#pragma once

#include <cstdint>

namespace bench {

struct FrameClock {
    float deltaTime = 0.0f;          // scaled time of this frame
    float unscaledDeltaTime = 0.0f;  // real time of this frame
    float fixedDeltaTime = 0.02f;    // physics step length, in scaled time
    float maximumDeltaTime = 1.0f / 3.0f;  // long hitches are cut to this, as engines do
    double time = 0.0;               // scaled seconds since start
    double unscaledTime = 0.0;       // real seconds since start
    double fixedTime = 0.0;          // scaled time of the last physics step
    float timeScale = 1.0f;
    int targetFrameRate = -1;  // -1: as fast as the platform allows
    uint64_t frameCount = 0;
    bool inFixedStep = false;  // deltaTime reads fixedDeltaTime inside a physics step
};

namespace Time {
float deltaTime();
float unscaledDeltaTime();
float fixedDeltaTime();
double time();
double unscaledTime();
float timeScale();
void SetTimeScale(float scale);
int targetFrameRate();
void SetTargetFrameRate(int fps);
uint64_t frameCount();
}  // namespace Time

}  // namespace bench
