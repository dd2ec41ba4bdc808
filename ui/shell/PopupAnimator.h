#pragma once
// The popup animator's resting state: an exit has ended when layer 0 is back in it.

#include <cstdint>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorHash.h"

namespace UIDynamic {

inline int32_t PopupRestingStateHash() {
  static const int32_t hash = engine::StringToHash("Base Layer.PopupStart");
  return hash;
}

// The state the popup's animator plays as it comes in.
inline int32_t PopupEnterStateHash() {
  static const int32_t hash = engine::StringToHash("Base Layer.PopupEnter");
  return hash;
}

// With no animator there is nothing to wait on.
inline bool PopupExitEnded(const engine::Animator* animator) {
  return animator == nullptr || animator->GetCurrentAnimatorStateInfo(0).fullPathHash == PopupRestingStateHash();
}

// True once layer 0 has played the enter state `enterHash` to its end.
inline bool PopupEnterEnded(const engine::Animator* animator, int32_t enterHash) {
  if (animator == nullptr) return false;
  const engine::AnimatorStateInfo state = animator->GetCurrentAnimatorStateInfo(0);
  return state.fullPathHash == enterHash && state.normalizedTime >= 1.0f;
}

}  // namespace UIDynamic
