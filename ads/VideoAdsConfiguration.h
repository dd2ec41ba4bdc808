#pragma once
// The placement states the game server sends with every session state. Made
// once with the advert manager and updated in place, never recreated.

#include "ads/CooldownPlacementConfiguration.h"
#include "ads/InterstitialPlacementConfiguration.h"
#include "ads/ProgressivePlacementConfiguration.h"
#include "protocol/adverts.pb.h"

class VideoAdsConfiguration {
 public:
  // Absent: every placement disabled and both switches off.
  void OnDataFromSessionStateReceived(const protocol::video_ads* data);
  bool VideoAdsAreEnabled() const { return videoAdsAreEnabled; }
  bool JustInterstitialsAreEnabled() const { return justInterstitialsAreEnabled; }

  // The cooldown state of a server placement; none for the placements without one.
  CooldownPlacementConfiguration* CooldownOf(protocol::video_ads_response::placement_id placement);

  bool videoAdsAreEnabled = false;
  bool justInterstitialsAreEnabled = false;
  ProgressivePlacementConfiguration progressivePrizeConfig;
  // Shared by the open and the speed-up adverts of a timed bag.
  CooldownPlacementConfiguration timedBagConfig;
  CooldownPlacementConfiguration cupEventConfig;
  InterstitialPlacementConfiguration interstitialConfig;
};
