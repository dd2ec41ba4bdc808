#pragma once
// The ad center's own settings, packaged in
// data/resources/adverts/AdCenterSettings.json: how long a rewarded video's
// result waits after its close (a late reward still counts) and how long a
// show may take before it ends as failed.

namespace Adcenter {

class AdCenterManager;

struct AdCenterSettings {
  float rewardedVideoDismissSeconds = 0.6f;
  float showGuardSeconds = 90.0f;

  // The packaged values; a missing or malformed file keeps the defaults (logged).
  static AdCenterSettings Load();
  // Gives the manager its show guard and the bridge its dismiss delay on the manager's clock.
  void Apply(AdCenterManager& manager) const;
};

}  // namespace Adcenter
