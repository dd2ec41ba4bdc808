#include "career/UICareer3DPage.h"

#include "engine/Engine.h"
#include "engine/TypeRegistry.h"

namespace {

// Class-wide: back to its start value with each engine.
const bool kResetRegistered = (engine::OnEngineReset([] { UICareer3DPage::canTap = true; }), true);

}  // namespace

ENGINE_REGISTER_TYPE(UICareer3DPage, engine::Component);
