#pragma once
// Development check: every keeper animation of the older format has a newer
// one of the same clip with a frame at each of its hit-box frames. Runs once
// each time checkCompatibility is set, and logs every mismatch.

#include <vector>

#include "engine/Behaviour.h"
#include "match/keeper/GoalkeeperAnimation.h"
#include "match/keeper/KeeperAnim.h"

class NewAnimationChecker : public engine::MonoBehaviour {
 public:
  std::vector<Rerora::Goalkeeper::KeeperAnim> newAnims;
  std::vector<Rerora::Goalkeeper::GoalkeeperAnimation> oldAnims;
  bool checkCompatibility = false;

  void Update() override;
  void Fields(engine::FieldVisitor& visitor) override;
};
