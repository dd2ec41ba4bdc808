/*
 * Intersects a ray with a plane by solving Dot(normal, origin + t * direction) + distance = 0 for
 * t, which is ndot / vdot.
 */
#include "engine/math/Plane.h"

#include "engine/math/Mathf.h"

namespace engine {

bool Plane::Raycast(const Ray& ray, float& enter) const {
    float vdot = Vector3::Dot(ray.direction(), normal);
    float ndot = -Vector3::Dot(ray.origin(), normal) - distance;
    if (Mathf::Approximately(vdot, 0.0f)) {
        enter = 0.0f;
        return false;
    }
    enter = ndot / vdot;
    return enter > 0.0f;
}

}  // namespace engine
