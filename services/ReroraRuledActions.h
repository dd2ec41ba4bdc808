#pragma once
// The game's ruled-actions component: owns the engine, takes the definitions
// the configuration builds, and turns game happenings into engine events
// after updating the counters the rules read.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Manager.h"
#include "services/RuleDefinitionsManager.h"
#include "services/rules/RuledActions.h"

namespace Vel_RuledActions::GameUtility {

// Counters of the rules, per device and per signed-in player, kept in the
// engine's key-value store.
class RuledActionData {
 public:
  enum class CounterType : int32_t {
    WinStreak = 0,
    LoseStreak = 1,
    PlayedMatches = 2,
    WatchedVideoAds = 3,
    TotalPlaytimeSeconds = 4,
    HardCurrencySpent = 5,
    SoftCurrencySpent = 6,
  };
  static constexpr const char* PPREFS_KEY_COUNTER_PREFIX = "RuledActions_";
  static constexpr const char* PPREFS_KEY_FIRST_SESSION_TIMESTAMP = "FirstSessionTimestamp";

  static void Initialize();
  static void OnSessionState();
  static float GetCounter(CounterType type, bool onlyCurrentUser);
  static void AddToCounter(CounterType type, float value);
  static void ResetCounter(CounterType type);
  static void SetUserCounter(CounterType type, float value);
  static void SetGlobalCounter(CounterType type, float value);
  static std::string GetCurrentUserPPrefKeyPrefix();
  static void UpdateSessionsSeconds();
  static void OnMatchEnded(bool won);
  static void OnVideoAdWatched() { AddToCounter(CounterType::WatchedVideoAds, 1); }
  static void OnHardCurrencySpent(int32_t quantity) { AddToCounter(CounterType::HardCurrencySpent, static_cast<float>(quantity)); }
  static void OnSoftCurrencySpent(int32_t quantity) { AddToCounter(CounterType::SoftCurrencySpent, static_cast<float>(quantity)); }
  static void OnApplicationPause(bool pauseStatus);
  static void OnMainPageShown() { UpdateSessionsSeconds(); }
  static void OnDisconnection() { UpdateSessionsSeconds(); }
  static int64_t LastMatchTier();
  static int32_t SecondsFromInstallation();
  static const std::optional<std::string>& CurrentPurchasedProductID() { return state().currentPurchasedProductID; }
  static void SetCurrentPurchasedProductID(std::string id) { state().currentPurchasedProductID = std::move(id); }
  static const std::string& CurrentUserId() { return state().currentUserId; }

  // What this area reads from above it; bound by the composition root.
  struct Sources {
    std::function<std::string()> currentUserId;
    std::function<bool()> isInTutorial;
    std::function<int32_t()> currentTierId;
    // Unix seconds now; the wall clock by default (tests set it).
    std::function<int64_t()> unixNow;
    // The device's launch clock in seconds; the native one by default.
    std::function<double()> launchClock;
  };
  static Sources& sources();

 private:
  struct State {
    bool isInitialized = false;
    float lastRecordedSessionSeconds = 0;
    int32_t firstSessionTimestamp = 0;
    std::string currentUserId;
    std::map<CounterType, float> globalCounters;
    std::map<CounterType, float> userCounters;
    std::optional<std::string> currentPurchasedProductID;
  };
  static State& state();
};

}  // namespace Vel_RuledActions::GameUtility

class ReroraRuledActions : public Manager<ReroraRuledActions> {
 public:
  using Definitions = std::vector<std::shared_ptr<Vel_RuledActions::RuleDefinition>>;
  using RuledActionData = Vel_RuledActions::GameUtility::RuledActionData;

  static ReroraRuledActions* Instance() { return Get(); }

  void Awake() override;
  void OnDestroy() override;
  void OnApplicationPause(bool pauseStatus) override;

  bool RuleActionWasExecutedDuringLastEvent() const { return ruledActions.RuleActionWasExecutedDuringLastEvent(); }
  int32_t TierOfLastWonMatch() const { return tierOfLastWonMatch; }

  void OnConfigRulesParsed(std::optional<Definitions> definitions);
  static std::map<std::string, Definitions> SetupRulesDictionary(const Definitions& definitions);
  // Every definition handed over by the last parse, in order.
  const Definitions& RuleDefinitions() const { return definitions_; }

  void OnSessionStarted();
  void OnMatchEnded(bool won);
  void OnMatchWon(int32_t tier);
  void OnLevelUp();
  void OnPurchaseCompleted(const std::string& headerlessProductId);
  void OnVideoAdWatched(bool successfullyRewarded);
  void OnTutorialCompleted();
  void OnHardCurrencySpent(int32_t quantity);
  void OnSoftCurrencySpent(int32_t quantity);
  void OnDisconnectReceived();
  void OnMainPageShown();

  // Told after a definition ran its actions (the journey log).
  static inline std::function<void(const std::string& eventName, const Vel_RuledActions::RuleDefinition&)> onRuleFired;

 private:
  void Raise(const std::string& eventName);

  Vel_RuledActions::RuledActions ruledActions;
  Definitions definitions_;
  int32_t tierOfLastWonMatch = -1;
  uint64_t softSpentToken_ = 0;
  uint64_t hardSpentToken_ = 0;
};
