// The renderer's matrices agree with the engine's transforms: a model matrix places points
// where Transform does, the view looks down the camera's forward, and normals stay
// perpendicular to surfaces under non-uniform scale.
#include <gtest/gtest.h>

#include "common/world.h"
#include "render/mat4.h"

namespace bench::render {
namespace {

void ExpectNear(Vec3 a, Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST(Mat4, ModelMatrixPlacesPointsAsTheTransformDoes) {
    World world;
    GameObject* parent = world.CreateObject("Parent");
    parent->transform.localPosition = {1, 2, 3};
    parent->transform.SetLocalEulerAngles({10, 40, -20});
    GameObject* child = world.CreateObject("Child", parent);
    child->transform.localPosition = {0.5f, -1, 2};
    child->transform.SetLocalEulerAngles({-30, 5, 60});
    child->transform.localScale = {2, 0.5f, 1.5f};
    const Transform& t = child->transform;
    const Mat4 m = Mat4::TRS(t.position(), t.rotation(), t.lossyScale());
    for (Vec3 p : {Vec3{0, 0, 0}, Vec3{1, 0, 0}, Vec3{0, 1, 0}, Vec3{0.3f, -0.7f, 2}}) {
        // Scale along the object's own axes: exact when the parent is not scaled.
        ExpectNear(m.TransformPoint(p), t.TransformPoint(p));
    }
}

TEST(Mat4, ViewLooksDownTheCamerasForward) {
    const Vec3 eye{1, 2, -3};
    const Quat look = Quat::LookRotation(Normalize(Vec3{0, -0.5f, 1}));
    const Mat4 view = ViewFromCamera(eye, look);
    ExpectNear(view.TransformPoint(eye), {0, 0, 0});
    // A point ahead of the camera lies on GL's -z axis, one to its right on +x.
    ExpectNear(view.TransformPoint(eye + look * Vec3::Forward() * 2.0f), {0, 0, -2});
    ExpectNear(view.TransformPoint(eye + look * Vec3::Right()), {1, 0, 0});
    ExpectNear(view.TransformPoint(eye + look * Vec3::Up()), {0, 1, 0});
}

TEST(Mat4, PerspectiveMapsTheNearAndFarPlanesToTheDepthRange) {
    const Mat4 p = Mat4::Perspective(40.0f, 0.5f, 0.1f, 20.0f);
    EXPECT_NEAR(p.TransformPoint({0, 0, -0.1f}).z, -1.0f, 1e-4f);
    EXPECT_NEAR(p.TransformPoint({0, 0, -20.0f}).z, 1.0f, 1e-4f);
}

TEST(Mat4, NormalsStayPerpendicularUnderNonUniformScale) {
    const Mat4 m = Mat4::TRS({0, 0, 0}, Quat::Euler({0, 30, 0}), {0.2f, 3.0f, 0.2f});
    float n[9];
    NormalMatrix(m, n);
    // A slanted surface of the unit column: tangent along (1, 1, 0), normal (1, -1, 0).
    const Vec3 tangent = m.TransformDirection({1, 1, 0});
    const Vec3 local{1, -1, 0};
    const Vec3 normal{n[0] * local.x + n[3] * local.y + n[6] * local.z, n[1] * local.x + n[4] * local.y + n[7] * local.z,
                      n[2] * local.x + n[5] * local.y + n[8] * local.z};
    EXPECT_NEAR(Dot(Normalize(normal), Normalize(tangent)), 0.0f, 1e-5f);
}

}  // namespace
}  // namespace bench::render
