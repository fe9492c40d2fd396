// Audio source state: limited volume, play time in real time times pitch, looping, one-shots
// a backend can read back frame by frame, and the master volume.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "common/audio.h"
#include "common/world.h"

namespace bench {
namespace {

TEST(AudioSource, VolumeIsHeldInZeroToOne) {
    AudioSource s;
    const float writes[] = {0.3f, 1.5f, -2.0f, std::nanf("")};
    const float reads[] = {0.3f, 1.0f, 0.0f, 0.0f};
    for (int i = 0; i < 4; ++i) {
        s.volume = writes[i];
        EXPECT_EQ(static_cast<float>(s.volume), reads[i]);
    }
}

TEST(AudioSource, PlaysInRealTimeTimesPitchAndStopsAtTheEnd) {
    World world;
    world.clock.timeScale = 0.001f;  // a paused bench: sound still runs in real time
    auto* fizz = world.CreateObject("fizz")->AddComponent<AudioSource>();
    fizz->clipLength = 1.0f;
    fizz->pitch = 2.0f;
    auto* music = world.CreateObject("music")->AddComponent<AudioSource>();
    music->clipLength = 1.0f;
    music->loop = true;
    world.Step(0.1f);
    fizz->Play();
    music->Play();
    for (int i = 0; i < 4; ++i) world.Step(0.1f);
    EXPECT_TRUE(fizz->isPlaying());
    EXPECT_NEAR(fizz->time(), 0.8f, 1e-4f);
    world.Step(0.1f);
    EXPECT_FALSE(fizz->isPlaying());
    for (int i = 0; i < 7; ++i) world.Step(0.1f);
    EXPECT_TRUE(music->isPlaying());
    EXPECT_NEAR(music->time(), 0.2f, 1e-4f);  // 1.2 s into a 1 s loop

    music->Pause();
    world.Step(0.1f);
    EXPECT_FALSE(music->isPlaying());
    music->UnPause();
    EXPECT_NEAR(music->time(), 0.2f, 1e-4f);
    AudioListener::SetPaused(true);
    world.Step(0.1f);
    AudioListener::SetPaused(false);
    EXPECT_NEAR(music->time(), 0.2f, 1e-4f);
}

TEST(AudioSource, HidingStopsItAndShowingPlaysItWhenSetToPlayOnAwake) {
    World world;
    GameObject* o = world.CreateObject("bgm");
    auto* s = o->AddComponent<AudioSource>();
    s->playOnAwake = true;
    world.Step(0.02f);
    EXPECT_TRUE(s->isPlaying());
    o->SetActive(false);
    EXPECT_FALSE(s->isPlaying());
    o->SetActive(true);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_EQ(s->playCount(), 2u);
}

struct Clicker : Component {
    AudioSource* source = nullptr;
    int perFrame = 0;
    void Update() override {
        for (int i = 0; i < perFrame; ++i) source->PlayOneShot(i == 0 ? "Tick" : "GlassDingWithALongName", 0.5f);
    }
};

TEST(AudioSource, OneShotsOfTheFrameCanBeReadBack) {
    World world;
    auto* source = world.CreateObject("sfx")->AddComponent<AudioSource>();
    auto* clicker = world.CreateObject("c")->AddComponent<Clicker>();
    clicker->source = source;
    clicker->perFrame = 3;
    world.Step(0.02f);
    ASSERT_EQ(source->oneShotCount(), 3u);
    EXPECT_EQ(source->oneShot(0).clip, "Tick");
    EXPECT_EQ(source->oneShot(2).clip, "GlassDingWithALongName");
    EXPECT_EQ(source->oneShot(1).volumeScale, 0.5f);
    EXPECT_EQ(source->lastOneShot(), "GlassDingWithALongName");
    clicker->perFrame = 1;
    world.Step(0.02f);
    EXPECT_EQ(source->oneShotCount(), 1u);
    clicker->perFrame = 0;
    world.Step(0.02f);
    EXPECT_EQ(source->oneShotCount(), 0u);
}

TEST(AudioListener, VolumeIsClamped) {
    AudioListener::SetVolume(3.0f);
    EXPECT_EQ(AudioListener::volume(), 1.0f);
    AudioListener::SetVolume(std::nanf(""));
    EXPECT_EQ(AudioListener::volume(), 0.0f);
    AudioListener::SetVolume(1.0f);
}

}  // namespace
}  // namespace bench
