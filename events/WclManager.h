#pragma once
// The seasonal country competition. So far only the id of the running
// competition, which the country sheets are filtered by.

#include <string>

class WclManager {
 public:
  // The current competition's id; the server's scoreboard sets it.
  static inline std::string serverScoreboard;
};
