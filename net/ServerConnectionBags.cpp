// The boosts' messages: the answer to a spend and the server's push both go
// to the boosts handler as they are.

#include "net/BagOpeningServices.h"
#include "net/FeatureServices.h"
#include "net/ServerConnection.h"
#include "protocol/req.pb.h"

using protocol::req;
using F = net::FeatureServices;

void ServerConnection::BindBagHandlers() {
  handlers_[req::BoosterResponse] = [](const req& r) {
    if (F::boosterResponse) F::boosterResponse(r.booster_response_data());
  };
  handlers_[req::BoosterUpdate] = [](const req& r) {
    if (F::boosterUpdate) F::boosterUpdate(r.booster_update_data());
  };
  handlers_[req::SilentRewardResponse] = [](const req& r) {
    const auto& records = r.silent_reward_response_data().user_info_update_data();
    if (net::BagOpeningServices::silentReward) net::BagOpeningServices::silentReward({records.begin(), records.end()});
  };
}
