#include "ui/widgets/NewAnimationChecker.h"

#include <string>

#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/TypeRegistry.h"

ENGINE_REGISTER_TYPE(NewAnimationChecker, engine::Component);

namespace {
// The frame with exactly this index, never created on demand.
const Rerora::Goalkeeper::Frame* FrameAt(const Rerora::Goalkeeper::KeeperAnim& anim, int32_t index) {
  for (const auto& frame : anim.frames) {
    if (frame.index == index) return &frame;
  }
  return nullptr;
}
}  // namespace

void NewAnimationChecker::Update() {
  if (!checkCompatibility) return;
  checkCompatibility = false;
  for (const auto& old : oldAnims) {
    const Rerora::Goalkeeper::KeeperAnim* match = nullptr;
    for (const auto& candidate : newAnims) {
      if (candidate.clipName == old.clipName) {
        match = &candidate;
        break;
      }
    }
    if (match == nullptr) {
      engine::Debug::LogError(old.clipName);
      continue;
    }
    for (const auto& hitbox : old.hitboxes) {
      if (FrameAt(*match, hitbox.frame) == nullptr) {
        engine::Debug::LogError(match->clipName + " -> frame: " + std::to_string(hitbox.frame));
      }
    }
  }
}

void NewAnimationChecker::Fields(engine::FieldVisitor& visitor) {
  engine::MonoBehaviour::Fields(visitor);
  visitor.Field("checkCompatibility", checkCompatibility);
}
