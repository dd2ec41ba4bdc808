#pragma once
// The match lighting: what the match controller calls.

#include <cstdint>

#include "engine/Behaviour.h"

namespace Rerora::Lighting {

enum class LightingState : int32_t { Striker = 0, Goalkeeper = 1, Reward = 9 };

class LightingManager : public engine::MonoBehaviour {
 public:
  void SetState(LightingState state) { state_ = state; }
  LightingState state() const { return state_; }

 private:
  LightingState state_ = LightingState::Striker;
};

}  // namespace Rerora::Lighting
