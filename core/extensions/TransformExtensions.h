#pragma once

#include <string>

#include "engine/Transform.h"

class TransformExtensions {
 public:
  // A direct child of that name first, then each child's subtree in order.
  // Throws std::invalid_argument for a missing node.
  static engine::Transform* FindChildRecursive(engine::Transform* t, const std::string& childName);
  // Activates the first direct child named exactly so and deactivates all
  // others; null (every child deactivated) when none matches.
  static engine::Transform* ActivateChild(engine::Transform* t, const std::string& childName);
  static void DeactivateChildren(engine::Transform* t);
};
