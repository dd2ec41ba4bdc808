#pragma once
// The career's rank track: the player's career stars make a rank, and each
// rank reached pays one free prize. The ranks come from the configuration
// ("careerRanks"); the server owns the stars, the premium flag and the claimed
// prizes, and pays a prize when the client claims it. A plain object owned by
// CareerManager.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/Hook.h"
#include "engine/Event.h"
#include "protocol/MessagesFwd.h"
#include "seasonpass/SeasonManager.h"

namespace engine {
class Sprite;
}  // namespace engine
namespace protocol {
class career_reward_track_prize_response;
class career_reward_track_response;
}  // namespace protocol

class CareerRanksHandler {
 public:
  enum class PrizeType : int32_t { FREE = 0, PREMIUM = 1 };
  using ItemDataStatus = RYSeasonPass::SeasonManager::ItemDataStatus;

  struct CareerProgressionData {
    int32_t rank = 0;
    int32_t requiredStars = 0;
    int32_t freePrizeId = 0;
    int32_t freePrizeAmount = 0;
    std::string freePrizeExclusiveTag;
    int32_t premiumPrizeId = 0;
    int32_t premiumPrizeAmount = 0;
    std::string premiumPrizeExclusiveTag;
    bool isMaxRank = false;
  };
  struct ClaimedPrize {
    int32_t rank = 0;
    PrizeType prizeType = PrizeType::FREE;
    bool operator==(const ClaimedPrize&) const = default;
  };
  struct CareerRankServerData {
    std::vector<ClaimedPrize> claimedPrizes;
    bool isPremiumUser = false;
    int32_t totalStars = 0;
    int32_t userRank = 0;
  };
  struct RowItemDataState {
    ItemDataStatus freeStatus = ItemDataStatus::LOCKED;
    ItemDataStatus premiumStatus = ItemDataStatus::LOCKED;
  };

  static constexpr const char* CONFIGURATION_SHEET_NAME = "careerRanks";
  static constexpr int32_t kCoinsProduct = 8000;
  static constexpr int32_t kCashProduct = 8001;

  // Reached beyond this folder; each does nothing until bound.
  struct Hooks {
    FK_HOOKS_OF("CareerRanksHandler::Hooks", Quillon::Core::Area::kCareer);
    // The rank reward menu starts the collected currency's flight.
    FK_HOOK(onClaimPrizeStartCollect, void(bool hardCurrency));
    // A rank reached (analytics).
    FK_HOOK(rankUpReport, void(int32_t rank, const std::string& prizeKind, int32_t prizeRank));
    // Sends a request; false when it could not go out.
    FK_HOOK(send, bool(const protocol::req& request));
    // Seconds on a clock that runs while the game runs.
    FK_HOOK_SEAM(now, "the system clock", double());
  };
  static Hooks& hooks();

  engine::Event<> OnCareerRanksStatusChanged;
  engine::Event<const ClaimedPrize&> OnCareerPrizeClaimed;

  bool RankUp = false;
  // A claim waits for its answer no longer than this (seconds); another claim
  // is refused while one waits.
  double claimAnswerTimeoutSeconds = 10.0;

  // ---- lifecycle and server exchange ----
  void OnConfigFileReady();
  // Rows in sheet order (the configuration reader calls this; tests too).
  void SetRankTable(std::vector<CareerProgressionData> rows);
  void RequestCareerRankStatus(bool newCareerLogic);
  void OnCareerRankStatusReceived(const protocol::career_reward_track_response& answer);
  void UpdateTotalStarsCount(int32_t totalStarsCount);
  // False when another claim is still waiting for its answer.
  bool ClaimPrizeRequest(int32_t prizeRank);
  void ReceiveClaimPrizeResponse(const protocol::career_reward_track_prize_response& answer);
  void ResetServerStatus() { serverStatus.reset(); }

  // ---- queries ----
  int32_t GetCurrentRank() const { return currentRank; }
  int32_t GetCurrentStars() const { return serverStatus ? serverStatus->totalStars : 0; }
  const CareerProgressionData* GetProgressionDataByRank(int32_t rank) const;
  ItemDataStatus GetFreePrizeStatus(int32_t ofRank) const;
  int32_t GetFreePrizeAmount(int32_t ofRank) const;
  int32_t GetStarsToNextRank() const;
  int32_t GetMaxNumberOfStars() const;
  bool IsCareerRankCompleted() const;
  bool HasFreeClaimablePrize() const;
  std::shared_ptr<engine::Sprite> GetClaimablePrizeSprite() const;
  std::shared_ptr<engine::Sprite> GetFreePrizeSprite(int32_t ofRank) const;
  int32_t GetFirstRankWithPrizeOrLast() const;
  ItemDataStatus GetItemStatus(int32_t itemRank, PrizeType type) const;
  bool IsPrizeClaimable(int32_t itemRank, PrizeType type, int32_t userRank) const;
  bool IsPrizeAlreadyClaimed(int32_t itemRank, PrizeType type) const;
  bool HasStatus() const { return serverStatus.has_value(); }
  bool ClaimPending() const;
  int32_t PendingClaimRank() const { return claimPrizeRankCache; }
  const std::vector<std::pair<int32_t, CareerProgressionData>>& RankTable() const { return careerProgressionDataByRank; }

 private:
  void EvaluateRank();
  void GenerateRowsItemDataState();
  void UpdateRowsItemDataStateOnRankUp(int32_t rank);
  RowItemDataState* FindRowState(int32_t rank);
  const RowItemDataState* FindRowState(int32_t rank) const;
  void ApplyPrize(const protocol::career_reward_track_prize_response& answer);
  double Now() const;

  // Insertion-ordered: sheet order.
  std::vector<std::pair<int32_t, CareerProgressionData>> careerProgressionDataByRank;
  std::vector<std::pair<int32_t, RowItemDataState>> rowsItemDataState;
  int32_t currentRank = 1;
  std::optional<CareerRankServerData> serverStatus;
  int32_t claimPrizeRankCache = -1;
  double claimSentAt_ = 0;
};
