/*
 * Compares two sets of clips on request: Update finds each old clip's counterpart by name and logs
 * missing clips and missing frames.
 */
#include "ui/widgets/NewAnimationChecker.h"

#include <algorithm>
#include <string>

#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/TypeRegistry.h"

ENGINE_REGISTER_TYPE(NewAnimationChecker, engine::Component);

void NewAnimationChecker::Update() {
  if (!checkCompatibility) return;
  // Cleared before the work so that one request gives one run.
  checkCompatibility = false;
  for (const ClipFrames& old : oldAnims) {
    const ClipFrames* match = nullptr;
    for (const ClipFrames& candidate : newAnims) {
      if (candidate.clipName == old.clipName) {
        match = &candidate;
        break;
      }
    }
    if (match == nullptr) {
      engine::Debug::LogError(old.clipName);
      continue;
    }
    // Old frames 3 and 7 against new frames 3 and 5 log 7; the extra 5 is not reported.
    for (int32_t frame : old.frames) {
      if (std::find(match->frames.begin(), match->frames.end(), frame) == match->frames.end()) {
        engine::Debug::LogError(match->clipName + " -> frame: " + std::to_string(frame));
      }
    }
  }
}

void NewAnimationChecker::Fields(engine::FieldVisitor& visitor) {
  engine::MonoBehaviour::Fields(visitor);
  visitor.Field("checkCompatibility", checkCompatibility);
}
