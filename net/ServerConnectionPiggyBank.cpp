// The piggy bank's answers and pushes go to the piggy bank as they came; a
// push without its payload is handed on as none, so the bank can say so.

#include "net/FeatureServices.h"
#include "net/ServerConnection.h"
#include "protocol/req.pb.h"

using protocol::req;
using F = net::FeatureServices;

void ServerConnection::BindPiggyBankHandlers() {
  auto& h = handlers_;
  h[req::PiggyStatusResponse] = [](const req& r) {
    if (F::piggyStatus) F::piggyStatus(r.piggy_status_response_data());
  };
  h[req::ClaimPiggyResponse] = [](const req& r) {
    if (F::piggyClaimed) F::piggyClaimed(r.claim_piggy_response_data());
  };
  h[req::UpdatePiggyStatus] = [](const req& r) {
    if (F::piggyProgress) F::piggyProgress(r.has_update_piggy_status_data() ? &r.update_piggy_status_data() : nullptr);
  };
}
