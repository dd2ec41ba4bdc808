#include "promotions/panels/UIPromoBagPropose.h"

#include "engine/Engine.h"
#include "engine/TypeRegistry.h"

namespace {

// Class-wide: back to its start value with each engine.
const bool kResetRegistered = (engine::OnEngineReset([] { UIPromoBagPropose::bagCategory = 0; }), true);

}  // namespace

ENGINE_REGISTER_TYPE(UIPromoBagPropose, UIScenePanel);
