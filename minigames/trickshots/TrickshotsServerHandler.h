#pragma once
// The mode's exchange with the game server: reward-track status, an entry
// spent, a run's scores and a prize claim; and the three answers. Stateless:
// the manager and its reward track keep what the answers bring.

#include <cstdint>
#include <map>
#include <vector>

#include "minigames/trickshots/TrickshotsManager.h"

namespace protocol {
class req;
class streetsoccer_reward_track_response;
class streetsoccer_reward_track_prize_response;
class streetsoccer_score_response;
}  // namespace protocol

class TrickshotsServerHandler {
 public:
  explicit TrickshotsServerHandler(TrickshotsManager& manager) : manager_(manager) {}

  void GetRewardTrackStatus();
  void ConsumeTicket();
  void UpdateServerPoints(const TrickshotsManager::PointsByTrick& points, bool isPremium);
  // False when the claim could not be sent; nothing then waits for its answer.
  bool CollectPrizeRequest(int32_t rank);

  void OnRewardTrackStatusResponse(const protocol::streetsoccer_reward_track_response& answer);
  void OnScoreResponse(const protocol::streetsoccer_score_response& answer);
  void OnCollectPrizeResponse(const protocol::streetsoccer_reward_track_prize_response& answer);

  // The request of a run's scores, as sent.
  static protocol::req ScoreRequest(const TrickshotsManager::PointsByTrick& points, bool isPremium, float premiumMul);

 private:
  bool Send(const protocol::req& request);
  TrickshotsManager& manager_;
};
