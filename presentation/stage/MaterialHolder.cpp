/*
 * Passes the material list to the field visitor after the base fields; no per-frame work.
 */
#include "presentation/stage/MaterialHolder.h"

#include "engine/FieldVisitor.h"
#include "engine/TypeRegistry.h"

ENGINE_REGISTER_TYPE(MaterialHolder, engine::Component);

void MaterialHolder::Fields(engine::FieldVisitor& visitor) {
  engine::MonoBehaviour::Fields(visitor);
  visitor.Field("Materials", Materials);
}
