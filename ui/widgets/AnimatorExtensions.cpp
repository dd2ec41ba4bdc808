/*
 * Compares the name of an animator's current layer 0 state; a null animator gives false.
 */
#include "ui/widgets/AnimatorExtensions.h"

#include "engine/animation/Animator.h"

bool AnimatorExtensions::IsPlaying(const engine::Animator* animator, std::string_view animationClipName) {
  if (animator == nullptr) return false;
  return animator->GetCurrentAnimatorStateInfo(0).IsName(animationClipName);
}
