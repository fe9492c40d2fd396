// Triangle meshes on the CPU: what the procedural shapes produce and the GPU uploads.
#pragma once

#include <cstdint>
#include <vector>

#include "common/math.h"

namespace bench::render {

struct Vertex {
    Vec3 position;
    Vec3 normal;
    Vec2 uv;
};

// Triangles wind counter-clockwise seen from the side their normals point to.
struct MeshData {
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;

    void Append(const MeshData& other);
    // Lowest and highest corner of the vertices; zero for an empty mesh.
    Vec3 Min() const;
    Vec3 Max() const;
};

}  // namespace bench::render
