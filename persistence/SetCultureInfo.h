#pragma once
// Makes number and date formatting culture-invariant for the whole process
// (and for threads started later), then removes itself.

#include "engine/Behaviour.h"

class SetCultureInfo : public engine::MonoBehaviour {
 public:
  void Awake() override;
  void Start() override;

  // What Awake does; also for code that runs before any scene.
  static void ApplyInvariantCulture();
};
