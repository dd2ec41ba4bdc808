// The daily missions' answers go to the missions manager as they came, each
// with its status read so that a status the client does not know is no
// success (proto2 would read it as Success).

#include "net/FeatureServices.h"
#include "net/ServerConnection.h"
#include "protocol/req.pb.h"

using protocol::req;
using F = net::FeatureServices;

void ServerConnection::BindMissionHandlers() {
  auto& h = handlers_;
  h[req::GetMissionsResponse] = [](const req& r) {
    if (F::missionsStatus) F::missionsStatus(r.get_missions_response_data(), r.has_get_missions_response_data());
  };
  h[req::ScoreMissionResponse] = [](const req& r) {
    using S = protocol::score_mission_response;
    const S& answer = r.score_mission_response_data();
    const net::AnswerStatus status =
        net::AnswerStatus::Read(answer.has_status(), answer.status(), {S::Success}, "a mission score answer");
    if (F::missionScored) F::missionScored(answer, status);
  };
  h[req::ReplaceMissionResponse] = [](const req& r) {
    using R = protocol::replace_mission_response;
    const R& answer = r.replace_mission_response_data();
    const net::AnswerStatus status =
        net::AnswerStatus::Read(answer.has_status(), answer.status(), {R::Success}, "a mission replacement answer");
    if (F::missionReplaced) F::missionReplaced(answer, status);
  };
  h[req::ClaimMissionResponse] = [](const req& r) {
    using C = protocol::claim_mission_response;
    const C& answer = r.claim_mission_response_data();
    const net::AnswerStatus status =
        net::AnswerStatus::Read(answer.has_status(), answer.status(), {C::Success}, "a mission claim answer");
    if (F::missionClaimed) F::missionClaimed(answer, status);
  };
}
