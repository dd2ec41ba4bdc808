#pragma once
// Hears the wrapper's rewarded-video and interstitial callbacks (any
// thread), keeps three flags per placement under one lock, and hands the ad
// center its loaded, shown and revenue events on the main thread. A rewarded
// video's result waits the dismiss delay after its close, so a reward the
// SDK reports just after the close still counts.

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "ads/adcenter/Ad.h"
#include "ads/adcenter/Configurator.h"
#include "ads/adcenter/PlacementsEvents.h"
#include "ads/adcenter/utils/TimeOut.h"
#include "ads/ryads/Interstitials.h"
#include "engine/Component.h"
#include "engine/Ref.h"

namespace Adcenter::RyAds {

class RyAdsPlacement;

struct TimerFactoryInfo {
  float timeOutSeconds = 0.0f;
  engine::Ref<engine::Component> component;
  std::shared_ptr<Utils::TimerFactory> timerFactory;
};

class RyAdsEventsListener : public Ry::Ads::IRewardedVideosListener,
                            public Ry::Ads::IInterstitialsListener,
                            public std::enable_shared_from_this<RyAdsEventsListener> {
 public:
  static constexpr const char* kDismissTimerId = "RYAdsAdCenterServiceFactory_RewardedVideoDismissTimer";

  explicit RyAdsEventsListener(const AdCenterContext& context);

  static void SetRewardedVideoDismissTimerInfo(float timeOutSeconds, engine::Component* component,
                                               std::shared_ptr<Utils::TimerFactory> timerFactory);
  static void ClearRewardedVideoDismissTimerInfo();

  void OnRewardedVideoLoaded(const std::shared_ptr<Ry::Ads::Placement>& placement, const std::string& providerName,
                             bool success) override;
  void OnRewardedVideoShown(const std::shared_ptr<Ry::Ads::Placement>& placement, const std::string& providerName,
                            bool success) override;
  void OnRewardedVideoDismissed(const std::shared_ptr<Ry::Ads::Placement>& placement,
                                const std::string& providerName) override;
  void OnRewardedVideoClicked(const std::shared_ptr<Ry::Ads::Placement>& placement,
                              const std::string& providerName) override;
  void OnRewardedVideoRewarded(const std::shared_ptr<Ry::Ads::Placement>& placement, const std::string& providerName,
                               const std::string& currency, int32_t amount) override;
  void OnRewardedVideoImpressionRegistered(const std::shared_ptr<Ry::Ads::Placement>& placement,
                                           const std::string& providerName,
                                           const Ry::Ads::ImpressionData& impressionData) override;

  void OnInterstitialLoaded(const std::shared_ptr<Ry::Ads::Placement>& placement, const std::string& providerName,
                            bool success) override;
  void OnInterstitialShown(const std::shared_ptr<Ry::Ads::Placement>& placement, const std::string& providerName,
                           bool success) override;
  void OnInterstitialDismissed(const std::shared_ptr<Ry::Ads::Placement>& placement,
                               const std::string& providerName) override;
  void OnInterstitialClicked(const std::shared_ptr<Ry::Ads::Placement>& placement,
                             const std::string& providerName) override;
  void OnInterstitialImpressionRegistered(const std::shared_ptr<Ry::Ads::Placement>& placement,
                                          const std::string& providerName,
                                          const Ry::Ads::ImpressionData& impressionData) override;

  // A show that the wrapper refused or whose advert was gone ends as failed.
  void ReportShowNotStarted(const std::shared_ptr<Adcenter::Placement>& placement);
  // A load the wrapper refused (its advert still on screen, or gone) ends as failed.
  void ReportLoadRefused(const std::shared_ptr<Adcenter::Placement>& placement);


 private:
  std::shared_ptr<Adcenter::Placement> Find(const std::shared_ptr<Ry::Ads::Placement>& placement) const;
  void OnShown(const std::shared_ptr<Ry::Ads::Placement>& placement, const std::string& providerName, bool success,
               bool rewarded);
  void OnLoaded(const std::shared_ptr<Ry::Ads::Placement>& placement, bool success);
  void OnImpression(const std::shared_ptr<Ry::Ads::Placement>& placement, const std::string& providerName,
                    const Ry::Ads::ImpressionData& impressionData);
  void ReportRewardedResult(const std::shared_ptr<Adcenter::Placement>& placement, const std::string& providerName);
  // Posts to the main thread through the manager, unless it is gone.
  void Post(std::function<void()> step);

  static bool Read(const std::map<std::string, bool>& flags, const std::string& id);
  static void Write(std::map<std::string, bool>& flags, const std::string& id, bool value);

  std::shared_ptr<AdsContainer> adsContainer;
  std::weak_ptr<PlacementsEvents> eventsListener;
  AdCenterManager* adCenterManager = nullptr;
  std::shared_ptr<std::atomic<bool>> managerAlive_;

  mutable std::mutex mutex_;
  std::map<std::string, bool> onShowSuccessByPlacementId;
  std::map<std::string, bool> isRewardedByPlacementId;
  std::map<std::string, bool> clickedByPlacementId;
};

}  // namespace Adcenter::RyAds
