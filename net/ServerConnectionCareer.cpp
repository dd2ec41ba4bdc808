// The career's answers that the connection reads itself: the end of a
// single-player stage names the match it became; the rank track's status and
// claims go to their hooks.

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
  handlers_[req::CareerRewardTrackResponse] = [](const req& r) {
    if (F::careerRankStatus) F::careerRankStatus(r.career_reward_track_response_data());
  };
  handlers_[req::CareerRewardTrackPrizeResponse] = [](const req& r) {
    if (F::careerRankPrize) F::careerRankPrize(r.career_reward_track_prize_response_data());
  };
}
