#include "presentation/CameraManager.h"

#include "engine/TypeRegistry.h"

ENGINE_REGISTER_TYPE(Rerora::Cameras::CameraManager, engine::Component);

namespace Rerora::Cameras {

void CameraManager::Init(GameplayManagerStateData& stateData) { stateData_ = &stateData; }

}  // namespace Rerora::Cameras
