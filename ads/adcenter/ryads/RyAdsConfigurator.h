#pragma once
// The ad center's configurator over the ads wrapper: creates the wrapper's
// placements, starts its providers under the player's data-protection regime
// and ends the ad center's initialisation once they are ready.

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "ads/adcenter/Configurator.h"
#include "ads/ryads/Configurator.h"
#include "core/OrderedMap.h"

namespace Adcenter::RyAds {

class RyAdsEventsListener;

class RyAdsConfigurator : public Adcenter::Configurator,
                          public Ry::Ads::IConfiguratorListener,
                          public std::enable_shared_from_this<RyAdsConfigurator> {
 public:
  static constexpr const char* kAdMobAppKey = "AdMobAppKey";
  static constexpr const char* kIronSourceAppKey = "IronSourceAppKey";

  std::shared_ptr<Adcenter::Placement> CreateRewardedVideoPlacement(const PlacementConfig& config) override;
  std::shared_ptr<Adcenter::Placement> CreateInterstitialPlacement(const PlacementConfig& config) override;
  void Initialize(const AdCenterConfiguration& configuration, const AdCenterContext& context,
                  std::function<void()> onEndCallback) override;
  void SetUserId(const std::string& userId) override;
  // Applies the new regime to the privacy flags of every later ad request.
  void SetDataProtectionPolicy(const DataProtectionPolicy& policy) override;
  void TrackRewardedVideosRewardAttribution(const Ad& ad) override;
  void TrackRewardedVideoButtonPress(const Ad& ad) override;
  void TrackInterstitialOpportunity(const Ad& ad) override;

  void OnAdMobInitialized() override;
  void OnIronSourceInitialized() override;

  static std::shared_ptr<Ry::Ads::IDataProtection> MakeDataProtection(const DataProtectionPolicy& policy);
  const std::shared_ptr<RyAdsEventsListener>& Listener() const { return listener_; }

 private:
  void ProviderReported(ProviderType provider);

  std::function<void()> onEndCallback;
  OrderedMap<ProviderType, int32_t> providersWaitingInitialization;
  std::shared_ptr<RyAdsEventsListener> listener_;
};

}  // namespace Adcenter::RyAds
