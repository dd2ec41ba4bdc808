#pragma once
// Exact ray and sphere-sweep tests against the collider primitives, in double
// precision. Bullet's convex casts keep collision margins and iterate to a
// tolerance; the ball is swept every fixed step and both devices must agree on
// the contact, so sweeps are solved in closed form here and Bullet only serves
// the broadphase, mesh triangle lookup and the rigid-body solver.

#include <cmath>
#include <cstdint>
#include <optional>

namespace engine::geom {

struct DVec3 {
    double x = 0, y = 0, z = 0;

    constexpr DVec3() = default;
    constexpr DVec3(double x_, double y_, double z_) : x(x_), y(y_), z(z_) {}

    constexpr DVec3 operator+(const DVec3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr DVec3 operator-(const DVec3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr DVec3 operator-() const { return {-x, -y, -z}; }
    constexpr DVec3 operator*(double s) const { return {x * s, y * s, z * s}; }
    constexpr double operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }
    double& at(int i) { return i == 0 ? x : (i == 1 ? y : z); }
};

constexpr double Dot(const DVec3& a, const DVec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
constexpr DVec3 Cross(const DVec3& a, const DVec3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline double Length(const DVec3& a) { return std::sqrt(Dot(a, a)); }
// Zero vector when the input has no direction.
DVec3 Normalized(const DVec3& a);

// Orientation as three orthonormal axes (the columns of the rotation).
struct Basis {
    DVec3 axis[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    DVec3 ToLocal(const DVec3& v) const { return {Dot(v, axis[0]), Dot(v, axis[1]), Dot(v, axis[2])}; }
    DVec3 ToWorld(const DVec3& v) const { return axis[0] * v.x + axis[1] * v.y + axis[2] * v.z; }
};

struct Sphere {
    DVec3 center;
    double radius = 0;
};

struct Box {  // oriented box
    DVec3 center;
    Basis basis;
    DVec3 half;  // half extents along the basis axes, all >= 0
};

struct Capsule {  // segment a-b with a radius
    DVec3 a, b;
    double radius = 0;
};

struct Triangle {
    DVec3 p0, p1, p2;
    // Front faces wind clockwise seen from the front (left-handed engine
    // convention), which makes the front normal Cross(p1 - p0, p2 - p0).
    DVec3 FrontNormal() const { return Normalized(Cross(p1 - p0, p2 - p0)); }
};

// Closest point of the solid shape (the point itself when inside).
DVec3 ClosestPoint(const Sphere& s, const DVec3& p);
DVec3 ClosestPoint(const Box& b, const DVec3& p);
DVec3 ClosestPoint(const Capsule& c, const DVec3& p);
DVec3 ClosestPoint(const Triangle& t, const DVec3& p);
DVec3 ClosestPointOnSegment(const DVec3& a, const DVec3& b, const DVec3& p);

struct RayHit {
    double distance = 0;
    DVec3 point;
    DVec3 normal;
};

// Rays: `dir` is unit length; a ray that starts inside a solid shape does not
// hit it. Triangles are hit from the front only.
std::optional<RayHit> Raycast(const Sphere& s, const DVec3& origin, const DVec3& dir, double maxDistance);
std::optional<RayHit> Raycast(const Box& b, const DVec3& origin, const DVec3& dir, double maxDistance);
std::optional<RayHit> Raycast(const Capsule& c, const DVec3& origin, const DVec3& dir, double maxDistance);
std::optional<RayHit> Raycast(const Triangle& t, const DVec3& origin, const DVec3& dir, double maxDistance);

struct SweepHit {
    bool startOverlap = false;  // the sphere overlaps the shape before moving
    double distance = 0;        // distance travelled by the centre
    DVec3 point;                // contact point on the shape
    DVec3 normal;               // unit, from the shape toward the sphere's centre
};

// Sphere of `radius` whose centre moves from `origin` along unit `dir` for at
// most `maxDistance`. A sphere closer than `radius` to the shape at the start
// gives startOverlap (no point or normal); a sphere that merely touches at the
// start and does not move into the shape gives no hit.
std::optional<SweepHit> SphereSweep(const Sphere& s, const DVec3& origin, double radius, const DVec3& dir,
                                    double maxDistance);
std::optional<SweepHit> SphereSweep(const Box& b, const DVec3& origin, double radius, const DVec3& dir,
                                    double maxDistance);
std::optional<SweepHit> SphereSweep(const Capsule& c, const DVec3& origin, double radius, const DVec3& dir,
                                    double maxDistance);
// `frontOnly`: a sweep moving out of the back of the triangle passes through.
std::optional<SweepHit> SphereSweep(const Triangle& t, const DVec3& origin, double radius, const DVec3& dir,
                                    double maxDistance, bool frontOnly);

}  // namespace engine::geom
