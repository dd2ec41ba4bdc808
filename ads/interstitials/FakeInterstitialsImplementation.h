#pragma once
// The only provider there is: it never has an interstitial ready.

#include "ads/interstitials/InterstitialsImplementation.h"
#include "engine/Behaviour.h"

namespace Vel_Interstitials::Implementations {

class FakeInterstitialsImplementation : public engine::MonoBehaviour, public InterstitialsImplementation {
 public:
  bool InterstitialIsReady() const override { return false; }
  void Initialize() override {}
  void ShowInterstitial() override {}
  void SetInterstitialDismissedCallback(InterstitialDismissed /*callback*/) override {}
  void OnInterstitialsLocked() override {}
  void OnInterstitialsUnlocked() override {}
};

}  // namespace Vel_Interstitials::Implementations
