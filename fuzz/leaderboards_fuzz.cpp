// The game server's leaderboard answers: the tier leaderboard, the seasonal
// leaderboard, its country contributors and its award. Input: one serialized
// message (see ServerAnswerFuzz.h).
#include <cstddef>
#include <cstdint>

#include "fuzz/ServerAnswerFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLog();
  using protocol::req;
  req message;
  if (!fuzz::ReadAnswer(data, size,
                        {req::GetLeaderboardResponse, req::SeasonalLeaderboardResponse,
                         req::SeasonalLeaderboardCountryResponse, req::SeasonalLeaderboardAwardResponse},
                        message)) {
    return 0;
  }
  fuzz::FuzzEngine engine;
  fuzz::Deliver(fuzz::StartConnection(), message);
  return 0;
}
