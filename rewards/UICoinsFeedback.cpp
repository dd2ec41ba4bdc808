/*
 * Registers UICoinsFeedback as an engine component and exposes its three coin speed settings by
 * name, after the base's own fields.
 */
#include "rewards/UICoinsFeedback.h"

#include "engine/FieldVisitor.h"
#include "engine/TypeRegistry.h"

ENGINE_REGISTER_TYPE(UICoinsFeedback, engine::Component);

void UICoinsFeedback::Fields(engine::FieldVisitor& v) {
  Manager<UICoinsFeedback>::Fields(v);
  v.Field("CoinSpeedMin", CoinSpeedMin);
  v.Field("CoinSpeedMax", CoinSpeedMax);
  v.Field("CoinSpeedMultiplier", CoinSpeedMultiplier);
}
