// Column-major 4x4 matrices for the renderer: model, view and projection transforms built
// from the engine's positions, rotations and scales, in the layout OpenGL ES expects.
#pragma once

#include "common/math.h"

namespace bench::render {

struct Mat4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    float& at(int row, int col) { return m[col * 4 + row]; }
    float at(int row, int col) const { return m[col * 4 + row]; }

    static Mat4 Identity() { return {}; }
    static Mat4 Translation(Vec3 t);
    static Mat4 Scaling(Vec3 s);
    static Mat4 Rotation(Quat q);
    // Translation * Rotation * Scaling, as a transform composes them.
    static Mat4 TRS(Vec3 t, Quat q, Vec3 s);
    // Vertical field of view in degrees; maps view-space -z to depth in -1..1.
    static Mat4 Perspective(float fovYDegrees, float aspect, float zNear, float zFar);
    // Screen pixels (origin bottom-left) to clip space.
    static Mat4 Orthographic(float left, float right, float bottom, float top);

    Mat4 operator*(const Mat4& o) const;
    Vec3 TransformPoint(Vec3 p) const;
    Vec3 TransformDirection(Vec3 d) const;
};

// The engine's space is left-handed (x right, y up, z forward), GL's view space looks down
// -z: the view matrix inverts the camera pose and flips z, so front faces wind clockwise on
// the screen.
Mat4 ViewFromCamera(Vec3 position, Quat rotation);

}  // namespace bench::render

namespace bench::render {

// The inverse transpose of a transform's upper 3x3, column-major, for normals under
// non-uniform scale (the liquid column is scaled by radius and height).
void NormalMatrix(const Mat4& model, float out[9]);

}  // namespace bench::render
