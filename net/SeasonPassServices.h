#pragma once
// What the connection hands to the season pass: its four answers and pushes,
// and the season points of a profile update (at once, even while balance
// updates are held back for a page). Bound by the composition root; unbound,
// each is dropped. Main thread only; reset with the engine.

#include <cstdint>
#include <functional>

namespace protocol {
class season_pass_prize_response;
class season_pass_response;
class season_state;
class skip_rank_response;
}  // namespace protocol

namespace net {

struct SeasonPassServices {
  struct Hooks {
    std::function<void(const protocol::season_pass_response& answer)> statusAnswer;         // 188
    std::function<void(const protocol::season_pass_prize_response& answer)> prizeAnswer;    // 190
    std::function<void(const protocol::season_state& state)> seasonState;                   // 191
    std::function<void(const protocol::skip_rank_response& answer)> skipRankAnswer;         // 194
    std::function<void(int32_t deltaAmount)> seasonPoints;
  };
  static Hooks& hooks();
};

}  // namespace net
