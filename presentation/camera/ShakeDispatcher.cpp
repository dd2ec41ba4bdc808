/*
 * Passes a shake request on to the camera of the running match. ShakeCamera can be called directly
 * or by name through the message table, and it finds the camera through a hook shared by all
 * dispatchers.
 */
#include "presentation/camera/ShakeDispatcher.h"

#include <memory>

#include "engine/Engine.h"
#include "engine/FieldVisitor.h"
#include "engine/Messages.h"
#include "engine/TypeRegistry.h"
#include "presentation/CameraManager.h"
#include "presentation/camera/CameraShake.h"

ENGINE_REGISTER_TYPE(ShakeDispatcher, engine::Component);

ShakeDispatcher::Hooks& ShakeDispatcher::hooks() {
  static std::unique_ptr<Hooks> storage;
  static const bool hooked = (engine::OnEngineReset([] { storage.reset(); }), true);
  (void)hooked;
  // Built again on first use after an engine reset, so a reference kept across a reset dangles.
  if (!storage) storage = std::make_unique<Hooks>();
  return *storage;
}

void ShakeDispatcher::ShakeCamera() {
  if (!isEnabled || !hooks().matchCamera) return;
  Rerora::Cameras::CameraManager* cameras = hooks().matchCamera();
  // Weak enough that a stronger running shake normally refuses it.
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
