// The physics step: integrate bodies (semi-implicit Euler), find overlapping collider
// pairs (sort and sweep along x, then exact shape tests), push solid contacts apart, and
// report pairs that began or stopped touching. A growing collider moves its surface; bodies
// in its way are pushed with the surface's speed, which is how a blast sphere throws debris.
#include "common/physics.h"

#include <algorithm>
#include <cmath>

#include "common/world.h"
#include "platform/physics_scene.h"

namespace bench {

// --- Component side ---------------------------------------------------------------------

namespace {
// Force and Acceleration act over the next step; Impulse and VelocityChange at once.
void Accumulate(Vec3 v, ForceMode mode, float mass, Vec3& overStep, Vec3& atOnce) {
    float m = std::fmax(mass, 1e-6f);
    switch (mode) {
        case ForceMode::Force: overStep += v; break;
        case ForceMode::Acceleration: overStep += v * m; break;
        case ForceMode::Impulse: atOnce += v / m; break;
        case ForceMode::VelocityChange: atOnce += v; break;
    }
}
}  // namespace

void Rigidbody::AddForce(Vec3 force, ForceMode mode) {
    Accumulate(force, mode, mass, accumulatedForce, pendingVelocityChange);
}

void Rigidbody::AddTorque(Vec3 torque, ForceMode mode) {
    Accumulate(torque, mode, mass, accumulatedTorque, pendingAngularVelocityChange);
}

void Rigidbody::MovePosition(Vec3 position) {
    hasMoveTarget = true;
    moveTarget = position;
}

void Rigidbody::MoveRotation(Quat rotation) {
    hasRotationTarget = true;
    rotationTarget = rotation;
}

Vec3 Rigidbody::position() const { return transform()->position(); }

void Rigidbody::Awake() { world()->physicsScene().bodies.push_back(this); }

Rigidbody* Collider::attachedRigidbody() const {
    for (const Transform* t = transform(); t; t = t->parent())
        if (auto* body = t->gameObject()->GetComponent<Rigidbody>()) return body;
    return nullptr;
}

void Collider::Awake() { world()->physicsScene().colliders.push_back(this); }

namespace Physics {

namespace {

ContactInfo gCurrentContact;

float InverseMass(const Rigidbody& body) { return body.mass > 1e-6f ? 1.0f / body.mass : 1e6f; }

bool Finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

Vec3 Abs(Vec3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

Quat Spin(Quat q, Vec3 w, float dt) {
    // dq/dt = 0.5 * (w, 0) * q for an angular velocity in world space.
    Quat dq = Quat{w.x, w.y, w.z, 0.0f} * q;
    float h = 0.5f * dt;
    Quat r{q.x + dq.x * h, q.y + dq.y * h, q.z + dq.z * h, q.w + dq.w * h};
    float len = std::sqrt(r.x * r.x + r.y * r.y + r.z * r.z + r.w * r.w);
    return len > 1e-12f ? Quat{r.x / len, r.y / len, r.z / len, r.w / len} : q;
}

void ClearInputs(Rigidbody& body) {
    body.accumulatedForce = body.accumulatedTorque = {};
    body.pendingVelocityChange = body.pendingAngularVelocityChange = {};
    body.hasMoveTarget = body.hasRotationTarget = false;
}

void MoveKinematic(Rigidbody& body, float dt) {
    Transform& t = *body.transform();
    Vec3 from = t.position();
    body.velocity = body.hasMoveTarget ? (body.moveTarget - from) / dt : Vec3{};
    if (body.hasMoveTarget) t.SetPosition(body.moveTarget);
    if (body.hasRotationTarget) t.SetRotation(body.rotationTarget);
}

void MoveDynamic(Rigidbody& body, float dt) {
    float inverseMass = InverseMass(body);
    Vec3 acceleration = body.accumulatedForce * inverseMass;
    if (body.useGravity) acceleration += gravity;
    Vec3 v = body.velocity + acceleration * dt + body.pendingVelocityChange;
    v *= 1.0f / (1.0f + std::fmax(body.drag, 0.0f) * dt);
    Vec3 w = body.angularVelocity + body.accumulatedTorque * (inverseMass * dt) + body.pendingAngularVelocityChange;
    w *= 1.0f / (1.0f + std::fmax(body.angularDrag, 0.0f) * dt);
    // A NaN force must not poison the body for good.
    body.velocity = Finite(v) ? v : Vec3{};
    body.angularVelocity = Finite(w) ? w : Vec3{};

    Transform& t = *body.transform();
    t.SetPosition(body.hasMoveTarget ? body.moveTarget : t.position() + body.velocity * dt);
    if (body.hasRotationTarget)
        t.SetRotation(body.rotationTarget);
    else if (Dot(body.angularVelocity, body.angularVelocity) > 0.0f)
        t.SetRotation(Spin(t.rotation(), body.angularVelocity, dt));
}

void Integrate(PhysicsScene& scene, float dt) {
    for (Rigidbody* body : scene.bodies) {
        if (body->isActiveAndEnabled()) {
            if (body->isKinematic)
                MoveKinematic(*body, dt);
            else
                MoveDynamic(*body, dt);
        }
        ClearInputs(*body);
    }
}

// The collider in world space, and its size for growth; false when it has no volume.
bool ShapeOf(const Collider& c, WorldShape& shape, float& extent) {
    const Transform& t = *c.transform();
    Vec3 s = Abs(t.lossyScale());
    Vec3 centre = t.TransformPoint(c.center);
    switch (c.shape) {
        case ColliderShape::Sphere: {
            extent = c.radius * std::fmax(s.x, std::fmax(s.y, s.z));
            shape = RoundedSegment(centre, centre, extent);
            break;
        }
        case ColliderShape::Capsule: {
            extent = c.radius * std::fmax(s.x, s.z);
            float half = std::fmax(0.0f, c.height * s.y * 0.5f - extent);
            Vec3 axis = t.rotation() * Vec3::Up();
            shape = RoundedSegment(centre - axis * half, centre + axis * half, extent);
            break;
        }
        case ColliderShape::Box: {
            Vec3 half = Scale(Abs(c.size), s) * 0.5f;
            extent = std::fmin(half.x, std::fmin(half.y, half.z)) > 0.0f ? std::fmax(half.x, std::fmax(half.y, half.z)) : 0.0f;
            shape = Box(centre, half);
            break;
        }
    }
    return extent > 0.0f;  // NaN fails too
}

void BuildProxies(PhysicsScene& scene, float dt) {
    scene.proxies.clear();
    for (Collider* c : scene.colliders) {
        ColliderBookkeeping& book = c->bookkeeping;
        ColliderProxy p;
        float extent = 0.0f;
        if (!c->isActiveAndEnabled() || !ShapeOf(*c, p.shape, extent)) {
            book.hasLastExtent = false;  // no growth spike when it comes back
            continue;
        }
        if (book.serial == 0) book.serial = scene.nextSerial++;
        float growth = book.hasLastExtent ? (extent - book.lastExtent) / dt : 0.0f;
        book.lastExtent = extent;
        book.hasLastExtent = true;
        p.collider = c;
        p.serial = book.serial;
        p.growth = Clamp(growth, 0.0f, maxDepenetrationVelocity);
        Rigidbody* body = c->attachedRigidbody();
        if (body && body->isActiveAndEnabled()) {
            p.body = body;
            p.dynamic = !body->isKinematic;
        }
        scene.proxies.push_back(p);
    }
}

Vec3 VelocityOf(const ColliderProxy& p) { return p.body ? p.body->velocity : Vec3{}; }

void TestPair(PhysicsScene& scene, uint32_t i, uint32_t j) {
    const ColliderProxy* a = &scene.proxies[i];
    const ColliderProxy* b = &scene.proxies[j];
    if (a->serial > b->serial) {
        std::swap(a, b);
        std::swap(i, j);
    }
    if (a->body && a->body == b->body) return;  // parts of one body
    if (a->collider->gameObject() == b->collider->gameObject()) return;
    bool trigger = a->collider->isTrigger || b->collider->isTrigger;
    if (!trigger && !a->dynamic && !b->dynamic) return;  // nothing here can move
    Overlap overlap;
    if (!Collide(a->shape, b->shape, overlap)) return;
    if (!trigger) scene.contacts.push_back({i, j, overlap});
    TouchingPair pair;
    pair.first = a->serial;
    pair.second = b->serial;
    pair.a = a->collider;
    pair.b = b->collider;
    pair.trigger = trigger;
    pair.contact = {overlap.point, overlap.normal, VelocityOf(*b) - VelocityOf(*a)};
    scene.touchingNext.push_back(pair);
}

void FindOverlaps(PhysicsScene& scene) {
    auto& order = scene.sweepOrder;
    const auto& proxies = scene.proxies;
    order.resize(proxies.size());
    for (uint32_t i = 0; i < order.size(); ++i) order[i] = i;
    std::sort(order.begin(), order.end(), [&](uint32_t x, uint32_t y) {
        const ColliderProxy &px = proxies[x], &py = proxies[y];
        return px.shape.min.x != py.shape.min.x ? px.shape.min.x < py.shape.min.x : px.serial < py.serial;
    });
    for (size_t i = 0; i < order.size(); ++i) {
        const WorldShape& s = proxies[order[i]].shape;
        for (size_t j = i + 1; j < order.size(); ++j) {
            const WorldShape& t = proxies[order[j]].shape;
            if (t.min.x > s.max.x) break;
            if (t.min.y > s.max.y || t.max.y < s.min.y || t.min.z > s.max.z || t.max.z < s.min.z) continue;
            TestPair(scene, order[i], order[j]);
        }
    }
}

void Push(const ColliderProxy& p, Vec3 delta) { p.body->transform()->Translate(delta); }

void Resolve(PhysicsScene& scene) {
    for (const PendingContact& c : scene.contacts) {
        const ColliderProxy& a = scene.proxies[c.a];
        const ColliderProxy& b = scene.proxies[c.b];
        float invA = a.dynamic ? InverseMass(*a.body) : 0.0f;
        float invB = b.dynamic ? InverseMass(*b.body) : 0.0f;
        float total = invA + invB;
        if (total <= 0.0f) continue;
        Vec3 n = c.overlap.normal;
        if (a.dynamic) Push(a, n * (-c.overlap.depth * invA / total));
        if (b.dynamic) Push(b, n * (c.overlap.depth * invB / total));

        Vec3 relative = VelocityOf(b) - VelocityOf(a);
        float closing = Dot(relative, n) - a.growth - b.growth;
        if (closing >= 0.0f) continue;  // already separating
        float e = Clamp01(std::fmax(a.collider->bounciness, b.collider->bounciness));
        float j = -(1.0f + e) * closing / total;
        if (a.dynamic) a.body->velocity -= n * (j * invA);
        if (b.dynamic) b.body->velocity += n * (j * invB);

        Vec3 slide = relative - n * Dot(relative, n);
        float slideSpeed = Length(slide);
        if (slideSpeed < 1e-6f) continue;
        float mu = std::sqrt(std::fmax(a.collider->friction, 0.0f) * std::fmax(b.collider->friction, 0.0f));
        float jt = std::fmin(slideSpeed / total, mu * j);
        Vec3 dir = slide / slideSpeed;
        if (a.dynamic) a.body->velocity += dir * (jt * invA);
        if (b.dynamic) b.body->velocity -= dir * (jt * invB);
    }
}

bool PairLess(const TouchingPair& x, const TouchingPair& y) {
    if (x.first != y.first) return x.first < y.first;
    if (x.second != y.second) return x.second < y.second;
    return x.trigger < y.trigger;
}

void AddEvent(PhysicsScene& scene, const TouchingPair& p, bool enter) {
    ContactEventKind kind = p.trigger ? (enter ? ContactEventKind::TriggerEnter : ContactEventKind::TriggerExit)
                                      : (enter ? ContactEventKind::CollisionEnter : ContactEventKind::CollisionExit);
    ContactInfo info = p.contact;
    if (!enter) info.relativeVelocity = {};
    scene.events.push_back({kind, p.a, p.b, info});
}

// Compares this step's pairs with the last step's: new ones enter, missing ones exit.
void DiffPairs(PhysicsScene& scene) {
    auto& next = scene.touchingNext;
    auto& prev = scene.touching;
    std::sort(next.begin(), next.end(), PairLess);
    scene.events.clear();
    size_t i = 0, j = 0;
    while (i < prev.size() || j < next.size()) {
        if (j == next.size() || (i < prev.size() && PairLess(prev[i], next[j]))) {
            AddEvent(scene, prev[i++], false);
        } else if (i == prev.size() || PairLess(next[j], prev[i])) {
            AddEvent(scene, next[j++], true);
        } else {
            ++i;
            ++j;
        }
    }
    std::swap(prev, next);
    next.clear();
}

void Call(Component* c, ContactEventKind kind, Collider* other) {
    switch (kind) {
        case ContactEventKind::CollisionEnter: c->OnCollisionEnter(other); break;
        case ContactEventKind::CollisionExit: c->OnCollisionExit(other); break;
        case ContactEventKind::TriggerEnter: c->OnTriggerEnter(other); break;
        case ContactEventKind::TriggerExit: c->OnTriggerExit(other); break;
    }
}

bool StillValid(const PhysicsScene& scene, size_t index) { return scene.events[index].a != nullptr; }

// Calls every enabled component of one object; stops if a callback destroyed either side.
bool DeliverTo(PhysicsScene& scene, size_t index, GameObject* object, Collider* other, const ContactInfo& info) {
    if (object->destroyed()) return true;
    ContactEventKind kind = scene.events[index].kind;
    for (size_t k = 0; k < object->components().size(); ++k) {
        Component* c = object->components()[k].get();
        if (!c->isActiveAndEnabled()) continue;
        gCurrentContact = info;
        Call(c, kind, other);
        if (!StillValid(scene, index)) return false;
    }
    return true;
}

// The collider's own object hears of it, and the body's object when the body sits higher up.
bool Deliver(PhysicsScene& scene, size_t index, Collider* receiver, Collider* other, const ContactInfo& info) {
    GameObject* own = receiver->gameObject();
    Rigidbody* body = receiver->attachedRigidbody();
    if (!DeliverTo(scene, index, own, other, info)) return false;
    if (body && body->gameObject() != own) return DeliverTo(scene, index, body->gameObject(), other, info);
    return true;
}

void Dispatch(PhysicsScene& scene) {
    for (size_t i = 0; i < scene.events.size(); ++i) {
        if (!StillValid(scene, i)) continue;
        ContactEvent e = scene.events[i];
        ContactInfo fromB{e.contact.point, -e.contact.normal, -e.contact.relativeVelocity};
        if (!Deliver(scene, i, e.a, e.b, e.contact)) continue;
        Deliver(scene, i, e.b, e.a, fromB);
    }
    scene.events.clear();
}

}  // namespace

void Step(World& world, float dt) {
    if (!(dt > 0.0f)) return;
    PhysicsScene& scene = world.physicsScene();
    Integrate(scene, dt);
    BuildProxies(scene, dt);
    scene.contacts.clear();
    scene.touchingNext.clear();
    FindOverlaps(scene);
    Resolve(scene);
    DiffPairs(scene);
    Dispatch(scene);
}

void Forget(World& world, GameObject* object) {
    PhysicsScene& scene = world.physicsScene();
    auto mine = [object](const Component* c) { return c && c->gameObject() == object; };
    scene.colliders.erase(std::remove_if(scene.colliders.begin(), scene.colliders.end(), mine), scene.colliders.end());
    scene.bodies.erase(std::remove_if(scene.bodies.begin(), scene.bodies.end(), mine), scene.bodies.end());
    auto involved = [&](const TouchingPair& p) { return mine(p.a) || mine(p.b); };
    scene.touching.erase(std::remove_if(scene.touching.begin(), scene.touching.end(), involved), scene.touching.end());
    for (ContactEvent& e : scene.events)
        if (mine(e.a) || mine(e.b)) e.a = e.b = nullptr;
}

const ContactInfo& currentContact() { return gCurrentContact; }

}  // namespace Physics

}  // namespace bench
