#pragma once
// Frustum planes of a camera and box-against-planes tests.

#include <array>

#include "engine/math/Bounds.h"
#include "engine/math/Plane.h"

namespace engine {

class Camera;

class GeometryUtility {
 public:
  // Left, right, bottom, top, near, far; normals point into the view volume.
  static std::array<Plane, 6> CalculateFrustumPlanes(const Camera& camera);
  // True when the box is inside or crosses every plane (on its positive side
  // or touching it).
  template <class Planes>
  static bool TestPlanesAABB(const Planes& planes, const Bounds& bounds) {
    for (const Plane& p : planes)
      if (!OnPositiveSide(p, bounds)) return false;
    return true;
  }

 private:
  static bool OnPositiveSide(const Plane& plane, const Bounds& bounds);
};

}  // namespace engine
