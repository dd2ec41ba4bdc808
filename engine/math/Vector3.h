/*
 * Single-precision 3D vector handled by value, with arithmetic, length, interpolation, projection
 * and angle helpers. Dot and sqrMagnitude are the base for most of the rest: length, tolerant
 * equality, projection, reflection and angles are computed from one or both. Helpers that divide
 * by a vector's length or squared length test for the degenerate case first and return zero, the
 * target or the input, while the plain division operators make no such test. Operators and static
 * helpers return new values; Normalize(), Set, the member Scale and the compound assignments
 * change the object in place.
 */
#pragma once

#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"

#include <cmath>

namespace engine {

// y up, left-handed: forward is +z, right is +x.
struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    // Compared with a length, not a squared length, in normalized().
    static constexpr float kEpsilon = 1e-5f;
    // Lower limit in Angle for the product of the two lengths, so two vectors of length 1e-7
    // (product 1e-14) still get a real angle.
    static constexpr float kEpsilonNormalSqrt = 1e-15f;
    // A squared distance: just under 1e-10, so operator== accepts points less than about 1e-5
    // apart.
    static constexpr float kEqualSqrDistance = 9.99999944e-11f;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    constexpr Vector3(float x_, float y_) : x(x_), y(y_), z(0.0f) {}
    // Widening from 2D is implicit (z = 0); narrowing back is explicit.
    constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0.0f) {}
    constexpr explicit operator Vector2() const { return {x, y}; }

    static constexpr Vector3 zero() { return {0.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 one() { return {1.0f, 1.0f, 1.0f}; }
    static constexpr Vector3 up() { return {0.0f, 1.0f, 0.0f}; }
    static constexpr Vector3 down() { return {0.0f, -1.0f, 0.0f}; }
    static constexpr Vector3 left() { return {-1.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 right() { return {1.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 forward() { return {0.0f, 0.0f, 1.0f}; }
    static constexpr Vector3 back() { return {0.0f, 0.0f, -1.0f}; }

    // There is no range check: 0 is x, 1 is y and any other index selects z.
    constexpr float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }
    constexpr float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }

    constexpr float sqrMagnitude() const { return x * x + y * y + z * z; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    // Zero for vectors shorter than 1e-5 rather than a blow-up.
    Vector3 normalized() const {
        float m = magnitude();
        // The comparison is strict, so a length of exactly kEpsilon also gives zero. For (3, 0,
        // 4), m is 5 and the result is (0.6, 0, 0.8).
        return m > kEpsilon ? Vector3{x / m, y / m, z / m} : zero();
    }
    void Normalize() { *this = normalized(); }
    constexpr void Set(float nx, float ny, float nz) { x = nx; y = ny; z = nz; }

    friend constexpr Vector3 operator+(Vector3 a, Vector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend constexpr Vector3 operator-(Vector3 a, Vector3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend constexpr Vector3 operator-(Vector3 a) { return {-a.x, -a.y, -a.z}; }
    friend constexpr Vector3 operator*(Vector3 a, float d) { return {a.x * d, a.y * d, a.z * d}; }
    friend constexpr Vector3 operator*(float d, Vector3 a) { return {a.x * d, a.y * d, a.z * d}; }
    friend constexpr Vector3 operator/(Vector3 a, float d) { return {a.x / d, a.y / d, a.z / d}; }
    constexpr Vector3& operator+=(Vector3 o) { x += o.x; y += o.y; z += o.z; return *this; }
    constexpr Vector3& operator-=(Vector3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    constexpr Vector3& operator*=(float d) { x *= d; y *= d; z *= d; return *this; }
    constexpr Vector3& operator/=(float d) { x /= d; y /= d; z /= d; return *this; }

    // Being tolerant, this is not transitive: a == b and b == c do not imply a == c, so it does
    // not suit hashing or ordered keys. A NaN component makes the comparison false, even of a
    // vector with itself.
    friend constexpr bool operator==(Vector3 a, Vector3 b) { return (a - b).sqrMagnitude() < kEqualSqrDistance; }
    friend constexpr bool operator!=(Vector3 a, Vector3 b) { return !(a == b); }
    constexpr bool ExactlyEquals(Vector3 o) const { return x == o.x && y == o.y && z == o.z; }

    static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // Standard formula; in a left-handed frame Cross(right, up) == forward.
    static constexpr Vector3 Cross(Vector3 a, Vector3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }
    static Vector3 Normalize(Vector3 v) { return v.normalized(); }
    static constexpr Vector3 Lerp(Vector3 a, Vector3 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
    // t is used as given, so 2 lands as far beyond b as b is from a.
    static constexpr Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
    }
    static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta) {
        Vector3 to = target - current;
        float sqd = to.sqrMagnitude();
        // The zero test prevents a division by zero below. The sign test matters because squaring
        // loses it: a step of -1 would otherwise snap to any target within distance 1 instead of
        // moving away.
        if (sqd == 0.0f || (maxDistanceDelta >= 0.0f && sqd <= maxDistanceDelta * maxDistanceDelta)) return target;
        float dist = std::sqrt(sqd);
        // From (0, 0, 0) to (10, 0, 0) with a step of 3, dist is 10, the unit direction is (1, 0,
        // 0) and the result is (3, 0, 0).
        return current + to / dist * maxDistanceDelta;
    }
    static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    constexpr void Scale(Vector3 s) { x *= s.x; y *= s.y; z *= s.z; }
    // Zero when onNormal is (nearly) zero.
    static Vector3 Project(Vector3 v, Vector3 onNormal) {
        float sqr = Dot(onNormal, onNormal);
        if (sqr < Mathf::Epsilon) return zero();
        float dot = Dot(v, onNormal);
        // Dividing by the squared length means onNormal need not be unit length. Projecting (3, 4,
        // 0) on (2, 0, 0) gives dot 6 and sqr 4, so x is 2 * 6 / 4 = 3.
        return {onNormal.x * dot / sqr, onNormal.y * dot / sqr, onNormal.z * dot / sqr};
    }
    // A near-zero normal projects to zero, so v then comes back unchanged.
    static Vector3 ProjectOnPlane(Vector3 v, Vector3 planeNormal) { return v - Project(v, planeNormal); }
    static constexpr Vector3 Reflect(Vector3 inDirection, Vector3 inNormal) {
        // inNormal must be unit length, as nothing here divides by its length. Reflecting (1, -1,
        // 0) about up gives a dot of -1, f = 2 and the result (1, 1, 0).
        float f = -2.0f * Dot(inNormal, inDirection);
        return {f * inNormal.x + inDirection.x, f * inNormal.y + inDirection.y, f * inNormal.z + inDirection.z};
    }
    // Unsigned angle in degrees, 0 when either vector is (nearly) zero.
    static float Angle(Vector3 from, Vector3 to) {
        float denominator = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
        if (denominator < kEpsilonNormalSqrt) return 0.0f;
        // Rounding can push the ratio slightly past 1 for parallel vectors, and acos would then
        // return NaN.
        float dot = Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
        return std::acos(dot) * Mathf::Rad2Deg;
    }
    // Angle signed by which side of axis the turn from -> to goes (clockwise seen from the axis tip is positive).
    static float SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
        // axis supplies only the sign, so its length does not affect the size of the angle.
        return Angle(from, to) * Mathf::Sign(Dot(axis, Cross(from, to)));
    }
    static Vector3 ClampMagnitude(Vector3 v, float maxLength) {
        float sqr = v.sqrMagnitude();
        // Comparing squares saves the square root for vectors that are already short enough; those
        // are returned untouched.
        if (sqr > maxLength * maxLength) {
            float m = std::sqrt(sqr);
            return {v.x / m * maxLength, v.y / m * maxLength, v.z / m * maxLength};
        }
        return v;
    }
    static constexpr Vector3 Min(Vector3 a, Vector3 b) {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z)};
    }
    static constexpr Vector3 Max(Vector3 a, Vector3 b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z)};
    }
};

}  // namespace engine
