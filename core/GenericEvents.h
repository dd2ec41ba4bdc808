#pragma once
// Keyframe hooks of the bag-opening and reward screens, called by name from
// animation events. What they reach (audio, the interface root, the page
// manager, the social-network wrapper) belongs to other areas, which set the
// hooks; an unset hook does nothing.

#include <functional>
#include <string>

#include "engine/Behaviour.h"

class GenericEvents : public engine::MonoBehaviour {
 public:
  struct Hooks {
    // Plays a sound by name, not while paused.
    std::function<void(const std::string& sound)> playSound;
    // The interface root's screen flash (0.3 s).
    std::function<void()> playFlashEffect;
    // Closes the page manager's topmost popup.
    std::function<void()> popPopup;
    // The social-network wrapper's played-matches count; unset without the integration.
    std::function<void()> incrementNumberOfMatches;
  };
  static Hooks& hooks();

  void PlayZipSound();
  void EquipTokenEffectReveal();
  void RewardPositionPlayers() {}
  void PushRewardPopup();

  const engine::MessageTable& Messages() const override;
};
