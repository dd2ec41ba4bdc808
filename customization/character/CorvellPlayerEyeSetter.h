#pragma once
// The menu characters' eyes as one: the game controller sets them straight
// for a match, and menus and the post-match scene point them all at a camera.

#include <vector>

#include "core/Manager.h"
#include "customization/character/EyeHandler.h"
#include "engine/Ref.h"
#include "engine/Transform.h"

class CorvellPlayerEyeSetter : public Manager<CorvellPlayerEyeSetter> {
 public:
  std::vector<engine::Ref<EyeHandler>> eyeHandlers;
  engine::Ref<engine::Transform> offgameCameraTransform;
  engine::Ref<engine::Transform> offgameCameraTransformAlt;

  // Entering a match (false) sets every eye straight; menus leave them be.
  void SetupOffgame(bool isOffGame);
  void SetToZero();
  void LookAtDefault();
  void FollowDefault();
  void LookAtUiCamera(bool alt);
  void FollowUICamera(bool alt);
  void FollowTransform(engine::Transform* trans);

  void Fields(engine::FieldVisitor& visitor) override;

 private:
  template <class F>
  void Each(F&& f) {
    for (const engine::Ref<EyeHandler>& handler : eyeHandlers)
      if (EyeHandler* eyes = handler.get()) f(*eyes);
  }
  engine::Transform* Camera(bool alt) const { return (alt ? offgameCameraTransformAlt : offgameCameraTransform).get(); }
};
