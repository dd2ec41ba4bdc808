#pragma once
// A ball's fire (thunder) and gold bonuses: the part the match controller drives.

#include <cstdint>

#include "engine/Behaviour.h"

namespace Rerora::Ball {

class BallBonus : public engine::MonoBehaviour {
 public:
  bool thunderBonus = false;
  bool goldBonus = false;
  bool willHaveThunderBonus = false;
  bool willHaveGoldBonus = false;
  bool disabled = false;
  int32_t thunderProgress = 0;
  // The charge the bar is heading for, 0 to 100 (reported with each shot outcome).
  float thunderNextProgress = 0;
  // The drain factor of the last per-frame update.
  float decreaseMultiplier = 1.0f;

  void SetThunderBonus(bool active, bool reset);
  void SetGoldBonus(bool active);
  void ResetParams();
  void Enable() { disabled = false; }
  void Disable() { disabled = true; }
  void UpdateBonusProgress(float multiplier) { decreaseMultiplier = multiplier; }
};

}  // namespace Rerora::Ball
