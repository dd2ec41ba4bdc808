#pragma once
// One light camera shake on request, bound from scene data; reveal effects
// switch it on and off.

#include <functional>

#include "core/Hook.h"
#include "engine/Behaviour.h"

namespace Rerora::Cameras {
class CameraManager;
}

class ShakeDispatcher : public engine::MonoBehaviour {
 public:
  struct Hooks {
    FK_HOOKS_OF("ShakeDispatcher::Hooks", Quillon::Core::Area::kPresentation);
    // The camera of the match being played; unset or null: no match, no shake.
    FK_HOOK(matchCamera, Rerora::Cameras::CameraManager*());
  };
  static Hooks& hooks();

  bool isEnabled = true;

  void ShakeCamera();

  void Fields(engine::FieldVisitor& v) override;
  const engine::MessageTable& Messages() const override;
};
