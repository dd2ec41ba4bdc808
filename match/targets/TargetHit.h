#pragma once
// A ball's contact with a target, as the targets report it.

#include <cstdint>

#include "engine/Ref.h"
#include "engine/math/Vector3.h"
#include "match/targets/MatchTarget.h"

namespace Rerora::Targets {

struct TargetHit {
  engine::Vector3 point{};
  engine::Vector3 velocity{};
  // -1: no target was hit.
  int32_t id = -1;
  engine::Ref<ITarget> target;
  TargetPart part = TargetPart::Inner;
  bool movingTarget = false;
};

}  // namespace Rerora::Targets
