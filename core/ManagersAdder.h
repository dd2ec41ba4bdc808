#pragma once
// A delayed call of GameManager::Initialize: once, in the first frame in
// which sendLevelStartedMsg is set.

#include "engine/Behaviour.h"

class ManagersAdder : public engine::MonoBehaviour {
 public:
  bool firstFrame = true;
  bool secondFrame = false;
  bool sendLevelStartedMsg = false;

  void Awake() override { sendLevelStartedMsg = false; }
  void Update() override;
};
