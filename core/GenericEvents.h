#pragma once
// Keyframe hooks of the bag-opening and reward screens, called by name from
// animation events. What they reach (audio, the interface root, the page
// manager, the social-network wrapper) belongs to other areas, which set the
// hooks; an unset hook does nothing.

#include <functional>
#include <string>

#include "core/Hook.h"
#include "engine/Behaviour.h"

class GenericEvents : public engine::MonoBehaviour {
 public:
  struct Hooks {
    FK_HOOKS_OF("GenericEvents::Hooks", Quillon::Core::Area::kPlatform);
    // Plays a sound by name, not while paused.
    FK_HOOK(playSound, void(const std::string& sound));
    // The interface root's screen flash (0.3 s).
    FK_HOOK(playFlashEffect, void());
    // Closes the page manager's topmost popup.
    FK_HOOK(popPopup, void());
    // The social-network wrapper's played-matches count; unset without the integration.
    FK_HOOK(incrementNumberOfMatches, void());
  };
  static Hooks& hooks();

  void PlayZipSound();
  void EquipTokenEffectReveal();
  void RewardPositionPlayers() {}
  void PushRewardPopup();

  const engine::MessageTable& Messages() const override;
};
