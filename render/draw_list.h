// What the 3D pass draws this frame and in which order: opaque meshes first, then floor
// decals, then everything transparent from far to near, glass split into its back faces
// (behind what it holds) and its front faces (in front of it). Particle effects sort among
// the transparent items by their emitters. Built on the CPU from the world alone.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "common/material.h"
#include "render/mat4.h"
#include "render/program_specs.h"
#include "render/mesh_data.h"

namespace bench {
class World;
}

namespace bench::render {

enum class Faces : uint8_t { Front, Back, Both };

struct DrawItem {
    const MeshRenderer* renderer = nullptr;  // null for a particle effect
    int effect = -1;                         // index into the particle pass's effects
    const ProgramSpec* spec = nullptr;
    Mat4 model;
    float depth = 0.0f;  // along the view direction
    Faces faces = Faces::Front;
    int queue = 1;
};

struct CameraView {
    Vec3 position{0.0f, 0.6f, -1.6f};
    Quat rotation = Quat::Euler({14.0f, 0.0f, 0.0f});
    bool found = false;
};

// The object tagged "MainCamera", or a view of the bench from the front.
CameraView FindCamera(const World& world);

class DrawList {
public:
    // effectPositions: world positions of the particle effects to sort in, by index.
    void Build(const World& world, const CameraView& camera, const std::vector<Vec3>& effectPositions);

    const std::vector<DrawItem>& opaque() const { return opaque_; }
    const std::vector<DrawItem>& transparent() const { return transparent_; }
    // Local bounds of a named shape; false for a name no shape answers to.
    bool Bounds(const std::string& mesh, Vec3& min, Vec3& max);

private:
    struct KnownBounds {
        std::string mesh;
        bool ok;
        Vec3 min, max;
    };
    void Add(const MeshRenderer& renderer, const CameraView& camera);
    bool FirstWarning(std::string_view key);  // true once per mesh or shader name

    std::vector<DrawItem> opaque_, transparent_;
    std::vector<KnownBounds> bounds_;
    std::vector<std::string> warned_;
};

}  // namespace bench::render
