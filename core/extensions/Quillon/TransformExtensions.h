/*
 * Replaces only the x component: SetLocalScaleX writes a changed copy back to the transform, while
 * SetX returns one and leaves the caller's vector alone.
 */
#pragma once

#include "engine/Transform.h"
#include "engine/math/Vector3.h"

namespace Quillon::Core {

class TransformExtensions {
 public:
  static void SetLocalScaleX(engine::Transform* transform, float x) {
    engine::Vector3 scale = transform->localScale();
    scale.x = x;
    transform->SetLocalScale(scale);
  }
  static engine::Vector3 SetX(engine::Vector3 vector, float x) {
    vector.x = x;
    return vector;
  }
};

}  // namespace Quillon::Core
