// The named shapes: each exists, is closed under its indices, faces outward where its
// normals say, and has the proportions the scene is built around.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "render/mesh_builder.h"
#include "render/shapes.h"

namespace bench::render {
namespace {

// Share of triangles with area whose winding agrees with their vertices' normals.
double WindingAgreement(const MeshData& mesh) {
    int agree = 0, counted = 0;
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const Vertex& a = mesh.vertices[mesh.indices[i]];
        const Vertex& b = mesh.vertices[mesh.indices[i + 1]];
        const Vertex& c = mesh.vertices[mesh.indices[i + 2]];
        Vec3 cross = Cross(b.position - a.position, c.position - a.position);
        if (Length(cross) < 1e-10f) continue;  // the lathe's triangles at the axis
        ++counted;
        if (Dot(cross, a.normal + b.normal + c.normal) > 0.0f) ++agree;
    }
    return counted ? static_cast<double>(agree) / counted : 0.0;
}

TEST(Shapes, EveryNamedShapeIsAValidMeshThatFacesItsNormals) {
    int count = 0;
    const char* const* names = ShapeNames(count);
    ASSERT_GT(count, 8);
    for (int i = 0; i < count; ++i) {
        SCOPED_TRACE(names[i]);
        MeshData mesh;
        ASSERT_TRUE(BuildShape(names[i], mesh));
        ASSERT_FALSE(mesh.indices.empty());
        EXPECT_EQ(mesh.indices.size() % 3, 0u);
        for (uint32_t index : mesh.indices) ASSERT_LT(index, mesh.vertices.size());
        for (const Vertex& v : mesh.vertices) {
            EXPECT_NEAR(Length(v.normal), 1.0f, 1e-3f);
            EXPECT_TRUE(std::isfinite(v.position.x) && std::isfinite(v.position.y) && std::isfinite(v.position.z));
        }
        EXPECT_GT(WindingAgreement(mesh), 0.999);
    }
}

TEST(Shapes, UnknownNameBuildsNothing) {
    MeshData mesh;
    EXPECT_FALSE(BuildShape("Teapot", mesh));
    EXPECT_TRUE(mesh.vertices.empty());
}

TEST(Shapes, BeakerHoldsTheLiquidColumnInsideItsWall) {
    MeshData beaker, column;
    ASSERT_TRUE(BuildShape("Beaker", beaker));
    ASSERT_TRUE(BuildShape("Liquid", column));
    EXPECT_NEAR(beaker.Min().y, 0.0f, 1e-6f);
    EXPECT_NEAR(beaker.Max().y, BeakerShape::kHeight, 0.003f);
    // The rolled rim is the widest part.
    EXPECT_GT(beaker.Max().x, BeakerShape::kOuterRadius);
    EXPECT_LT(beaker.Max().x, BeakerShape::kOuterRadius + 0.01f);
    // The column is the unit cylinder the scene scales to the inner radius.
    EXPECT_NEAR(column.Max().x, 1.0f, 1e-5f);
    EXPECT_NEAR(column.Min().y, 0.0f, 1e-6f);
    EXPECT_NEAR(column.Max().y, 1.0f, 1e-6f);
}

// Outward normals of closed convex-ish shapes point away from their middle.
TEST(Shapes, SolidShapesFaceAwayFromTheirCentre) {
    for (const char* name : {"Box", "Sphere", "Lump"}) {
        SCOPED_TRACE(name);
        MeshData mesh;
        ASSERT_TRUE(BuildShape(name, mesh));
        const Vec3 centre = (mesh.Min() + mesh.Max()) * 0.5f;
        int outward = 0;
        for (const Vertex& v : mesh.vertices)
            if (Dot(v.normal, v.position - centre) > 0.0f) ++outward;
        EXPECT_EQ(outward, static_cast<int>(mesh.vertices.size()));
    }
}

TEST(MeshBuilder, LatheRepeatedPointMakesACrease) {
    // A cylinder wall meeting a flat top: the repeated corner keeps two normals.
    MeshData m = Lathe({{1, 0}, {1, 1}, {1, 1}, {0, 1}}, 8);
    const int columns = 9;
    EXPECT_NEAR(m.vertices[columns * 1].normal.x, 1.0f, 1e-5f);  // the wall's copy
    EXPECT_NEAR(m.vertices[columns * 2].normal.y, 1.0f, 1e-5f);  // the top's copy
}

TEST(MeshBuilder, LatheOfADownwardProfileFacesTheAxis) {
    // Walking down an inner wall, the outside (right-hand side) is towards the axis.
    MeshData m = Lathe({{0.5f, 1}, {0.5f, 0}}, 8);
    EXPECT_LT(m.vertices[0].normal.x, -0.99f);
    EXPECT_GT(WindingAgreement(m), 0.999);
}

TEST(MeshBuilder, LumpSeedChangesTheStone) {
    MeshData a = Lump(2, 1), b = Lump(2, 2), again = Lump(2, 1);
    ASSERT_EQ(a.vertices.size(), b.vertices.size());
    float differ = 0.0f, same = 0.0f;
    for (size_t i = 0; i < a.vertices.size(); ++i) {
        differ += Length(a.vertices[i].position - b.vertices[i].position);
        same += Length(a.vertices[i].position - again.vertices[i].position);
    }
    EXPECT_GT(differ, 0.1f);
    EXPECT_EQ(same, 0.0f);
}

}  // namespace
}  // namespace bench::render
