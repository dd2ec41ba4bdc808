#pragma once
// Loads the scene with build index 2 on top of the loaded ones when it starts.
// The preloader scene holds it, so the interface scene (index 2) is up long
// before the start-up signs in and may show its connection screens.

#include "engine/Behaviour.h"

class LoadScene : public engine::MonoBehaviour {
 public:
  static constexpr int32_t kBuildIndex = 2;
  void Start() override;
};
