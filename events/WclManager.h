#pragma once
// The seasonal country competition. So far the id of the running
// competition, which the country sheets are filtered by, whether its end
// page is due, the clock of its leaderboard requests, and what the event
// enter page shows of it: the player's points and country, and whether the
// country leaderboard has come.

#include <cstdint>
#include <functional>
#include <string>

#include "engine/Event.h"

// The player's entry in the country competition.
struct WclUserData {
  std::string country_code;
  int32_t winnings = 0;
};
struct WclCountry {
  std::string country_code;
};

class WclManager {
 public:
  using UserData = WclUserData;
  using Country = WclCountry;

  // The current competition's id; the server's scoreboard sets it.
  static inline std::string serverScoreboard;
  // The competition's end page is due; the lucky-shot popup then waits for it.
  static inline bool shouldShowEndPage = false;
  // True when the end page is opening and will give the interface's inputs
  // back itself; unset until that page exists.
  static inline std::function<bool()> endPageOpens;

  // Seconds until the leaderboard may be asked for again, counted from the last update.
  static inline float timeUntilServerUpdate = 0;
  static inline float lastUpdateTime = 0;
  // The next wish for the leaderboard asks the server at once.
  static void ForceResetRequestTimer() { timeUntilServerUpdate = lastUpdateTime = 0; }

  static inline UserData userData;
  static inline Country userCountry;
  // A leaderboard has been received since start-up.
  static inline bool hasData = false;
  // A leaderboard update was asked for and has not come yet.
  static inline bool leaderboardUpdateRequested = false;
  // Sends the leaderboard request; unset until the competition's traffic is bound.
  static inline std::function<void()> requestLeaderboard;

  // A page wants the leaderboard: it is asked for and counted as pending
  // while someone can send it; without a sender nothing waits for it.
  static void OnDesireLeaderboardUpdate() {
    if (!requestLeaderboard) return;
    leaderboardUpdateRequested = true;
    requestLeaderboard();
  }
  // The leaderboard came: the player's entry is current.
  static void OnLeaderboardReceived(const UserData& user) {
    userData = user;
    hasData = true;
    leaderboardUpdateRequested = false;
    OnLeaderboardUpdate().Invoke();
  }

  static engine::Event<>& OnLeaderboardUpdate() {
    static engine::Event<> e;
    return e;
  }
  static engine::Event<int32_t>& OnUserScoredPoints() {
    static engine::Event<int32_t> e;
    return e;
  }
};
