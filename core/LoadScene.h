#pragma once
// Loads the scene with build index 2 on top of the loaded ones when it starts.

#include "engine/Behaviour.h"

class LoadScene : public engine::MonoBehaviour {
 public:
  static constexpr int32_t kBuildIndex = 2;
  void Start() override;
};
