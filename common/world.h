// The world: every scene object, the frame clock, the timed-sequence scheduler and the
// platform services, stepped one frame at a time. Headless and deterministic: the same
// frame times give the same results, and a test reads back whatever the Parts wrote.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/clock.h"
#include "common/object.h"
#include "common/routine.h"

namespace bench {

// Runs started routines and resumes them when their wait is over, in start order.
class Scheduler {
public:
    Scheduler();
    ~Scheduler();
    void Start(Component* owner, const char* name, Routine routine);
    // Resume routines waiting on the given kind whose wait has passed.
    void ResumeFrame(const FrameClock& clock);
    void ResumeFixed(const FrameClock& clock);
    void ResumeEndOfFrame(const FrameClock& clock);
    void StopAll(Component* owner);
    void StopEverything();
    size_t running() const { return handles_.size(); }

private:
    template <class Ready>
    void ResumeWhere(Ready ready);
    void Compact();
    std::vector<Routine::Handle> handles_;
};

class PhysicsScene;  // bodies, colliders and contacts; platform/physics_scene.h

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The world whose frame is being stepped, or the last one made current.
    static World* Current();
    void MakeCurrent();

    GameObject* CreateObject(std::string name, GameObject* parent = nullptr);
    // Copies a template with its children and every copyable component, and wakes it.
    GameObject* Instantiate(const GameObject* original, GameObject* parent = nullptr);
    // Removes the object and its children at the end of the frame.
    void Destroy(GameObject* object);

    GameObject* Find(std::string_view name) const;
    GameObject* FindWithTag(std::string_view tag) const;
    // Fills out with every object with that tag; returns how many.
    size_t FindObjectsWithTag(std::string_view tag, std::vector<GameObject*>& out) const;
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }

    template <class T>
    T* FindComponent() const;

    // Delivers Awake and OnEnable to components added since the last call. Scene assembly
    // calls it once every authored value is in place; Step calls it too.
    void AwakePending();

    // One frame of dt real seconds: physics steps, Start, Update, routines, LateUpdate,
    // end-of-frame routines, then destruction.
    void Step(float dt);
    // Drops every object, as a scene change does; survivors are kept.
    void Clear();
    void KeepOnLoad(GameObject* object);

    // True while Step runs, so services can defer what must not happen mid-frame.
    bool inFrame() const { return inFrame_; }
    PhysicsScene& physicsScene() { return *physicsScene_; }

    FrameClock clock;
    Scheduler scheduler;

private:
    friend class GameObject;
    friend class Component;
    void Register(Component* c);
    void WakeComponent(Component* c);
    void SetComponentCallbacks(Component* c, bool on);
    void RunFixedSteps();
    void RunStarts();
    template <class Fn>
    void ForEachLive(Fn fn);
    void DestroyNow(GameObject* object);
    void FlushDestroyed();
    GameObject* CloneTree(const GameObject* original, GameObject* parent);

    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Component*> components_;  // every live component, in creation order
    std::vector<Component*> pendingAwake_;
    std::vector<GameObject*> pendingDestroy_;
    std::vector<GameObject*> keepOnLoad_;
    float fixedAccumulator_ = 0.0f;
    bool inFrame_ = false;
    std::unique_ptr<PhysicsScene> physicsScene_;
};

template <class T>
T* World::FindComponent() const {
    for (Component* c : components_)
        if (auto* t = dynamic_cast<T*>(c)) return t;
    return nullptr;
}

}  // namespace bench
