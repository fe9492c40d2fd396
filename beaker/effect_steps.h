// Null-safe one-liners for the beaker's effects and materials, so that a reference left
// empty in a scene skips its step instead of stopping the whole frame.
#pragma once

#include <string_view>

#include "common/audio.h"
#include "common/material.h"
#include "common/math.h"
#include "common/particles.h"

namespace bench::effect {

// Starts the effect unless it already plays; true when it was started now.
inline bool PlayOnce(ParticleEffect* e) {
    if (!e || e->isPlaying()) return false;
    e->Play();
    return true;
}
inline void Stop(ParticleEffect* e) {
    if (e && e->isPlaying()) e->Stop();
}
inline void Emission(ParticleEffect* e, bool on) {
    if (e) e->emissionEnabled = on;
}
inline void Rate(ParticleEffect* e, float perSecond) {
    if (e) e->rateOverTime = perSecond;
}
inline void StartSize(ParticleEffect* e, float size) {
    if (e) e->startSize = size;
}
inline bool Playing(const ParticleEffect* e) { return e && e->isPlaying(); }

inline void SetFloat(Material* m, std::string_view prop, float v) {
    if (m) m->SetFloat(prop, v);
}
inline void SetColor(Material* m, std::string_view prop, Color c) {
    if (m) m->SetColor(prop, c);
}
inline float GetFloat(const Material* m, std::string_view prop) { return m ? m->GetFloat(prop) : 0.0f; }

inline void Volume(AudioSource* s, float v) {
    if (s) s->volume = v;
}

inline Color WithAlpha(Color c, float a) { return {c.r, c.g, c.b, a}; }
inline Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

}  // namespace bench::effect
