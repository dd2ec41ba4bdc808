#pragma once
// Counts, at every login, the days since the first play and the days on which
// the player came back (a day counts once at least 24 hours have passed since
// the last counted one). Kept in the current user's preference store, in the
// device's local time.

#include <cstdint>
#include <functional>

#include "core/Manager.h"
#include "engine/Event.h"
#include "platform/DateTime.h"

class LoginDateManager : public Manager<LoginDateManager> {
 public:
  static constexpr const char* kFirstPlay = "_first_play";
  static constexpr const char* kDaysFromFirstSession = "_days_from_first_session";
  static constexpr const char* kDayOfGame = "_day_of_game";
  static constexpr const char* kLastDayOfGame = "_last_day_of_game";

  // The device's local date and time. Default: the wall clock.
  static inline std::function<platform::DateTime()> localNow;
  // Tells the rate-the-game prompt today's day of play. Default: nothing.
  static inline std::function<void(int32_t dayOfGameToday)> setRateItDayOfGameToday;

  platform::DateTime firstSessionDate;
  double DaysFromFirstSession = 0.0;
  int32_t DayOfGame = 0;

  // After each session state: now, or once the user's store has loaded.
  void OnLogin();

  void OnDestroy() override;

 private:
  void HandleLoginDate();
  // A stored date, or none when absent or unreadable (logged).
  static std::optional<platform::DateTime> StoredDate(const char* key);

  engine::EventToken userLoadedToken_ = 0;
};
