// Audio sources (play, stop, is-playing, volume, pitch, loop, one-shots) and the master
// listener volume. The engine keeps the state; a sound backend plays what it sees. A source
// that must keep playing across scene loads sits on an object kept with World::KeepOnLoad.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/object.h"
#include "common/unit_float.h"

namespace bench {

// A one-shot asked for in some frame; the backend starts the ones of the frame it renders.
struct OneShot {
    std::string clip;
    float volumeScale = 1.0f;
    uint64_t frame = 0;
};

class AudioSource : public Component {
public:
    std::string clip;  // clip name; the backend synthesises or loads it
    UnitFloat volume = 1.0f;  // held in 0..1, so a fader can be given any ratio
    float pitch = 1.0f;       // playback speed; the clip's time runs this much faster
    bool loop = false;
    bool mute = false;
    bool playOnAwake = false;  // plays whenever the source is enabled, as on creation

    void Play();
    void Stop();
    void Pause();
    void UnPause();
    // A one-shot on top of whatever plays, at the given volume scale.
    void PlayOneShot(std::string_view oneShotClip, float volumeScale = 1.0f);
    bool isPlaying() const { return playing_; }
    // Seconds into the clip; non-looping clips stop at their length.
    float time() const { return time_; }
    float clipLength = 1.0f;
    // Bumped on every Play and PlayOneShot, so a backend can tell a restart from a long play.
    unsigned playCount() const { return playCount_; }
    const std::string& lastOneShot() const { return lastOneShot_; }
    // The one-shots asked for in the current frame, oldest first: index < oneShotCount().
    size_t oneShotCount() const;
    const OneShot& oneShot(size_t index) const { return oneShots_[index]; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    bool playing_ = false;
    bool paused_ = false;
    float time_ = 0.0f;
    unsigned playCount_ = 0;
    std::string lastOneShot_;
    // Entries past liveOneShots_ are old ones kept for their string capacity, so a
    // one-shot each frame allocates nothing once the list has grown.
    std::vector<OneShot> oneShots_;
    size_t liveOneShots_ = 0;
};

namespace AudioListener {
float volume();
void SetVolume(float v);  // clamped to 0..1; NaN gives 0
// Silences everything without stopping it, as a backgrounded app does.
bool paused();
void SetPaused(bool paused);
}  // namespace AudioListener

}  // namespace bench
