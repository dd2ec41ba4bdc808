/*
 * Keeps the numbers that rules read, per device and per signed-in player, and turns game
 * happenings into named events for the rule engine. The handlers update their counter or stored
 * value first and raise the event afterwards, so the rules see the new state. Device counters are
 * loaded when the component wakes, a player's when a session starts; until then changes reach the
 * device's counters only. Play time is the sum of launch-clock differences, measured from a shared
 * mark that each update moves forward.
 */
#include "services/ReroraRuledActions.h"

#include <chrono>

#include "config/ConfigurationManager.h"
#include "config/records/ProductData.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/PlayerPrefs.h"
#include "engine/TypeRegistry.h"
#include "persistence/PlayerData.h"
#include "services/PluginsUtils.h"

namespace Vel_RuledActions::GameUtility {

namespace {

// The types loaded from the store at start and at each session. A type left out would read 0 after
// a restart, and the next addition would overwrite its saved total.
constexpr RuledActionData::CounterType kCounterTypes[] = {
    RuledActionData::CounterType::WinStreak,           RuledActionData::CounterType::LoseStreak,
    RuledActionData::CounterType::PlayedMatches,       RuledActionData::CounterType::WatchedVideoAds,
    RuledActionData::CounterType::TotalPlaytimeSeconds, RuledActionData::CounterType::HardCurrencySpent,
    RuledActionData::CounterType::SoftCurrencySpent,
};

// These names are part of the stored keys, so changing one abandons the values saved under it.
const char* NameOf(RuledActionData::CounterType type) {
  switch (type) {
    case RuledActionData::CounterType::WinStreak: return "WinStreak";
    case RuledActionData::CounterType::LoseStreak: return "LoseStreak";
    case RuledActionData::CounterType::PlayedMatches: return "PlayedMatches";
    case RuledActionData::CounterType::WatchedVideoAds: return "WatchedVideoAds";
    case RuledActionData::CounterType::TotalPlaytimeSeconds: return "TotalPlaytimeSeconds";
    case RuledActionData::CounterType::HardCurrencySpent: return "HardCurrencySpent";
    case RuledActionData::CounterType::SoftCurrencySpent: return "SoftCurrencySpent";
  }
  return "";
}

// Device key, such as "RuledActions_PlayedMatches"; a player's key has the id in between, as in
// "RuledActions_u1_PlayedMatches".
std::string GlobalKey(RuledActionData::CounterType type) {
  return std::string(RuledActionData::PPREFS_KEY_COUNTER_PREFIX) + NameOf(type);
}

int64_t UnixNow() {
  auto& s = RuledActionData::sources();
  if (s.unixNow) return s.unixNow();
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

float LaunchClock() {
  auto& s = RuledActionData::sources();
  return static_cast<float>(s.launchClock ? s.launchClock() : PluginsUtils::GetNativeRealtimeSinceStartup());
}

}  // namespace

RuledActionData::State& RuledActionData::state() {
  static State s;
  // The static initialiser registers the reset handler just once, on first use. The handler
  // replaces the state, so an engine restart within one process loads everything from the store
  // again.
  static const bool reset = (engine::OnEngineReset([] { s = State(); }), true);
  (void)reset;
  return s;
}

RuledActionData::Sources& RuledActionData::sources() {
  static Sources s;
  // A reset drops the bindings too; they have to be bound again before the component wakes, since
  // waking may read the time.
  static const bool reset = (engine::OnEngineReset([] { s = Sources(); }), true);
  (void)reset;
  return s;
}

void RuledActionData::Initialize() {
  State& s = state();
  if (s.isInitialized) return;
  s.isInitialized = true;
  // 0 stands for "no first start recorded". The time is written once and saved at once, so later
  // starts measure from the same moment.
  if (engine::PlayerPrefs::GetInt(PPREFS_KEY_FIRST_SESSION_TIMESTAMP, 0) == 0) {
    engine::PlayerPrefs::SetInt(PPREFS_KEY_FIRST_SESSION_TIMESTAMP, static_cast<int32_t>(UnixNow()));
    engine::PlayerPrefs::Save();
  }
  s.firstSessionTimestamp = engine::PlayerPrefs::GetInt(PPREFS_KEY_FIRST_SESSION_TIMESTAMP, 0);
  s.globalCounters.clear();
  // Loading goes through the setter, which also writes the value back; a key that was absent is
  // thereby created with 0.
  for (CounterType type : kCounterTypes) SetGlobalCounter(type, engine::PlayerPrefs::GetFloat(GlobalKey(type), 0));
}

void RuledActionData::OnSessionState() {
  State& s = state();
  // The id comes first: both the key prefix and the player setter depend on it.
  s.currentUserId = sources().currentUserId ? sources().currentUserId() : std::string();
  s.userCounters.clear();
  const std::string prefix = GetCurrentUserPPrefKeyPrefix();
  for (CounterType type : kCounterTypes)
    SetUserCounter(type, engine::PlayerPrefs::GetFloat(prefix + NameOf(type), 0));
  // Comes after the load, so the elapsed time is added to the stored total: 100 stored and 30
  // seconds since the mark give 130. Earlier, it would go to the previous player's total.
  UpdateSessionsSeconds();
}

float RuledActionData::GetCounter(CounterType type, bool onlyCurrentUser) {
  const auto& counters = onlyCurrentUser ? state().userCounters : state().globalCounters;
  auto found = counters.find(type);
  return found == counters.end() ? 0.0f : found->second;
}

// Each side grows from its own value, so the player may go from 0 to 1 while the device goes from
// 1 to 2. One save covers both.
void RuledActionData::AddToCounter(CounterType type, float value) {
  SetUserCounter(type, GetCounter(type, true) + value);
  SetGlobalCounter(type, GetCounter(type, false) + value);
  engine::PlayerPrefs::Save();
}

void RuledActionData::ResetCounter(CounterType type) {
  SetUserCounter(type, 0);
  SetGlobalCounter(type, 0);
  engine::PlayerPrefs::Save();
}

void RuledActionData::SetUserCounter(CounterType type, float value) {
  State& s = state();
  // Without a signed-in player nothing is kept or written, so the player's counters read 0 and the
  // "unknown" keys are never filled from here.
  if (s.currentUserId.empty()) return;
  s.userCounters[type] = value;
  engine::PlayerPrefs::SetFloat(GetCurrentUserPPrefKeyPrefix() + NameOf(type), value);
}

// Does not save by itself; adding and resetting do so after both sides are set.
void RuledActionData::SetGlobalCounter(CounterType type, float value) {
  state().globalCounters[type] = value;
  engine::PlayerPrefs::SetFloat(GlobalKey(type), value);
}

std::string RuledActionData::GetCurrentUserPPrefKeyPrefix() {
  const std::string& id = state().currentUserId;
  return std::string(PPREFS_KEY_COUNTER_PREFIX) + (id.empty() ? "unknown" : id) + "_";
}

// Adds the time since the mark, then moves the mark: with the mark at 30 and the clock at 45 it
// adds 15, and an immediate second call adds 0.
void RuledActionData::UpdateSessionsSeconds() {
  const float clock = LaunchClock();
  AddToCounter(CounterType::TotalPlaytimeSeconds, clock - state().lastRecordedSessionSeconds);
  state().lastRecordedSessionSeconds = clock;
}

// The player's own streak decides whether the opposite one is reset, but the reset clears both
// sides. A device streak of 2 left by another player therefore stays when this player's is 0.
void RuledActionData::OnMatchEnded(bool won) {
  if (won) {
    if (GetCounter(CounterType::LoseStreak, true) > 0) ResetCounter(CounterType::LoseStreak);
    AddToCounter(CounterType::WinStreak, 1);
  } else {
    if (GetCounter(CounterType::WinStreak, true) > 0) ResetCounter(CounterType::WinStreak);
    AddToCounter(CounterType::LoseStreak, 1);
  }
  // An unbound source means no tutorial. A tutorial match moves the streaks but not the played
  // count.
  const bool inTutorial = sources().isInTutorial && sources().isInTutorial();
  if (!inTutorial) AddToCounter(CounterType::PlayedMatches, 1);
}

// Going away books the time so far; coming back only moves the mark, so the time spent in the
// background is not counted.
void RuledActionData::OnApplicationPause(bool pauseStatus) {
  if (pauseStatus)
    UpdateSessionsSeconds();
  else
    state().lastRecordedSessionSeconds = LaunchClock();
}

int64_t RuledActionData::LastMatchTier() { return sources().currentTierId ? sources().currentTierId() : 0; }

int32_t RuledActionData::SecondsFromInstallation() {
  return static_cast<int32_t>(UnixNow() - state().firstSessionTimestamp);
}

}  // namespace Vel_RuledActions::GameUtility

using Vel_RuledActions::GameUtility::RuledActionData;

// The data is initialised before the currency handlers are subscribed, so a spending event finds
// the saved device counters already loaded.
void ReroraRuledActions::Awake() {
  Manager<ReroraRuledActions>::Awake();
  static const bool reset = (engine::OnEngineReset([] { onRuleFired = {}; }), true);
  (void)reset;
  RuledActionData::Initialize();
  // Looks the static callback up at each firing, so an observer bound after this point is still
  // told.
  ruledActions.onRuleFired = [](const std::string& eventName, const Vel_RuledActions::RuleDefinition& definition) {
    if (onRuleFired) onRuleFired(eventName, definition);
  };
  softSpentToken_ = PlayerData::OnSoftCurrencySpent().Subscribe([this](int32_t quantity) { OnSoftCurrencySpent(quantity); });
  hardSpentToken_ = PlayerData::OnHardCurrencySpent().Subscribe([this](int32_t quantity) { OnHardCurrencySpent(quantity); });
}

// The handlers capture this component, so they have to go before it does.
void ReroraRuledActions::OnDestroy() {
  PlayerData::OnSoftCurrencySpent().Unsubscribe(softSpentToken_);
  PlayerData::OnHardCurrencySpent().Unsubscribe(hardSpentToken_);
  Manager<ReroraRuledActions>::OnDestroy();
}

// No definitions keeps the rules in force, whereas an empty list replaces them and leaves none.
void ReroraRuledActions::OnConfigRulesParsed(std::optional<Definitions> definitions) {
  if (!definitions) return;
  definitions_ = *definitions;
  ruledActions.DefineRulesByEvent(SetupRulesDictionary(*definitions));
}

// Groups by event and keeps the order within each one, which matters because a rule can ask
// whether an earlier one fired. The pointers must not be null.
std::map<std::string, ReroraRuledActions::Definitions> ReroraRuledActions::SetupRulesDictionary(
    const Definitions& definitions) {
  std::map<std::string, Definitions> byEvent;
  for (const auto& definition : definitions) byEvent[definition->eventName].push_back(definition);
  return byEvent;
}

void ReroraRuledActions::Raise(const std::string& eventName) { ruledActions.TryExecuteRulesForEvent(eventName); }

void ReroraRuledActions::OnSessionStarted() {
  RuledActionData::OnSessionState();
  Raise("session_started");
}

void ReroraRuledActions::OnMatchEnded(bool won) {
  RuledActionData::OnMatchEnded(won);
  Raise("match_ended");
}

void ReroraRuledActions::OnMatchWon(int32_t tier) {
  // Set before the event, whose rules may ask for the tier.
  tierOfLastWonMatch = tier;
  Raise("match_won");
}

void ReroraRuledActions::OnLevelUp() { Raise("level_up"); }

void ReroraRuledActions::OnPurchaseCompleted(const std::string& headerlessProductId) {
  const ConfigurationManager* configuration = ConfigurationManager::Instance();
  const std::shared_ptr<ProductData> product =
      configuration != nullptr ? configuration->GetProductInfo(headerlessProductId) : nullptr;
  if (product == nullptr) return;
  // Stored before raising, because rules compare it. An unknown product has returned above and
  // leaves the previous id; a product of another payment type is stored but raises nothing.
  RuledActionData::SetCurrentPurchasedProductID(product->id);
  if (product->purchaseType == "inapp_purchase")
    Raise("purchase_completed");
  else if (product->PaidInGame())  // the catalogue's coins and cash purchases
    Raise("soft_purchase_completed");
}

void ReroraRuledActions::OnVideoAdWatched(bool successfullyRewarded) {
  if (!successfullyRewarded) return;
  RuledActionData::OnVideoAdWatched();
  Raise("video_ad_watched");
}

void ReroraRuledActions::OnTutorialCompleted() { Raise("tutorial_completed"); }

void ReroraRuledActions::OnHardCurrencySpent(int32_t quantity) {
  RuledActionData::OnHardCurrencySpent(quantity);
  Raise("hard_currency_spent");
}

void ReroraRuledActions::OnSoftCurrencySpent(int32_t quantity) {
  RuledActionData::OnSoftCurrencySpent(quantity);
  Raise("soft_currency_spent");
}

// Pausing raises two events, the pause first; resuming raises only the play time one.
void ReroraRuledActions::OnApplicationPause(bool pauseStatus) {
  RuledActionData::OnApplicationPause(pauseStatus);
  if (pauseStatus) Raise("application_paused");
  Raise("playtime_updated");
}

void ReroraRuledActions::OnDisconnectReceived() {
  RuledActionData::OnDisconnection();
  Raise("playtime_updated");
}

void ReroraRuledActions::OnMainPageShown() {
  RuledActionData::OnMainPageShown();
  Raise("playtime_updated");
}

ENGINE_REGISTER_TYPE(ReroraRuledActions, engine::Behaviour);
