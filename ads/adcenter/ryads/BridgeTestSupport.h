/*
 * Supplies what the desktop bridge tests share: a manager with fixed answers, a configuration
 * whose unit names the tests can script, and a recorder for published analytics events. The
 * manager answers token and reward requests inside the call itself, so a show runs on without
 * waiting for a server. Only the counter of posts off the main thread and the recorder's steps are
 * guarded for use from several threads; the other fields are plain.
 */
#pragma once
// A manager over the real bridge, wrapper and desktop SDK for tests: its
// hooks answer from fields, its main-thread posts go through the engine's
// dispatcher, and it notes whether every ad-center event ran on the main
// thread. The SDK runs on a manual clock that Pump moves with the frames.

#include <any>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "ads/adcenter/AdCenterManager.h"
#include "ads/adcenter/ShowAd.h"
#include "ads/adcenter/ryads/RyAdsConfigurator.h"
#include "core/EngineThreadDispatcher.h"
#include "core/EventDispatcher.h"
#include "core/Json.h"
#include "platform/DesktopAdvertisingSdk.h"

namespace ryads_testing {

// Its hooks record their arguments before they answer, so a test can check what was asked as well
// as what came of it.
class DesktopTestManager : public Adcenter::AdCenterManager {
 public:
  std::shared_ptr<Adcenter::Configurator> CreateConfigurator() override {
    // The concrete configurator is kept as well as returned, so that a test can reach it without a
    // cast.
    made = std::make_shared<Adcenter::RyAds::RyAdsConfigurator>();
    return made;
  }
  Adcenter::EnvironmentType GetCurrentEnvironment() override { return environment; }
  Adcenter::OSType GetCurrentOS() override { return Adcenter::OSType::Android; }
  Adcenter::DataProtectionPolicy GetCurrentDataProtectionPolicy() override { return policy; }
  std::string GetCurrentUserId() override { return userId; }
  float GetRewardTimeoutSeconds() override { return 5.0f; }
  float GetPreloadTimeoutSeconds() override { return 5.0f; }
  int32_t GetPreloadMaximumRetries() override { return 2; }
  void CallRequestToken(const std::string& adId, TokenCallback callback) override {
    tokenRequests.push_back(adId);
    // The size is read after the push, so numbering starts at 1: the first request gets
    // "raw:token-1", which ExtractTokenFromRaw turns into "token-1".
    callback(std::string("raw:token-") + std::to_string(tokenRequests.size()));
  }
  void CallRequestReward(const std::string& adId, const std::string& rawToken, RewardCallback callback) override {
    rewardRequests.push_back(adId + " " + rawToken);
    // The explicit int32_t matters because any_cast needs the exact type: shows on this manager
    // have to be requested as ShowAd<int32_t>.
    callback(true, std::any(int32_t(50)));
  }
  std::optional<std::string> ExtractTokenFromRaw(const std::string& rawToken) override {
    // Searching backwards from position 0 can match only at the start, so this is a prefix test. A
    // bare "raw:" passes it and gives an empty token, which a show request treats as a failure.
    if (rawToken.rfind("raw:", 0) != 0) return std::nullopt;
    return rawToken.substr(4);
  }
  void ScheduleOnMainThread(std::function<void()> action) override {
    // The posted action holds the counter by its own shared pointer, so it can still count if it
    // runs after the manager is gone.
    std::shared_ptr<std::atomic<int>> off = offMainThread;
    Quillon::Core::EngineThreadDispatcher::Invoke(
        [off, action = std::move(action)] {
          // Checked inside the posted action, as the thread that runs it is what counts, not the
          // one that posted it.
          if (!Quillon::Core::EngineThreadDispatcher::IsMainThread()) ++*off;
          action();
        },
        false);
  }
  // Answering true throughout keeps the placement type and the preload condition from holding back
  // a load in these tests.
  bool CanPlacementBePreloaded(Adcenter::PlacementType, Adcenter::PreloadConditionType) override { return true; }

  std::shared_ptr<Adcenter::RyAds::RyAdsConfigurator> made;
  Adcenter::EnvironmentType environment = Adcenter::EnvironmentType::Production;
  Adcenter::DataProtectionPolicy policy;
  std::string userId = "player-7";
  std::vector<std::string> tokenRequests;
  std::vector<std::string> rewardRequests;
  std::shared_ptr<std::atomic<int>> offMainThread = std::make_shared<std::atomic<int>>(0);
};

inline Adcenter::PlacementConfig DesktopPlacement(std::string id, Adcenter::PlacementType type, std::string unit,
                                                  Adcenter::ProviderType provider = Adcenter::ProviderType::Admob) {
  return Adcenter::PlacementConfig{std::move(id), type, std::move(unit), provider};
}

// A rewarded ad "video" over two placements (its waterfall) and an interstitial ad.
inline Adcenter::AdCenterConfiguration DesktopConfiguration(
    Adcenter::EnvironmentType environment = Adcenter::EnvironmentType::Production) {
  Adcenter::AdCenterConfiguration configuration;
  configuration.Environment = environment;
  configuration.OperatingSystem = Adcenter::OSType::Android;
  configuration.PlacementConfigs = {
      DesktopPlacement("rv-first", Adcenter::PlacementType::RewardedVideo, "desktop-rewarded-1"),
      DesktopPlacement("rv-second", Adcenter::PlacementType::RewardedVideo, "desktop-rewarded-2"),
      DesktopPlacement("interstitial", Adcenter::PlacementType::Interstitial, "desktop-interstitial")};
  // List order is waterfall order: "rv-first" is index 0 of "video" and "rv-second" index 1.
  configuration.AdConfigs = {{"video", {"rv-first", "rv-second"}}, {"lobby", {"interstitial"}}};
  configuration.ProviderConfigs[Adcenter::ProviderType::Admob] = {{"AdMobAppKey", "desktop-app"}};
  return configuration;
}

// The funnel steps published on "analytics_event", from any thread.
class FunnelRecorder {
 public:
  struct Step {
    std::string eventName;
    Quillon::Core::Json::Dictionary payload;
    // Gives an empty string for a missing key and for a value that is not a string, so a test can
    // compare directly without looking for null.
    std::string Text(const std::string& key) const {
      const auto* value = payload.Find(key);
      const std::string* text = value != nullptr ? value->TryAs<std::string>() : nullptr;
      return text != nullptr ? *text : std::string();
    }
  };

  // The handler captures this, and the same pointer is the key for removing it. The recorder must
  // therefore stay at one address and unsubscribe before it dies, which is why copying is deleted
  // and, with it, moving.
  FunnelRecorder() {
    Quillon::Core::EventDispatcher<>::GlobalInstance().AddSubscriber(
        "analytics_event",
        [this](const std::string&, const Quillon::Core::ParameterArray& args) {
          // The pointer form of any_cast gives null for another type instead of throwing, so an
          // event that carries something else is ignored.
          const auto* record = args.empty() ? nullptr : std::any_cast<Quillon::Core::Json::Dictionary>(&args[0]);
          if (record == nullptr) return;
          Step step;
          if (const auto* name = record->Find("event_name")) step.eventName = name->As<std::string>();
          if (const auto* payload = record->Find("payload")) step.payload = payload->As<Quillon::Core::Json::Dictionary>();
          // The step is built before the lock is taken, so a publishing thread holds the mutex
          // only for the push.
          std::lock_guard lock(mutex_);
          steps_.push_back(std::move(step));
        },
        this);
  }
  ~FunnelRecorder() { Quillon::Core::EventDispatcher<>::GlobalInstance().RemoveSubscriber("analytics_event", this); }
  FunnelRecorder(const FunnelRecorder&) = delete;
  FunnelRecorder& operator=(const FunnelRecorder&) = delete;

  // Returns a copy made under the lock, so the caller can walk it while other threads go on
  // publishing.
  std::vector<Step> Steps() const {
    std::lock_guard lock(mutex_);
    return steps_;
  }
  // Goes through Steps() and so holds no lock while filtering. Names come in order of arrival; a
  // step without a "step" entry appears as an empty string.
  std::vector<std::string> StepNames(const std::string& eventName) const {
    std::vector<std::string> names;
    for (const Step& step : Steps()) {
      if (step.eventName == eventName) names.push_back(step.Text("step"));
    }
    return names;
  }
  void Clear() {
    std::lock_guard lock(mutex_);
    steps_.clear();
  }

 private:
  // Mutable because the const Steps() has to lock it.
  mutable std::mutex mutex_;
  std::vector<Step> steps_;
};

}  // namespace ryads_testing
