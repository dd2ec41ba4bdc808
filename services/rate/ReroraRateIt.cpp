/*
 * Decides when a won match may lead to a rate request, and gives the base rate manager its limits,
 * texts and popups. Match results raise a win counter, the sign-in supplies the day of play, and
 * the overrides here answer whether a request may go on. A shown popup, or the question before it,
 * stores its day, which starts the next waiting interval. Wins and days are kept under keys that
 * end in the application version, so an update starts them afresh.
 */
#include "services/rate/ReroraRateIt.h"

#include "services/rate/inappreview/InAppReviewManager.h"

#include "config/ConfigurationManager.h"
#include "engine/Engine.h"
#include "engine/TypeRegistry.h"
#include "persistence/LocalizationManager.h"
#include "persistence/PlayerPrefWrapper.h"
#include "services/PluginsUtils.h"

namespace {

using Prefs = RYPlayerPref::PlayerPrefWrapper;

// Null until the configuration's data is ready, so the readers below give their fallbacks instead
// of values from a half-loaded configuration.
const ConfigurationManager* LoadedConfig() {
  const ConfigurationManager* config = ConfigurationManager::Instance();
  return config != nullptr && config->dataReady ? config : nullptr;
}

int32_t ConfigInt(const char* key, int32_t fallback) {
  const ConfigurationManager* config = LoadedConfig();
  return config != nullptr ? config->GetGeneralParameter(key, fallback) : fallback;
}

bool ConfigBool(const char* key, bool fallback) {
  const ConfigurationManager* config = LoadedConfig();
  return config != nullptr ? config->GetGeneralParameter(key, fallback) : fallback;
}

}  // namespace

ReroraRateIt::Hooks& ReroraRateIt::hooks() {
  static Hooks bound;
  // The comma expression runs the registration once, at the first call, and an engine reset then
  // drops the bound hooks along with what they captured.
  static const bool registered = (engine::OnEngineReset([] { bound = Hooks{}; }), true);
  (void)registered;
  return bound;
}

// Null when there is no manager or when the running one is of another type, so callers must test
// the result.
ReroraRateIt* ReroraRateIt::Instance() { return dynamic_cast<ReroraRateIt*>(RateManager::instance()); }

void ReroraRateIt::Awake() {
  RateManager::Awake();
  lastMatchWasWon = false;
}

void ReroraRateIt::LoadCounters() {
  RateManager::LoadCounters();
  victoriesCounter = Prefs::GetSharedInt(keyVictoriesCounter + GetVersionString(), 0);
}

void ReroraRateIt::OnApplicationPause(bool paused) {
  if (paused) lastMatchWasWon = false;
}

std::string ReroraRateIt::GetVersionString() { return PluginsUtils::GetVersionString(); }

bool ReroraRateIt::IntermediatePopupIsEnabled() const {
  if (LoadedConfig() == nullptr) return false;
  return ConfigBool(WillUseAndroidInAppReview() ? "rateIntermediatePopupIsEnabledAndroidInAppReview"
                                                : "rateIntermediatePopupIsEnabledAndroid",
                    false);
}

bool ReroraRateIt::RateIsEnabled() { return rateIsEnabledOnServer && ConfigBool("rateIsEnabled", false); }

bool ReroraRateIt::RateItWouldBeShow() {
  if (!ConditionsAreMet() || !RateIsEnabled()) return false;
  // A missing implementation does not block here; only an existing in-app review whose component
  // is not ready does.
  return !(WillUseAndroidInAppReview() && Implementation() != nullptr &&
           !Plugins::Services::InAppReview::Android::AndroidInAppReviewBindings::ComponentReady());
}

bool ReroraRateIt::ConditionsAreMet() {
  // With a last request on day 10 and an interval of 7, day 16 is refused and day 17 passes. A
  // player who has never seen a popup skips this test.
  if (hasEverSeenOnePopup && dayOfGameToday < dayOfGameOfLastPopup + daysIntervalBeforeAskingAgain) return false;
  const int32_t threshold = numPopupsShownInCurrentVersion == 0 ? ConfigInt("rateMinGamesWonSinceStart", 5)
                                                                : ConfigInt("rateMinGamesWonSinceLastPopup", 7);
  // Enough wins alone do not suffice: the latest match must be won too, so a loss closes the rule
  // without lowering the counter.
  if (victoriesCounter < threshold || !lastMatchWasWon) return false;
  return hooks().tutorialStateDone && hooks().tutorialStateDone(kTimedBagsTutorial);
}

bool ReroraRateIt::ShouldTriggerIntermediatePopup() {
  return Prefs::GetSharedInt(keyCanSkipIntermediatePopup + GetVersionString(), 0) != 1 && IntermediatePopupIsEnabled();
}

Vel_ZoServices::Rate::Settings::RateSettings ReroraRateIt::GetSettings() {
  Vel_ZoServices::Rate::Settings::RateSettings settings;
  settings.Texts = Vel_ZoServices::Rate::Settings::RateTexts(
      LocalizationManager::Localized("rateit_descr"), LocalizationManager::Localized("rateit_invite"),
      LocalizationManager::Localized("rateit_later"), LocalizationManager::Localized("rateit_ok"));
  // With the question enabled the library draws the rate popup itself; otherwise it calls back for
  // the game's own popup.
  settings.WillUseNativePopup = IntermediatePopupIsEnabled();
  settings.MinimumActiveTimePerSession = static_cast<float>(ConfigInt("rateMinConnectionTimeSeconds", 20));
  settings.QuestionLimitPerVersion = ConfigInt("rateMaxPopupsPerVersion", 3);
  settings.MinimumSessionStarts = ConfigInt("rateNumMinimumSessionStarts", 2);
  // Zero leaves the waiting to ConditionsAreMet, which counts days of play and wins.
  settings.MinimumDaysInterval = 0.0f;
  settings.MinimumPositiveExperiences = 0;
  settings.ShouldUseIOSNativePopup = true;
  settings.AndroidInAppReviewMinimumDaysInterval = ConfigInt("androidInAppReviewMinimumDaysInterval", 7);
  return settings;
}

void ReroraRateIt::CustomRatePopupBehaviour(std::function<void()> rateBehaviour, std::function<void()> cancelBehaviour) {
  if (hooks().showUserRatePopup) hooks().showUserRatePopup(std::move(rateBehaviour), std::move(cancelBehaviour));
}

void ReroraRateIt::OnConnectedToServer() {
  // Without a stored day (a new version) the last request counts as today's;
  // the connection comes before the sign-in tells which day today is, so that
  // day is taken when it is told.
  lastPopupDayUnknown_ = !Prefs::GetShared<int32_t>(keyDayOfGameOfLastPopup + GetVersionString(), dayOfGameOfLastPopup,
                                                  dayOfGameToday);
}

void ReroraRateIt::SetDaysSinceFirstSession(int32_t days) {
  dayOfGameToday = days;
  if (lastPopupDayUnknown_) {
    // Kept for the version: taken afresh at each run, the interval would
    // never end for a player asked in an earlier version.
    StoreDayOfLastPopup();
  }
}

void ReroraRateIt::OnDataReady() {
  daysIntervalBeforeAskingAgain = ConfigInt("rateDaysIntervalBeforeAskingAgain", 7);
  Initialize();
}

void ReroraRateIt::OnMatchFinished(bool matchWasWonWithoutOpponentDisconnection) {
  lastMatchWasWon = matchWasWonWithoutOpponentDisconnection;
  if (matchWasWonWithoutOpponentDisconnection) ++victoriesCounter;
  StoreVictories();
}

void ReroraRateIt::StoreDayOfLastPopup() {
  lastPopupDayUnknown_ = false;
  dayOfGameOfLastPopup = dayOfGameToday;
  Prefs::SaveSharedInt(keyDayOfGameOfLastPopup + GetVersionString(), dayOfGameOfLastPopup);
  Prefs::SaveSharedData();
}

void ReroraRateIt::StoreVictories() { Prefs::SaveSharedInt(keyVictoriesCounter + GetVersionString(), victoriesCounter); }

void ReroraRateIt::TriggerIntermediatePopup() {
  // The day is stored before the question appears, so a player who closes the game without
  // answering still waits out the interval. The wins stay, since OnPopupShown is what clears them.
  StoreDayOfLastPopup();
  SetPopupWasSeenFlag();
  if (!hooks().showIntermediatePopup) return;
  hooks().showIntermediatePopup([] {
    if (ReroraRateIt* rate = Instance()) rate->OnIntermediatePopupCallback(true);
  }, [] {
    if (ReroraRateIt* rate = Instance()) rate->OnIntermediatePopupCallback(false);
  });
}

void ReroraRateIt::OnIntermediatePopupCallback(bool likesTheGame) {
  // A yes stores 1, which lets later requests in this version skip the question; a no stores 0 and
  // waits for another win and the interval.
  Prefs::SaveSharedInt(keyCanSkipIntermediatePopup + GetVersionString(), likesTheGame ? 1 : 0);
  Prefs::SaveSharedData();
  if (likesTheGame) {
    TriggerRatePopup();
  } else {
    lastMatchWasWon = false;
  }
}

void ReroraRateIt::OnPopupShown() {
  StoreDayOfLastPopup();
  lastMatchWasWon = false;
  // A shown popup restarts the win count, and once it is counted for the version the next
  // threshold is rateMinGamesWonSinceLastPopup.
  victoriesCounter = 0;
  StoreVictories();
  Prefs::SaveSharedData();
  if (WillUseAndroidInAppReview() && hooks().disableConnectionTimeout) hooks().disableConnectionTimeout();
}

void ReroraRateIt::OnPopupDismissed() {
  if (WillUseAndroidInAppReview() && hooks().enableConnectionTimeout) hooks().enableConnectionTimeout();
}

ENGINE_REGISTER_TYPE(ReroraRateIt, Vel_ZoServices::Rate::RateManager);
