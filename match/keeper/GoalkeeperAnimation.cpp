#include "match/keeper/GoalkeeperAnimation.h"

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorHash.h"

namespace Rerora::Goalkeeper {

std::string GoalkeeperAnimation::StatePath(const std::string& clipName, bool mirrored) {
  return "Base Layer." + clipName + (mirrored ? "_mirrored" : "");
}

void GoalkeeperAnimation::OnLoaded() {
  nameHash = engine::StringToHash(StatePath(clipName, false));
  nameHashMirrored = engine::StringToHash(StatePath(clipName, true));
  duration = -1;
}

void GoalkeeperAnimation::Initialize(const engine::Animator& animator) {
  if (duration >= 0) return;
  const auto& controller = animator.runtimeAnimatorController();
  if (!controller) return;
  for (const auto& clip : controller->animationClips()) {
    if (clip && clip->name == clipName) {
      duration = clip->length;
      return;
    }
  }
}

}  // namespace Rerora::Goalkeeper
