// Particle effect bookkeeping: emission accumulates, lifetime drains, all in scaled time
// multiplied by the effect's simulation speed.
#include "common/particles.h"

#include "common/clock.h"

namespace bench {

void ParticleEffect::Awake() {
    if (playOnAwake) Play();
}

void ParticleEffect::Play() {
    if (!playing_) playTime_ = 0.0f;
    playing_ = true;
}

void ParticleEffect::Stop(bool clear) {
    playing_ = false;
    if (clear) particleCount_ = 0.0f;
}

void ParticleEffect::Emit(int count) {
    particleCount_ = Clamp(particleCount_ + static_cast<float>(count), 0.0f, static_cast<float>(maxParticles));
}

void ParticleEffect::Update() {
    float dt = Time::deltaTime() * simulationSpeed;
    if (playing_) {
        playTime_ += dt;
        if (!looping && playTime_ >= duration) playing_ = false;
    }
    // Steady state of a constant emitter is rate x lifetime; relax toward it.
    float drain = startLifetime > 0.0f ? particleCount_ / startLifetime * dt : particleCount_;
    float gain = (playing_ && emissionEnabled) ? rateOverTime * dt : 0.0f;
    particleCount_ = Clamp(particleCount_ + gain - drain, 0.0f, static_cast<float>(maxParticles));
}

}  // namespace bench
