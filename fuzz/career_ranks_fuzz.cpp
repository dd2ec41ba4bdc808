// The server's rank-track answers as the career applies them: a status (209)
// and a claim's answer (211), read from one protocol message each. Any answer
// must apply without a crash; the rank stays within the table's ranks and one
// past them, a claim is never recorded twice, and the pending claim is cleared.
#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

#include "career/core/CareerRanksHandler.h"
#include "fuzz/FuzzHarness.h"
#include "persistence/PlayerData.h"
#include "protocol/career.pb.h"
#include "protocol/req.pb.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLog();
  protocol::career_reward_track_response status;
  protocol::career_reward_track_prize_response prize;
  const bool statusRead = status.ParsePartialFromArray(data, static_cast<int>(size));
  const bool prizeRead = prize.ParsePartialFromArray(data, static_cast<int>(size));
  if (!statusRead && !prizeRead) return 0;
  fuzz::FuzzEngine engine;
  engine::GameObject* holder = engine::GameObject::Create("PlayerData");
  holder->AddComponent<PlayerData>();
  CareerRanksHandler::hooks().send = [](const protocol::req&) { return true; };
  CareerRanksHandler ranks;
  std::vector<CareerRanksHandler::CareerProgressionData> rows;
  const int32_t stars[] = {0, 10, 25, 45, 70, 100};
  for (int32_t r = 0; r < 6; ++r) rows.push_back({r, stars[r], 8000, 100, "", 8001, 5, "", r == 5});
  ranks.SetRankTable(rows);
  if (statusRead) ranks.OnCareerRankStatusReceived(status);
  const int32_t rank = ranks.GetCurrentRank();
  if (rank < 0 || rank > 6) fuzz::Fail("the rank left the table");
  if (ranks.HasStatus()) {
    // A match adds a star; the server's count may already stand at the top.
    const int32_t stars = ranks.GetCurrentStars();
    ranks.UpdateTotalStarsCount(stars < std::numeric_limits<int32_t>::max() ? stars + 1 : stars);
    (void)ranks.GetClaimablePrizeSprite();
    (void)ranks.GetStarsToNextRank();
    (void)ranks.IsCareerRankCompleted();
  }
  if (prizeRead) {
    const bool claimed = ranks.ClaimPrizeRequest(0);
    ranks.ReceiveClaimPrizeResponse(prize);
    if (ranks.PendingClaimRank() != -1) fuzz::Fail("an answer left the claim pending");
    if (claimed && ranks.HasStatus() && ranks.GetFreePrizeStatus(0) == CareerRanksHandler::ItemDataStatus::CLAIMABLE &&
        prize.status() == protocol::career_reward_track_prize_response::Success)
      fuzz::Fail("a paid claim was not recorded");
  }
  return 0;
}
