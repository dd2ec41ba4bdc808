#pragma once
// A tier's match settings, as the match start reads them.

#include <cstdint>
#include <string>

#include "match/control/GameplayTypes.h"
#include "match/control/MiniGameData.h"
#include "minigames/WallPattern.h"

namespace Rerora {

enum class Rate : int32_t { None = 0, LowRate = 1, MedRate = 2, HighRate = 3, Always = 4 };

struct TierData {
  MiniGameType miniGameType = MiniGameType::TargetShoting;
  MiniGameData miniGameData;
  Rate wallsRate = Rate::None;
  Rate movingTargetsRate = Rate::None;
  Rate luckyBallRate = Rate::None;
  bool tricks = false;
  WallPattern wallPattern;
  int32_t pointsToWin = 0;
  float turnTimeout = 0;
  float matchDuration = 0;
  int32_t prize = 0;
  std::string stageName;
};

}  // namespace Rerora
