// Steady frames allocate nothing: a scene of a few hundred objects with materials set by
// property name, particle effects, bouncing bodies passing through a trigger zone, audio
// with one-shots, canvas images, labels, taps and drags, noise and random numbers, and a
// timed sequence that waits every frame, stepped 1,000 frames after a warm-up.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "common/audio.h"
#include "common/canvas.h"
#include "common/input.h"
#include "common/material.h"
#include "common/noise.h"
#include "common/particles.h"
#include "common/physics.h"
#include "common/random.h"
#include "common/world.h"
#include "tests/engine/allocation_counter.h"

namespace bench {
namespace {

// Blends a look every frame, as the beaker's components do.
struct LookBlender : Component {
    Material* material = nullptr;
    ParticleEffect* effect = nullptr;
    float phase = 0.0f;
    void Update() override {
        phase += Time::deltaTime();
        float wobble = PerlinNoise(phase, 0.3f);
        material->SetFloat("_Level", wobble);
        material->SetFloat("_Alpha", Random::Range(0.0f, 1.0f));
        material->SetColor("_Color", Color{wobble, 0.5f, 1.0f - wobble, 1.0f});
        material->SetVector("_Offset", Vec4{phase, 0, 0, 0});
        effect->rateOverTime = 10.0f + 40.0f * wobble;
        effect->startColor = Color{1, wobble, 0, 1};
        effect->emissionEnabled = Random::Range(0, 10) > 2;
    }
};

// Bobs a body up and down through the trigger plane at y = 1; the deeper ones touch the floor.
struct Bobber : Component {
    float pull = 15.0f;
    int triggers = 0;
    Rigidbody* body = nullptr;
    void FixedUpdate() override {
        body->AddForce({0, (1.0f - transform()->position().y) * pull, 0}, ForceMode::Acceleration);
    }
    void OnTriggerEnter(Collider*) override { ++triggers; }
    void OnTriggerExit(Collider*) override { ++triggers; }
};

struct Readout : Component {
    Image* bar = nullptr;
    Text* label = nullptr;
    CanvasGroup* group = nullptr;
    AudioSource* sound = nullptr;
    void Update() override {
        float v = PerlinNoise(static_cast<float>(Time::time()), 1.7f);
        bar->fillAmount = v * 1.4f - 0.2f;
        group->alpha = v;
        char text[32];
        std::snprintf(text, sizeof text, "%.1f ml", static_cast<double>(v * 200.0f + 50.0f));
        label->text.assign(text);
        sound->volume = v;
        sound->PlayOneShot("BubbleBurstLongClipName", v);
    }
};

struct Ticker : Component {
    int ticks = 0;
    Routine Tick() {
        for (;;) {
            co_await NextFrame();
            ++ticks;
        }
    }
    void Start() override { StartRoutine("Tick", Tick()); }
};

class AllocationTest : public ::testing::Test {
protected:
    void SetUp() override {
        Input::Reset();
        Random::Seed(11);
        BuildScene();
    }
    void TearDown() override { Input::Reset(); }

    void BuildScene() {
        GameObject* floor = world.CreateObject("floor");
        auto* fc = floor->AddComponent<Collider>();
        fc->shape = ColliderShape::Box;
        fc->size = {100, 1, 100};
        floor->transform.localPosition = {0, -0.5f, 0};
        GameObject* zone = world.CreateObject("zone");
        auto* zc = zone->AddComponent<Collider>();
        zc->shape = ColliderShape::Box;
        zc->isTrigger = true;
        zc->size = {100, 0.1f, 100};
        zone->transform.localPosition = {0, 1, 0};

        for (int i = 0; i < 120; ++i) {
            materials.push_back(std::make_unique<Material>("look"));
            GameObject* o = world.CreateObject("liquid");
            o->transform.localPosition = {static_cast<float>(i % 12) * 1.5f, 0, static_cast<float>(i / 12) * 1.5f};
            auto* renderer = o->AddComponent<MeshRenderer>();
            renderer->material = materials.back().get();
            auto* blender = o->AddComponent<LookBlender>();
            blender->material = renderer->material;
            blender->effect = o->AddComponent<ParticleEffect>();
            blender->effect->playOnAwake = true;
            blender->phase = static_cast<float>(i) * 0.1f;
        }
        for (int i = 0; i < 100; ++i) {
            GameObject* o = world.CreateObject("drop");
            o->transform.localPosition = {static_cast<float>(i % 10) * 1.2f, 1.5f + 0.1f * static_cast<float>(i % 7), static_cast<float>(i / 10) * 1.2f};
            auto* body = o->AddComponent<Rigidbody>();
            body->useGravity = false;  // the bobber's spring moves it
            o->AddComponent<Collider>()->radius = 0.3f;
            bobbers.push_back(o->AddComponent<Bobber>());
            bobbers.back()->body = body;
            auto* music = o->AddComponent<AudioSource>();
            music->loop = true;
            music->playOnAwake = true;
        }
        GameObject* canvas = world.CreateObject("canvas");
        canvas->AddComponent<Canvas>()->scaleWithScreen = true;
        for (int i = 0; i < 60; ++i) {
            GameObject* panel = world.CreateObject("panel", canvas);
            panel->transform.localPosition = {90.0f + static_cast<float>(i % 10) * 100.0f, 200.0f + static_cast<float>(i / 10) * 150.0f, 0};
            auto* readout = panel->AddComponent<Readout>();
            readout->group = panel->AddComponent<CanvasGroup>();
            readout->bar = panel->AddComponent<Image>();
            readout->label = panel->AddComponent<Text>();
            readout->sound = panel->AddComponent<AudioSource>();
            auto* button = panel->AddComponent<Button>();
            button->onClick.push_back([this] { ++clicks; });
            auto* area = panel->AddComponent<PointerEvents>();
            area->onDrag.push_back([this] { ++drags; });
        }
        ticker = world.CreateObject("ticker")->AddComponent<Ticker>();
    }

    // A tap on one panel and a drag on another, every frame.
    void Frame(int i) {
        Input::InjectTouch(0, TouchPhase::Began, {90, 200});
        Input::InjectTouch(0, TouchPhase::Ended, {90, 200});
        Input::InjectTouch(1, i % 2 ? TouchPhase::Moved : TouchPhase::Began, {190.0f + static_cast<float>(i % 5), 350});
        world.Step(1.0f / 30.0f);
    }

    World world;
    std::vector<std::unique_ptr<Material>> materials;
    std::vector<Bobber*> bobbers;
    Ticker* ticker = nullptr;
    int clicks = 0;
    int drags = 0;
};

TEST_F(AllocationTest, SteadyFramesAllocateNothing) {
    for (int i = 0; i < 200; ++i) Frame(i);  // warm-up: properties, lists and queues grow
    int triggersBefore = 0;
    for (Bobber* b : bobbers) triggersBefore += b->triggers;
    int clicksBefore = clicks;

    testing_support::StartCountingAllocations();
    for (int i = 200; i < 1200; ++i) Frame(i);
    size_t allocations = testing_support::StopCountingAllocations();

    EXPECT_EQ(allocations, 0u) << "heap allocations in 1,000 steady frames";
    // The frames did real work while they were counted.
    int triggers = 0;
    for (Bobber* b : bobbers) triggers += b->triggers;
    EXPECT_GT(triggers, triggersBefore);
    EXPECT_EQ(clicks - clicksBefore, 1000);
    EXPECT_GT(drags, 400);
    EXPECT_EQ(ticker->ticks, 1199);
    EXPECT_GT(materials[0]->GetFloat("_Level"), 0.0f);
}

TEST(AllocationCounter, SeesAnAllocation) {
    // Direct calls: an optimiser may drop a new-expression whose result is never used.
    testing_support::StartCountingAllocations();
    void* one = ::operator new(64);
    void* many = ::operator new[](256);
    size_t counted = testing_support::StopCountingAllocations();
    ::operator delete(one);
    ::operator delete[](many);
    EXPECT_EQ(counted, 2u);
}

}  // namespace
}  // namespace bench
