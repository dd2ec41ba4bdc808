/*
 * Single-precision 4D vector handled by value, following the same pattern as Vector3 with a fourth
 * component carried through each operation. sqrMagnitude and Dot feed the length, equality and
 * projection helpers, and the clamped Lerp delegates to LerpUnclamped. Helpers that divide by a
 * length or squared length check for the degenerate case before dividing. Conversions from the
 * smaller vectors are implicit, so those can be passed wherever a Vector4 is expected.
 */
#pragma once

#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <cmath>

namespace engine {

// w is an ordinary component: it counts in lengths, dots and comparisons, and no operation here
// treats it as a homogeneous divisor.
struct Vector4 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    // Limit on the length, not its square, at or below which normalized() gives zero.
    static constexpr float kEpsilon = 1e-5f;
    // Limit on the squared distance in operator==, which corresponds to a separation of about
    // 1e-5.
    static constexpr float kEqualSqrDistance = 9.99999944e-11f;

    constexpr Vector4() = default;
    constexpr Vector4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    constexpr Vector4(float x_, float y_, float z_) : x(x_), y(y_), z(z_), w(0.0f) {}
    // Widening is implicit (missing parts 0); narrowing is explicit.
    constexpr Vector4(Vector3 v) : x(v.x), y(v.y), z(v.z), w(0.0f) {}
    constexpr Vector4(Vector2 v) : x(v.x), y(v.y), z(0.0f), w(0.0f) {}
    // Drops w without dividing by it: (2, 4, 6, 2) becomes (2, 4, 6).
    constexpr explicit operator Vector3() const { return {x, y, z}; }
    constexpr explicit operator Vector2() const { return {x, y}; }

    static constexpr Vector4 zero() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
    static constexpr Vector4 one() { return {1.0f, 1.0f, 1.0f, 1.0f}; }

    // Any index other than 0, 1 or 2 selects w; there is no range check.
    constexpr float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w)); }
    constexpr float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w)); }

    constexpr float sqrMagnitude() const { return x * x + y * y + z * z + w * w; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    Vector4 normalized() const {
        float m = magnitude();
        // A w left in place affects the result: (3, 0, 0, 4) has length 5 and becomes (0.6, 0, 0,
        // 0.8).
        return m > kEpsilon ? Vector4{x / m, y / m, z / m, w / m} : zero();
    }
    void Normalize() { *this = normalized(); }
    constexpr void Set(float nx, float ny, float nz, float nw) { x = nx; y = ny; z = nz; w = nw; }

    friend constexpr Vector4 operator+(Vector4 a, Vector4 b) { return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w}; }
    friend constexpr Vector4 operator-(Vector4 a, Vector4 b) { return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w}; }
    friend constexpr Vector4 operator-(Vector4 a) { return {-a.x, -a.y, -a.z, -a.w}; }
    friend constexpr Vector4 operator*(Vector4 a, float d) { return {a.x * d, a.y * d, a.z * d, a.w * d}; }
    friend constexpr Vector4 operator*(float d, Vector4 a) { return {a.x * d, a.y * d, a.z * d, a.w * d}; }
    friend constexpr Vector4 operator/(Vector4 a, float d) { return {a.x / d, a.y / d, a.z / d, a.w / d}; }
    constexpr Vector4& operator+=(Vector4 o) { x += o.x; y += o.y; z += o.z; w += o.w; return *this; }
    constexpr Vector4& operator-=(Vector4 o) { x -= o.x; y -= o.y; z -= o.z; w -= o.w; return *this; }
    constexpr Vector4& operator*=(float d) { x *= d; y *= d; z *= d; w *= d; return *this; }
    constexpr Vector4& operator/=(float d) { x /= d; y /= d; z /= d; w /= d; return *this; }

    // Tolerant, so not transitive, and false whenever a component is NaN. Use ExactlyEquals where
    // each component must match.
    friend constexpr bool operator==(Vector4 a, Vector4 b) { return (a - b).sqrMagnitude() < kEqualSqrDistance; }
    friend constexpr bool operator!=(Vector4 a, Vector4 b) { return !(a == b); }
    constexpr bool ExactlyEquals(Vector4 o) const { return x == o.x && y == o.y && z == o.z && w == o.w; }

    static constexpr float Dot(Vector4 a, Vector4 b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    static float Distance(Vector4 a, Vector4 b) { return (a - b).magnitude(); }
    static constexpr Vector4 Lerp(Vector4 a, Vector4 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
    static constexpr Vector4 LerpUnclamped(Vector4 a, Vector4 b, float t) {
        // At t = 1 this computes a + (b - a), which rounding can leave slightly off b.
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
    }
    static Vector4 MoveTowards(Vector4 current, Vector4 target, float maxDistanceDelta) {
        Vector4 to = target - current;
        float sqd = to.sqrMagnitude();
        // Returning target itself makes arrival exact and keeps a zero distance out of the
        // division below. A negative step skips the reach test, since its square would look like a
        // positive reach, and moves away from the target.
        if (sqd == 0.0f || (maxDistanceDelta >= 0.0f && sqd <= maxDistanceDelta * maxDistanceDelta)) return target;
        float dist = std::sqrt(sqd);
        return current + to / dist * maxDistanceDelta;
    }
    static Vector4 Project(Vector4 a, Vector4 b) {
        float sqr = Dot(b, b);
        if (sqr < Mathf::Epsilon) return zero();
        // The scalar factor is formed first, and b need not be unit length: (3, 4, 0, 0) on (2, 0,
        // 0, 0) gives 6 / 4 = 1.5 and so (3, 0, 0, 0).
        return b * (Dot(a, b) / sqr);
    }
    static constexpr Vector4 Scale(Vector4 a, Vector4 b) { return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w}; }
    // Works per component, so the result can mix parts of both inputs and equal neither.
    static constexpr Vector4 Min(Vector4 a, Vector4 b) {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z), Mathf::Min(a.w, b.w)};
    }
    static constexpr Vector4 Max(Vector4 a, Vector4 b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z), Mathf::Max(a.w, b.w)};
    }
};

}  // namespace engine
