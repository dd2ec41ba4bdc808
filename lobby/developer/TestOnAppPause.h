#pragma once
// Fades the screen in whenever the application regains focus; survives scene loads.

#include "engine/Behaviour.h"

class TestOnAppPause : public engine::MonoBehaviour {
 public:
  void Awake() override;
  void OnApplicationFocus(bool hasFocus) override;
};
