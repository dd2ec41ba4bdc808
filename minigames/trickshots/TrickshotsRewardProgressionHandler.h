#pragma once
// The reward track of the current schedule: its ranks, the player's points
// and claimed prizes as the server gives them, the state of every row, and
// the claim of a prize through the prize popup (and the bag page for a bag).
// Only free prizes are used; the premium column stays locked.

#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "seasonpass/SeasonManager.h"

namespace protocol {
class item_won;
class streetsoccer_reward_track_prize_response;
class streetsoccer_reward_track_state;
class user_info_update;
}  // namespace protocol

class TrickshotsManager;

class TrickshotsRewardProgressionHandler {
 public:
  using ItemDataStatus = RYSeasonPass::SeasonManager::ItemDataStatus;
  static constexpr const char* SHEET_REWARDS_CONFIGURATION = "streetTricksRewards";

  enum class PrizeType : int32_t { FREE = 0, PREMIUM = 1 };
  struct TrickshotReward {
    std::string rewardId;
    int32_t rank = 0, points = 0, freePrizeId = 0, freePrizeAmount = 0;
    bool isMaxRank = false;
  };
  struct ClaimedPrize {
    int32_t rank = 0;
    PrizeType prizeType = PrizeType::FREE;
    friend bool operator==(const ClaimedPrize&, const ClaimedPrize&) = default;
  };
  struct RowItemDataState {
    ItemDataStatus freeStatus = ItemDataStatus::LOCKED, premiumStatus = ItemDataStatus::LOCKED;
  };

  explicit TrickshotsRewardProgressionHandler(TrickshotsManager& manager) : manager_(manager) {}

  // Rows in sheet order, by rank.
  std::vector<std::pair<int32_t, TrickshotReward>> trickshotRewardsByRank;
  std::map<int32_t, RowItemDataState> rowsItemDataState;
  int32_t totalPoints = 1, currentRank = 1, userRank = 1;
  std::optional<std::vector<ClaimedPrize>> claimedPrizes;
  // A claim sent whose answer has not come, with the pay-out key its answer
  // will carry ("trickshots:<session>.<n>"; empty when sent outside a
  // connection, matched in order then).
  struct WaitingClaim {
    int32_t rank = 0;
    std::string answerKey;
  };
  // Oldest first: the server answers claims in the order they were sent, so
  // two overlapping claims are each paid as their own rank, and a claim whose
  // connection died is never taken for a later one's.
  std::deque<WaitingClaim> claimsWaiting;
  bool claimPrizeResponseArrived = false, claimPrizeSuccess = false, RankUp = false;
  engine::Event<> OnTricksRanksStatusChanged;
  engine::Event<std::optional<ClaimedPrize>> OnTricksPrizeClaimed;

  void LazyParseRewards(const std::string& rewardId);
  // A null state counts as a failed one.
  void OnTricksRankStatusReceived(const protocol::streetsoccer_reward_track_state* state, bool success);
  void EvaluateRank();
  void GenerateRowsItemDataState();
  ItemDataStatus GetItemStatus(int32_t rank, PrizeType type) const;
  bool IsPrizeAlreadyClaimed(int32_t rank, PrizeType type) const;
  bool IsPrizeClaimable(int32_t rank, PrizeType type, int32_t userRank) const;
  ItemDataStatus GetFreePrizeStatus(int32_t rank) const;
  std::vector<int32_t> GetClaimablePrizesRanks() const;
  const TrickshotReward* GetProgressionDataByRank(int32_t rank) const;
  bool IsTricksRankCompleted() const;
  int32_t GetPointsToNextRank() const;
  int32_t GetMaxNumberOfStars() const;
  int32_t GetCurrentRank() const { return currentRank; }
  int32_t GetTotalPoints() const { return totalPoints; }

  void OnClaimPrizeRequest(int32_t rank, std::string answerKey = {});
  void ReceiveClaimPrizeResponse(const protocol::streetsoccer_reward_track_prize_response& answer);
  void OnClaimPrizeResponse(bool success, const protocol::user_info_update* update,
                            const std::vector<protocol::item_won>& itemsWon, const std::string& key);
  std::string GetPopupDescription(int32_t updateType, int32_t productId, int32_t quantity) const;
  void OnCollectRelease(float wait, int32_t itemId);

 private:
  TrickshotsManager& manager_;
};
