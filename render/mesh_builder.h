// Procedural shapes: surfaces of revolution (beaker, bottles, burner, liquid column), swept
// profiles (the backdrop), and a few primitives (box, disc, quad, sphere, lump). Every
// shape is built in its own local units; scene objects place and scale it.
#pragma once

#include <cstdint>
#include <vector>

#include "render/mesh_data.h"

namespace bench::render {

// A point of a profile: distance from the axis (or along z for a sweep) and height.
struct ProfilePoint {
    float r = 0.0f;
    float y = 0.0f;
};

// Turns a profile about the y axis. Normals follow the profile: a point given twice in a
// row makes a sharp crease there. The profile's direction decides which side is outside:
// walking along it, the outside lies to the right of the (r, y) path.
MeshData Lathe(const std::vector<ProfilePoint>& profile, int segments);
// Sweeps a profile of (z, y) points along x from x0 to x1; the same side rule as Lathe.
MeshData Sweep(const std::vector<ProfilePoint>& profile, float x0, float x1, int segments);

MeshData Box();                       // unit cube centred on the origin
MeshData Disc(int segments);          // unit-radius disc in the xz plane, facing up
MeshData Quad();                      // unit square in the xy plane, facing -z
MeshData Sphere(int rings, int segments);  // radius 0.5
// A rough stone of radius about 0.5; the seed picks its bumps.
MeshData Lump(int subdivisions, uint32_t seed);

}  // namespace bench::render
