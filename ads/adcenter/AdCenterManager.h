#pragma once
// The ad center's manager: an engine component that the game derives and
// completes through its hooks. It picks the configuration of the running
// environment and operating system, lets the configurator create the
// placements and start the providers, and shows and preloads ads by id once
// initialised; every wait before that is bounded by a named timer.

#include <any>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ads/adcenter/Ad.h"
#include "ads/adcenter/AdCenterConfiguration.h"
#include "ads/adcenter/Configurator.h"
#include "ads/adcenter/PlacementsEvents.h"
#include "ads/adcenter/utils/TimeOut.h"
#include "engine/Behaviour.h"

namespace Adcenter {

class AdCenterManager : public engine::MonoBehaviour {
 public:
  using ShownCallback = std::function<void(const AdShownData&)>;
  using RevenueCallback = std::function<void(const AdRevenueData&)>;
  using TokenCallback = std::function<void(const std::optional<std::string>& rawToken)>;
  // The server's answer travels untyped; ShowAd takes it as its response type.
  using RewardCallback = std::function<void(bool success, const std::any& response)>;

  AdCenterManager();
  ~AdCenterManager() override;

  void Initialize(const std::vector<AdCenterConfiguration>& configurations);
  bool Initialized() const { return initialized_; }
  bool IsInitializing() const { return isInitializing; }
  AdCenterContext GetCurrentContext();
  // Hands the policy of the moment to the providers' next requests; the game
  // calls it whenever consent changes. Before Initialize there is nothing to
  // tell: the start reads the policy itself.
  void UpdateDataProtectionPolicy();
  // The configurator's end callback; an override calls it first.
  virtual void OnInitializationComplete();

  void ScheduleAfterInitialization(std::function<void()> action);
  void ScheduleAfterInitializationWithTimeout(std::function<void()> action, std::function<void()> onTimeoutAction,
                                              float timerSeconds, const std::string& timerId);

  // Defined in ShowAd.h. One outcome per call through the callbacks.
  template <class TRewardResponse>
  void ShowAd(const std::string& adId, ShownCallback onAdShownCallback,
              std::function<void(bool, const std::optional<TRewardResponse>&)> onRewardResponseCallback,
              RevenueCallback onAdRevenueRegistered);
  virtual void PreloadAd(const std::string& adId, std::function<void(bool)> onAdPreloadedCallback);
  std::shared_ptr<Ad> GetAd(const std::string& adId) const;

  // --- hooks the game completes
  virtual std::shared_ptr<Configurator> CreateConfigurator() = 0;
  virtual EnvironmentType GetCurrentEnvironment() = 0;
  virtual OSType GetCurrentOS() = 0;
  virtual DataProtectionPolicy GetCurrentDataProtectionPolicy() = 0;
  virtual std::string GetCurrentUserId() = 0;
  virtual float GetRewardTimeoutSeconds() = 0;
  virtual float GetPreloadTimeoutSeconds() = 0;
  virtual int32_t GetPreloadMaximumRetries() = 0;
  virtual void CallRequestToken(const std::string& adId, TokenCallback tokenResponseCallback) = 0;
  virtual void CallRequestReward(const std::string& adId, const std::string& rawToken,
                                 RewardCallback rewardResponseCallback) = 0;
  virtual std::optional<std::string> ExtractTokenFromRaw(const std::string& rawToken) = 0;
  // Called from any thread: must only post the action to the main thread.
  virtual void ScheduleOnMainThread(std::function<void()> action) = 0;
  virtual bool CanPlacementBePreloaded(PlacementType placementType, PreloadConditionType conditionType) = 0;

  // A show that has not ended this long after it began (token wait and
  // advert together) ends as failed; the game sets it from its settings.
  float showGuardTimeoutSeconds = 120.0f;

  const std::shared_ptr<AdsContainer>& Container() const { return adsContainer; }
  const std::shared_ptr<PlacementsEvents>& Events() const { return placementsEvents; }
  const std::shared_ptr<AdUtils>& Utilities() const { return adUtils; }
  // Cleared when the manager is destroyed; other threads check it before posting.
  std::shared_ptr<std::atomic<bool>> AliveFlag() const { return alive_; }

  void OnDestroy() override;

 protected:
  std::vector<std::function<void()>> actionsAfterInitialization;
  std::shared_ptr<PlacementsEvents> placementsEvents;
  std::shared_ptr<AdsContainer> adsContainer;
  std::shared_ptr<Configurator> configurator;
  std::shared_ptr<AdUtils> adUtils;
  bool isInitializing = false;
  Utils::TimeOutTimerFactory timerFactory;

 private:
  bool initialized_ = false;
  std::shared_ptr<std::atomic<bool>> alive_ = std::make_shared<std::atomic<bool>>(true);
};

// Picks the configuration, creates placements and ads and starts the configurator.
class Initializer {
 public:
  Initializer(std::shared_ptr<AdsContainer> container, std::shared_ptr<PlacementsEvents> events,
              std::shared_ptr<Configurator> configurator);
  void StartInitialization(const std::vector<AdCenterConfiguration>& configurations, const AdCenterContext& context,
                           std::function<void()> onEnd);
  static const AdCenterConfiguration* Select(const std::vector<AdCenterConfiguration>& configurations,
                                             EnvironmentType environment, OSType os);

 private:
  std::shared_ptr<AdsContainer> container_;
  std::shared_ptr<PlacementsEvents> events_;
  std::shared_ptr<Configurator> configurator_;
};

}  // namespace Adcenter
