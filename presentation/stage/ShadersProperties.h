#pragma once
// The shader property ids of "_TintColor", "_Color", "_Alpha" and "_Frame",
// looked up again whenever the active scene changes.

#include <cstdint>

#include "engine/Behaviour.h"
#include "engine/Event.h"

class ShadersProperties : public engine::MonoBehaviour {
 public:
  static int32_t tintColorId();
  static int32_t colorId();
  static int32_t alphaId();
  static int32_t frameId();
  static bool initialized();

  static void RefreshIds();

  void Awake() override;
  void OnDestroy() override;

 private:
  engine::EventToken sceneChanged_ = 0;
};
