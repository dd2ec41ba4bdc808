/*
 * Registers the component with the engine and hands its references to a field visitor by name,
 * after the base class's own fields.
 */
#include "customization/balls/BallAssetReferences.h"

#include "engine/FieldVisitor.h"
#include "engine/TypeRegistry.h"

ENGINE_REGISTER_TYPE(BallAssetReferences, engine::Component);

void BallAssetReferences::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("PlayerBalls", PlayerBalls);
  v.Field("OpponentBalls", OpponentBalls);
  v.Field("UiStrikerBallObject", UiStrikerBallObject);
  v.Field("UiStrikerBallRightObject", UiStrikerBallRightObject);
}
