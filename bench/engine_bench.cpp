// Benchmarks of the engine's frame: one frame of a scene with 1,000 objects and 2,000
// components of several kinds, and the start-to-finish cost of 10,000 timed sequences.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "common/audio.h"
#include "common/canvas.h"
#include "common/material.h"
#include "common/noise.h"
#include "common/particles.h"
#include "common/physics.h"
#include "common/world.h"

namespace bench {
namespace {

// Sets a material's look by property name every frame, as the beaker does.
struct Blender : Component {
    Material* material = nullptr;
    float phase = 0.0f;
    void Update() override {
        phase += Time::deltaTime();
        float n = PerlinNoise(phase, 0.5f);
        material->SetFloat("_Level", n);
        material->SetFloat("_Opacity", 1.0f - n);
        material->SetColor("_Color", Color{n, 0.4f, 0.8f, 1.0f});
    }
};

struct Spinner : Component {
    void Update() override { transform()->Rotate({0, 90.0f * Time::deltaTime(), 0}); }
};

// A loading bar: an image that sets its own fill each frame.
struct FillingBar : Image {
    void Update() override { fillAmount = PerlinNoise(static_cast<float>(Time::time()), 2.0f); }
};

// 1,000 objects, two components each: rendered looks, particle effects, bodies with
// colliders resting on a floor, and canvas images with audio.
struct FrameScene {
    World world;
    std::vector<std::unique_ptr<Material>> materials;

    FrameScene() {
        GameObject* floor = world.CreateObject("floor");
        auto* fc = floor->AddComponent<Collider>();
        fc->shape = ColliderShape::Box;
        fc->size = {200, 1, 200};
        floor->transform.localPosition = {0, -0.5f, 0};
        floor->AddComponent<MeshRenderer>();
        for (int i = 1; i < 1000; ++i) {
            GameObject* o = world.CreateObject("o");
            float x = static_cast<float>(i % 40) * 1.5f, z = static_cast<float>(i / 40) * 1.5f;
            o->transform.localPosition = {x, 0.5f + static_cast<float>(i % 3), z};
            switch (i % 4) {
                case 0: {
                    materials.push_back(std::make_unique<Material>("look"));
                    auto* r = o->AddComponent<MeshRenderer>();
                    r->material = materials.back().get();
                    o->AddComponent<Blender>()->material = r->material;
                    break;
                }
                case 1:
                    o->AddComponent<ParticleEffect>()->playOnAwake = true;
                    o->AddComponent<Spinner>();
                    break;
                case 2:
                    o->AddComponent<Rigidbody>();
                    o->AddComponent<Collider>()->radius = 0.4f;
                    break;
                default:
                    o->AddComponent<AudioSource>()->playOnAwake = true;
                    o->AddComponent<FillingBar>();
                    break;
            }
        }
        for (int i = 0; i < 120; ++i) world.Step(1.0f / 30.0f);  // bodies come to rest
    }
};

void BM_FrameOf1000Objects(benchmark::State& state) {
    FrameScene scene;
    size_t components = 0;
    for (const auto& o : scene.world.objects()) components += o->components().size();
    for (auto _ : state) scene.world.Step(1.0f / 30.0f);
    state.counters["objects"] = static_cast<double>(scene.world.objects().size());
    state.counters["components"] = static_cast<double>(components);
}
BENCHMARK(BM_FrameOf1000Objects)->Unit(benchmark::kMicrosecond);

struct Sequencer : Component {
    int finished = 0;
    Routine Sequence() {
        co_await NextFrame();
        co_await WaitSeconds(0.05f);
        ++finished;
    }
};

// Start 10,000 timed sequences and step frames until every one has finished.
void BM_TenThousandTimedSequences(benchmark::State& state) {
    for (auto _ : state) {
        World world;
        auto* owner = world.CreateObject("owner")->AddComponent<Sequencer>();
        world.Step(1.0f / 30.0f);
        for (int i = 0; i < 10000; ++i) owner->StartRoutine("Sequence", owner->Sequence());
        while (world.scheduler.running() > 0) world.Step(1.0f / 30.0f);
        benchmark::DoNotOptimize(owner->finished);
    }
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_TenThousandTimedSequences)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace bench
