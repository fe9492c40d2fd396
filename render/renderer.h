// The renderer: draws the world as it is this frame into the bound framebuffer, with
// OpenGL ES 3.0 (WebGL 2 in the browser). It only reads the world: mesh renderers and their
// materials, particle effects, the canvas and the camera. Needs a current GL context.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "common/math.h"
#include "render/canvas_batch.h"
#include "render/canvas_pass.h"
#include "render/draw_list.h"
#include "render/gpu.h"
#include "render/material_programs.h"
#include "render/particle_pass.h"

namespace bench {
class World;
}

namespace bench::render {

struct RenderSettings {
    float fieldOfView = 40.0f;        // vertical, degrees, on a landscape screen
    float minHorizontalFov = 34.0f;   // a portrait screen widens the view to keep the bench
    float nearPlane = 0.05f;
    float farPlane = 40.0f;
    Color clearColor{0.33f, 0.38f, 0.42f, 1.0f};
    std::string contentDir;           // where pictures live; empty in the browser
};

struct FrameStats {
    int meshes = 0;
    int particles = 0;
    int canvasTriangles = 0;
};

class Renderer {
public:
    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Compiles the programs of ProgramsInUse() and uploads the font; false with the reason
    // in error. Other programs are compiled when something first draws with them.
    bool Init(const RenderSettings& settings, std::string& error);
    // Advances the particles by the world's last frame; Render calls it too, so only a
    // caller that steps frames without drawing them needs it.
    void Simulate(const World& world);
    void Render(const World& world, int width, int height);

    // Where a world point lands on the last drawn frame, in pixels from the bottom left;
    // false behind the camera.
    bool WorldToScreen(Vec3 world, Vec2& screen) const;
    const FrameStats& stats() const { return stats_; }
    RenderSettings settings;

private:
    const GpuMesh* MeshFor(const std::string& name);
    const MeshProgram* ProgramFor(ProgramKind kind);
    void DrawMesh(const DrawItem& item);
    void SetFaces(Faces faces);
    float VerticalFov(float aspect) const;

    std::vector<MeshProgram> programs_;
    struct NamedMesh {
        std::string name;
        GpuMesh mesh;
    };
    std::vector<NamedMesh> meshes_;
    DrawList drawList_;
    ParticlePass particles_;
    CanvasPass canvasPass_;
    CanvasBatch canvas_;
    std::vector<Vec3> effectPositions_;
    Mat4 view_, proj_, viewProj_;
    Vec3 cameraPos_;
    float time_ = 0.0f;
    int width_ = 1, height_ = 1;
    FrameStats stats_;
};

}  // namespace bench::render
