// The physics state a world keeps between steps: its bodies and colliders, the pairs that
// touch, and scratch lists that are reused every step so that stepping allocates nothing
// once they have grown to the scene's size.
#pragma once

#include <cstdint>
#include <vector>

#include "common/physics.h"
#include "platform/physics_shapes.h"

namespace bench {

struct ColliderProxy {
    Collider* collider = nullptr;
    Rigidbody* body = nullptr;  // awake, on an active object
    bool dynamic = false;       // moved by forces and contacts
    uint64_t serial = 0;
    float growth = 0.0f;        // how fast the surface moves outwards, metres per second
    WorldShape shape;
};

struct TouchingPair {
    uint64_t first = 0, second = 0;  // serials, first < second
    Collider* a = nullptr;           // the collider with the first serial
    Collider* b = nullptr;
    bool trigger = false;
    ContactInfo contact;             // as seen from a
};

struct PendingContact {
    uint32_t a = 0, b = 0;  // proxies, a with the lower serial
    Overlap overlap;
};

enum class ContactEventKind : uint8_t { CollisionEnter, CollisionExit, TriggerEnter, TriggerExit };

struct ContactEvent {
    ContactEventKind kind = ContactEventKind::CollisionEnter;
    Collider* a = nullptr;
    Collider* b = nullptr;
    ContactInfo contact;  // as seen from a
};

class PhysicsScene {
public:
    PhysicsScene() {
        bodies.reserve(64);
        colliders.reserve(64);
    }
    std::vector<Rigidbody*> bodies;    // in the order they woke
    std::vector<Collider*> colliders;  // in the order they woke
    uint64_t nextSerial = 1;

    // Reused each step.
    std::vector<ColliderProxy> proxies;
    std::vector<uint32_t> sweepOrder;
    std::vector<PendingContact> contacts;
    std::vector<TouchingPair> touching;  // sorted by (first, second)
    std::vector<TouchingPair> touchingNext;
    std::vector<ContactEvent> events;
};

}  // namespace bench
