#include "match/ball/BallBonus.h"

#include "engine/TypeRegistry.h"

ENGINE_REGISTER_TYPE(Rerora::Ball::BallBonus, engine::Component);

namespace Rerora::Ball {

void BallBonus::SetThunderBonus(bool active, bool reset) {
  thunderBonus = active;
  willHaveThunderBonus = false;
  if (reset) thunderProgress = 0;
}

void BallBonus::SetGoldBonus(bool active) {
  if (disabled) return;
  willHaveGoldBonus = false;
  goldBonus = active;
}

void BallBonus::ResetParams() {
  if (disabled) return;
  SetGoldBonus(false);
  SetThunderBonus(false, true);
}

}  // namespace Rerora::Ball
