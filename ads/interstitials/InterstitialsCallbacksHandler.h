/*
 * Carries one callback slot for an interstitial's dismissal, empty until bound.
 */
#pragma once

#include <functional>

namespace Vel_Interstitials::Utils {

struct InterstitialsCallbacksHandler {
  std::function<void()> OnInterstitialDismissed;
};

}  // namespace Vel_Interstitials::Utils
