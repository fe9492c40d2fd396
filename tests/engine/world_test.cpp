// The world's frame: callback order, show and hide, clones, destruction and timed sequences.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/world.h"

namespace bench {
namespace {

struct Recorder : Component {
    std::vector<std::string>* calls = nullptr;
    void Awake() override { calls->push_back("Awake"); }
    void OnEnable() override { calls->push_back("OnEnable"); }
    void Start() override { calls->push_back("Start"); }
    void Update() override { calls->push_back("Update"); }
    void OnDisable() override { calls->push_back("OnDisable"); }
    void OnDestroy() override { calls->push_back("OnDestroy"); }
};

TEST(World, CallbacksRunInEngineOrder) {
    World world;
    std::vector<std::string> calls;
    world.CreateObject("a")->AddComponent<Recorder>()->calls = &calls;
    world.Step(0.02f);
    world.Step(0.02f);
    EXPECT_EQ(calls, (std::vector<std::string>{"Awake", "OnEnable", "Start", "Update", "Update"}));
}

TEST(World, HidingAParentDisablesChildrenAndStopsTheirUpdates) {
    World world;
    std::vector<std::string> calls;
    GameObject* parent = world.CreateObject("parent");
    GameObject* child = world.CreateObject("child", parent);
    child->AddComponent<Recorder>()->calls = &calls;
    world.Step(0.02f);
    calls.clear();
    parent->SetActive(false);
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(child->activeSelf());
    world.Step(0.02f);
    parent->SetActive(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"OnDisable", "OnEnable"}));
}

TEST(World, DestroyHappensAtTheEndOfTheFrame) {
    World world;
    std::vector<std::string> calls;
    GameObject* a = world.CreateObject("a");
    a->AddComponent<Recorder>()->calls = &calls;
    world.Step(0.02f);
    calls.clear();
    world.Destroy(a);
    EXPECT_EQ(world.objects().size(), 1u);
    world.Step(0.02f);
    // It still gets this frame's Update: destruction waits for the end of the frame.
    EXPECT_EQ(calls, (std::vector<std::string>{"Update", "OnDisable", "OnDestroy"}));
    EXPECT_TRUE(world.objects().empty());
}

struct Counter : Component {
    int value = 0;
    void Update() override { ++value; }
};

TEST(World, InstantiateCopiesComponentsAndChildren) {
    World world;
    GameObject* original = world.CreateObject("drop");
    original->tag = "Drop";
    original->AddComponent<Counter>()->value = 5;
    world.CreateObject("mesh", original)->transform.localPosition = {0, 1, 0};
    original->transform.localPosition = {2, 0, 0};
    GameObject* copy = world.Instantiate(original);
    ASSERT_NE(copy, original);
    EXPECT_EQ(copy->tag, "Drop");
    EXPECT_EQ(copy->GetComponent<Counter>()->value, 5);
    ASSERT_EQ(copy->transform.children().size(), 1u);
    EXPECT_FLOAT_EQ(copy->transform.children()[0]->position().y, 1.0f);
    EXPECT_FLOAT_EQ(copy->transform.children()[0]->position().x, 2.0f);
    world.Step(0.02f);
    EXPECT_EQ(copy->GetComponent<Counter>()->value, 6);
}

TEST(World, FindWithTagSkipsHiddenObjects) {
    World world;
    GameObject* a = world.CreateObject("a");
    a->tag = "Beaker";
    EXPECT_EQ(world.FindWithTag("Beaker"), a);
    a->SetActive(false);
    EXPECT_EQ(world.FindWithTag("Beaker"), nullptr);
}

struct Sequencer : Component {
    std::vector<std::string>* log = nullptr;
    Routine Sequence() {
        log->push_back("begin");
        co_await NextFrame();
        log->push_back("frame");
        co_await WaitSeconds(1.0f);
        log->push_back("scaled");
        co_await WaitRealSeconds(1.0f);
        log->push_back("real");
        co_await WaitEndOfFrame();
        log->push_back("end");
    }
    void Start() override { StartRoutine("Sequence", Sequence()); }
};

TEST(Routines, WaitsCountInTheirOwnClocks) {
    World world;
    std::vector<std::string> log;
    world.CreateObject("s")->AddComponent<Sequencer>()->log = &log;
    world.clock.timeScale = 4.0f;
    world.Step(0.1f);  // Start runs the routine to its first wait
    EXPECT_EQ(log, (std::vector<std::string>{"begin"}));
    world.Step(0.1f);
    EXPECT_EQ(log.back(), "frame");
    // 1 scaled second at 4x is 0.25 real seconds: three more frames of 0.1 s.
    world.Step(0.1f);
    world.Step(0.1f);
    EXPECT_EQ(log.back(), "frame");
    world.Step(0.1f);
    EXPECT_EQ(log.back(), "scaled");
    for (int i = 0; i < 9; ++i) world.Step(0.1f);
    EXPECT_EQ(log.back(), "scaled");
    world.Step(0.1f);
    EXPECT_EQ(log.back(), "end");  // the real wait ends, then the end of that same frame
    EXPECT_EQ(world.scheduler.running(), 0u);
}

TEST(Routines, DestroyingTheOwnerStopsItsRoutines) {
    World world;
    std::vector<std::string> log;
    GameObject* s = world.CreateObject("s");
    s->AddComponent<Sequencer>()->log = &log;
    world.Step(0.1f);
    EXPECT_EQ(world.scheduler.running(), 1u);
    world.Destroy(s);
    world.Step(0.1f);
    EXPECT_EQ(world.scheduler.running(), 0u);
}

TEST(Transform, ParentingComposesPositionRotationAndScale) {
    World world;
    GameObject* parent = world.CreateObject("p");
    GameObject* child = world.CreateObject("c", parent);
    parent->transform.localPosition = {1, 0, 0};
    parent->transform.SetLocalEulerAngles({0, 90, 0});
    parent->transform.localScale = {2, 2, 2};
    child->transform.localPosition = {0, 0, 1};
    Vec3 p = child->transform.position();
    EXPECT_NEAR(p.x, 3.0f, 1e-5f);
    EXPECT_NEAR(p.z, 0.0f, 1e-5f);
    child->transform.SetPosition({1, 5, 0});
    EXPECT_NEAR(child->transform.position().y, 5.0f, 1e-5f);
    child->transform.SetParent(nullptr);
    EXPECT_NEAR(child->transform.position().y, 5.0f, 1e-5f);
}

TEST(Transform, EulerAnglesRoundTripAndLookAtFacesTheTarget) {
    World world;
    GameObject* o = world.CreateObject("o");
    o->transform.SetEulerAngles({30, 45, 10});
    Vec3 e = o->transform.eulerAngles();
    EXPECT_NEAR(e.x, 30, 1e-3f);
    EXPECT_NEAR(e.y, 45, 1e-3f);
    EXPECT_NEAR(e.z, 10, 1e-3f);
    o->transform.LookAt({0, 0, -5});
    Vec3 f = o->transform.forward();
    EXPECT_NEAR(f.z, -1.0f, 1e-5f);
}

}  // namespace
}  // namespace bench
