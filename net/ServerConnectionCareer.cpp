// The career's answers that the connection reads itself: the end of a
// single-player stage names the match it became.

#include "net/FeatureServices.h"
#include "net/ServerConnection.h"
#include "protocol/req.pb.h"

using protocol::req;
using F = net::FeatureServices;

void ServerConnection::BindCareerHandlers() {
  handlers_[req::CareerSpEndResponse] = [](const req& r) {
    if (!r.has_career_sp_end_response_data()) return;
    if (F::careerSinglePlayerMatchId) F::careerSinglePlayerMatchId(r.career_sp_end_response_data().match_id());
  };
}
