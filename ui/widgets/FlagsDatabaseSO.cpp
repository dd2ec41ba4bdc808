/*
 * Names the fields of the flags database for loading and saving: a visitor goes through the
 * nations, their ids and three colours, and the fallback colours beside them.
 */
#include "ui/widgets/FlagsDatabaseSO.h"

#include "engine/FieldVisitor.h"
#include "engine/TypeRegistry.h"

ENGINE_REGISTER_TYPE(FlagsDatabaseSO);

void FlagsDatabaseSO::FlagDataColors::Fields(engine::FieldVisitor& v) {
  v.Field("left", left);
  v.Field("center", center);
  v.Field("right", right);
}

void FlagsDatabaseSO::FlagData::Fields(engine::FieldVisitor& v) {
  v.Field("id", id);
  v.Field("colors", colors);
}

void FlagsDatabaseSO::Fields(engine::FieldVisitor& v) {
  v.Field("nations", nations);
  v.Field("fallback", fallback);
}
