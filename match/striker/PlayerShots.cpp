#include "match/striker/PlayerShots.h"

#include "engine/FieldVisitor.h"
#include "engine/TypeRegistry.h"

ENGINE_REGISTER_TYPE(Rerora::Player::PlayerShots, engine::Component);

namespace Rerora::Player {

void PlayerShots::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("striker", striker);
  v.Field("playerId", playerId);
}

void PlayerShots::OnStartGame(GameplayManagerStateData& /*stateData*/) {}

}  // namespace Rerora::Player
