#pragma once
// One light camera shake on request, bound from scene data; reveal effects
// switch it on and off.

#include <functional>

#include "engine/Behaviour.h"

namespace Rerora::Cameras {
class CameraManager;
}

class ShakeDispatcher : public engine::MonoBehaviour {
 public:
  struct Hooks {
    // The camera of the match being played; unset or null: no match, no shake.
    std::function<Rerora::Cameras::CameraManager*()> matchCamera;
  };
  static Hooks& hooks();

  bool isEnabled = true;

  void ShakeCamera();

  void Fields(engine::FieldVisitor& v) override;
  const engine::MessageTable& Messages() const override;
};
