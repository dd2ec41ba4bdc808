/*
 * Builds the trickshots requests as protobuf messages, hands them to the shared ServerConnection
 * and passes the three kinds of answer on to the manager and its reward track. Status and score
 * answers both end in the same reward-track update, so a score answer can refresh ranks and points
 * without a separate status request. A prize claim is the one request also noted locally: its rank
 * and expected answer key go to the reward track, which pairs the later answer with it.
 */
#include "minigames/trickshots/TrickshotsServerHandler.h"

#include "downloads/RYAssetBundles/RYAssetBundlesControl.h"
#include "engine/Debug.h"
#include "minigames/trickshots/TrickshotsRewardProgressionHandler.h"
#include "net/ServerConnection.h"
#include "persistence/GrantApplier.h"
#include "protocol/career.pb.h"
#include "protocol/req.pb.h"

using protocol::req;

// True means the connection took the request, not that the server answered. A missing connection
// and a refused request end alike: a warning with the request's type number, and nothing is kept
// here for a retry.
bool TrickshotsServerHandler::Send(const req& request) {
  ServerConnection* connection = ServerConnection::Instance();
  if (connection == nullptr || !connection->SendRequest(request, false, true)) {
    engine::Debug::LogWarning("[Trickshots] no server connection; request " + std::to_string(request.type()) + " dropped");
    return false;
  }
  return true;
}

void TrickshotsServerHandler::GetRewardTrackStatus() {
  req request;
  request.set_type(req::StreetsoccerRewardTrackRequest);
  Send(request);
}

void TrickshotsServerHandler::ConsumeTicket() {
  req request;
  request.set_type(req::StreetsoccerConsumeRequest);
  Send(request);
}

req TrickshotsServerHandler::ScoreRequest(const TrickshotsManager::PointsByTrick& points, bool isPremium,
                                          float premiumMul) {
  req request;
  request.set_type(req::StreetsoccerScoreRequest);
  protocol::streetsoccer_score_request* scores = request.mutable_streetsoccer_score_request_data();
  // Each step goes out as its own entry under its trick's id, so a trick with three steps gives
  // three entries and an empty history gives none.
  for (const auto& [trickId, steps] : points) {
    for (const TrickshotsManager::PointsHistory& step : steps) {
      protocol::streetsoccer_score* score = scores->add_streetsoccer_score_data();
      score->set_trick_id(trickId);
      score->set_qtev_id(step.qteIndex);
      const int32_t value =
          isPremium ? step.points + TrickshotsManager::PremiumExtra(premiumMul, step.points) : step.points;
      // A negative value would wrap in the unsigned cast, -5 becoming 4294967291, so it is sent as
      // 0.
      score->set_score(static_cast<uint32_t>(std::max(value, 0)));
    }
  }
  return request;
}

void TrickshotsServerHandler::UpdateServerPoints(const TrickshotsManager::PointsByTrick& points, bool isPremium) {
  Send(ScoreRequest(points, isPremium, manager_.PremiumTicketPointMul()));
}

bool TrickshotsServerHandler::CollectPrizeRequest(int32_t rank) {
  req request;
  request.set_type(req::StreetsoccerRewardTrackPrizeRequest);
  protocol::streetsoccer_reward_track_prize* prize =
      request.mutable_streetsoccer_reward_track_prize_request_data()->mutable_prize();
  prize->set_type(protocol::streetsoccer_reward_track_prize::Free);
  prize->set_rank(static_cast<uint32_t>(std::max(rank, 0)));
  prize->set_position(1);
  ServerConnection* connection = ServerConnection::Instance();
  if (connection == nullptr) {
    // No connection object: nothing numbers the requests, the claim waits in order.
    Send(request);
    manager_.RewardProgressionHandler().OnClaimPrizeRequest(rank);
    return true;
  }
  const net::RequestLedger::Mark before = connection->SentSoFar();
  // A claim that went nowhere waits for no answer: it would take the next claim's.
  if (!Send(request)) return false;
  // The name the ledger gave this request is the key its answer carries.
  const net::RequestLedger::Mark after = connection->SentSoFar();
  std::string answerKey;
  // A moved mark shows that the ledger numbered this request. With session "s1" going from 4 sent
  // to 5, the key is built from "s1.5"; an unmoved mark leaves the key empty and the claim is
  // matched in order.
  if (after.session != before.session || after.sent != before.sent)
    answerKey = GrantApplier::Key("trickshots", after.session + "." + std::to_string(after.sent));
  manager_.RewardProgressionHandler().OnClaimPrizeRequest(rank, std::move(answerKey));
  return true;
}

void TrickshotsServerHandler::OnRewardTrackStatusResponse(const protocol::streetsoccer_reward_track_response& answer) {
  const bool success = answer.status() == protocol::streetsoccer_reward_track_response::Success;
  manager_.RewardProgressionHandler().OnTricksRankStatusReceived(answer.has_state() ? &answer.state() : nullptr, success);
}

void TrickshotsServerHandler::OnScoreResponse(const protocol::streetsoccer_score_response& answer) {
  // The server's countdown, whatever the status; none is 0, a free entry now
  // (the server still decides whether an entry is accepted).
  manager_.SetSecondsToNextFreeAttempt(static_cast<float>(answer.secs_until_next_free_attempt()));
  const bool success = answer.status() == protocol::streetsoccer_score_response::Success;
  manager_.RewardProgressionHandler().OnTricksRankStatusReceived(answer.has_state() ? &answer.state() : nullptr, success);
}

void TrickshotsServerHandler::OnCollectPrizeResponse(const protocol::streetsoccer_reward_track_prize_response& answer) {
  manager_.RewardProgressionHandler().ReceiveClaimPrizeResponse(answer);
}
