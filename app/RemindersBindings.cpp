/*
 * Answers what a reminder pass asks by reading the live managers and copying plain values into the
 * reminder service's own types. BindReminders installs the answers as hooks, and they look their
 * manager up when called, so a manager created after the binding is still found. An empty optional
 * means that a feature has nothing to say, which is different from a zero or an empty list. The
 * season title may come late: its hook registers a shared listener, which calls the reminders back
 * once the bundle has arrived.
 */
#include "app/RemindersBindings.h"

#include <string>
#include <vector>

#include "app/JourneyLog.h"
#include "career/core/CareerManager.h"
#include "clubs/ClubConfigurationData.h"
#include "clubs/CorvellClubManager.h"
#include "config/ConfigurationManager.h"
#include "controller/GameManager.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "events/ActiveEventState.h"
#include "events/SpecialEventsManager.h"
#include "config/records/SpecialEventDescription.h"
#include "net/ServerConnection.h"
#include "persistence/LocalizationManager.h"
#include "persistence/PlayerData.h"
#include "persistence/PlayerPrefWrapper.h"
#include "promotions/PromoManager.h"
#include "promotions/engine/NotificationManager.h"
#include "minigames/trickshots/TrickshotsManager.h"
#include "rewards/TimedBagManager.h"
#include "seasonpass/CorvellSeasonPassManager.h"
#include "events/SeasonBundleData.h"
#include "seasonpass/SeasonBundleDataHolder.h"
#include "seasonpass/SeasonConfigData.h"
#include "rewards/WelcomeBonusManager.h"
#include "services/notifications/ReroraLocalNotifications.h"

namespace freekick::app {

namespace {

using Row = ReroraLocalNotifications::LocalNotificationConfigurationData;
using EventReminder = ReroraLocalNotifications::SpecialEventReminder;

// The push settings of either kind of description.
template <class Description>
void CopyEndSettings(const Description& d, EventReminder& out) {
  // A template because the two description kinds are read through their own types, with the same
  // field names. hasStartPushNotif is copied here too, since both kinds carry it; the other start
  // settings exist for timed events alone.
  out.endPushTextId = d.endPushTextId;
  out.afterEndPushTextId = d.afterEndPushTextId;
  out.hasStartPushNotif = d.hasStartPushNotif;
  out.hasEndPushNotif = d.hasEndPushNotif;
  out.hasAfterEndPushNotif = d.hasAfterEndPushNotif;
  out.beforeEndNotifHours = d.beforeEndNotifHours;
  out.beforeEndMaxPrevSecs = d.beforeEndMaxPrevSecs;
  out.afterEndNotifHours = d.afterEndNotifHours;
  out.afterEndDelaySecs = d.afterEndDelaySecs;
}

// An event whose description is of neither kind has nothing to remind of.
std::optional<EventReminder> ReminderOf(const std::shared_ptr<ActiveEventState>& state) {
  // The description is dereferenced just below, so a state without an event has to leave here.
  if (state == nullptr || state->thisEvent == nullptr) return std::nullopt;
  EventReminder out;
  const SpecialEventDescription& description = *state->thisEvent;
  if (const auto* timed = dynamic_cast<const TimedSpecialEventDescription*>(&description)) {
    CopyEndSettings(*timed, out);
    out.startPushTextId = timed->startPushTextId;
    out.startNotifCustomDate = timed->startNotifCustomDate;
    out.startNotifTime = timed->startNotifTime;
    out.startNotifMaxDelaySec = timed->startNotifMaxDelaySec;
  } else if (const auto* custom = dynamic_cast<const CustomSpecialEventDescription*>(&description)) {
    CopyEndSettings(*custom, out);
    // Tells the reader of the struct that startPushTextId, startNotifCustomDate, startNotifTime
    // and startNotifMaxDelaySec were not filled in and still hold their defaults.
    out.timedDescription = false;
  } else {
    return std::nullopt;
  }
  // From here on the values are common to both kinds: the name and the endless flag come from the
  // description, the timers and flags from the running state.
  out.nameId = description.nameId.value_or("");
  out.endless = description.isEndless;
  out.secsToStart = state->secsToStart;
  out.secsToEndSession = state->secsToEndSession;
  out.notificable = state->IsNotificable();
  out.ongoing = state->IsInOngoingState(false);
  out.completed = state->IsCompleted();
  return out;
}

// The reminders sheet's rows that this client version may use and that name
// ids, texts and a date.
std::vector<Row> ConfiguredReminders() {
  std::vector<Row> rows;
  const ConfigurationManager* config = ConfigurationManager::Instance();
  const ConfigList* sheet = config != nullptr ? config->GetSheetData("localNotificationScheduling") : nullptr;
  // A missing configuration and a missing sheet both give an empty list. Past this line config
  // cannot be null, because a sheet can only have come from it.
  if (sheet == nullptr) return rows;
  const int32_t version = config->ClientVersionId();
  for (const auto& cell : *sheet) {
    const ConfigRow* row = cell.AsObject();
    if (row == nullptr) continue;
    // Both bounds are inclusive, and a missing one leaves its side open. With minVersion 40 and
    // maxVersion 50, versions 40 and 50 keep the row while 39 and 51 skip it.
    if (version < config->ExtractIntFromDictionary("minVersion", *row, 0) ||
        version > config->ExtractIntFromDictionary("maxVersion", *row, 2147483647))
      continue;
    Row parsed;
    // A missing column becomes an empty list here, so the check at the end of the loop catches it
    // together with a column that is present but empty.
    parsed.ids = config->extractStringArrayFromDictionary("notificationIDs", *row).value_or(std::vector<std::string>{});
    parsed.localizationIds =
        config->extractStringArrayFromDictionary("localizationIDs", *row).value_or(std::vector<std::string>{});
    // The sheet's date is a wall-clock reading on the device.
    parsed.date = platform::DateTime::SpecifyKind(
        config->ExtractGenericDateTimeFromDictionary("scheduleDate", *row, platform::DateTime::MaxValue()),
        platform::DateTimeKind::Local);
    parsed.randomDelaySecs = config->ExtractIntFromDictionary("randomDelay", *row, 0);
    parsed.playerMinLevel = config->ExtractIntFromDictionary("minLevel", *row, 0);
    // The defaults of 0 and the largest int32 let a row without level columns apply to every level
    // from 0 up.
    parsed.playerMaxLevel = config->ExtractIntFromDictionary("maxLevel", *row, 2147483647);
    parsed.replaceableLocalizationId = config->ExtractStringFromDictionary("replaceableLocalizationId", *row, "");
    // MaxValue is the fallback given to the date above, so it stands for a row without a date.
    // Such a row, or one with no ids or no texts, is dropped whole.
    if (parsed.ids.empty() || parsed.localizationIds.empty() || parsed.date == platform::DateTime::MaxValue()) continue;
    rows.push_back(std::move(parsed));
  }
  return rows;
}

// Tells the reminders when the season's bundle, asked for while it was not
// loaded, arrives.
class SeasonBundleWait : public RYSeasonPass::SeasonBundleDataHolder::ISeasonPassStateListener {
 public:
  // The one to call back. It is set by the seasonTitleId hook and tested on arrival, because it
  // can be empty by then.
  engine::Ref<ReroraLocalNotifications> reminders;
  void OnSeasonRamDataLoaded(const std::string& /*eventId*/, std::shared_ptr<RYSeasonPass::SeasonBundleData> /*data*/) override {
    if (ReroraLocalNotifications* waiting = reminders.get()) waiting->OnSeasonRamDataLoaded();
  }
};

SeasonBundleWait& SeasonWait() {
  // Built on first use and kept until the program ends, so the address handed to the season
  // manager stays valid, and registering and deregistering name the same object.
  static SeasonBundleWait wait;
  return wait;
}

// Has two ways to say no: an empty optional when there is no season manager, and state 0 when
// there is a manager but no configuration.
std::optional<ReroraLocalNotifications::SeasonPassReminders> SeasonReminders() {
  CorvellSeasonPassManager* season = CorvellSeasonPassManager::Get();
  // Runs before the null check on the next line, so it has to test season itself.
  const std::shared_ptr<RYSeasonPass::SeasonConfigData> config = season != nullptr ? season->GetConfigurationData() : nullptr;
  if (season == nullptr) return std::nullopt;
  ReroraLocalNotifications::SeasonPassReminders out;
  out.state = static_cast<int32_t>(season->State);
  out.rank = season->ActualProgressionData.rank;
  out.secondsToStart = season->GetComingSoonTimer();
  out.secondsToEnd = season->GetElapsedTimer();
  if (config == nullptr) {
    // Overwrites the state copied above. Rank and timers keep their live values, while the
    // notification settings stay at their defaults.
    out.state = 0;  // nothing configured to remind of
    return out;
  }
  out.teaserNotificationHoursBefore = config->teaserNotificationHoursBefore;
  out.teaserNotificationLocalizationId = config->teaserNotificationLocalizationId;
  out.teaserRandomDelay = config->teaserRandomDelay;
  out.startNotificationHour = config->startNotificationHour;
  out.startNotificationLocalizationId = config->startNotificationLocalizationId;
  out.startRandomDelay = config->startRandomDelay;
  out.reminderNotificationHour = config->reminderNotificationHour;
  out.reminderNotificationDayOfWeek = config->reminderNotificationDayOfWeek;
  out.reminderNotificationMinTier = config->reminderNotificationMinTier;
  out.reminderNotificationMaxTier = config->reminderNotificationMaxTier;
  out.reminderNotificationLocalizationId = config->reminderNotificationLocalizationId;
  out.reminderRandomDelay = config->reminderRandomDelay;
  return out;
}

}  // namespace

void BindReminders(UnwiredList& waiting) {
  // Must be a reference: the assignments below have to reach the service's own hooks, not a local
  // copy.
  auto& h = ReroraLocalNotifications::hooks();
  h.localize = [](const std::string& key) {
    LocalizationManager* texts = LocalizationManager::Instance();
    // Without the localization manager the key itself is returned, so the caller still gets a
    // text.
    return texts != nullptr ? texts->GetLocaleString(key) : key;
  };
  h.gameControllerExists = [] { return GameManager::Instance() != nullptr; };
  h.sessionReady = [] {
    ServerConnection* connection = ServerConnection::Instance();
    // A connection alone is not enough; the session state must have arrived as well.
    return connection != nullptr && connection->SessionStateArrived();
  };
  h.playerLevel = [] {
    PlayerData* player = PlayerData::Instance();
    return player != nullptr ? player->userData.level() : 0;
  };
  h.userId = [] {
    PlayerData* player = PlayerData::Instance();
    // Until the player data is ready the id is reported as empty, even if the object already holds
    // one.
    if (player == nullptr || !player->dataPlayerReady) return std::string();
    return player->userData.id;
  };
  h.configurationRows = &ConfiguredReminders;
  // Writes one line for each finished pass. With count 3, key bag and delay 3600 it reads:
  // reminders scheduled: 3, first bag in 3600 s. With count 0 there is no first reminder, so that
  // part is left out.
  h.passEnded = [](size_t count, const std::string& firstKey, int32_t firstDelay) {
    std::string step = "reminders scheduled: " + std::to_string(count);
    if (count > 0) step += ", first " + firstKey + " in " + std::to_string(firstDelay) + " s";
    // The step goes to the journey log if the scene has one, otherwise to the debug log under the
    // same prefix, so a search for the prefix finds it there.
    if (JourneyLog* journey = engine::FindObjectOfType<JourneyLog>())
      journey->Record(step);
    else
      engine::Debug::Log(std::string(JourneyLog::kPrefix) + step);
  };
  h.productName = [] {
    const ConfigurationManager* config = ConfigurationManager::Instance();
    return config != nullptr ? config->ExtractStringFromDictionary("productName", config->GeneralSection(), "")
                             : std::string();
  };
  h.promotions = [] {
    using Promo = ReroraLocalNotifications::PromoNotification;
    std::optional<std::vector<Promo>> out;
    Quillon::PromoSystem::PromoManager* promos = Quillon::PromoSystem::PromoManager::Instance();
    std::vector<Quillon::PromoSystem::Notification> all;
    // A false result returns the empty optional, like a missing manager, and anything already put
    // into the local list is discarded.
    if (promos == nullptr || !promos->GetAllNotifications(all)) return out;
    // Makes the answer present before the loop, so a promotion system with no notifications gives
    // an empty list and not a missing answer.
    out.emplace();
    for (const auto& n : all) out->push_back(Promo{n.Identifier, n.Message, n.TimeOffset});
    return out;
  };
  h.timedBagSeconds = []() -> std::optional<float> {
    TimedBagManager* bags = TimedBagManager::Instance();
    // The timer is read only while a bag is opening; otherwise there is no countdown to report.
    if (bags == nullptr || !bags->IsThereBagOpening()) return std::nullopt;
    return bags->CurrentOpeningBagTimer();
  };
  // The bonus countdowns come from the game controller, which the pass asks
  // for before it asks any of these.
  h.freeCoinsSeconds = []() -> std::optional<float> {
    const GameManager* controller = GameManager::Instance();
    // A bonus that is ready already has nothing left to count down, so it gives no answer instead
    // of zero seconds.
    if (controller == nullptr || controller->IsFreeCoinsBonusReady(false)) return std::nullopt;
    return controller->TimeToNextFreeCoinsBonus();
  };
  h.luckyShotSeconds = []() -> std::optional<float> {
    const GameManager* controller = GameManager::Instance();
    if (controller == nullptr || !controller->CanSeeLuckyShot()) return std::nullopt;
    return controller->TimeToNextFreeLS();
  };
  // Answered only while trickshots are offered: the pass reminds of the daily spin otherwise.
  h.trickshotsSeconds = []() -> std::optional<float> {
    const TrickshotsManager* tricks = TrickshotsManager::Get();
    if (tricks == nullptr || !tricks->IsMinigameActiveAndVisible()) return std::nullopt;
    return tricks->nextFreeEntryIn;
  };
  h.dailySpinSeconds = []() -> std::optional<float> {
    const GameManager* controller = GameManager::Instance();
    const ConfigurationManager* config = ConfigurationManager::Instance();
    // Needs both the controller, which holds the timer, and the configuration, which says whether
    // the feature is on.
    if (controller == nullptr || config == nullptr || !config->SpinAndWinIsEnabled()) return std::nullopt;
    return controller->TimeToNextFreeSpin();
  };
  h.welcomeBonusSeconds = []() -> std::optional<float> {
    const GameManager* controller = GameManager::Instance();
    if (controller == nullptr || !controller->CanSeeWelcomeBonus()) return std::nullopt;
    return controller->TimeToNextWelcomeBonus();
  };
  h.career = []() -> std::optional<ReroraLocalNotifications::CareerState> {
    const CareerManager* career = CareerManager::Instance();
    if (career == nullptr || !career->IsEnabled()) return std::nullopt;
    ReroraLocalNotifications::CareerState state;
    state.infiniteMatchesRunning = career->IsInfiniteMatchesActive();
    state.endlessInfiniteOwned = career->IsEndlessInfiniteMatchesActive();
    state.secondsToFullLives = static_cast<float>(career->TimeToFullLifes());
    const double left = career->CareerInfiniteMatchesElapsedTime();
    // The sign is tested before the cast, because the cast cuts toward zero: -0.4 would become 0
    // and lose its meaning. Now every negative value becomes -1, and 90.7 becomes 90.
    state.infiniteSecondsLeft = left < 0 ? -1 : static_cast<int32_t>(left);
    return state;
  };
  h.isClubMember = [] {
    CorvellClubManager* clubs = CorvellClubManager::Get();
    // The order matters: the null test guards the two calls, and membership is asked only when the
    // feature is enabled.
    return clubs != nullptr && clubs->IsFeatureEnabled() && clubs->UserIsInAClub();
  };
  h.clubLeague = []() -> std::optional<ReroraLocalNotifications::ClubLeagueConfig> {
    const CorvellClubManager* clubs = CorvellClubManager::Get();
    const RYClubs::ClubConfigurationData* league = clubs != nullptr ? clubs->CurrentConfiguration() : nullptr;
    if (league == nullptr) return std::nullopt;
    // Filled by position, so the order must follow the struct's fields: the hour after the end
    // comes first, then the hour before it, then the delay.
    return ReroraLocalNotifications::ClubLeagueConfig{league->AfterEndNotificationHour, league->BeforeEndNotificationHour,
                                                      league->NotificationRandomDelay};
  };
  h.specialEvents = []() -> std::optional<ReroraLocalNotifications::SpecialEvents> {
    SpecialEventsManager* events = SpecialEventsManager::Instance();
    if (events == nullptr) return std::nullopt;
    // Also by position, the active event first and the next one second. Either can be empty
    // without the other, for instance when no event runs but one is coming.
    return ReroraLocalNotifications::SpecialEvents{ReminderOf(events->GetActiveEvent(true)), ReminderOf(events->GetNextEvent())};
  };
  h.seasonPass = &SeasonReminders;
  // The answer has three forms: no value when the manager or the bundle is not there, an empty
  // string when the bundle is there but has no title or is of another kind, and otherwise the
  // title's text.
  h.seasonTitleId = [](ReroraLocalNotifications& asking) -> std::optional<std::string> {
    CorvellSeasonPassManager* season = CorvellSeasonPassManager::Get();
    if (season == nullptr) return std::nullopt;
    // Set before the bundle is asked for, so that an arrival finds its receiver however soon it
    // comes. The one listener is shared, so it remembers just the latest asker.
    SeasonWait().reminders = &asking;
    const std::shared_ptr<RYSeasonPass::SeasonBundleData> bundle = season->GetBundleData(&SeasonWait());
    // Not loaded yet: the caller hears of the arrival through OnSeasonRamDataLoaded and can ask
    // again then.
    if (bundle == nullptr) return std::nullopt;
    const auto* corvell = dynamic_cast<const CorvellSeasonBundleData*>(bundle.get());
    return corvell != nullptr ? corvell->GetLocalizationById("battle_pass_title").value_or("") : std::string();
  };
  h.stopWaitingForSeasonBundle = [](ReroraLocalNotifications& /*listener*/) {
    // Withdraws the shared listener, whichever reminders object asks. Its reference is left as it
    // is, and the next title request sets it anew.
    if (CorvellSeasonPassManager* season = CorvellSeasonPassManager::Get()) season->DeregisterListener(&SeasonWait());
  };
  // The features that answer nothing yet are skipped by each pass.
  (void)waiting;
}

}  // namespace freekick::app
