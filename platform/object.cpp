// Transforms, scene objects and the component base: parenting maths and the bookkeeping
// that turns show/hide and enable/disable into the component callbacks.
#include <algorithm>

#include "common/world.h"

namespace bench {

// --- Transform -------------------------------------------------------------------------

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_ || parent == this) return;
    Vec3 pos = position();
    Quat rot = rotation();
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    if (worldPositionStays) {
        SetPosition(pos);
        SetRotation(rot);
    }
    gameObject_->PropagateActive();
}

Vec3 Transform::position() const {
    return parent_ ? parent_->TransformPoint(localPosition) : localPosition;
}

void Transform::SetPosition(Vec3 world) {
    localPosition = parent_ ? parent_->InverseTransformPoint(world) : world;
}

Quat Transform::rotation() const { return parent_ ? parent_->rotation() * localRotation : localRotation; }

void Transform::SetRotation(Quat world) {
    localRotation = parent_ ? parent_->rotation().Inverse() * world : world;
}

Vec3 Transform::lossyScale() const {
    return parent_ ? Scale(parent_->lossyScale(), localScale) : localScale;
}

Vec3 Transform::TransformPoint(Vec3 local) const {
    Vec3 p = rotation() * Scale(lossyScale(), local);
    return p + position();
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    Vec3 p = rotation().Inverse() * (world - position());
    Vec3 s = lossyScale();
    return {s.x != 0 ? p.x / s.x : 0, s.y != 0 ? p.y / s.y : 0, s.z != 0 ? p.z / s.z : 0};
}

void Transform::LookAt(Vec3 target, Vec3 worldUp) {
    Vec3 dir = target - position();
    if (Length(dir) > 1e-6f) SetRotation(Quat::LookRotation(dir, worldUp));
}

// --- Component ---------------------------------------------------------------------------

Transform* Component::transform() const { return &gameObject_->transform; }
World* Component::world() const { return gameObject_->world(); }

bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroyed_ && gameObject_->activeInHierarchy();
}

void Component::SetEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    if (awoken_) world()->SetComponentCallbacks(this, isActiveAndEnabled());
}

void Component::StartRoutine(const char* name, Routine routine) {
    world()->scheduler.Start(this, name, std::move(routine));
}

// --- GameObject ----------------------------------------------------------------------------

namespace {
uint64_t gNextInstanceId = 1;
}

GameObject::GameObject(World* world, std::string objectName)
    : name(std::move(objectName)), world_(world), instanceId_(gNextInstanceId++) {}

GameObject::~GameObject() {
    if (transform.parent_) {
        auto& siblings = transform.parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), &transform), siblings.end());
    }
    for (Transform* child : transform.children_) child->parent_ = nullptr;
}

bool GameObject::activeInHierarchy() const {
    for (const Transform* t = &transform; t != nullptr; t = t->parent_)
        if (!t->gameObject_->activeSelf_) return false;
    return true;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    PropagateActive();
}

void GameObject::PropagateActive() {
    bool on = activeInHierarchy();
    for (auto& c : components_)
        if (c->awoken_) world_->SetComponentCallbacks(c.get(), on && c->enabled_ && !c->destroyed_);
    for (Transform* child : transform.children_) child->gameObject_->PropagateActive();
}

void GameObject::Attach(std::unique_ptr<Component> c, Component::CloneFn clone) {
    c->gameObject_ = this;
    c->clone_ = clone;
    Component* raw = c.get();
    components_.push_back(std::move(c));
    world_->Register(raw);
}

}  // namespace bench
