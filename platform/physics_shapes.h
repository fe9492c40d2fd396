// Overlap tests between the collider shapes in world space. Spheres and capsules are both
// "rounded segments" (a sphere's segment has zero length); boxes are axis-aligned.
#pragma once

#include "common/math.h"

namespace bench {

struct WorldShape {
    bool isBox = false;
    Vec3 a, b;           // rounded segment ends (equal for a sphere)
    float radius = 0.0f;
    Vec3 min, max;       // bounds; for a box, the box itself
};

struct Overlap {
    Vec3 normal;  // from the first shape towards the second
    float depth = 0.0f;
    Vec3 point;
};

WorldShape RoundedSegment(Vec3 a, Vec3 b, float radius);
WorldShape Box(Vec3 center, Vec3 halfExtents);

// True when the shapes overlap; then `out` says by how much and which way.
bool Collide(const WorldShape& first, const WorldShape& second, Overlap& out);

}  // namespace bench
