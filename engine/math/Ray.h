/*
 * Keeps an origin and a direction that both the constructor and setDirection normalize, so
 * GetPoint measures true distance: with direction (0, 0, 2), GetPoint(3) moves 3 units, not 6.
 * Negative distances lie behind the origin.
 */
#pragma once

#include "engine/math/Vector3.h"

namespace engine {

// Half-line; the direction is always stored normalized.
class Ray {
public:
    constexpr Ray() : direction_(Vector3::forward()) {}
    Ray(Vector3 origin, Vector3 direction) : origin_(origin), direction_(direction.normalized()) {}

    constexpr Vector3 origin() const { return origin_; }
    constexpr void setOrigin(Vector3 o) { origin_ = o; }
    constexpr Vector3 direction() const { return direction_; }
    void setDirection(Vector3 d) { direction_ = d.normalized(); }

    constexpr Vector3 GetPoint(float distance) const { return origin_ + direction_ * distance; }

private:
    Vector3 origin_;
    Vector3 direction_;
};

}  // namespace engine
