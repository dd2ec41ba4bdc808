#pragma once
// The server's switches that arrive as the JSON text "server_props" of each
// session state. A key that is absent or does not parse keeps its default;
// text that is not a JSON object gives every default.

#include <cstdint>
#include <optional>
#include <string>

#include "platform/DateTime.h"

namespace net {

struct ServerProps {
  std::string serverId = "0";
  // Absent: the receiver keeps its own value.
  std::optional<int32_t> scoreboardMaxRank;
  double clubMainExp = 0.0;
  double clubLdbExp = 0.0;
  double clubAppExp = 0.0;
  bool disableClubs = false;
  bool clubsLogoInMatchmaking = false;
  bool stickersEnabled = false;
  // The server's half of the gift suggestions' switch (the configuration holds the other).
  bool giftSuggestions = false;
  std::optional<int32_t> lowEndMT;
  // "luckyshot_and_spin_flow": the main page's more buttons feature the lucky
  // shot and the wheel ("enabled") or stay plain (any other text). Absent or
  // empty: the receiver keeps its own value.
  std::optional<bool> luckyShotAndSpinFlow;
  // The server id when absent or empty.
  std::string clubRegion = "0";

  static ServerProps Parse(const std::string& text);
};

// The competition's reminder: the first Monday at 19:00 (device local time)
// at or after the competition ends, `secondsToEnd` after `localNow`.
platform::DateTime CompetitionNotifDateTime(platform::DateTime localNow, double secondsToEnd);

}  // namespace net
