#pragma once
// Small operations on legacy animation components.

namespace engine {
class Animation;
}

class AnimationExtensions {
 public:
  // Puts the object in the pose of the default clip's first frame without
  // playing anything.
  static void Reset(engine::Animation* animation);
};
