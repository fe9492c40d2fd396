// Audio sources (play, stop, is-playing, volume, pitch, loop) and the master listener
// volume. The engine keeps the state; a sound backend plays what it sees.
#pragma once

#include <string>

#include "common/object.h"

namespace bench {

class AudioSource : public Component {
public:
    std::string clip;  // clip name; the backend synthesises or loads it
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    bool playOnAwake = false;

    void Play();
    void Stop();
    // A one-shot on top of whatever plays, at the given volume scale.
    void PlayOneShot(const std::string& oneShotClip, float volumeScale = 1.0f);
    bool isPlaying() const { return playing_; }
    // Seconds into the clip; non-looping clips stop at their length.
    float time() const { return time_; }
    float clipLength = 1.0f;
    // Bumped on every Play and PlayOneShot, so a backend can tell a restart from a long play.
    unsigned playCount() const { return playCount_; }
    const std::string& lastOneShot() const { return lastOneShot_; }

    void Awake() override;
    void Update() override;

private:
    bool playing_ = false;
    float time_ = 0.0f;
    unsigned playCount_ = 0;
    std::string lastOneShot_;
};

namespace AudioListener {
float volume();
void SetVolume(float v);  // clamped to 0..1
}  // namespace AudioListener

}  // namespace bench
