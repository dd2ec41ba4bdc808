#include "ui/UINetworkError.h"

#include "engine/Engine.h"
#include "engine/TypeRegistry.h"

namespace {

UINetworkError::NetworkErrorTypes& Shared() {
  static UINetworkError::NetworkErrorTypes type = UINetworkError::NetworkErrorTypes::NONE;
  static const bool registered =
      (engine::OnEngineReset([] { Shared() = UINetworkError::NetworkErrorTypes::NONE; }), true);
  (void)registered;
  return type;
}

}  // namespace

UINetworkError::NetworkErrorTypes UINetworkError::NetworkErrorType() { return Shared(); }
void UINetworkError::SetNetworkErrorType(NetworkErrorTypes type) { Shared() = type; }

ENGINE_REGISTER_TYPE(UINetworkError, UIScenePanel);
