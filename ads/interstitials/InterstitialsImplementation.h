#pragma once
// The provider that shows the interstitials of the trigger framework.

#include <functional>

namespace Vel_Interstitials::Implementations {

using InterstitialDismissed = std::function<void()>;

class InterstitialsImplementation {
 public:
  virtual ~InterstitialsImplementation() = default;
  virtual bool InterstitialIsReady() const = 0;
  virtual void Initialize() = 0;
  virtual void ShowInterstitial() = 0;
  virtual void SetInterstitialDismissedCallback(InterstitialDismissed callback) = 0;
  virtual void OnInterstitialsLocked() = 0;
  virtual void OnInterstitialsUnlocked() = 0;
};

}  // namespace Vel_Interstitials::Implementations
