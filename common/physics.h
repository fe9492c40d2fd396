// Rigid bodies, colliders and trigger zones with a small integrator: gravity, drag, forces,
// torque, kinematic bodies and moved positions; sphere, box and capsule colliders that
// report contacts and trigger entry and exit to the components of both objects.
//
// The step is deterministic: bodies and colliders are visited in the order they woke, and
// contacts are reported in a fixed order. Boxes are axis-aligned in the world (their
// object's rotation is ignored); capsules follow their object's rotation.
#pragma once

#include <cstdint>

#include "common/math.h"
#include "common/object.h"

namespace bench {

class World;

enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

class Rigidbody : public Component {
public:
    float mass = 1.0f;  // kilograms; values below 1e-6 count as 1e-6
    float drag = 0.0f;
    float angularDrag = 0.05f;
    bool useGravity = true;
    // Moved only by MovePosition and MoveRotation, never by forces, gravity or contacts.
    bool isKinematic = false;
    Vec3 velocity;
    Vec3 angularVelocity;  // radians per second

    // Force: newtons over the next step. Acceleration: metres per second squared, whatever
    // the mass. Impulse: newton-seconds at once. VelocityChange: metres per second at once.
    void AddForce(Vec3 force, ForceMode mode = ForceMode::Force);
    // As AddForce, for turning; the body turns as if its moment of inertia were its mass.
    void AddTorque(Vec3 torque, ForceMode mode = ForceMode::Force);
    // Moves a body to a position at the next physics step, as a kinematic drag does.
    void MovePosition(Vec3 position);
    void MoveRotation(Quat rotation);
    Vec3 position() const;

    // Integration state, used by the physics step.
    Vec3 accumulatedForce;
    Vec3 accumulatedTorque;
    Vec3 pendingVelocityChange;
    Vec3 pendingAngularVelocityChange;
    bool hasMoveTarget = false;
    Vec3 moveTarget;
    bool hasRotationTarget = false;
    Quat rotationTarget;

    // Joins the world's physics; a derived body that overrides Awake must call this one.
    void Awake() override;
};

enum class ColliderShape { Sphere, Box, Capsule };

// A copy (a clone of a template) starts with fresh bookkeeping, never the original's.
struct ColliderBookkeeping {
    uint64_t serial = 0;      // identity for contact pairs, given at the first step seen
    float lastExtent = 0.0f;  // size at the last step, for how fast it is growing
    bool hasLastExtent = false;
    ColliderBookkeeping() = default;
    ColliderBookkeeping(const ColliderBookkeeping&) {}
    ColliderBookkeeping& operator=(const ColliderBookkeeping&) { return *this; }
};

class Collider : public Component {
public:
    ColliderShape shape = ColliderShape::Sphere;
    // A trigger zone pushes nothing; it reports whatever collider overlaps it.
    bool isTrigger = false;
    Vec3 center;
    float radius = 0.5f;      // sphere and capsule
    float height = 2.0f;      // capsule, end to end along local Y
    Vec3 size = Vec3::One();  // box
    float bounciness = 0.0f;  // 0 stops dead, 1 bounces back fully
    float friction = 0.4f;

    // The body on this object, or else on the nearest ancestor.
    Rigidbody* attachedRigidbody() const;

    // Joins the world's physics; a derived collider that overrides Awake must call this one.
    void Awake() override;

    ColliderBookkeeping bookkeeping;
};

// The contact being reported, valid inside OnCollisionEnter and OnCollisionExit.
struct ContactInfo {
    Vec3 point;
    Vec3 normal;            // from the receiving object's collider towards the other one
    Vec3 relativeVelocity;  // the other body's velocity minus the receiver's, before impact
};

namespace Physics {
inline Vec3 gravity{0.0f, -9.81f, 0.0f};
// A growing or moving collider pushes bodies out at most this fast.
inline float maxDepenetrationVelocity = 10.0f;
// One physics step over every body and collider in the world.
void Step(World& world, float dt);
// Forgets contacts that involve a destroyed object, without exit calls.
void Forget(World& world, GameObject* object);
const ContactInfo& currentContact();
}  // namespace Physics

}  // namespace bench
