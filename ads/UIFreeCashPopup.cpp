#include "ads/UIFreeCashPopup.h"

#include "engine/Engine.h"
#include "engine/TypeRegistry.h"

namespace {

// Class-wide: back to its start value with each engine.
const bool kResetRegistered = (engine::OnEngineReset([] { UIFreeCashPopup::FromShop = false; }), true);

}  // namespace

ENGINE_REGISTER_TYPE(UIFreeCashPopup, UIDynamic::UIDynamicPopup);
