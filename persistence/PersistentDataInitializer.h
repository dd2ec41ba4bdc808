#pragma once
// Starts the preference store when the engine creates it, runs the store's
// main-thread queue each frame, and saves and stops the store at quit.

#include "engine/Behaviour.h"

class PersistentDataInitializer : public engine::MonoBehaviour {
 public:
  void Awake() override;
  void Update() override;
  void OnApplicationQuit() override;
};
