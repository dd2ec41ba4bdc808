/*
 * Passes one eye command on to each handler in the list, skipping entries whose handler is gone.
 * It keeps no state about where the eyes look: that lives in the single eyes, so the latest
 * command wins.
 */
#include "customization/character/CorvellPlayerEyeSetter.h"

#include "engine/FieldVisitor.h"
#include "engine/TypeRegistry.h"

ENGINE_REGISTER_TYPE(CorvellPlayerEyeSetter, engine::Component);

void CorvellPlayerEyeSetter::SetupOffgame(bool isOffGame) {
  if (!isOffGame) SetToZero();
}

void CorvellPlayerEyeSetter::SetToZero() {
  Each([](EyeHandler& eyes) { eyes.SetToZero(); });
}

void CorvellPlayerEyeSetter::LookAtDefault() {
  Each([](EyeHandler& eyes) { eyes.LookAtDefault(); });
}

void CorvellPlayerEyeSetter::FollowDefault() {
  Each([](EyeHandler& eyes) { eyes.FollowDefault(); });
}

// The camera is looked up once, before the loop. With none assigned the eyes get a null target:
// they lose their old one and stay at their present rotation.
void CorvellPlayerEyeSetter::LookAtUiCamera(bool alt) {
  engine::Transform* camera = Camera(alt);
  Each([camera](EyeHandler& eyes) { eyes.LookAtTransform(camera); });
}

void CorvellPlayerEyeSetter::FollowUICamera(bool alt) {
  engine::Transform* camera = Camera(alt);
  Each([camera](EyeHandler& eyes) { eyes.FollowTransform(camera); });
}

void CorvellPlayerEyeSetter::FollowTransform(engine::Transform* trans) {
  Each([trans](EyeHandler& eyes) { eyes.FollowTransform(trans); });
}

void CorvellPlayerEyeSetter::Fields(engine::FieldVisitor& visitor) {
  Manager<CorvellPlayerEyeSetter>::Fields(visitor);
  visitor.Field("eyeHandlers", eyeHandlers);
  visitor.Field("offgameCameraTransform", offgameCameraTransform);
  visitor.Field("offgameCameraTransformAlt", offgameCameraTransformAlt);
}
