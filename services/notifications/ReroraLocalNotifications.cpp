/*
 * Works out which reminders the device should raise while the player is away, and after how many
 * seconds. ScheduleGameNotifications runs one step per kind of reminder; a step asks the static
 * hooks for game state, gives up if there is no answer, and otherwise passes texts and a delay to
 * the inherited scheduling calls. The steps are guarded one by one, so an exception in one does
 * not cost the others. Meanwhile a listener records each scheduled message with its due time, and
 * saves the list for the user when the pass ends. A map from message id to text key, filled along
 * the way, serves the closing summary.
 */
#include "services/notifications/ReroraLocalNotifications.h"

#include <climits>
#include <cmath>
#include <cstdint>
#include <exception>
#include <map>
#include <string>

#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/TypeRegistry.h"

ENGINE_REGISTER_TYPE(ReroraLocalNotifications, engine::Behaviour);

using platform::DateTime;
using platform::DayOfWeek;

namespace {

using Entry = ReroraLocalNotifications::TextEntry;

// A whole number of seconds as the device's scheduler takes it (32 bits). A
// date past that range (some 68 years ahead) or no number at all is refused:
// a negative delay is never scheduled.
int32_t DelaySeconds(double seconds) {
  // NaN needs its own test, because it compares false with everything and would reach the cast
  // below, where converting it is undefined.
  if (std::isnan(seconds) || seconds > static_cast<double>(INT32_MAX)) {
    engine::Debug::LogWarning("Local notifications: a reminder " + std::to_string(seconds) +
                              " seconds ahead is beyond what the device schedules; not scheduled");
    return -1;
  }
  // Guards the cast from the other side. Such a time is long past, so it is refused without a
  // warning.
  if (seconds < static_cast<double>(INT32_MIN)) return -1;
  // The cast cuts toward zero, so callers round first in the direction they need. A small negative
  // value such as -5 comes back unchanged.
  return static_cast<int32_t>(seconds);
}

// Entry k belongs to day k of genericNotificationsScheduledDays. This list and the club one below
// must therefore have at least as many entries as there are days.
const std::vector<Entry> kGeneric{{"reminder_1", "notif_generic_1"},
                                  {"reminder_3", "notif_generic_2"},
                                  {"reminder_7", "notif_generic_3"}};
const std::vector<Entry> kGenericClubs{{"reminder_clubs_1", "notif_generic_1_club"},
                                       {"reminder_clubs_3", "notif_generic_2_club"},
                                       {"reminder_clubs_7", "notif_generic_3_club"}};
const std::vector<Entry> kFreeCoins{{"free_coins_1", "notif_freecoins_1"},
                                    {"free_coins_2", "notif_freecoins_2"},
                                    {"free_coins_3", "notif_freecoins_3"}};
const std::vector<Entry> kDailySpin{{"daily_spin", "notif_dailybonus_1"}};
const std::vector<Entry> kLuckyShot{{"lucky_shot", "notif_lucky_shot_1"}};
const std::vector<Entry> kTrickshots{{"street_tricks", "notif_street_tricks_1"}};
const std::vector<Entry> kWelcomeBonus{{"welcome_bonus", "notif_welcome_bonus_1"}};
const std::vector<Entry> kCareerFull{{"career_full_matches", "career_full_lifes_notification_text"}};
const std::vector<Entry> kCareerInfinite{{"career_infinite_matches", "career_infinite_matches_notification_text"}};
const std::vector<Entry> kTimedBags{{"timed_bags_ready_1", "notif_bag_ready_1"},
                                    {"timed_bags_ready_2", "notif_bag_ready_2"},
                                    {"timed_bags_ready_3", "notif_bag_ready_3"}};
const std::vector<Entry> kClubLeagueAfter{{"notif_club_league_after", "notif_club_league_after"}};
const std::vector<Entry> kClubLeagueBefore{{"notif_club_league_before", "notif_club_league_before"}};

// The text key each message id was made from, for the pass's summary.
std::map<std::string, std::string>& KeysById() {
  // Built on first use, so it exists whatever the order in which globals are set up. Entries stay
  // from pass to pass until the engine resets; a repeated id overwrites its key.
  static std::map<std::string, std::string> keys;
  return keys;
}

// A hook that is not set counts as no, so its reminders are left out.
template <class F>
bool Ask(const F& hook) {
  return hook && hook();
}

// The variable exists just to run the registration while globals are set up. On a reset the hooks
// and keys are emptied, so nothing captured by an earlier run is called again.
const bool kResetHooks = (engine::OnEngineReset([] {
                            ReroraLocalNotifications::hooks() = {};
                            KeysById().clear();
                          }),
                          true);

}  // namespace

ReroraLocalNotifications::Hooks& ReroraLocalNotifications::hooks() {
  static Hooks h;
  return h;
}

void ReroraLocalNotifications::Awake() {
  LocalNotificationsManager::Awake();
  // The listener is a member of this object, so OnDestroy has to detach it before the object goes
  // away.
  SetListener(&recordListener_);
  LocalNotificationsPersistence::Initialize();
}

void ReroraLocalNotifications::OnDestroy() {
  // The wait is tied to this object and has to be called off first, or OnSeasonRamDataLoaded could
  // be called on a destroyed one.
  if (hooks().stopWaitingForSeasonBundle) hooks().stopWaitingForSeasonBundle(*this);
  SetListener(nullptr);
  LocalNotificationsManager::OnDestroy();
}

// Without a localizer the key itself serves as the text.
std::string ReroraLocalNotifications::Localize(const std::string& key) const {
  return hooks().localize ? hooks().localize(key) : key;
}

std::vector<Vel_LocalNotifications::notification_data> ReroraLocalNotifications::Texts(
    const std::vector<TextEntry>& entries) const {
  std::vector<notification_data> texts;
  for (const TextEntry& entry : entries) {
    texts.push_back({entry.id, Localize(entry.key)});
    // Remembered here because the pending list at the end of a pass is looked up by message id,
    // while the summary names the text key.
    KeysById()[entry.id] = entry.key;
  }
  return texts;
}

// Catches what derives from std::exception and logs it under the given name. Whatever the step
// scheduled before it threw stays scheduled.
void ReroraLocalNotifications::Guarded(const char* what, const std::function<void()>& step) {
  try {
    step();
  } catch (const std::exception& error) {
    engine::Debug::LogWarning(std::string("Local notifications: the ") + what + " reminder failed: " + error.what());
  }
}

int32_t ReroraLocalNotifications::CeilSecondsTo(const DateTime& due) const {
  // Rounded up so that a reminder is not early: 59.2 seconds become 60, where the plain cast would
  // give 59.
  return DelaySeconds(std::ceil((due - LocalNow()).TotalSeconds()));
}

// Moves a reminder that falls in the prohibited hours back to the evening before they began. A due
// time less than 31 minutes (1860 seconds) away is left as it is. Returns -1 if the moved time is
// already past, so callers must test for a result above zero.
int32_t ReroraLocalNotifications::GetNotifTimeCheckingProhibitedZone(int32_t notifSecs, int32_t addHoursToNow) {
  if (notifSecs >= 1860 && IsInProhibitedTimeSpan(notifSecs)) {
    const DateTime now = LocalNow();
    const DateTime base = now.AddHours(addHoursToNow);
    DateTime due = now.AddSeconds(notifSecs);
    const int32_t hour = due.Hour();
    // Hours after midnight go back to 22:00 of the previous day: for 03:20, back is 5, the minutes
    // are cut to 03:00, and five hours less is 22:00. Evening hours go back to the hour at which
    // the span begins.
    const int32_t back = hour >= ProhibitedTimeSpanBegin ? hour - ProhibitedTimeSpanBegin : (hour == 0 ? 2 : hour + 2);
    due = due.AddMinutes(-due.Minute()).AddHours(-back);
    // At least one minute more is taken off, which puts the reminder before the full hour: with a
    // draw of 0, 22:00 becomes 21:59. The draw also keeps reminders from all landing on the same
    // minute.
    due = due.AddMinutes(-(1 + RandomBelow(29)));
    notifSecs = static_cast<int32_t>((due - base).TotalSeconds());
  }
  return notifSecs < 0 ? -1 : notifSecs;
}

DateTime ReroraLocalNotifications::GetNextWeekday(DateTime start, DayOfWeek day) {
  // Adding 7 keeps the difference from going negative: from Wednesday (3) to Monday (1) it is (1 -
  // 3 + 7) % 7 = 5 days. If start is already that weekday the shift is 0, so callers that want a
  // later day add one first.
  const int32_t shift = (static_cast<int32_t>(day) - static_cast<int32_t>(start.GetDayOfWeek()) + 7) % 7;
  return start.AddDays(shift);
}

std::string ReroraLocalNotifications::GenerateGenericMessageString(const std::string& configNotificationTextId,
                                                                   const std::string& genericTextId,
                                                                   const std::string& textToReplace) const {
  // A configured text is used as it stands; a '$' in it is not replaced.
  if (!configNotificationTextId.empty()) return Localize(configNotificationTextId);
  std::string text = Localize(genericTextId);
  const std::string replacement = Localize(textToReplace);
  std::string out;
  // Builds a new string instead of replacing in place, so a '$' inside the replacement is not
  // expanded again.
  for (char c : text) {
    if (c == '$')
      out += replacement;
    else
      out += c;
  }
  return out;
}

// Picks a moment before the infinite matches run out. With more than an hour left it is one hour
// before the end (7200 gives 3600); from 301 to 3600 seconds it is at four fifths of the time
// (3600 gives 2880). The last five minutes give -1, and zero or less comes back unchanged, so the
// caller schedules nothing.
int32_t ReroraLocalNotifications::AdjustInfiniteMatchesSeconds(int32_t secondsLeft) {
  if (secondsLeft > 3600) return secondsLeft - 3600;
  if (secondsLeft >= 1 && secondsLeft <= 300) return -1;
  if (secondsLeft >= 301) return static_cast<int32_t>(static_cast<float>(secondsLeft) * 0.8f);
  return secondsLeft;
}

void ReroraLocalNotifications::ScheduleSeconds(const std::vector<TextEntry>& entries,
                                               const std::function<std::optional<float>()>& hook) {
  if (!hook) return;
  const std::optional<float> seconds = hook();
  // No answer and a countdown that has run out both mean that there is nothing to remind of.
  if (!seconds || *seconds <= 0) return;
  ScheduleRandomNotification(Texts(entries), DelaySeconds(std::trunc(*seconds)));
}

void ReroraLocalNotifications::ScheduleGameNotifications() {
  const Hooks& h = hooks();
  if (h.productName) {
    // An empty name is ignored, so the title set before stays in use.
    if (std::string title = h.productName(); !title.empty()) SetProductName(std::move(title));
  }
  // Asked once, so that the steps of one pass work from the same answers.
  const bool clubMember = Ask(h.isClubMember);
  const bool session = Ask(h.sessionReady);
  Guarded("generic", [&] {
    const std::vector<notification_data> texts = Texts(clubMember ? kGenericClubs : kGeneric);
    for (size_t k = 0; k < genericNotificationsScheduledDays.size(); ++k)
      ScheduleRandomNotification({texts[k]}, genericNotificationsScheduledDays[k] * DAY_SECONDS);
  });
  // The conditions differ by step: the bonuses need both the game controller and the session, the
  // season pass needs just the controller, and career and timed bags need just the session.
  if (Ask(h.gameControllerExists)) {
    // The bonuses count down from the session's data.
    if (session) {
      Guarded("free coins", [&] { ScheduleSeconds(kFreeCoins, h.freeCoinsSeconds); });
      Guarded("lucky shot", [&] { ScheduleSeconds(kLuckyShot, h.luckyShotSeconds); });
      Guarded("trickshots or daily spin", [&] {
        // Any answer here, even a countdown at zero, rules out the daily spin. The hook is asked a
        // second time inside ScheduleSeconds for the value.
        if (h.trickshotsSeconds && h.trickshotsSeconds())
          ScheduleSeconds(kTrickshots, h.trickshotsSeconds);
        else
          ScheduleSeconds(kDailySpin, h.dailySpinSeconds);
      });
      Guarded("welcome bonus", [&] { ScheduleSeconds(kWelcomeBonus, h.welcomeBonusSeconds); });
    }
    Guarded("season pass", [&] { ScheduleSeasonPass(); });
  }
  Guarded("promotion", [&] { SchedulePromotions(); });
  if (session) {
    Guarded("career", [&] { ScheduleCareer(); });
    Guarded("timed bags", [&] { ScheduleSeconds(kTimedBags, h.timedBagSeconds); });
  }
  Guarded("special event", [&] { ScheduleSpecialEvents(); });
  Guarded("configured", [&] { ScheduleConfiguration(); });
  if (clubMember) Guarded("club league", [&] { ScheduleClubLeague(); });
}

void ReroraLocalNotifications::SchedulePromotions() {
  if (!hooks().promotions) return;
  const std::optional<std::vector<PromoNotification>> all = hooks().promotions();
  if (!all) return;
  for (const PromoNotification& promo : *all) {
    if (promo.timeOffset <= 0) continue;
    const int32_t delay = GetNotifTimeCheckingProhibitedZone(promo.timeOffset, 0);
    // Covers a promotion whose time was moved out of the prohibited hours into the past.
    if (delay <= 0) continue;
    // Guarded one by one inside the guarded step, so a promotion that throws does not stop those
    // after it. The id is built from the promotion's identifier and gets no entry in KeysById.
    Guarded("promotion", [&] { ScheduleNotif(SPECIAL_OFFERS, "promo" + promo.identifier, Localize(promo.message), delay); });
  }
}

void ReroraLocalNotifications::ScheduleCareer() {
  if (!hooks().career) return;
  const std::optional<CareerState> career = hooks().career();
  if (!career) return;
  if (!career->infiniteMatchesRunning) {
    // Cut to whole seconds, so less than a second to full lives gives no reminder.
    const int32_t seconds = static_cast<int32_t>(career->secondsToFullLives);
    if (seconds > 0) ScheduleRandomNotification(Texts(kCareerFull), seconds);
    return;
  }
  // Endless infinite matches have no end to announce.
  if (career->endlessInfiniteOwned) return;
  // The order matters: first the moment before the end is chosen, then that moment is checked
  // against the prohibited hours.
  const int32_t delay = GetNotifTimeCheckingProhibitedZone(AdjustInfiniteMatchesSeconds(career->infiniteSecondsLeft), 0);
  if (delay > 0) ScheduleRandomNotification(Texts(kCareerInfinite), delay);
}

void ReroraLocalNotifications::ScheduleConfiguration() {
  if (!hooks().configurationRows) return;
  // With no level hook the level is 0, so just the rows whose range includes 0 apply. Both ends of
  // a range are inclusive.
  const int32_t level = hooks().playerLevel ? hooks().playerLevel() : 0;
  for (const LocalNotificationConfigurationData& row : hooks().configurationRows()) {
    if (level < row.playerMinLevel || level > row.playerMaxLevel) continue;
    // The row's delay is added in full; no random draw is made here.
    const DateTime due = row.date.AddSeconds(row.randomDelaySecs);
    // Both are plain clock readings: the sheet's date is the device's local time.
    if ((due - DateTime::SpecifyKind(LocalNow(), due.Kind())).TotalSeconds() <= 0) continue;
    std::vector<notification_data> entries;
    // Ids and text ids are paired by position. Extra entries in the longer list are ignored, and a
    // pair with an empty half is skipped.
    for (size_t j = 0; j < row.ids.size() && j < row.localizationIds.size(); ++j) {
      if (row.ids[j].empty() || row.localizationIds[j].empty()) continue;
      std::string text = Localize(row.localizationIds[j]);
      // A text with '$' but no replacement id keeps its '$'.
      if (text.find('$') != std::string::npos && !row.replaceableLocalizationId.empty())
        text = GenerateGenericMessageString("", row.localizationIds[j], row.replaceableLocalizationId);
      entries.push_back({row.ids[j], text});
      KeysById()[row.ids[j]] = row.localizationIds[j];
    }
    if (!entries.empty())
      ScheduleRandomNotification(entries, DelaySeconds(std::ceil((due - DateTime::SpecifyKind(LocalNow(), due.Kind())).TotalSeconds())));
  }
}

void ReroraLocalNotifications::ScheduleClubLeague() {
  if (!hooks().clubLeague) return;
  const std::optional<ClubLeagueConfig> league = hooks().clubLeague();
  if (!league) return;
  const DateTime today = LocalNow().Date();
  const auto schedule = [&](int32_t hour, DayOfWeek day, const std::vector<TextEntry>& texts) {
    // Starting from tomorrow puts the result one to seven days ahead, not today: on a Sunday the
    // Monday reminder is for the next day, while the Sunday one is for a week later.
    DateTime due = GetNextWeekday(today.AddHours(hour).AddDays(1), day);
    if (due <= LocalNow()) return;
    // The + 1 keeps the bound above zero when the configured delay is 0.
    due = due.AddSeconds(RandomBelow(league->notificationRandomDelay + 1));
    ScheduleRandomNotification(Texts(texts), CeilSecondsTo(due));
  };
  schedule(league->afterEndNotificationHour, DayOfWeek::Monday, kClubLeagueAfter);
  schedule(league->beforeEndNotificationHour, DayOfWeek::Sunday, kClubLeagueBefore);
}

// ---- special events ----

namespace {

// Accepts a text just when all of it is one number: "7a" stops after one character and is refused.
// The range is checked as well because long may be wider than 32 bits. What std::stol throws on
// bad or huge input becomes no value.
std::optional<int32_t> ParseWhole(const std::string& text) {
  if (text.empty()) return std::nullopt;
  size_t used = 0;
  try {
    const long value = std::stol(text, &used);
    if (used != text.size() || value < INT32_MIN || value > INT32_MAX) return std::nullopt;
    return static_cast<int32_t>(value);
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

// Gives one part more than there are colons, and parts may be empty: "9:" gives "9" and an empty
// one. Callers look for a colon first, so parts[1] exists when they read it.
std::vector<std::string> SplitAtColons(const std::string& text) {
  std::vector<std::string> parts;
  size_t from = 0;
  for (size_t at = text.find(':'); at != std::string::npos; at = text.find(':', from)) {
    parts.push_back(text.substr(from, at - from));
    from = at + 1;
  }
  parts.push_back(text.substr(from));
  return parts;
}

}  // namespace

void ReroraLocalNotifications::ScheduleSpecialEvents() {
  if (!hooks().specialEvents) return;
  const std::optional<SpecialEvents> events = hooks().specialEvents();
  if (!events) return;
  // An active event gets one kind of reminder: for its start if that is still ahead and may be
  // announced, otherwise for its end if it is running. The next event can only have a start
  // reminder.
  if (const auto& active = events->active) {
    if (active->timedDescription) {
      if (active->notificable && active->secsToStart > 0)
        ScheduleSpecialEventStart(*active);
      else if (active->ongoing)
        ScheduleSpecialEventEnd(*active);
    } else if (active->ongoing) {
      ScheduleSpecialEventEnd(*active);
    }
  }
  if (const auto& next = events->next; next && next->timedDescription && next->notificable && next->secsToStart > 0)
    ScheduleSpecialEventStart(*next);
}

void ReroraLocalNotifications::ScheduleSpecialEventStart(const SpecialEventReminder& event) {
  // The generic text with the event's name wins over the event's own text; with neither there is
  // no reminder.
  std::string text;
  if (event.hasStartPushNotif)
    text = GenerateGenericMessageStringSpecialEvent("special_event_generic_notif_start", event.nameId);
  else if (event.startPushTextId && !event.startPushTextId->empty())
    text = Localize(*event.startPushTextId);
  else
    return;
  const DateTime target = LocalNow().AddSeconds(event.secsToStart);
  DateTime due = target;
  if (event.startNotifTime.find(':') != std::string::npos) {
    const std::vector<std::string> parts = SplitAtColons(event.startNotifTime);
    const std::optional<int32_t> hour = ParseWhole(parts[0]);
    const std::optional<int32_t> minute = ParseWhole(parts[1]);
    // Takes the custom date's day, or else the day of the start. For "18:30" without a custom
    // date, a start at 10:00 is announced at 18:30 that day, and one at 20:00 at 18:30 the next
    // day. If either part is not a number, the reminder stays at the start itself.
    if (hour && minute) {
      DateTime day = event.startNotifCustomDate ? event.startNotifCustomDate->Date() : target.Date();
      // A start later in its day than the reminder's time is reminded of the day after.
      if (!event.startNotifCustomDate &&
          (target.Hour() > *hour || (target.Hour() == *hour && target.Minute() > *minute)))
        day = day.AddDays(1);
      due = day.AddHours(*hour).AddMinutes(*minute);
    }
  } else if (event.startNotifCustomDate) {
    // Without a clock time, the custom date is used together with its own time of day.
    due = *event.startNotifCustomDate;
  }
  due = due.AddSeconds(RandomBelow(event.startNotifMaxDelaySec));
  if (due <= LocalNow()) return;
  const std::string id = "cup_event_start";
  // Reading startPushTextId is valid here: without the generic text, the method has already
  // returned if that id was absent or empty.
  KeysById()[id] = event.hasStartPushNotif ? "special_event_generic_notif_start" : *event.startPushTextId;
  ScheduleRandomNotification({{id, text}}, CeilSecondsTo(due));
}

void ReroraLocalNotifications::ScheduleSpecialEventEnd(const SpecialEventReminder& event) {
  const bool endText = event.hasEndPushNotif || (event.endPushTextId && !event.endPushTextId->empty());
  // A completed event gets no reminder before its end unless it is endless. The reminder after the
  // end, further down, does not depend on this.
  if ((!event.completed || event.endless) && endText) {
    const float early = static_cast<float>(event.beforeEndNotifHours) * 3600.0f +
                        static_cast<float>(RandomBelow(event.beforeEndMaxPrevSecs + 1));
    // With 10,000 seconds left, 2 hours ahead and a draw of 600, the delay is 10,000 - 7,800 =
    // 2,200. Zero or less means that moment has passed, and the method goes on to the reminder
    // after the end.
    const int32_t delay = DelaySeconds(std::ceil(event.secsToEndSession - early));
    if (delay > 0) {
      const std::string key = event.hasEndPushNotif ? "special_event_generic_notif_end" : *event.endPushTextId;
      const std::string text = event.hasEndPushNotif ? GenerateGenericMessageStringSpecialEvent(key, event.nameId)
                                                     : Localize(key);
      KeysById()["cup_event_before_end"] = key;
      ScheduleRandomNotification({{"cup_event_before_end", text}}, delay);
    }
  }
  const float late = static_cast<float>(event.afterEndNotifHours) * 3600.0f +
                     static_cast<float>(RandomBelow(event.afterEndDelaySecs + 1));
  // Counted on past the end: 10,000 seconds left plus 1 hour and a draw of 0 gives 13,600.
  const int32_t delay = DelaySeconds(std::ceil(event.secsToEndSession + late));
  // Also catches the -1 by which DelaySeconds refuses a value.
  if (delay < 1) return;
  std::string key;
  if (event.hasAfterEndPushNotif)
    key = "special_event_generic_notif_after_end";
  else if (event.afterEndPushTextId && !event.afterEndPushTextId->empty())
    key = *event.afterEndPushTextId;
  else
    return;
  const std::string text =
      event.hasAfterEndPushNotif ? GenerateGenericMessageStringSpecialEvent(key, event.nameId) : Localize(key);
  KeysById()["cup_event_after_end"] = key;
  ScheduleRandomNotification({{"cup_event_after_end", text}}, delay);
}

// ---- the season pass ----

namespace {

// "h:m" as two whole numbers, else none.
std::optional<std::pair<int32_t, int32_t>> HourAndMinute(const std::string& text) {
  if (text.find(':') == std::string::npos) return std::nullopt;
  // Parts after the second are ignored, so "17:00:30" reads as 17 and 0.
  const std::vector<std::string> parts = SplitAtColons(text);
  const std::optional<int32_t> hour = ParseWhole(parts[0]);
  const std::optional<int32_t> minute = ParseWhole(parts[1]);
  if (!hour || !minute) return std::nullopt;
  return std::pair{*hour, *minute};
}

// The name must match exactly, capital letter included. The position in the table is cast to
// DayOfWeek, so the names must keep that enum's order, from Sunday as 0.
std::optional<DayOfWeek> WeekdayNamed(const std::string& name) {
  static const char* const kNames[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
  for (int32_t day = 0; day < 7; ++day)
    if (name == kNames[day]) return static_cast<DayOfWeek>(day);
  return std::nullopt;
}

// The time of day h:m on `day`'s date, or on the day after when `day` is later in its day.
DateTime AtOrAfter(const DateTime& day, int32_t hour, int32_t minute) {
  // For 17:00, a day value at 18:30 gives 17:00 on the next day, while one at 17:00 stays on its
  // own day.
  DateTime at = day.Date().AddHours(hour).AddMinutes(minute);
  if (day.Hour() > hour || (day.Hour() == hour && day.Minute() > minute)) at = at.AddDays(1);
  return at;
}

}  // namespace

void ReroraLocalNotifications::OnSeasonRamDataLoaded() {
  // The wait is ended even if the player is back and nothing gets scheduled.
  if (hooks().stopWaitingForSeasonBundle) hooks().stopWaitingForSeasonBundle(*this);
  // Back in the game, nothing may be pending: the next pass finds the bundle in.
  if (!IsAway()) return;
  Guarded("season pass", [&] { ScheduleSeasonPass(); });
  // Kept with the pass's own, so that they are reported once they come due.
  const std::string user = hooks().userId ? hooks().userId() : std::string();
  // The list is cleared only when a pass begins, so it still holds the last pass's records and
  // saving it does not lose them.
  LocalNotificationsPersistence::SaveWaitReady(user, recordListener_.notifications);
}

void ReroraLocalNotifications::ScheduleSeasonPass() {
  if (!hooks().seasonPass) return;
  const std::optional<SeasonPassReminders> season = hooks().seasonPass();
  constexpr int32_t kComingSoon = 1, kActive = 2, kExtended = 3;
  if (!season || season->state == 0) return;
  const DateTime now = LocalNow();
  const auto schedule = [&](const std::string& id, const std::string& key, const std::string& text, DateTime due,
                            int32_t randomDelay) {
    // Tested before the random delay is added, so a moment already past is not brought back by the
    // draw.
    if (due <= now) return;
    due = due.AddSeconds(RandomBelow(randomDelay + 1));
    KeysById()[id] = key;
    ScheduleRandomNotification({{id, text}}, CeilSecondsTo(due));
  };
  if (season->state == kComingSoon) {
    const DateTime start = now.AddSeconds(season->secondsToStart);
    if (!season->teaserNotificationLocalizationId.empty()) {
      // Here "h:m" is a length of time, not a time of day: "24:30" means 24 and a half hours
      // before the start. Without a readable value there is no teaser, whereas the start reminder
      // below falls back to the start itself.
      if (const auto before = HourAndMinute(season->teaserNotificationHoursBefore))
        schedule("notif_seasonpass_teaser", season->teaserNotificationLocalizationId,
                 Localize(season->teaserNotificationLocalizationId),
                 start.AddHours(-before->first).AddMinutes(-before->second), season->teaserRandomDelay);
    }
    if (!season->startNotificationLocalizationId.empty()) {
      DateTime due = start;
      if (const auto at = HourAndMinute(season->startNotificationHour)) due = AtOrAfter(start, at->first, at->second);
      schedule("notif_seasonpass_start", season->startNotificationLocalizationId,
               Localize(season->startNotificationLocalizationId), due, season->startRandomDelay);
    }
    // Before the season starts there are no weekly reminders.
    return;
  }
  if (season->state != kActive && season->state != kExtended) return;
  // Both tier limits are inclusive.
  if (season->rank < season->reminderNotificationMinTier || season->rank > season->reminderNotificationMaxTier) return;
  // 17:00 on Fridays unless the season says otherwise.
  const auto at = HourAndMinute(season->reminderNotificationHour).value_or(std::pair{17, 0});
  const DayOfWeek weekday = WeekdayNamed(season->reminderNotificationDayOfWeek).value_or(DayOfWeek::Friday);
  // The outer optional tells whether the hook has been asked, the inner one holds its answer,
  // which may be that there is no title.
  std::optional<std::optional<std::string>> title;  // asked once, on the first reminder
  DateTime previous = now.Date().AddHours(at.first).AddMinutes(at.second);
  for (int32_t index = 0; index < 6; ++index) {
    // The added day makes each round move on: from a Friday it starts at Saturday and finds the
    // Friday seven days later. In the first round it also rules out today.
    const DateTime due = GetNextWeekday(previous.AddDays(1), weekday);
    previous = due;
    const double seconds = (due - now).TotalSeconds();
    // Due times only grow, so once one reaches the end of the season the later ones need no check.
    if (seconds >= season->secondsToEnd) break;
    if (seconds <= 0) continue;
    const DateTime shown = due.AddSeconds(RandomBelow(season->reminderRandomDelay + 1));
    if (!title) title = hooks().seasonTitleId ? hooks().seasonTitleId(*this) : std::nullopt;
    // Without a title no reminder is made in this run; OnSeasonRamDataLoaded can run the step
    // again later.
    if (!*title) continue;
    // The index counts weeks, so each weekly reminder has its own id and they do not share an
    // entry in KeysById.
    const std::string id = "notif_seasonpass_reminder_" + std::to_string(index);
    const std::string& configured = season->reminderNotificationLocalizationId;
    KeysById()[id] = configured.empty() ? "season_reminder_generic_notif" : configured;
    ScheduleRandomNotification({{id, GenerateGenericMessageString(configured, "season_reminder_generic_notif", **title)}},
                               CeilSecondsTo(shown));
  }
}

// ---- the record of a pass ----

void ReroraLocalNotifications::ReroraLocalNotificationListener::OnSchedulingBegin() { notifications.clear(); }

void ReroraLocalNotifications::ReroraLocalNotificationListener::OnNotificationScheduled(
    const std::string& messageId, const std::string& /*notificationString*/, int32_t secondsDelay) {
  // Stores the moment it comes due instead of the delay, so the record still makes sense when read
  // later. The sum is made in 64 bits because clock seconds plus a delay could exceed 32.
  notifications.push_back(
      {messageId, LocalNotificationsPersistence::Seconds(LocalNow()) + static_cast<int64_t>(secondsDelay)});
}

void ReroraLocalNotifications::ReroraLocalNotificationListener::OnSchedulingEnd() {
  const std::string user = hooks().userId ? hooks().userId() : std::string();
  // Saved before the hook is called, so the record does not depend on whether anyone listens.
  LocalNotificationsPersistence::SaveWaitReady(user, notifications);
  if (!hooks().passEnded) return;
  const auto& pending = LocalNotificationsBindings::Pending();
  if (pending.empty()) {
    hooks().passEnded(0, "", 0);
    return;
  }
  // Ids without a recorded key, such as those of promotions, are reported by the id itself. The
  // summary takes its name and delay from the first pending message.
  const auto key = KeysById().find(pending.front().messageId);
  hooks().passEnded(pending.size(), key != KeysById().end() ? key->second : pending.front().messageId,
                    pending.front().delay);
}
