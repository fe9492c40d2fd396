// Placeholder physics step; the integrator and contact tracking live here.
#include "common/physics.h"

#include "common/world.h"

namespace bench {

void Rigidbody::AddForce(Vec3 force, ForceMode) { accumulatedForce += force; }
void Rigidbody::AddTorque(Vec3 torque, ForceMode) { accumulatedTorque += torque; }
void Rigidbody::MovePosition(Vec3 position) {
    hasMoveTarget = true;
    moveTarget = position;
}
Rigidbody* Collider::attachedRigidbody() const { return gameObject()->GetComponent<Rigidbody>(); }

namespace Physics {
void Step(World&, float) {}
void Forget(World&, GameObject*) {}
}  // namespace Physics

}  // namespace bench
