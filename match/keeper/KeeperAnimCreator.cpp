/*
 * Registers a component with the engine, hands its fields to a visitor by name, and inverts its
 * transform's rotation when it awakes.
 */
#include "match/keeper/KeeperAnimCreator.h"

#include "engine/FieldVisitor.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "engine/math/Quaternion.h"

ENGINE_REGISTER_TYPE(Rerora::Goalkeeper::KeeperAnimCreator, engine::Component);

namespace Rerora::Goalkeeper {

void KeeperAnimCreator::ColliderData::Fields(engine::FieldVisitor& v) {
  v.Field("transform", transform);
  v.Field("defaultScale", defaultScale);
  v.Field("defaultOffset", defaultOffset);
}

void KeeperAnimCreator::Fields(engine::FieldVisitor& v) {
  // The base class's fields are visited before this class's own.
  engine::MonoBehaviour::Fields(v);
  v.Field("prevAnimation", prevAnimation);
  v.Field("currentAnimFrame", currentAnimFrame);
  v.Field("initialPos", initialPos);
  v.Field("collidersData", collidersData);
  v.Field("windowRect", windowRect);
  v.Field("windowWidth", windowWidth);
  v.Field("windowHeight", windowHeight);
  v.Field("speedFill", speedFill);
}

void KeeperAnimCreator::Awake() {
  engine::Transform* self = transform();
  // A turn of 30 degrees becomes -30, and no turn stays as it is. Running this twice would restore
  // the first rotation.
  self->SetRotation(engine::Quaternion::Inverse(self->rotation()));
}

}  // namespace Rerora::Goalkeeper
