/*
 * Records what the ad center asks of its surroundings and lets a test decide when and how each
 * answer comes. The manager hands its fake configurator to the base class, the configurator
 * creates fake placements and keeps a share of them, and a test changes their fields to steer
 * readiness. Token and reward requests stay open until the test calls the stored callback.
 * RequestShow collects the results of a show in a ShowOutcome.
 */
#pragma once
// Test doubles of the ad center: a placement and a configurator driven by
// hand, and a manager whose hooks answer from fields.

#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "ads/adcenter/AdCenterManager.h"
#include "ads/adcenter/ShowAd.h"

namespace adcenter_testing {

using namespace Adcenter;

// Show and Preload just count their calls. They do not touch the state fields, so a test sets
// ready, showing or preloading itself to play the provider's side.
class FakePlacement : public Placement {
 public:
  FakePlacement(std::string id, PlacementType type) : id_(std::move(id)), type_(type) {}
  const std::string& Id() const override { return id_; }
  PlacementType Type() const override { return type_; }
  bool IsShowing() const override { return showing; }
  void IsShowing(bool value) override { showing = value; }
  bool IsPreloading() const override { return preloading; }
  void IsPreloading(bool value) override { preloading = value; }
  bool IsReady() const override { return ready; }
  void Show() override { ++shows; }
  void Preload() override { ++preloads; }
  void SetToken(const std::string& token) override { tokens.push_back(token); }
  void SetEventReportingName(const std::string& name) override { reportingNames.push_back(name); }

  bool ready = false;
  bool showing = false;
  bool preloading = false;
  int shows = 0;
  int preloads = 0;
  std::vector<std::string> tokens;
  std::vector<std::string> reportingNames;

 private:
  std::string id_;
  PlacementType type_;
};

// Both create methods go through Make, so a refused provider is refused for either type.
class FakeConfigurator : public Configurator {
 public:
  std::shared_ptr<Placement> CreateRewardedVideoPlacement(const PlacementConfig& config) override {
    return Make(config);
  }
  std::shared_ptr<Placement> CreateInterstitialPlacement(const PlacementConfig& config) override { return Make(config); }
  void Initialize(const AdCenterConfiguration& configuration, const AdCenterContext& context,
                  std::function<void()> onEndCallback) override {
    ++initializeCalls;
    // A copy, so the choice can be examined after the caller's configurations are gone.
    chosen = configuration;
    end = std::move(onEndCallback);
    // The parameter hides the field of the same name, hence the explicit this.
    this->context = context;
    // Last, after everything is recorded, since completion runs inside this call and goes on to
    // hand over the user id.
    if (endAtOnce && end) end();
  }
  void SetUserId(const std::string& userId) override { userIds.push_back(userId); }
  void SetDataProtectionPolicy(const DataProtectionPolicy&) override {}
  void TrackRewardedVideosRewardAttribution(const Ad& ad) override { tracked.push_back("attribution " + ad.Id); }
  void TrackRewardedVideoButtonPress(const Ad& ad) override { tracked.push_back("press " + ad.Id); }
  void TrackInterstitialOpportunity(const Ad& ad) override { tracked.push_back("opportunity " + ad.Id); }

  // Searches from the newest, so a repeated id gives the placement created last, which is also the
  // one the container keeps. Null when nothing was created under that id.
  std::shared_ptr<FakePlacement> Created(const std::string& id) const {
    for (auto it = created.rbegin(); it != created.rend(); ++it) {
      if ((*it)->Id() == id) return *it;
    }
    return nullptr;
  }

  // Set to false before Initialize to keep the manager waiting; the test then calls end itself.
  bool endAtOnce = true;
  std::set<ProviderType> refused;
  int initializeCalls = 0;
  std::optional<AdCenterConfiguration> chosen;
  AdCenterContext context;
  // Empty until Initialize has run; calling it earlier throws std::bad_function_call.
  std::function<void()> end;
  std::vector<std::string> userIds;
  std::vector<std::string> tracked;
  std::vector<std::shared_ptr<FakePlacement>> created;

 private:
  std::shared_ptr<Placement> Make(const PlacementConfig& config) {
    if (refused.count(config.Provider) > 0) return nullptr;
    auto placement = std::make_shared<FakePlacement>(config.Id, config.Type);
    // Kept under its concrete type, so tests reach the counters and flags without a cast.
    created.push_back(placement);
    return placement;
  }
};

// The reward answer of these tests.
struct FakeReward {
  int coins = 0;
};

// Hooks with a matching field can be given a new answer at any moment before they are asked; the
// defaults match those of ConfigurationOf, so a plain test finds its configuration.
class TestAdCenterManager : public AdCenterManager {
 public:
  std::shared_ptr<Configurator> CreateConfigurator() override {
    ++configuratorsMade;
    return configuratorToGive;
  }
  EnvironmentType GetCurrentEnvironment() override {
    calls.push_back("environment");
    return environment;
  }
  OSType GetCurrentOS() override {
    calls.push_back("os");
    return os;
  }
  DataProtectionPolicy GetCurrentDataProtectionPolicy() override {
    calls.push_back("policy");
    return policy;
  }
  std::string GetCurrentUserId() override { return userId; }
  float GetRewardTimeoutSeconds() override { return rewardTimeout; }
  float GetPreloadTimeoutSeconds() override { return preloadTimeout; }
  int32_t GetPreloadMaximumRetries() override { return maximumRetries; }
  void CallRequestToken(const std::string& adId, TokenCallback callback) override {
    tokenRequests.push_back(adId);
    // One request is held at a time: a second one replaces the callback of the first, while
    // tokenRequests still lists both.
    pendingToken = std::move(callback);
  }
  void CallRequestReward(const std::string& adId, const std::string& rawToken, RewardCallback callback) override {
    // Id and raw token are joined by a space, so ad with raw:x is recorded as "ad raw:x".
    rewardRequests.push_back(adId + " " + rawToken);
    pendingReward = std::move(callback);
  }
  std::optional<std::string> ExtractTokenFromRaw(const std::string& rawToken) override {
    // A search limited to position 0 tests for the prefix. "raw:x" gives "x", "raw:" gives an
    // empty token and "x" gives none.
    if (rawToken.rfind("raw:", 0) != 0) return std::nullopt;
    return rawToken.substr(4);
  }
  // Runs the action on the spot, so posted work is finished when the call returns and no step of
  // the clock is needed.
  void ScheduleOnMainThread(std::function<void()> action) override { action(); }
  bool CanPlacementBePreloaded(PlacementType type, PreloadConditionType condition) override {
    // The condition is just noted; the answer depends on the type alone.
    preloadQuestions.push_back(condition);
    return refusedTypes.count(type) == 0;
  }

  std::shared_ptr<FakeConfigurator> configurator = std::make_shared<FakeConfigurator>();
  // Declared after configurator because members are initialised in that order. A test can set this
  // to null, or to another configurator, and the typed pointer above stays usable.
  std::shared_ptr<Configurator> configuratorToGive = configurator;
  int configuratorsMade = 0;
  EnvironmentType environment = EnvironmentType::Development;
  OSType os = OSType::Android;
  DataProtectionPolicy policy;
  std::string userId = "player-1";
  float rewardTimeout = 5.0f;
  float preloadTimeout = 5.0f;
  int32_t maximumRetries = 2;
  std::set<PlacementType> refusedTypes;
  // Lists the environment, os and policy hooks; the other hooks leave no entry here.
  std::vector<std::string> calls;
  std::vector<std::string> tokenRequests;
  std::vector<std::string> rewardRequests;
  std::vector<PreloadConditionType> preloadQuestions;
  TokenCallback pendingToken;
  RewardCallback pendingReward;
};

// All placements get the same unit key, so tests tell them apart by id, type or provider.
inline PlacementConfig PlacementOf(std::string id, PlacementType type, ProviderType provider = ProviderType::Admob) {
  return PlacementConfig{std::move(id), type, "unit-x", provider};
}

// One development Android configuration: placements and ads as given.
inline AdCenterConfiguration ConfigurationOf(std::vector<PlacementConfig> placements, std::vector<AdConfig> ads,
                                             EnvironmentType environment = EnvironmentType::Development,
                                             OSType os = OSType::Android) {
  AdCenterConfiguration configuration;
  configuration.Environment = environment;
  configuration.OperatingSystem = os;
  configuration.PlacementConfigs = std::move(placements);
  configuration.AdConfigs = std::move(ads);
  return configuration;
}

// What a show request reported, in order.
struct ShowOutcome {
  std::vector<AdShownData> shown;
  std::vector<std::pair<bool, std::optional<FakeReward>>> rewards;
  std::vector<AdRevenueData> revenues;
  // Shows how the shown and reward callbacks follow each other; revenue reports are not entered.
  std::vector<std::string> order;
};

// The callbacks hold the outcome by reference, so it has to outlive the show, including answers
// that arrive after this call returns.
inline void RequestShow(TestAdCenterManager& manager, const std::string& adId, ShowOutcome& outcome) {
  manager.ShowAd<FakeReward>(
      adId,
      [&outcome](const AdShownData& data) {
        outcome.shown.push_back(data);
        outcome.order.push_back("shown");
      },
      [&outcome](bool success, const std::optional<FakeReward>& response) {
        outcome.rewards.emplace_back(success, response);
        outcome.order.push_back("reward");
      },
      [&outcome](const AdRevenueData& data) { outcome.revenues.push_back(data); });
}

}  // namespace adcenter_testing
