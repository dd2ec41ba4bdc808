#pragma once
// Small operations on animators.

#include <string_view>

namespace engine {
class Animator;
}

class AnimatorExtensions {
 public:
  // The current state of layer 0 has this name (short name or full path);
  // how far it has played is not looked at.
  static bool IsPlaying(const engine::Animator* animator, std::string_view animationClipName);
};
