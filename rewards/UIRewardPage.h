#pragma once
// The post-match reward page's own behaviour, beside its page component.

#include "engine/Behaviour.h"

class UIRewardPage : public engine::MonoBehaviour {
 public:
  // Set while the page waits for the player to come back from the shop.
  bool comingBackFromShop = false;
  // Set while the event particles of the page are alive.
  bool hasEventParticles = false;

  void ResetComingBackFromShop() { comingBackFromShop = false; }
  void DestroyEventParticles() { hasEventParticles = false; }
};
