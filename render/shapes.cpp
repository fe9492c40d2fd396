// The bench's shapes as profiles and primitives. The liquid column is a unit cylinder whose
// top the liquid shader moves to the fill level; its surface ring carries rings of vertices
// so that waves and the meniscus can bend it.
#include "render/shapes.h"

#include <cmath>
#include <vector>

#include "render/mesh_builder.h"

namespace bench::render {

namespace {

constexpr int kRound = 64;  // segments of the glassware, smooth at phone resolutions

MeshData Beaker() {
    using B = BeakerShape;
    const float R = B::kOuterRadius, H = B::kHeight, w = B::kWall, f = B::kFloor;
    // Outer skin from the centre of the floor up to the rolled rim, then down the inside.
    std::vector<ProfilePoint> p = {
        {0.0f, 0.0f}, {R - 0.012f, 0.0f}, {R - 0.004f, 0.002f}, {R - 0.0005f, 0.008f}, {R, 0.014f},
        {R, H - 0.016f}, {R + 0.004f, H - 0.006f}, {R + 0.006f, H - 0.002f}, {R + 0.005f, H},
        {R + 0.002f, H + 0.0015f}, {R - w - 0.001f, H}, {R - w, H - 0.004f}, {R - w, H - 0.016f},
        {R - w, f + 0.012f}, {R - w - 0.004f, f + 0.003f}, {R - w - 0.012f, f}, {0.0f, f}};
    return Lathe(p, kRound);
}

// Unit radius and height; the wall meets the surface at the rim of the top cap.
MeshData LiquidColumn() {
    std::vector<ProfilePoint> p = {{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}, {1.0f, 1.0f}};
    // The surface as rings, denser towards the wall where the meniscus curves.
    const int rings = 10;
    for (int i = 1; i <= rings; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(rings);
        p.push_back({1.0f - t * t, 1.0f});
    }
    p.back().r = 0.0f;
    return Lathe(p, kRound);
}

MeshData Bottle() {
    std::vector<ProfilePoint> p = {{0.0f, 0.0f}, {0.067f, 0.0f}, {0.075f, 0.008f}, {0.075f, 0.14f},
                                   {0.068f, 0.163f}, {0.045f, 0.181f}, {0.03f, 0.19f}, {0.028f, 0.2f},
                                   {0.028f, 0.228f}, {0.028f, 0.228f}, {0.022f, 0.228f}, {0.022f, 0.228f},
                                   {0.022f, 0.2f}, {0.0f, 0.2f}};
    return Lathe(p, kRound);
}

MeshData BottleCap() {
    std::vector<ProfilePoint> p = {{0.0f, 0.0f}, {0.031f, 0.0f}, {0.031f, 0.0f}, {0.031f, 0.036f},
                                   {0.028f, 0.04f}, {0.0f, 0.04f}};
    return Lathe(p, 32);
}

MeshData Burner() {
    std::vector<ProfilePoint> p = {{0.0f, 0.0f}, {0.09f, 0.0f}, {0.09f, 0.0f}, {0.09f, 0.012f},
                                   {0.08f, 0.02f}, {0.035f, 0.03f}, {0.026f, 0.045f}, {0.026f, 0.045f},
                                   {0.03f, 0.045f}, {0.03f, 0.045f}, {0.03f, 0.075f}, {0.03f, 0.075f},
                                   {0.019f, 0.075f}, {0.019f, 0.075f}, {0.019f, 0.27f}, {0.021f, 0.272f},
                                   {0.021f, 0.28f}, {0.021f, 0.28f}, {0.015f, 0.28f}, {0.015f, 0.28f},
                                   {0.015f, 0.24f}, {0.0f, 0.24f}};
    return Lathe(p, 48);
}

// Flame-test plate: a shallow ceramic dish.
MeshData Plate() {
    std::vector<ProfilePoint> p = {{0.0f, 0.0f}, {0.06f, 0.0f}, {0.075f, 0.012f}, {0.078f, 0.014f},
                                   {0.074f, 0.015f}, {0.058f, 0.006f}, {0.0f, 0.006f}};
    return Lathe(p, 48);
}

// Floor and back wall in one curved sheet: the camera looks along +z at the bench.
MeshData Backdrop() {
    // z runs from the front edge (-3) to the wall (3): floor, bend, wall; the profile walks
    // from the top of the wall down so that the lit side is on its right.
    std::vector<ProfilePoint> walk = {{3.0f, 6.0f}};
    for (int i = 12; i >= 0; --i) {
        float a = 0.5f * kPi * static_cast<float>(i) / 12.0f;
        walk.push_back({1.5f + std::sin(a) * 1.5f, 1.5f - std::cos(a) * 1.5f});
    }
    walk.push_back({-3.0f, 0.0f});
    return Sweep(walk, -6.0f, 6.0f, 8);
}

struct Named {
    const char* name;
    MeshData (*build)();
};

const Named kShapes[] = {
    {"Beaker", Beaker},
    {"Liquid", LiquidColumn},
    {"Bottle", Bottle},
    {"BottleCap", BottleCap},
    {"Burner", Burner},
    {"Plate", Plate},
    {"Lump", [] { return Lump(2, 7U); }},
    {"Box", Box},
    {"Disc", [] { return Disc(48); }},
    {"Quad", Quad},
    {"Sphere", [] { return Sphere(16, 24); }},
    {"Backdrop", Backdrop},
};

const char* const kNames[] = {"Beaker", "Liquid", "Bottle", "BottleCap", "Burner", "Plate",
                              "Lump",   "Box",    "Disc",   "Quad",      "Sphere", "Backdrop"};
static_assert(sizeof(kNames) / sizeof(kNames[0]) == sizeof(kShapes) / sizeof(kShapes[0]));

}  // namespace

bool BuildShape(std::string_view name, MeshData& mesh) {
    for (const Named& s : kShapes)
        if (name == s.name) {
            mesh = s.build();
            return true;
        }
    return false;
}

const char* const* ShapeNames(int& count) {
    count = static_cast<int>(sizeof(kNames) / sizeof(kNames[0]));
    return kNames;
}

}  // namespace bench::render
