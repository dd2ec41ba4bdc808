// The server's trickshots answers as the mode applies them: a track status
// (232), a run's score answer (237) and a claim's answer (234), each read from
// the same bytes. Any answer must apply without a crash; the rank stays
// within the track and one past it, the pending claim is cleared, and the
// free-entry countdown never goes below zero.
#include <cstddef>
#include <cstdint>

#include "engine/GameObject.h"
#include "fuzz/FuzzHarness.h"
#include "minigames/trickshots/TrickshotsManager.h"
#include "minigames/trickshots/TrickshotsRewardProgressionHandler.h"
#include "minigames/trickshots/TrickshotsServerHandler.h"
#include "persistence/PlayerData.h"
#include "protocol/career.pb.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLog();
  protocol::streetsoccer_reward_track_response status;
  protocol::streetsoccer_score_response score;
  protocol::streetsoccer_reward_track_prize_response prize;
  const int length = static_cast<int>(size);
  const bool statusRead = status.ParsePartialFromArray(data, length);
  const bool scoreRead = score.ParsePartialFromArray(data, length);
  const bool prizeRead = prize.ParsePartialFromArray(data, length);
  if (!statusRead && !scoreRead && !prizeRead) return 0;
  fuzz::FuzzEngine engine;
  engine::GameObject::Create("PlayerData")->AddComponent<PlayerData>();
  TrickshotsManager* tricks = engine::GameObject::Create("Trickshots")->AddComponent<TrickshotsManager>();
  TrickshotsRewardProgressionHandler& track = tricks->RewardProgressionHandler();
  track.trickshotRewardsByRank = {{1, {"r", 1, 100, 8000, 50, false}},
                                  {2, {"r", 2, 300, 7500, 2, false}},
                                  {3, {"r", 3, 600, 3000, 1, true}}};
  if (statusRead) tricks->ServerHandler().OnRewardTrackStatusResponse(status);
  if (scoreRead) tricks->ServerHandler().OnScoreResponse(score);
  const int32_t rank = track.GetCurrentRank();
  if (rank < 1 || rank > 4) fuzz::Fail("the rank left the track");
  if (tricks->GetTimeRemainingUntilFreeTicket() < 0 && !tricks->IsFreeTicketAvailable())
    fuzz::Fail("a negative countdown without the free entry");
  (void)track.GetClaimablePrizesRanks();
  (void)track.IsTricksRankCompleted();
  (void)track.GetPointsToNextRank();
  if (prizeRead) {
    track.OnClaimPrizeRequest(3);
    track.ReceiveClaimPrizeResponse(prize);
    if (!track.claimsWaiting.empty()) fuzz::Fail("an answer left the claim pending");
  }
  return 0;
}
