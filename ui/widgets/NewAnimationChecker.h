#pragma once
// Development check: every keeper animation of the older format has a newer
// one of the same clip with a frame at each of its hit-box frames. Runs once
// each time checkCompatibility is set, and logs every mismatch.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Behaviour.h"

class NewAnimationChecker : public engine::MonoBehaviour {
 public:
  // What the check reads of a keeper animation: its clip, and the frames of
  // the newer format or the hit-box frames of the older one.
  struct ClipFrames {
    std::string clipName;
    std::vector<int32_t> frames;
  };

  std::vector<ClipFrames> newAnims;
  std::vector<ClipFrames> oldAnims;
  bool checkCompatibility = false;

  void Update() override;
  void Fields(engine::FieldVisitor& visitor) override;
};
