#pragma once
// What the connection hands to the season pass: its four answers and pushes,
// and the season points of a profile update (at once, even while balance
// updates are held back for a page). Bound by the composition root; unbound,
// each is dropped. Main thread only; reset with the engine.

#include <cstdint>
#include <functional>

#include "core/Hook.h"

namespace protocol {
class season_pass_prize_response;
class season_pass_response;
class season_state;
class skip_rank_response;
}  // namespace protocol

namespace net {

struct SeasonPassServices {
  struct Hooks {
    FK_HOOKS_OF("SeasonPassServices::Hooks", Quillon::Core::Area::kLeaderboards);
    FK_HOOK(statusAnswer, void(const protocol::season_pass_response& answer));         // 188
    FK_HOOK(prizeAnswer, void(const protocol::season_pass_prize_response& answer));    // 190
    FK_HOOK(seasonState, void(const protocol::season_state& state));                   // 191
    FK_HOOK(skipRankAnswer, void(const protocol::skip_rank_response& answer));         // 194
    FK_HOOK(seasonPoints, void(int32_t deltaAmount));
  };
  static Hooks& hooks();
};

}  // namespace net
