// The lucky shot's answers: a kick's result, a fresh status and the
// consolation prize, each handed to the mini-game when it is there.

#include "engine/Engine.h"
#include "net/LuckyShotTraffic.h"
#include "net/ServerConnection.h"
#include "protocol/req.pb.h"

using protocol::req;

namespace net {

LuckyShotTraffic& LuckyShotTraffic::hooks() {
  static LuckyShotTraffic h;
  static const bool reset = (engine::OnEngineReset([] { h = LuckyShotTraffic{}; }), true);
  (void)reset;
  return h;
}

}  // namespace net

void ServerConnection::BindLuckyShotHandlers() {
  handlers_[req::MinigameResponse] = [](const req& r) {
    if (!r.has_minigame_response_data()) return;
    if (const auto& hook = net::LuckyShotTraffic::hooks().minigameResponse) hook(r.minigame_response_data());
  };
  handlers_[req::LuckyShotUpdateResponse] = [](const req& r) {
    if (!r.has_lucky_shot_update_response_data()) return;
    if (const auto& hook = net::LuckyShotTraffic::hooks().statusUpdate) hook(r.lucky_shot_update_response_data());
  };
  handlers_[req::LuckyShotConsolationResponse] = [](const req& r) {
    if (!r.has_lucky_shot_consolation_data()) return;
    if (const auto& hook = net::LuckyShotTraffic::hooks().consolation) hook(r.lucky_shot_consolation_data());
  };
}
