// The season pass's answers and pushes (188, 190, 191, 194) and the friend
// list (30) go to their hooks.

#include "engine/Engine.h"
#include "net/LeaderboardServices.h"
#include "net/SeasonPassServices.h"
#include "net/ServerConnection.h"
#include "protocol/req.pb.h"

using protocol::req;

namespace net {

SeasonPassServices::Hooks& SeasonPassServices::hooks() {
  static Hooks h;
  // The comma expression runs once, on the first call, so the reset callback is registered a
  // single time. It assigns over h in place, which keeps references already returned by hooks()
  // valid while emptying their slots.
  static const bool reset = (engine::OnEngineReset([] { h = Hooks{}; }), true);
  (void)reset;
  return h;
}

LeaderboardServices::Hooks& LeaderboardServices::hooks() {
  static Hooks h;
  static const bool reset = (engine::OnEngineReset([] { h = Hooks{}; }), true);
  (void)reset;
  return h;
}

}  // namespace net

// Each handler looks its hook up when a message arrives, so hooks may be set or replaced after
// binding. An unset hook drops the message.
void ServerConnection::BindSeasonPassHandlers() {
  using H = net::SeasonPassServices;
  handlers_[req::SeasonPassResponse] = [](const req& r) {
    if (H::hooks().statusAnswer) H::hooks().statusAnswer(r.season_pass_response_data());
  };
  handlers_[req::SeasonPassPrizeResponse] = [](const req& r) {
    if (H::hooks().prizeAnswer) H::hooks().prizeAnswer(r.season_pass_prize_response_data());
  };
  handlers_[req::SeasonStateUpdate] = [](const req& r) {
    if (H::hooks().seasonState) H::hooks().seasonState(r.season_pass_updated_event());
  };
  handlers_[req::SeasonSkipRankResponse] = [](const req& r) {
    if (H::hooks().skipRankAnswer) H::hooks().skipRankAnswer(r.skip_rank_response_data());
  };
  handlers_[req::GetFriendResponse] = [](const req& r) {
    const auto& list = net::LeaderboardServices::hooks().friendList;
    // The braces build the hook's argument from the repeated field's range; an answer with no
    // friends still calls the hook.
    if (list) list({r.get_friend_response_data().begin(), r.get_friend_response_data().end()});
  };
}
