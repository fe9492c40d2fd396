// Closest-point overlap tests: segment against segment in closed form, segment against box
// by alternating projection (the closest points of two convex sets), box against box on
// the axis of least overlap.
#include "platform/physics_shapes.h"

#include <cmath>

namespace bench {

namespace {

constexpr float kEpsilon = 1e-9f;

Vec3 Min(Vec3 a, Vec3 b) { return {std::fmin(a.x, b.x), std::fmin(a.y, b.y), std::fmin(a.z, b.z)}; }
Vec3 Max(Vec3 a, Vec3 b) { return {std::fmax(a.x, b.x), std::fmax(a.y, b.y), std::fmax(a.z, b.z)}; }
Vec3 ClampToBox(Vec3 p, const WorldShape& box) { return Max(box.min, Min(p, box.max)); }

// Parameter 0..1 of the point on segment a-b closest to p.
float ClosestT(Vec3 p, Vec3 a, Vec3 b) {
    Vec3 d = b - a;
    float len2 = Dot(d, d);
    return len2 > kEpsilon ? Clamp01(Dot(p - a, d) / len2) : 0.0f;
}

void ClosestBetweenSegments(Vec3 p1, Vec3 q1, Vec3 p2, Vec3 q2, Vec3& c1, Vec3& c2) {
    Vec3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
    float a = Dot(d1, d1), e = Dot(d2, d2), f = Dot(d2, r);
    float s = 0.0f, t = 0.0f;
    if (a <= kEpsilon && e <= kEpsilon) {
        // two points
    } else if (a <= kEpsilon) {
        t = Clamp01(f / e);
    } else {
        float c = Dot(d1, r);
        if (e <= kEpsilon) {
            s = Clamp01(-c / a);
        } else {
            float b = Dot(d1, d2);
            float denom = a * e - b * b;
            s = denom > kEpsilon ? Clamp01((b * f - c * e) / denom) : 0.0f;  // parallel: any s
            t = (b * s + f) / e;
            if (t < 0.0f) {
                t = 0.0f;
                s = Clamp01(-c / a);
            } else if (t > 1.0f) {
                t = 1.0f;
                s = Clamp01((b - c) / a);
            }
        }
    }
    c1 = p1 + d1 * s;
    c2 = p2 + d2 * t;
}

bool RoundAgainstRound(const WorldShape& s1, const WorldShape& s2, Overlap& out) {
    Vec3 c1, c2;
    ClosestBetweenSegments(s1.a, s1.b, s2.a, s2.b, c1, c2);
    Vec3 d = c2 - c1;
    float dist = Length(d);
    float reach = s1.radius + s2.radius;
    if (dist >= reach) return false;
    out.normal = dist > 1e-6f ? d / dist : Vec3::Up();  // concentric: push apart upwards
    out.depth = reach - dist;
    out.point = c1 + out.normal * s1.radius;
    return true;
}

// The box face nearest to a point inside the box, as an outward normal and a distance.
void NearestFace(Vec3 p, const WorldShape& box, Vec3& normal, float& distance) {
    const float faces[6] = {p.x - box.min.x, box.max.x - p.x, p.y - box.min.y,
                            box.max.y - p.y, p.z - box.min.z, box.max.z - p.z};
    const Vec3 normals[6] = {{-1, 0, 0}, {1, 0, 0}, {0, -1, 0}, {0, 1, 0}, {0, 0, -1}, {0, 0, 1}};
    int best = 0;
    for (int i = 1; i < 6; ++i)
        if (faces[i] < faces[best]) best = i;
    normal = normals[best];
    distance = faces[best];
}

// Overlap of a rounded segment with a box; the normal points from the box to the segment.
bool BoxAgainstRound(const WorldShape& box, const WorldShape& round, Overlap& out) {
    Vec3 centre = (box.min + box.max) * 0.5f;
    float t = ClosestT(centre, round.a, round.b);
    Vec3 p = round.a + (round.b - round.a) * t;
    Vec3 q = ClampToBox(p, box);
    for (int i = 0; i < 8; ++i) {
        float next = ClosestT(q, round.a, round.b);
        if (std::fabs(next - t) < 1e-6f) break;
        t = next;
        p = round.a + (round.b - round.a) * t;
        q = ClampToBox(p, box);
    }
    Vec3 d = p - q;
    float dist = Length(d);
    if (dist > 1e-6f) {
        if (dist >= round.radius) return false;
        out.normal = d / dist;
        out.depth = round.radius - dist;
        out.point = q;
        return true;
    }
    float faceDistance;
    NearestFace(p, box, out.normal, faceDistance);
    out.depth = faceDistance + round.radius;
    out.point = p;
    return true;
}

bool BoxAgainstBox(const WorldShape& b1, const WorldShape& b2, Overlap& out) {
    float overlap[3] = {std::fmin(b1.max.x, b2.max.x) - std::fmax(b1.min.x, b2.min.x),
                        std::fmin(b1.max.y, b2.max.y) - std::fmax(b1.min.y, b2.min.y),
                        std::fmin(b1.max.z, b2.max.z) - std::fmax(b1.min.z, b2.min.z)};
    if (overlap[0] <= 0.0f || overlap[1] <= 0.0f || overlap[2] <= 0.0f) return false;
    int axis = 0;
    for (int i = 1; i < 3; ++i)
        if (overlap[i] < overlap[axis]) axis = i;
    Vec3 c1 = (b1.min + b1.max) * 0.5f, c2 = (b2.min + b2.max) * 0.5f;
    float along[3] = {c2.x - c1.x, c2.y - c1.y, c2.z - c1.z};
    float sign = along[axis] < 0.0f ? -1.0f : 1.0f;
    out.normal = {axis == 0 ? sign : 0.0f, axis == 1 ? sign : 0.0f, axis == 2 ? sign : 0.0f};
    out.depth = overlap[axis];
    out.point = (Max(b1.min, b2.min) + Min(b1.max, b2.max)) * 0.5f;
    return true;
}

}  // namespace

WorldShape RoundedSegment(Vec3 a, Vec3 b, float radius) {
    WorldShape s;
    s.a = a;
    s.b = b;
    s.radius = radius;
    Vec3 r{radius, radius, radius};
    s.min = Min(a, b) - r;
    s.max = Max(a, b) + r;
    return s;
}

WorldShape Box(Vec3 center, Vec3 halfExtents) {
    WorldShape s;
    s.isBox = true;
    s.min = center - halfExtents;
    s.max = center + halfExtents;
    s.a = s.b = center;
    return s;
}

bool Collide(const WorldShape& first, const WorldShape& second, Overlap& out) {
    if (first.isBox && second.isBox) return BoxAgainstBox(first, second, out);
    if (!first.isBox && !second.isBox) return RoundAgainstRound(first, second, out);
    if (first.isBox) return BoxAgainstRound(first, second, out);
    if (!BoxAgainstRound(second, first, out)) return false;
    out.normal = -out.normal;  // it pointed from the box, which is the second shape
    return true;
}

}  // namespace bench
