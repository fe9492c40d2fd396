// Mesh merging and bounds.
#include "render/mesh_data.h"

#include <algorithm>

namespace bench::render {

void MeshData::Append(const MeshData& other) {
    const auto base = static_cast<uint32_t>(vertices.size());
    vertices.insert(vertices.end(), other.vertices.begin(), other.vertices.end());
    for (uint32_t i : other.indices) indices.push_back(base + i);
}

Vec3 MeshData::Min() const {
    if (vertices.empty()) return {};
    Vec3 r = vertices[0].position;
    for (const Vertex& v : vertices)
        r = {std::min(r.x, v.position.x), std::min(r.y, v.position.y), std::min(r.z, v.position.z)};
    return r;
}

Vec3 MeshData::Max() const {
    if (vertices.empty()) return {};
    Vec3 r = vertices[0].position;
    for (const Vertex& v : vertices)
        r = {std::max(r.x, v.position.x), std::max(r.y, v.position.y), std::max(r.z, v.position.z)};
    return r;
}

}  // namespace bench::render
