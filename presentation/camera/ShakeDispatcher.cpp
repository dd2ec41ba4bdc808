#include "presentation/camera/ShakeDispatcher.h"

#include "engine/FieldVisitor.h"
#include "engine/Messages.h"
#include "engine/TypeRegistry.h"
#include "match/control/GameplayManager.h"
#include "presentation/CameraManager.h"
#include "presentation/camera/CameraShake.h"

ENGINE_REGISTER_TYPE(ShakeDispatcher, engine::Component);

void ShakeDispatcher::ShakeCamera() {
  if (!isEnabled) return;
  Rerora::GameplayManager* gameplay = Rerora::GameplayManager::Get();
  if (gameplay == nullptr) return;
  Rerora::Cameras::CameraManager* cameras = gameplay->GetStateData().cameraManager.get();
  if (cameras != nullptr && cameras->shake) cameras->shake->RandomShake(0.004f, 5, 0.4f);
}

void ShakeDispatcher::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("isEnabled", isEnabled);
}

const engine::MessageTable& ShakeDispatcher::Messages() const {
  static const engine::MessageTable table(engine::MonoBehaviour::Messages(),
                                          {engine::Message("ShakeCamera", &ShakeDispatcher::ShakeCamera)});
  return table;
}
