#pragma once
// The shoot spots of one distance and game type: a ring from head to tail.

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "match/control/GameplayTypes.h"
#include "match/striker/PlayerShots.h"
#include "match/striker/ShootPosition.h"

namespace Rerora::Stage {

class ShootPositionsGroup : public engine::MonoBehaviour {
 public:
  Player::PlayerShots::Distance distance = Player::PlayerShots::Distance::Near;
  GameType gameType = GameType::Targets;
  engine::Ref<ShootPosition> head;
  engine::Ref<ShootPosition> tail;

  void Fields(engine::FieldVisitor& v) override;
};

}  // namespace Rerora::Stage
