/*
 * Solves ray casts and moving-sphere tests in closed form: a sweep grows the target by the
 * sphere's radius and traces the centre as a ray. The Enter helpers return the first parameter t
 * >= 0 inside a shape, which is a distance only because callers pass unit directions. SphereSweep
 * first rules out an overlapping start, then finds t, and FinishSweep turns t into a contact by
 * asking ClosestPoint of the ungrown shape. Raycast uses the same helpers with the shape's own
 * size, except for triangles, where it meets the plane directly. No state is kept between calls.
 */
#include "engine/physics/Geometry.h"

#include <algorithm>
#include <limits>

namespace engine::geom {

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

// An empty t is a miss and leaves best alone, so the entry into a union of parts is the smallest
// entry over them, and stays empty when all of them miss.
void KeepMin(std::optional<double>& best, std::optional<double> t) {
    if (t && (!best || *t < *best)) best = t;
}

// First parameter t >= 0 at which the ray is inside the closed sphere.
std::optional<double> EnterSphere(const DVec3& c, double r, const DVec3& o, const DVec3& d) {
    const DVec3 m = o - c;
    const double cc = Dot(m, m) - r * r;
    if (cc <= 0) return 0.0;
    const double b = Dot(m, d);
    if (b >= 0) return std::nullopt;
    // For a unit d the quadratic is t^2 + 2bt + cc = 0, with no leading coefficient. Centre 5
    // ahead and r = 0.626: b = -5, cc = 24.608, disc = 0.392, so t = 5 - 0.626 = 4.374.
    const double disc = b * b - cc;
    if (disc < 0) return std::nullopt;
    return std::max(0.0, -b - std::sqrt(disc));
}

// Box centred at the origin, axis aligned; `axis` gets the face entered
// (-1 when the ray starts inside).
std::optional<double> EnterAabb(const DVec3& half, const DVec3& o, const DVec3& d, int* axis = nullptr) {
    double tEnter = 0, tExit = kInf;
    int entered = -1;
    for (int i = 0; i < 3; ++i) {
        const double oi = o[i], di = d[i], hi = half[i];
        // A ray parallel to this pair of faces never crosses them, and dividing by zero would give
        // infinities or NaN. It either stays outside for good or puts no limit on t.
        if (di == 0) {
            if (oi < -hi || oi > hi) return std::nullopt;
            continue;
        }
        double t1 = (-hi - oi) / di, t2 = (hi - oi) / di;
        if (t1 > t2) std::swap(t1, t2);
        // With >=, a start exactly on a face and heading inward counts as entering there at t = 0.
        // On a tie between axes the later one is reported.
        if (t1 >= tEnter) {
            tEnter = t1;
            entered = i;
        }
        tExit = std::min(tExit, t2);
        // Also rejects a box wholly behind the ray: some t2 is negative there, while tEnter starts
        // at 0.
        if (tEnter > tExit) return std::nullopt;
    }
    if (axis) *axis = entered;
    return tEnter;
}

// First entry into the side of a finite cylinder (caps excluded: callers add
// end spheres, which contain them). Ray assumed outside the infinite cylinder.
std::optional<double> EnterCylinderSide(const DVec3& a, const DVec3& b, double r, const DVec3& o, const DVec3& d) {
    const DVec3 ab = b - a;
    const double dd = Dot(ab, ab);
    if (dd <= 0) return std::nullopt;
    const DVec3 m = o - a;
    const double md = Dot(m, ab), nd = Dot(d, ab);
    // All terms are scaled by dd, the squared axis length, which avoids normalising the axis. Axis
    // (-1,0,5) to (1,0,6), r = 0.326, ray from the origin along +z: dd = 5, qa = 4, qb = -22, qc =
    // 120.47, so t = (22 - 1.458) / 4 = 5.1355.
    const double qa = dd * Dot(d, d) - nd * nd;
    const double qc = dd * (Dot(m, m) - r * r) - md * md;
    if (qc <= 0) return std::nullopt;  // inside the infinite cylinder: beyond a cap
    if (qa <= 1e-18 * dd) return std::nullopt;  // parallel to the axis
    const double qb = dd * Dot(m, d) - nd * md;
    if (qb >= 0) return std::nullopt;
    const double disc = qb * qb - qa * qc;
    if (disc < 0) return std::nullopt;
    const double t = (-qb - std::sqrt(disc)) / qa;
    if (t < 0) return std::nullopt;
    // Position along the axis, also scaled by dd, so 0 is at a and dd is at b. A hit outside that
    // range lies on the infinite cylinder but past the segment's ends.
    const double axial = md + t * nd;
    if (axial < 0 || axial > dd) return std::nullopt;
    return t;
}

std::optional<double> EnterCapsule(const DVec3& a, const DVec3& b, double r, const DVec3& o, const DVec3& d) {
    // The inside test must come first, because EnterCylinderSide reports a miss for a start within
    // the infinite cylinder. A start beyond a cap but within that cylinder can only enter through
    // an end sphere.
    const DVec3 q = ClosestPointOnSegment(a, b, o);
    if (Dot(o - q, o - q) <= r * r) return 0.0;
    std::optional<double> best;
    KeepMin(best, EnterSphere(a, r, o, d));
    KeepMin(best, EnterSphere(b, r, o, d));
    KeepMin(best, EnterCylinderSide(a, b, r, o, d));
    return best;
}

// Box swept by a sphere = box grown by r along each axis in turn, plus the
// twelve edges as capsules (their end spheres are the rounded corners).
std::optional<double> EnterRoundedAabb(const DVec3& h, double r, const DVec3& o, const DVec3& d) {
    // The grown box holds the rounded one, so its entry is a lower bound; it
    // is the answer when the entry point lies on a face's flat part.
    const auto first = EnterAabb({h.x + r, h.y + r, h.z + r}, o, d);
    if (!first) return std::nullopt;
    const DVec3 p = o + d * *first;
    // Counts the axes on which the entry point lies past the original box. With at most one, the
    // point is on a flat face or already inside; with two or three it is near an edge or corner
    // that the rounding cuts away.
    const int outside = (std::abs(p.x) > h.x) + (std::abs(p.y) > h.y) + (std::abs(p.z) > h.z);
    if (outside <= 1) return first;
    // Example: h = (1,1,0.5), r = 0.126, o = (1.1,0,-5), d = +z. The fully grown box gives 4.374
    // with two axes outside. Grown along x alone it gives 4.5, and the edge capsule at x = 1, z =
    // -0.5 gives 4.4233, which wins.
    std::optional<double> best;
    for (int i = 0; i < 3; ++i) {
        DVec3 grown = h;
        grown.at(i) += r;
        KeepMin(best, EnterAabb(grown, o, d));
    }
    for (int i = 0; i < 3; ++i) {
        // Edges parallel to axis i: the four sign pairs on the other two axes place them.
        const int j = (i + 1) % 3, k = (i + 2) % 3;
        for (int sj = -1; sj <= 1; sj += 2) {
            for (int sk = -1; sk <= 1; sk += 2) {
                DVec3 a, b;
                a.at(i) = -h[i];
                b.at(i) = h[i];
                a.at(j) = b.at(j) = sj * h[j];
                a.at(k) = b.at(k) = sk * h[k];
                KeepMin(best, EnterCapsule(a, b, r, o, d));
            }
        }
    }
    return best;
}

// n must match the winding, pointing along Cross(p1 - p0, p2 - p0) as FrontNormal does; a reversed
// n would turn the test around.
bool InsideTriangle(const Triangle& t, const DVec3& n, const DVec3& p) {
    // Same-side tests against each edge, edges included.
    return Dot(Cross(t.p1 - t.p0, p - t.p0), n) >= 0 && Dot(Cross(t.p2 - t.p1, p - t.p1), n) >= 0 &&
           Dot(Cross(t.p0 - t.p2, p - t.p2), n) >= 0;
}

template <class Shape>
std::optional<SweepHit> FinishSweep(const Shape& shape, const DVec3& o, const DVec3& d, double t, double maxDistance) {
    if (t > maxDistance) return std::nullopt;
    const DVec3 c = o + d * t;
    SweepHit hit;
    hit.distance = t;
    // The contact comes from the ungrown shape and the centre at time t, so point and normal agree
    // with each other whichever helper supplied t.
    hit.point = ClosestPoint(shape, c);
    const DVec3 n = c - hit.point;
    const double len = Length(n);
    // When the centre lies on the shape itself, as with a zero radius, there is no separation to
    // normalise, so the normal opposes the motion.
    hit.normal = len > 1e-12 ? n * (1.0 / len) : -d;
    // Touching at the start and moving along or away: a convex shape is
    // never entered later on.
    if (t <= 0 && Dot(d, hit.normal) >= 0) return std::nullopt;
    return hit;
}

template <class Shape>
bool StartsOverlapping(const Shape& shape, const DVec3& o, double radius) {
    const DVec3 q = ClosestPoint(shape, o);
    // Strictly less: a sphere that just touches is left to FinishSweep, which decides by its
    // direction of motion.
    return Dot(o - q, o - q) < radius * radius;
}

SweepHit OverlapHit() {
    SweepHit hit;
    hit.startOverlap = true;
    return hit;
}

}  // namespace

DVec3 Normalized(const DVec3& a) {
    const double len = Length(a);
    if (len <= 1e-300) return {};
    return a * (1.0 / len);
}

DVec3 ClosestPointOnSegment(const DVec3& a, const DVec3& b, const DVec3& p) {
    const DVec3 ab = b - a;
    const double dd = Dot(ab, ab);
    // A segment of no length would divide by zero below; both ends are the same point.
    if (dd <= 0) return a;
    const double t = std::clamp(Dot(p - a, ab) / dd, 0.0, 1.0);
    return a + ab * t;
}

DVec3 ClosestPoint(const Sphere& s, const DVec3& p) {
    const DVec3 v = p - s.center;
    const double len = Length(v);
    // Returning here for inside points also keeps the division below away from len = 0 at the
    // centre.
    if (len <= s.radius) return p;
    return s.center + v * (s.radius / len);
}

DVec3 ClosestPoint(const Box& b, const DVec3& p) {
    DVec3 local = b.basis.ToLocal(p - b.center);
    // Clamping each local coordinate alone is enough because the box is axis aligned in its own
    // frame; inside points pass through unchanged.
    local = {std::clamp(local.x, -b.half.x, b.half.x), std::clamp(local.y, -b.half.y, b.half.y),
             std::clamp(local.z, -b.half.z, b.half.z)};
    return b.center + b.basis.ToWorld(local);
}

DVec3 ClosestPoint(const Capsule& c, const DVec3& p) {
    const DVec3 q = ClosestPointOnSegment(c.a, c.b, p);
    const DVec3 v = p - q;
    const double len = Length(v);
    if (len <= c.radius) return p;
    return q + v * (c.radius / len);
}

DVec3 ClosestPoint(const Triangle& t, const DVec3& p) {
    // Voronoi regions of the triangle (vertices, edges, face).
    const DVec3 a = t.p0, b = t.p1, c = t.p2;
    const DVec3 ab = b - a, ac = c - a, ap = p - a;
    const double d1 = Dot(ab, ap), d2 = Dot(ac, ap);
    // The regions are tested in order, vertices and edges before the face, and d1 to d6 are
    // projections of p, taken from each vertex, onto ab and ac.
    if (d1 <= 0 && d2 <= 0) return a;
    const DVec3 bp = p - b;
    const double d3 = Dot(ab, bp), d4 = Dot(ac, bp);
    if (d3 >= 0 && d4 <= d3) return b;
    const double vc = d1 * d4 - d3 * d2;
    if (vc <= 0 && d1 >= 0 && d3 <= 0) return a + ab * (d1 / (d1 - d3));
    const DVec3 cp = p - c;
    const double d5 = Dot(ab, cp), d6 = Dot(ac, cp);
    if (d6 >= 0 && d5 <= d6) return c;
    const double vb = d5 * d2 - d1 * d6;
    if (vb <= 0 && d2 >= 0 && d6 <= 0) return a + ac * (d2 / (d2 - d6));
    const double va = d3 * d6 - d5 * d4;
    // Edge b-c. For (0,0,0), (0,1,0), (1,0,0) and p = (1,1,0): d3 = 0, d4 = 1, d5 = 1, d6 = 0, va
    // = -1, so the weight is 1/2 and the result (0.5,0.5,0).
    if (va <= 0 && (d4 - d3) >= 0 && (d5 - d6) >= 0) return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    const double denom = va + vb + vc;
    if (denom == 0) return a;  // degenerate triangle
    const double v = vb / denom, w = vc / denom;
    return a + ab * v + ac * w;
}

std::optional<RayHit> Raycast(const Sphere& s, const DVec3& origin, const DVec3& dir, double maxDistance) {
    const DVec3 m = origin - s.center;
    // EnterSphere answers 0 for a start inside or on the surface, so that case must become a miss
    // before it is called. The capsule does the same.
    if (Dot(m, m) <= s.radius * s.radius) return std::nullopt;
    const auto t = EnterSphere(s.center, s.radius, origin, dir);
    if (!t || *t > maxDistance) return std::nullopt;
    RayHit hit;
    hit.distance = *t;
    hit.point = origin + dir * *t;
    hit.normal = Normalized(hit.point - s.center);
    return hit;
}

std::optional<RayHit> Raycast(const Box& b, const DVec3& origin, const DVec3& dir, double maxDistance) {
    const DVec3 o = b.basis.ToLocal(origin - b.center);
    const DVec3 d = b.basis.ToLocal(dir);
    int axis = -1;
    const auto t = EnterAabb(b.half, o, d, &axis);
    // axis stays -1 when no face was crossed at t >= 0, which is how a start inside is told from a
    // hit.
    if (!t || axis < 0 || *t > maxDistance) return std::nullopt;
    RayHit hit;
    hit.distance = *t;
    hit.point = origin + dir * *t;
    // The entered face is the one facing the ray, so the normal opposes d on that axis. d[axis] is
    // never 0 here, since parallel axes are skipped.
    hit.normal = b.basis.axis[axis] * (d[axis] > 0 ? -1.0 : 1.0);
    return hit;
}

std::optional<RayHit> Raycast(const Capsule& c, const DVec3& origin, const DVec3& dir, double maxDistance) {
    const DVec3 q = ClosestPointOnSegment(c.a, c.b, origin);
    if (Dot(origin - q, origin - q) <= c.radius * c.radius) return std::nullopt;
    const auto t = EnterCapsule(c.a, c.b, c.radius, origin, dir);
    if (!t || *t > maxDistance) return std::nullopt;
    RayHit hit;
    hit.distance = *t;
    hit.point = origin + dir * *t;
    hit.normal = Normalized(hit.point - ClosestPointOnSegment(c.a, c.b, hit.point));
    return hit;
}

std::optional<RayHit> Raycast(const Triangle& tri, const DVec3& origin, const DVec3& dir, double maxDistance) {
    const DVec3 n = tri.FrontNormal();
    const double dn = Dot(dir, n);
    // A triangle whose FrontNormal is zero also ends here, with dn = 0, before the division.
    if (dn >= 0) return std::nullopt;  // back face or parallel
    const double t = Dot(tri.p0 - origin, n) / dn;
    if (t < 0 || t > maxDistance) return std::nullopt;
    const DVec3 p = origin + dir * t;
    if (!InsideTriangle(tri, n, p)) return std::nullopt;
    return RayHit{t, p, n};
}

std::optional<SweepHit> SphereSweep(const Sphere& s, const DVec3& origin, double radius, const DVec3& dir,
                                    double maxDistance) {
    if (StartsOverlapping(s, origin, radius)) return OverlapHit();
    const auto t = EnterSphere(s.center, s.radius + radius, origin, dir);
    if (!t) return std::nullopt;
    return FinishSweep(s, origin, dir, *t, maxDistance);
}

std::optional<SweepHit> SphereSweep(const Box& b, const DVec3& origin, double radius, const DVec3& dir,
                                    double maxDistance) {
    if (StartsOverlapping(b, origin, radius)) return OverlapHit();
    // The basis is orthonormal, so lengths survive the change of frame and t can be used with the
    // world-space origin and direction.
    const auto t = EnterRoundedAabb(b.half, radius, b.basis.ToLocal(origin - b.center), b.basis.ToLocal(dir));
    if (!t) return std::nullopt;
    return FinishSweep(b, origin, dir, *t, maxDistance);
}

std::optional<SweepHit> SphereSweep(const Capsule& c, const DVec3& origin, double radius, const DVec3& dir,
                                    double maxDistance) {
    if (StartsOverlapping(c, origin, radius)) return OverlapHit();
    const auto t = EnterCapsule(c.a, c.b, c.radius + radius, origin, dir);
    if (!t) return std::nullopt;
    return FinishSweep(c, origin, dir, *t, maxDistance);
}

std::optional<SweepHit> SphereSweep(const Triangle& tri, const DVec3& origin, double radius, const DVec3& dir,
                                    double maxDistance, bool frontOnly) {
    if (StartsOverlapping(tri, origin, radius)) return OverlapHit();
    const DVec3 n = tri.FrontNormal();
    const double dn = Dot(dir, n);
    // Comes after the overlap test, so a sphere already touching into the triangle reports
    // startOverlap whichever way it moves.
    if (frontOnly && dn >= 0) return std::nullopt;
    std::optional<double> best;
    // Face: the plane offset by the radius on the side the centre starts on.
    const double side = Dot(origin - tri.p0, n);
    // Needs the centre at least a radius off the plane and moving toward it. If it is nearer
    // without overlapping, the sphere already cuts the plane outside the triangle and can only
    // meet an edge.
    if (dn != 0 && std::abs(side) >= radius && side * dn < 0) {
        const double t = (std::abs(side) - radius) / std::abs(dn);
        // Point of the sphere that reaches the plane first. Plane z = 5 facing -z, centre from the
        // origin along +z, radius 0.126: side = 5, dn = -1, t = 4.874, p = (0,0,5).
        const DVec3 p = origin + dir * t - n * (side > 0 ? radius : -radius);
        if (InsideTriangle(tri, n, p)) best = t;
    }
    // The capsules' end spheres cover the vertices too.
    KeepMin(best, EnterCapsule(tri.p0, tri.p1, radius, origin, dir));
    KeepMin(best, EnterCapsule(tri.p1, tri.p2, radius, origin, dir));
    KeepMin(best, EnterCapsule(tri.p2, tri.p0, radius, origin, dir));
    if (!best) return std::nullopt;
    return FinishSweep(tri, origin, dir, *best, maxDistance);
}

}  // namespace engine::geom
