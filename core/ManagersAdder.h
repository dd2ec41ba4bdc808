#pragma once
// A delayed call of GameManager::Initialize: once, in the first frame in
// which sendLevelStartedMsg is set. The controller sits above the start-up,
// so the call goes through a hook the composition root binds.

#include <functional>

#include "core/Hook.h"
#include "engine/Behaviour.h"

class ManagersAdder : public engine::MonoBehaviour {
 public:
  struct Hooks {
    FK_HOOKS_OF("ManagersAdder::Hooks", Quillon::Core::Area::kCore);
    // The game controller's Initialize; nothing without a controller.
    FK_HOOK(initializeGame, void());
  };
  static Hooks& hooks();

  bool firstFrame = true;
  bool secondFrame = false;
  bool sendLevelStartedMsg = false;

  void Awake() override { sendLevelStartedMsg = false; }
  void Update() override;
};
