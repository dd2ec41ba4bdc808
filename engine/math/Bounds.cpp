#include "engine/math/Bounds.h"

#include "engine/math/Mathf.h"

#include <cmath>
#include <utility>

namespace engine {

bool Bounds::IntersectRay(const Ray& ray, float& distance) const {
    // Slab test over the three axes.
    Vector3 o = ray.origin();
    Vector3 d = ray.direction();
    Vector3 mn = min(), mx = max();
    float tNear = Mathf::NegativeInfinity;
    float tFar = Mathf::Infinity;
    for (int axis = 0; axis < 3; ++axis) {
        if (d[axis] == 0.0f) {
            if (o[axis] < mn[axis] || o[axis] > mx[axis]) {
                distance = 0.0f;
                return false;
            }
            continue;
        }
        float inv = 1.0f / d[axis];
        float t0 = (mn[axis] - o[axis]) * inv;
        float t1 = (mx[axis] - o[axis]) * inv;
        if (t0 > t1) std::swap(t0, t1);
        tNear = Mathf::Max(tNear, t0);
        tFar = Mathf::Min(tFar, t1);
    }
    if (tNear > tFar || tFar < 0.0f) {
        distance = 0.0f;
        return false;
    }
    // A zero direction leaves no slab to enter: the origin is inside, at distance 0.
    distance = std::isfinite(tNear) ? tNear : 0.0f;
    return true;
}

}  // namespace engine
