#pragma once
// The seasonal country competition. So far only the id of the running
// competition, which the country sheets are filtered by, whether its end
// page is due and the clock of its leaderboard requests.

#include <functional>
#include <string>

class WclManager {
 public:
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
};
