// Audio source state and the master volume.
#include "common/audio.h"

#include "common/clock.h"
#include "common/math.h"

namespace bench {

void AudioSource::Awake() {
    if (playOnAwake) Play();
}

void AudioSource::Play() {
    playing_ = true;
    time_ = 0.0f;
    ++playCount_;
}

void AudioSource::Stop() {
    playing_ = false;
    time_ = 0.0f;
}

void AudioSource::PlayOneShot(const std::string& oneShotClip, float) {
    lastOneShot_ = oneShotClip;
    ++playCount_;
}

void AudioSource::Update() {
    if (!playing_) return;
    time_ += Time::unscaledDeltaTime() * pitch;
    if (time_ >= clipLength) {
        if (loop && clipLength > 0.0f)
            time_ -= clipLength * static_cast<float>(static_cast<int>(time_ / clipLength));
        else
            Stop();
    }
}

namespace AudioListener {
namespace {
float gVolume = 1.0f;
}
float volume() { return gVolume; }
void SetVolume(float v) { gVolume = Clamp01(v == v ? v : 0.0f); }
}  // namespace AudioListener

}  // namespace bench
