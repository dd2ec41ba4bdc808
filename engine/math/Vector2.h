/*
 * Provides a 2D float vector as a plain value type, with arithmetic, interpolation and angle
 * helpers. Operations that divide by a length guard against tiny or zero vectors, while the
 * division operators do not. Length comparisons use squared values where possible and take a
 * square root only when the length itself is needed. Angles are in degrees.
 */
#pragma once

#include "engine/math/Mathf.h"

#include <cmath>

namespace engine {

struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    // Shortest length normalized() will scale up.
    static constexpr float kEpsilon = 1e-5f;
    // Below this product of squared lengths an angle counts as 0.
    static constexpr float kEpsilonNormalSqrt = 1e-15f;
    // Squared distance under which two vectors compare equal.
    static constexpr float kEqualSqrDistance = 9.99999944e-11f;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

    static constexpr Vector2 zero() { return {0.0f, 0.0f}; }
    static constexpr Vector2 one() { return {1.0f, 1.0f}; }
    static constexpr Vector2 up() { return {0.0f, 1.0f}; }
    static constexpr Vector2 down() { return {0.0f, -1.0f}; }
    static constexpr Vector2 left() { return {-1.0f, 0.0f}; }
    static constexpr Vector2 right() { return {1.0f, 0.0f}; }

    // Index 0 is x; any other index gives y.
    constexpr float& operator[](int i) { return i == 0 ? x : y; }
    constexpr float operator[](int i) const { return i == 0 ? x : y; }

    constexpr float sqrMagnitude() const { return x * x + y * y; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    Vector2 normalized() const {
        float m = magnitude();
        // Too short a vector becomes zero instead of being divided by a length near 0. For
        // example, (3, 4) has length 5 and gives (0.6, 0.8).
        return m > kEpsilon ? Vector2{x / m, y / m} : zero();
    }
    void Normalize() { *this = normalized(); }
    constexpr void Set(float nx, float ny) { x = nx; y = ny; }

    friend constexpr Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
    friend constexpr Vector2 operator*(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    friend constexpr Vector2 operator/(Vector2 a, Vector2 b) { return {a.x / b.x, a.y / b.y}; }
    friend constexpr Vector2 operator-(Vector2 a) { return {-a.x, -a.y}; }
    friend constexpr Vector2 operator*(Vector2 a, float d) { return {a.x * d, a.y * d}; }
    friend constexpr Vector2 operator*(float d, Vector2 a) { return {a.x * d, a.y * d}; }
    friend constexpr Vector2 operator/(Vector2 a, float d) { return {a.x / d, a.y / d}; }
    constexpr Vector2& operator+=(Vector2 o) { x += o.x; y += o.y; return *this; }
    constexpr Vector2& operator-=(Vector2 o) { x -= o.x; y -= o.y; return *this; }
    constexpr Vector2& operator*=(float d) { x *= d; y *= d; return *this; }
    constexpr Vector2& operator/=(float d) { x /= d; y /= d; return *this; }

    // Tolerant equality, as engines compare vectors.
    friend constexpr bool operator==(Vector2 a, Vector2 b) { return (a - b).sqrMagnitude() < kEqualSqrDistance; }
    // Follows the tolerant ==, so vectors less than about 1e-5 apart are not unequal. Such
    // equality does not chain: a == b and b == c do not imply a == c.
    friend constexpr bool operator!=(Vector2 a, Vector2 b) { return !(a == b); }
    // For callers that need the stored values to match without tolerance.
    constexpr bool ExactlyEquals(Vector2 o) const { return x == o.x && y == o.y; }

    static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).magnitude(); }
    static constexpr Vector2 Lerp(Vector2 a, Vector2 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
    static constexpr Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }
    static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta) {
        Vector2 to = target - current;
        float sqd = to.sqrMagnitude();
        // Returning target itself avoids overshoot and a division by zero. The sign test is needed
        // because squaring would make a step of -10 look like 10; a negative step moves away from
        // target instead.
        if (sqd == 0.0f || (maxDistanceDelta >= 0.0f && sqd <= maxDistanceDelta * maxDistanceDelta)) return target;
        float dist = std::sqrt(sqd);
        // From (0, 0) to (3, 4) with a step of 2, the distance is 5 and the result is (1.2, 1.6).
        return current + to / dist * maxDistanceDelta;
    }
    static constexpr Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    static Vector2 Reflect(Vector2 inDirection, Vector2 inNormal) {
        // Expects a unit normal. For (1, -1) and normal (0, 1), the dot is -1 and f is 2, which
        // gives (1, 1).
        float f = -2.0f * Dot(inNormal, inDirection);
        return {f * inNormal.x + inDirection.x, f * inNormal.y + inDirection.y};
    }
    // Unsigned angle in degrees, 0 when either vector is (nearly) zero.
    static float Angle(Vector2 from, Vector2 to) {
        // The square root of the product equals the product of both lengths, at the cost of one
        // root instead of two.
        float denominator = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
        if (denominator < kEpsilonNormalSqrt) return 0.0f;
        // Rounding can push the quotient slightly past 1, where acos would return NaN.
        float dot = Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
        return std::acos(dot) * Mathf::Rad2Deg;
    }
    // Positive when to is counter-clockwise from from.
    static float SignedAngle(Vector2 from, Vector2 to) {
        // The sign comes from the 2D cross product: from (1, 0) to (0, 1) it is 1, so the angle is
        // +90.
        return Angle(from, to) * Mathf::Sign(from.x * to.y - from.y * to.x);
    }
    static Vector2 ClampMagnitude(Vector2 v, float maxLength) {
        float sqr = v.sqrMagnitude();
        // Vectors within the limit come back unchanged. With a limit of 5, (6, 8) has 100 > 25 and
        // length 10, and becomes (3, 4).
        if (sqr > maxLength * maxLength) {
            float m = std::sqrt(sqr);
            return {v.x / m * maxLength, v.y / m * maxLength};
        }
        return v;
    }
    // Works per component, so the result can be neither input: (1, 5) and (3, 2) give (1, 2).
    static constexpr Vector2 Min(Vector2 a, Vector2 b) { return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y)}; }
    static constexpr Vector2 Max(Vector2 a, Vector2 b) { return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y)}; }
};

}  // namespace engine
