#pragma once
// The match camera: what the match controller calls.

#include <cstdint>

#include "engine/Behaviour.h"

namespace Rerora {
class GameplayManagerStateData;
}

namespace Rerora::Cameras {

enum class CameraState : int32_t {
  None = 0,
  FinishGameCutscene = 2,
  PrepareStriker = 3,
  StrikerBallFollow = 4,
  StrikerBallLuckyShotFollow = 5,
  PrepareStrikerReplay = 6,
  StrikerBallReplayFollow = 7,
  PrepareGoalkeeper = 8,
  GoalkeeperBallFollow = 9,
};

class CameraManager : public engine::MonoBehaviour {
 public:
  void Init(GameplayManagerStateData& stateData);
  void SetState(CameraState state) { state_ = state; }
  CameraState state() const { return state_; }
  bool initialised() const { return stateData_ != nullptr; }

 private:
  GameplayManagerStateData* stateData_ = nullptr;
  CameraState state_ = CameraState::None;
};

}  // namespace Rerora::Cameras
