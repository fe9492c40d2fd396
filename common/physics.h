// Rigid bodies, colliders and trigger zones with a small integrator: gravity, drag, forces,
// torque, kinematic bodies and moved positions; sphere, box and capsule colliders that
// report contacts and trigger entry and exit to the components of both objects.
#pragma once

#include "common/math.h"
#include "common/object.h"

namespace bench {

class World;

enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

class Rigidbody : public Component {
public:
    float mass = 1.0f;
    float drag = 0.0f;
    float angularDrag = 0.05f;
    bool useGravity = true;
    bool isKinematic = false;
    Vec3 velocity;
    Vec3 angularVelocity;  // radians per second

    void AddForce(Vec3 force, ForceMode mode = ForceMode::Force);
    void AddTorque(Vec3 torque, ForceMode mode = ForceMode::Force);
    // Moves a body to a position at the next physics step, as a kinematic drag does.
    void MovePosition(Vec3 position);

    // Integration state, used by the physics step.
    Vec3 accumulatedForce;
    Vec3 accumulatedTorque;
    bool hasMoveTarget = false;
    Vec3 moveTarget;
};

enum class ColliderShape { Sphere, Box, Capsule };

class Collider : public Component {
public:
    ColliderShape shape = ColliderShape::Sphere;
    bool isTrigger = false;
    Vec3 center;
    float radius = 0.5f;   // sphere and capsule
    float height = 2.0f;   // capsule, along local Y
    Vec3 size = Vec3::One();  // box
    Rigidbody* attachedRigidbody() const;
};

namespace Physics {
inline Vec3 gravity{0.0f, -9.81f, 0.0f};
// One physics step over every body and collider in the world.
void Step(World& world, float dt);
// Forgets contacts that involve a destroyed object.
void Forget(World& world, GameObject* object);
}  // namespace Physics

}  // namespace bench
