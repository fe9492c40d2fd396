// Rigid bodies and contacts: force modes, gravity, drag, kinematic moves, shape overlaps,
// contact and trigger reports on both objects, growing colliders, destruction and
// determinism.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "common/physics.h"
#include "common/world.h"
#include "platform/physics_shapes.h"

namespace bench {
namespace {

constexpr float kStep = 0.02f;  // one physics step per frame

struct ContactLog : Component {
    std::vector<std::string> events;
    ContactInfo lastContact;
    void OnCollisionEnter(Collider* other) override {
        events.push_back("enter " + other->gameObject()->name);
        lastContact = Physics::currentContact();
    }
    void OnCollisionExit(Collider* other) override { events.push_back("exit " + other->gameObject()->name); }
    void OnTriggerEnter(Collider* other) override { events.push_back("trigger enter " + other->gameObject()->name); }
    void OnTriggerExit(Collider* other) override { events.push_back("trigger exit " + other->gameObject()->name); }
};

struct Scene {
    World world;
    GameObject* Ball(const char* name, Vec3 at, float radius = 0.5f) {
        GameObject* o = world.CreateObject(name);
        o->transform.localPosition = at;
        o->AddComponent<Rigidbody>();
        o->AddComponent<Collider>()->radius = radius;
        o->AddComponent<ContactLog>();
        return o;
    }
    GameObject* Floor() {
        GameObject* o = world.CreateObject("floor");
        auto* c = o->AddComponent<Collider>();
        c->shape = ColliderShape::Box;
        c->size = {10, 1, 10};
        o->transform.localPosition = {0, -0.5f, 0};  // top face at y = 0
        o->AddComponent<ContactLog>();
        return o;
    }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) world.Step(kStep);
    }
};

// The component every test object was made with; a missing one is a broken test.
template <class T>
T* Need(GameObject* o) {
    T* c = o->GetComponent<T>();
    if (!c) std::abort();
    return c;
}
Rigidbody* Body(GameObject* o) { return Need<Rigidbody>(o); }
Collider* Shape(GameObject* o) { return Need<Collider>(o); }
std::vector<std::string>& Log(GameObject* o) { return Need<ContactLog>(o)->events; }

TEST(Rigidbody, ForceModesChangeVelocityAsTheirUnitsSay) {
    struct Case {
        ForceMode mode;
        float expected;  // velocity after one step of a 10-unit push on a 2 kg body
    } cases[] = {
        {ForceMode::Force, 10.0f / 2.0f * kStep},
        {ForceMode::Acceleration, 10.0f * kStep},
        {ForceMode::Impulse, 10.0f / 2.0f},
        {ForceMode::VelocityChange, 10.0f},
    };
    for (const Case& c : cases) {
        World world;
        auto* body = world.CreateObject("b")->AddComponent<Rigidbody>();
        body->mass = 2.0f;
        body->useGravity = false;
        body->AddForce({10, 0, 0}, c.mode);
        body->AddTorque({0, 10, 0}, c.mode);
        world.Step(kStep);
        EXPECT_NEAR(body->velocity.x, c.expected, 1e-5f) << static_cast<int>(c.mode);
        EXPECT_NEAR(body->angularVelocity.y, c.expected / (1.0f + body->angularDrag * kStep), 1e-4f);
        world.Step(kStep);  // a push lasts one step only
        EXPECT_NEAR(body->velocity.x, c.expected, 1e-5f);
    }
}

TEST(Rigidbody, FallsUnderGravityOnlyWhenAskedAndDragSlowsIt) {
    Scene s;
    GameObject* falling = s.world.CreateObject("falling");
    GameObject* floating = s.world.CreateObject("floating");
    GameObject* dragged = s.world.CreateObject("dragged");
    falling->AddComponent<Rigidbody>();
    floating->AddComponent<Rigidbody>()->useGravity = false;
    auto* d = dragged->AddComponent<Rigidbody>();
    d->useGravity = false;
    d->drag = 1.0f;
    d->velocity = {10, 0, 0};
    s.Steps(50);  // one second
    EXPECT_NEAR(Body(falling)->velocity.y, -9.81f, 1e-3f);
    EXPECT_NEAR(falling->transform.position().y, -9.81f * kStep * kStep * 50 * 51 / 2, 1e-3f);
    EXPECT_EQ(floating->transform.position().y, 0.0f);
    float expected = 10.0f;
    for (int i = 0; i < 50; ++i) expected /= 1.0f + kStep;
    EXPECT_NEAR(d->velocity.x, expected, 1e-3f);
}

TEST(Rigidbody, KinematicBodiesMoveOnlyWhereTheyAreToldAndHiddenOnesStayPut) {
    Scene s;
    GameObject* k = s.world.CreateObject("k");
    auto* body = k->AddComponent<Rigidbody>();
    body->isKinematic = true;
    body->AddForce({100, 0, 0}, ForceMode::VelocityChange);
    s.Steps(5);
    EXPECT_EQ(k->transform.position(), Vec3{});
    body->MovePosition({1, 2, 3});
    EXPECT_EQ(k->transform.position(), Vec3{});  // not before the next step
    s.Steps(1);
    EXPECT_EQ(k->transform.position(), (Vec3{1, 2, 3}));
    EXPECT_NEAR(body->velocity.y, 2.0f / kStep, 1e-3f);

    GameObject* hidden = s.world.CreateObject("hidden");
    hidden->AddComponent<Rigidbody>();
    hidden->SetActive(false);
    s.Steps(10);
    EXPECT_EQ(hidden->transform.position(), Vec3{});
}

TEST(Rigidbody, NaNForceDoesNotPoisonTheBody) {
    Scene s;
    GameObject* b = s.world.CreateObject("b");
    auto* body = b->AddComponent<Rigidbody>();
    body->AddForce({std::nanf(""), 0, 0});
    s.Steps(2);
    Vec3 p = b->transform.position();
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
    EXPECT_LT(p.y, 0.0f);  // and gravity still works
}

TEST(Shapes, OverlapTestsFindDepthAndDirection) {
    struct Case {
        const char* name;
        WorldShape first, second;
        bool overlaps;
        Vec3 normal;  // expected when overlapping
        float depth;
    };
    const Case cases[] = {
        {"spheres apart", RoundedSegment({0, 0, 0}, {0, 0, 0}, 1), RoundedSegment({3, 0, 0}, {3, 0, 0}, 1), false, {}, 0},
        {"spheres touching", RoundedSegment({0, 0, 0}, {0, 0, 0}, 1), RoundedSegment({1.5f, 0, 0}, {1.5f, 0, 0}, 1), true, {1, 0, 0}, 0.5f},
        {"sphere over box", Box({0, -0.5f, 0}, {5, 0.5f, 5}), RoundedSegment({0, 0.4f, 0}, {0, 0.4f, 0}, 0.5f), true, {0, 1, 0}, 0.1f},
        {"sphere beside box", Box({0, 0, 0}, {1, 1, 1}), RoundedSegment({2.6f, 0, 0}, {2.6f, 0, 0}, 0.5f), false, {}, 0},
        {"sphere centre inside box", RoundedSegment({0.9f, 0, 0}, {0.9f, 0, 0}, 0.5f), Box({0, 0, 0}, {1, 1, 1}), true, {-1, 0, 0}, 0.6f},
        {"capsule end over sphere", RoundedSegment({0, 0, 0}, {0, 2, 0}, 0.5f), RoundedSegment({0, 2.8f, 0}, {0, 2.8f, 0}, 0.5f), true, {0, 1, 0}, 0.2f},
        {"sphere beside capsule middle", RoundedSegment({0, 0, 0}, {0, 2, 0}, 0.5f), RoundedSegment({0.8f, 1, 0}, {0.8f, 1, 0}, 0.5f), true, {1, 0, 0}, 0.2f},
        {"crossed capsules apart", RoundedSegment({-1, 0, 0}, {1, 0, 0}, 0.2f), RoundedSegment({0, 0.5f, -1}, {0, 0.5f, 1}, 0.2f), false, {}, 0},
        {"lying capsule on box", Box({0, -0.5f, 0}, {5, 0.5f, 5}), RoundedSegment({-1, 0.3f, 0}, {1, 0.3f, 0}, 0.4f), true, {0, 1, 0}, 0.1f},
        {"tilted capsule corner into box", Box({0, 0, 0}, {1, 1, 1}), RoundedSegment({1.2f, 1.2f, 0}, {3, 3, 0}, 0.3f), true, {0.7071f, 0.7071f, 0}, 0.0172f},
        {"boxes overlapping on y", Box({0, 0, 0}, {1, 1, 1}), Box({0, 1.8f, 0}, {1, 1, 1}), true, {0, 1, 0}, 0.2f},
        {"boxes apart", Box({0, 0, 0}, {1, 1, 1}), Box({2.1f, 0, 0}, {1, 1, 1}), false, {}, 0},
    };
    for (const Case& c : cases) {
        Overlap o;
        ASSERT_EQ(Collide(c.first, c.second, o), c.overlaps) << c.name;
        if (!c.overlaps) continue;
        EXPECT_NEAR(o.depth, c.depth, 1e-3f) << c.name;
        EXPECT_NEAR(o.normal.x, c.normal.x, 1e-3f) << c.name;
        EXPECT_NEAR(o.normal.y, c.normal.y, 1e-3f) << c.name;
        EXPECT_NEAR(o.normal.z, c.normal.z, 1e-3f) << c.name;
    }
}

TEST(Contacts, ABallLandsRestsAndBothSidesHearOfItOnce) {
    Scene s;
    GameObject* floor = s.Floor();
    GameObject* ball = s.Ball("ball", {0, 2, 0});
    s.Steps(150);
    EXPECT_NEAR(ball->transform.position().y, 0.5f, 0.02f);
    EXPECT_NEAR(Body(ball)->velocity.y, 0.0f, 0.25f);
    EXPECT_EQ(Log(ball), (std::vector<std::string>{"enter floor"}));
    EXPECT_EQ(Log(floor), (std::vector<std::string>{"enter ball"}));
    const ContactInfo& hit = Need<ContactLog>(ball)->lastContact;
    EXPECT_GT(Length(hit.relativeVelocity), 3.0f);  // it fell about 1.5 m
    EXPECT_LT(hit.normal.y, -0.9f);                  // from the ball towards the floor

    Body(ball)->isKinematic = true;
    Body(ball)->MovePosition({0, 5, 0});
    s.Steps(1);
    EXPECT_EQ(Log(ball).back(), "exit floor");
    EXPECT_EQ(Log(floor).back(), "exit ball");
}

TEST(Contacts, BallsBounceOffEachOtherWithMomentumKept) {
    Scene s;
    GameObject* a = s.Ball("a", {-1, 0, 0});
    GameObject* b = s.Ball("b", {1, 0, 0});
    Body(a)->useGravity = Body(b)->useGravity = false;
    Body(a)->velocity = {2, 0, 0};
    Shape(a)->bounciness = 1.0f;
    s.Steps(60);
    EXPECT_NEAR(Body(a)->velocity.x + Body(b)->velocity.x, 2.0f, 1e-3f);
    EXPECT_NEAR(Body(a)->velocity.x, 0.0f, 1e-3f);  // equal masses, elastic: they swap
    EXPECT_GT(b->transform.position().x - a->transform.position().x, 1.0f);
}

TEST(Contacts, TriggerZonesReportWithoutPushingAndSeeCollidersWithoutBodies) {
    Scene s;
    GameObject* zone = s.world.CreateObject("zone");
    auto* zc = zone->AddComponent<Collider>();
    zc->shape = ColliderShape::Box;
    zc->isTrigger = true;
    zc->size = {2, 0.5f, 2};
    zone->AddComponent<ContactLog>();
    auto* rim = zone->AddComponent<Collider>();  // inside the zone, but an object never touches itself
    rim->radius = 0.1f;
    rim->center = {0.8f, 0, 0.8f};
    GameObject* ball = s.Ball("ball", {0, 1, 0}, 0.1f);
    GameObject* carried = s.world.CreateObject("carried");  // a collider with no body
    carried->AddComponent<Collider>()->radius = 0.1f;
    carried->transform.localPosition = {0, 0, 0.5f};

    s.Steps(1);
    EXPECT_EQ(Log(zone), (std::vector<std::string>{"trigger enter carried"}));
    s.Steps(60);
    EXPECT_LT(ball->transform.position().y, -1.0f);  // fell straight through
    EXPECT_NEAR(Body(ball)->velocity.y, -9.81f * 61 * kStep, 0.05f);
    EXPECT_EQ(Log(zone), (std::vector<std::string>{"trigger enter carried", "trigger enter ball", "trigger exit ball"}));
    EXPECT_EQ(Log(ball), (std::vector<std::string>{"trigger enter zone", "trigger exit zone"}));
}

TEST(Contacts, HidingOrDisablingAColliderEndsItsContacts) {
    Scene s;
    GameObject* zone = s.world.CreateObject("zone");
    auto* zc = zone->AddComponent<Collider>();
    zc->isTrigger = true;
    zc->radius = 2.0f;
    zone->AddComponent<ContactLog>();
    GameObject* ball = s.Ball("ball", {0, 0, 0});
    Body(ball)->useGravity = false;
    s.Steps(1);
    Shape(ball)->SetEnabled(false);
    s.Steps(1);
    Shape(ball)->SetEnabled(true);
    s.Steps(1);
    ball->SetActive(false);
    s.Steps(1);
    EXPECT_EQ(Log(zone), (std::vector<std::string>{"trigger enter ball", "trigger exit ball", "trigger enter ball",
                                                   "trigger exit ball"}));
}

TEST(Contacts, ChildCollidersReportToTheBodyAboveThem) {
    Scene s;
    s.Floor();
    GameObject* body = s.world.CreateObject("drop");
    body->AddComponent<Rigidbody>();
    body->AddComponent<ContactLog>();
    body->transform.localPosition = {0, 1, 0};
    GameObject* mesh = s.world.CreateObject("mesh", body);
    mesh->AddComponent<Collider>()->radius = 0.25f;
    s.Steps(100);
    EXPECT_NEAR(body->transform.position().y, 0.25f, 0.02f);
    EXPECT_EQ(Log(body), (std::vector<std::string>{"enter floor"}));
}

TEST(Contacts, AGrowingColliderThrowsBodiesOutward) {
    Scene s;
    GameObject* blast = s.world.CreateObject("blast");
    auto* capsule = blast->AddComponent<Collider>();
    capsule->shape = ColliderShape::Capsule;
    capsule->radius = 0.05f;
    capsule->height = 0.5f;
    GameObject* piece = s.Ball("piece", {0.3f, 0, 0}, 0.1f);
    Body(piece)->useGravity = false;
    s.Steps(1);
    for (int i = 1; i <= 5; ++i) {  // 0.05 m to 1 m in five steps: 9.5 m/s
        capsule->radius = 0.05f + 0.19f * static_cast<float>(i);
        s.Steps(1);
    }
    EXPECT_GT(piece->transform.position().x, 1.05f);
    EXPECT_GT(Body(piece)->velocity.x, 5.0f);
    EXPECT_LE(Body(piece)->velocity.x, Physics::maxDepenetrationVelocity + 1e-3f);
    capsule->radius = 0.0f;  // a collider with no volume touches nothing
    s.Steps(1);
    EXPECT_EQ(Log(piece).back(), "exit blast");
}

struct DestroyOnContact : Component {
    void OnCollisionEnter(Collider* other) override { world()->Destroy(other->gameObject()); }
};

TEST(Contacts, DestroyingATouchingObjectForgetsItWithoutExitCalls) {
    Scene s;
    GameObject* floor = s.Floor();
    floor->AddComponent<DestroyOnContact>();
    s.Ball("a", {0, 0.45f, 0});
    s.Ball("b", {3, 0.45f, 0});
    s.Steps(1);
    EXPECT_EQ(s.world.Find("a"), nullptr);
    EXPECT_EQ(s.world.Find("b"), nullptr);
    s.Steps(5);
    EXPECT_EQ(Log(floor), (std::vector<std::string>{"enter a", "enter b"}));
}

TEST(Contacts, AClonedBodyHasContactsOfItsOwn) {
    Scene s;
    GameObject* floor = s.Floor();
    GameObject* original = s.Ball("drop", {0, 0.45f, 0});
    s.Steps(1);
    GameObject* copy = s.world.Instantiate(original);
    copy->transform.localPosition = {2, 0.45f, 0};
    Log(copy).clear();  // the log came along with the copy
    s.Steps(1);
    EXPECT_EQ(Log(floor), (std::vector<std::string>{"enter drop", "enter drop"}));
    EXPECT_EQ(Log(copy), (std::vector<std::string>{"enter floor"}));
    EXPECT_EQ(Log(original), (std::vector<std::string>{"enter floor"}));
}

TEST(Contacts, TheSameSceneGivesTheSameNumbers) {
    auto run = [] {
        Scene s;
        s.Floor();
        std::vector<GameObject*> balls;
        for (int i = 0; i < 12; ++i)
            balls.push_back(s.Ball("b", {static_cast<float>(i % 4) * 0.7f, 1.0f + 0.6f * static_cast<float>(i), 0.1f * static_cast<float>(i % 3)}, 0.3f));
        s.Steps(200);
        std::vector<float> out;
        for (GameObject* b : balls) {
            Vec3 p = b->transform.position();
            out.insert(out.end(), {p.x, p.y, p.z});
        }
        return out;
    };
    EXPECT_EQ(run(), run());
}

}  // namespace
}  // namespace bench
