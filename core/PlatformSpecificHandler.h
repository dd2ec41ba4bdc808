#pragma once
// Switches scene objects off and on for the platform the game runs on.

#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"

class PlatformSpecificHandler : public engine::MonoBehaviour {
 public:
  struct PlatformActions {
    std::vector<engine::Ref<engine::GameObject>> TurnOn;
    std::vector<engine::Ref<engine::GameObject>> TurnOff;
    void Fields(engine::FieldVisitor& visitor);
  };

  // A set (or array) left out of the scene data is empty.
  PlatformActions EditorActions;
  PlatformActions AndroidActions;
  PlatformActions IOSActions;

  void Awake() override;
  void Fields(engine::FieldVisitor& visitor) override;
};
