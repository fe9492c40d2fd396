// Audio source state and the master volume. Clip time runs in real time times the pitch,
// so a paused simulation (time scale near 0) still lets music play on.
#include "common/audio.h"

#include <cmath>

#include "common/clock.h"
#include "common/math.h"

namespace bench {

void AudioSource::OnEnable() {
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::Play() {
    playing_ = true;
    paused_ = false;
    time_ = 0.0f;
    ++playCount_;
}

void AudioSource::Stop() {
    playing_ = false;
    paused_ = false;
    time_ = 0.0f;
}

void AudioSource::Pause() {
    if (!playing_) return;
    playing_ = false;
    paused_ = true;
}

void AudioSource::UnPause() {
    if (!paused_) return;
    paused_ = false;
    playing_ = true;
}

size_t AudioSource::oneShotCount() const {
    if (liveOneShots_ == 0 || oneShots_[0].frame != Time::frameCount()) return 0;
    return liveOneShots_;
}

void AudioSource::PlayOneShot(std::string_view oneShotClip, float volumeScale) {
    uint64_t frame = Time::frameCount();
    if (liveOneShots_ > 0 && oneShots_[0].frame != frame) liveOneShots_ = 0;  // a new frame
    if (liveOneShots_ == oneShots_.size()) oneShots_.emplace_back();
    OneShot& shot = oneShots_[liveOneShots_++];
    shot.clip.assign(oneShotClip.data(), oneShotClip.size());
    shot.volumeScale = volumeScale;
    shot.frame = frame;
    lastOneShot_.assign(oneShotClip.data(), oneShotClip.size());
    ++playCount_;
}

void AudioSource::Update() {
    if (!playing_ || AudioListener::paused()) return;
    time_ += Time::unscaledDeltaTime() * (pitch > 0.0f ? pitch : 0.0f);
    if (time_ >= clipLength) {
        if (loop && clipLength > 0.0f)
            time_ = std::fmod(time_, clipLength);
        else
            Stop();
    }
}

namespace AudioListener {
namespace {
float gVolume = 1.0f;
bool gPaused = false;
}  // namespace
float volume() { return gVolume; }
void SetVolume(float v) { gVolume = Clamp01(v == v ? v : 0.0f); }
bool paused() { return gPaused; }
void SetPaused(bool paused) { gPaused = paused; }
}  // namespace AudioListener

}  // namespace bench
