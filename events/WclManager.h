#pragma once
// The seasonal country competition. So far only the id of the running
// competition, which the country sheets are filtered by, and whether its end
// page is due.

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
};
