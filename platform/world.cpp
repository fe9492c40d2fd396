// The world's object lifetime and its frame. Order within a frame:
//   input taken in, pending Awake/OnEnable, physics steps (FixedUpdate, integrate,
//   contacts, fixed-step routines), Start, canvas pointer events, Update, frame and timed
//   waits, LateUpdate, end-of-frame routines, destruction, then any scene change asked for
//   during the frame.
#include "common/world.h"

#include <algorithm>

#include "common/canvas.h"
#include "common/input.h"
#include "common/physics.h"
#include "common/scenes.h"
#include "platform/physics_scene.h"

namespace bench {

namespace {
World* gCurrent = nullptr;
}

World* World::Current() { return gCurrent; }
void World::MakeCurrent() { gCurrent = this; }

World::World() : physicsScene_(std::make_unique<PhysicsScene>()) {
    objects_.reserve(256);
    components_.reserve(512);
    pendingAwake_.reserve(64);
    pendingDestroy_.reserve(64);
    MakeCurrent();
}

World::~World() {
    World* previous = gCurrent;
    gCurrent = this;  // components' destructors may look at the world
    scheduler.StopEverything();
    objects_.clear();
    gCurrent = (previous == this) ? nullptr : previous;
}

GameObject* World::CreateObject(std::string name, GameObject* parent) {
    auto object = std::make_unique<GameObject>(this, std::move(name));
    GameObject* raw = object.get();
    objects_.push_back(std::move(object));
    if (parent) raw->transform.SetParent(&parent->transform, false);
    return raw;
}

void World::Register(Component* c) {
    components_.push_back(c);
    pendingAwake_.push_back(c);
}

void World::WakeComponent(Component* c) {
    if (c->awoken_ || c->destroyed_) return;
    c->awoken_ = true;
    c->Awake();
    SetComponentCallbacks(c, c->isActiveAndEnabled());
}

void World::AwakePending() {
    MakeCurrent();
    // Awake may add components; they join the end of the list and wake in this pass.
    for (size_t i = 0; i < pendingAwake_.size(); ++i) WakeComponent(pendingAwake_[i]);
    pendingAwake_.clear();
}

void World::SetComponentCallbacks(Component* c, bool on) {
    if (on == c->callbacksEnabled_) return;
    c->callbacksEnabled_ = on;
    if (on)
        c->OnEnable();
    else
        c->OnDisable();
}

GameObject* World::CloneTree(const GameObject* original, GameObject* parent) {
    GameObject* copy = CreateObject(original->name, nullptr);
    copy->tag = original->tag;
    copy->activeSelf_ = original->activeSelf_;
    copy->transform.localPosition = original->transform.localPosition;
    copy->transform.localRotation = original->transform.localRotation;
    copy->transform.localScale = original->transform.localScale;
    if (parent) copy->transform.SetParent(&parent->transform, false);
    for (const auto& c : original->components_) {
        if (!c->clone_) continue;  // components that cannot be copied stay with the template
        Component* dup = c->clone_(*c);
        dup->gameObject_ = copy;
        dup->clone_ = c->clone_;
        dup->awoken_ = dup->started_ = dup->callbacksEnabled_ = dup->destroyed_ = false;
        copy->components_.emplace_back(dup);
        Register(dup);
    }
    for (const Transform* child : original->transform.children_) CloneTree(child->gameObject_, copy);
    return copy;
}

GameObject* World::Instantiate(const GameObject* original, GameObject* parent) {
    if (!original) return nullptr;
    GameObject* copy = CloneTree(original, parent);
    if (!parent && original->transform.parent_) {
        copy->transform.SetPosition(original->transform.position());
        copy->transform.SetRotation(original->transform.rotation());
    }
    AwakePending();
    return copy;
}

void World::Destroy(GameObject* object) {
    if (!object || object->destroyed_) return;
    object->destroyed_ = true;
    pendingDestroy_.push_back(object);
    for (Transform* child : object->transform.children_) Destroy(child->gameObject_);
}

GameObject* World::Find(std::string_view name) const {
    for (const auto& o : objects_)
        if (!o->destroyed_ && o->activeInHierarchy() && o->name == name) return o.get();
    return nullptr;
}

GameObject* World::FindWithTag(std::string_view tag) const {
    for (const auto& o : objects_)
        if (!o->destroyed_ && o->activeInHierarchy() && o->tag == tag) return o.get();
    return nullptr;
}

size_t World::FindObjectsWithTag(std::string_view tag, std::vector<GameObject*>& out) const {
    out.clear();
    for (const auto& o : objects_)
        if (!o->destroyed_ && o->activeInHierarchy() && o->tag == tag) out.push_back(o.get());
    return out.size();
}

template <class Fn>
void World::ForEachLive(Fn fn) {
    const size_t count = components_.size();  // components added now run from next frame
    for (size_t i = 0; i < count; ++i) {
        Component* c = components_[i];
        if (c->awoken_ && c->callbacksEnabled_ && !c->destroyed_) fn(c);
    }
}

void World::RunFixedSteps() {
    fixedAccumulator_ += clock.deltaTime;
    // Cap the catch-up so one long frame cannot stall the next in physics steps.
    int budget = 8;
    while (fixedAccumulator_ >= clock.fixedDeltaTime && budget-- > 0) {
        fixedAccumulator_ -= clock.fixedDeltaTime;
        clock.inFixedStep = true;
        ForEachLive([](Component* c) { c->FixedUpdate(); });
        Physics::Step(*this, clock.fixedDeltaTime);
        clock.fixedTime += clock.fixedDeltaTime;
        clock.inFixedStep = false;
        scheduler.ResumeFixed(clock);
    }
    if (budget < 0) fixedAccumulator_ = 0.0f;
}

void World::RunStarts() {
    ForEachLive([](Component* c) {
        if (!c->started_) {
            c->started_ = true;
            c->Start();
        }
    });
}

void World::Step(float dt) {
    MakeCurrent();
    inFrame_ = true;
    Input::BeginFrame();
    AwakePending();
    if (!(dt >= 0.0f)) dt = 0.0f;  // NaN or negative frame times count as none
    ++clock.frameCount;
    float realDt = std::min(dt, clock.maximumDeltaTime);
    clock.unscaledDeltaTime = realDt;
    clock.deltaTime = realDt * clock.timeScale;
    clock.unscaledTime += realDt;
    clock.time += clock.deltaTime;

    RunFixedSteps();
    RunStarts();
    UI::DispatchPointerEvents(*this);
    ForEachLive([](Component* c) { c->Update(); });
    scheduler.ResumeFrame(clock);
    ForEachLive([](Component* c) { c->LateUpdate(); });
    scheduler.ResumeEndOfFrame(clock);
    FlushDestroyed();
    inFrame_ = false;
    Scenes::EndOfFrame(*this);
}

void World::DestroyNow(GameObject* object) {
    for (auto& c : object->components_) {
        if (c->callbacksEnabled_) {
            c->callbacksEnabled_ = false;
            c->OnDisable();
        }
        if (c->awoken_) c->OnDestroy();
        c->destroyed_ = true;
        scheduler.StopAll(c.get());
    }
    Physics::Forget(*this, object);
}

void World::FlushDestroyed() {
    if (pendingDestroy_.empty()) return;
    for (size_t i = 0; i < pendingDestroy_.size(); ++i) DestroyNow(pendingDestroy_[i]);
    auto gone = [](Component* c) { return c->destroyed_; };
    components_.erase(std::remove_if(components_.begin(), components_.end(), gone), components_.end());
    pendingAwake_.erase(std::remove_if(pendingAwake_.begin(), pendingAwake_.end(), gone), pendingAwake_.end());
    auto isGone = [](const std::unique_ptr<GameObject>& o) { return o->destroyed_; };
    // Children before parents is not needed: destructors unlink both ways.
    objects_.erase(std::remove_if(objects_.begin(), objects_.end(), isGone), objects_.end());
    pendingDestroy_.clear();
}

void World::KeepOnLoad(GameObject* object) {
    if (object && std::find(keepOnLoad_.begin(), keepOnLoad_.end(), object) == keepOnLoad_.end())
        keepOnLoad_.push_back(object);
}

void World::Clear() {
    auto kept = [&](GameObject* o) {
        for (Transform* t = &o->transform; t; t = t->parent())
            if (std::find(keepOnLoad_.begin(), keepOnLoad_.end(), t->gameObject()) != keepOnLoad_.end())
                return true;
        return false;
    };
    for (auto& o : objects_)
        if (!kept(o.get())) Destroy(o.get());
    FlushDestroyed();
}

}  // namespace bench
