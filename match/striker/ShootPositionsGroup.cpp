/*
 * Registers the group component and two enums with the engine, and passes the group's own fields
 * to a visitor after those of the base class.
 */
#include "match/striker/ShootPositionsGroup.h"

#include "engine/FieldVisitor.h"
#include "engine/TypeRegistry.h"

ENGINE_REGISTER_ENUM(Rerora::Player::PlayerShots::Distance, Near, Mid, Far, Count);
ENGINE_REGISTER_ENUM(Rerora::GameType, Targets, PenaltyKicks, MiniGame);
ENGINE_REGISTER_TYPE(Rerora::Stage::ShootPositionsGroup, engine::Component);

namespace Rerora::Stage {

void ShootPositionsGroup::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("distance", distance);
  v.Field("gameType", gameType);
  v.Field("head", head);
  v.Field("tail", tail);
}

}  // namespace Rerora::Stage
