#pragma once
// The season pass library's state: the season the server last reported, the
// player's points as a rank and the progress inside it, the claimed prizes
// and the statuses the prize track showed last, the count-downs to the
// season's start and end, and the claim and skip flags. The game's adapter
// derives from it and supplies the server traffic, the clock and the
// configuration and art holders. One instance, placed in a scene.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Routine.h"
#include "seasonpass/SeasonBundleDataHolder.h"
#include "seasonpass/SeasonConfigurationHolder.h"

namespace RYSeasonPass {

class SeasonBundleData;

class SeasonManager : public engine::MonoBehaviour {
 public:
  enum class SeasonState : int32_t { INACTIVE = 0, COMINGSOON = 1, ACTIVE = 2, EXTENDED = 3 };
  enum class PrizeType : int32_t { FREE = 0, PREMIUM1 = 1, PREMIUM2 = 2 };
  enum class ItemDataStatus : int32_t { LOCKED = 0, CLAIMED = 1, CLAIMABLE = 2, UNCLAIMABLE = 3 };

  struct ProgressionData {
    int32_t rank = 0;
    int32_t progressionStep = 0;
    int32_t progressionStepCap = 0;
    int32_t points = 0;
    bool operator==(const ProgressionData&) const = default;
  };
  struct ClaimedPrize {
    int32_t rank = 0;
    PrizeType prizeType = PrizeType::FREE;
    bool operator==(const ClaimedPrize&) const = default;
  };
  struct SeasonStatusServerData {
    std::string ID;
    SeasonState state = SeasonState::INACTIVE;
    std::vector<ClaimedPrize> claimedPrizes;
    uint64_t secsToStart = 0;
    uint64_t secsToEnd = 0;
    bool isPremiumUser = false;
    bool firstTimeInSeason = false;
    int32_t points = 0;
  };
  struct RowItemDataState {
    ItemDataStatus freeStatus = ItemDataStatus::LOCKED;
    ItemDataStatus premiumStatus = ItemDataStatus::LOCKED;
    ItemDataStatus premium2Status = ItemDataStatus::LOCKED;
  };

  static constexpr float kStatusDelaySeconds = 2.0f;

  // The registered instance, else the one found in the loaded scenes.
  static SeasonManager* Get();

  std::map<int32_t, RowItemDataState> RowsItemDataState;
  engine::Event<> OnSeasonStatusChanged;
  engine::Event<const ClaimedPrize&> OnSeasonPrizeClaimed;
  engine::Event<> OnPlayerBecomePremium;
  engine::Event<> OnRankSkipped;
  std::vector<ClaimedPrize> claimedPrizes;
  ProgressionData ActualProgressionData;
  ProgressionData PreMatchProgressionData;
  bool RankUp = false;
  std::string seasonId;
  SeasonState State = SeasonState::INACTIVE;
  bool IsPremiumUser = false;
  bool FirstTimeInSeason = false;
  float baseTime = 0.0f;
  float secsToStart = 0.0f;
  float secsToEnd = 0.0f;
  std::unique_ptr<SeasonConfigurationHolder> configurationHolder;
  std::unique_ptr<SeasonBundleDataHolder> bundleHolder;
  bool skipRankResponseArrived = false;
  bool skipRankSuccess = false;
  int32_t MaxRank = 0;
  engine::RoutineHandle claimPrizeRoutine;
  bool claimPrizeResponseArrived = false;
  bool claimPrizeSuccess = false;
  bool waitingForStatusUpdate = false;
  // A status request left unanswered this long (seconds of the device clock)
  // is sent again, so a lost answer does not stop the count-downs for good.
  float statusAnswerTimeoutSeconds = 10.0f;

  ~SeasonManager() override;

  // ---- status and count-downs ----
  void OnSeasonStatusReceived(const SeasonStatusServerData& status, bool userHasChanged);
  virtual void OnSessionStateReceived(bool userHasChanged) { RequestSeasonStatus(userHasChanged); }
  virtual void OnConfigFileReady();
  float GetComingSoonTimer();
  float GetElapsedTimer();
  void RequestStatusUpdateDelayed(float delay, bool userChanged);
  virtual void TryRequestStatusUpdateForComingSoon() { RequestStatusUpdateDelayed(kStatusDelaySeconds, true); }

  // ---- configuration and art ----
  std::shared_ptr<SeasonConfigData> GetConfigurationData() const { return GetConfigurationSeasonData(); }
  virtual std::shared_ptr<SeasonConfigData> GetConfigurationSeasonData() const;
  std::optional<std::string> GetSeasonIdByPackageName(const std::string& packageName) const;
  std::shared_ptr<SeasonBundleData> GetBundleData(SeasonBundleDataHolder::ISeasonPassStateListener* listener);
  std::shared_ptr<SeasonBundleData> GetBundleData() { return GetBundleData(nullptr); }
  std::shared_ptr<SeasonBundleData> GetBundleData(const std::string& packageName,
                                                  SeasonBundleDataHolder::ISeasonPassStateListener* listener);
  void CalculateMaxRank();

  // ---- progress ----
  virtual void OnStartMatch();
  virtual void OnSeasonPoints(int32_t pointsToAdd);
  virtual void OnSeasonRankUp();
  ProgressionData PointsToProgressionData(int32_t points) const;
  void SetupProgressionData(int32_t points, ProgressionData& progressionData) const {
    progressionData = PointsToProgressionData(points);
  }
  bool SeasonCompleted() const;
  bool AllPrizesClaimed() const;
  // The current season's rank table; null without one.
  const RankTable* Ranks() const;

  // ---- prize statuses ----
  ItemDataStatus GetItemStatus(int32_t itemRank, PrizeType type) const;
  bool IsPrizeClaimable(int32_t itemRank, PrizeType type, int32_t userRank) const;
  bool IsPrizeAlreadyClaimed(int32_t itemRank, PrizeType type) const;
  int32_t HowManyClaimablesPrizesInSpecificRankRow(int32_t rankRow) const {
    return HowManyClaimablesPrizesInSpecificRankRow(rankRow, ActualProgressionData.rank);
  }
  int32_t HowManyClaimablesPrizesInSpecificRankRow(int32_t rankRow, int32_t userRank) const;
  int32_t HowManyClaimablesPrizes() const { return HowManyClaimablesPrizes(ActualProgressionData.rank); }
  int32_t HowManyClaimablesPrizes(int32_t userRank) const;
  void GenerateRowsItemDataState();
  void UpdateRowsItemDataStateOnRankUp(int32_t rank);
  void SyncAllPremiumItemStatus();
  bool GetPreviousItemStatus(int32_t itemRank, PrizeType type, ItemDataStatus& itemDataStatus) const;
  void SyncPreviousItemStatus(int32_t itemRank, PrizeType type, ItemDataStatus itemDataStatus);
  // The player became a premium user while a season runs.
  void BecomePremium();

  // ---- claims and rank skips ----
  void SendClaimPrizeRequest(int32_t itemRank, PrizeType type);
  bool IsClaimingPrize() const;
  void OnClaimPrizeResponse() {
    claimPrizeResponseArrived = true;
    claimPrizeSuccess = true;
  }
  void OnClaimPrizeNegativeResponse() {
    claimPrizeResponseArrived = true;
    claimPrizeSuccess = false;
  }
  void InvokeSeasonPrizeClaimed(const ClaimedPrize& prize) { OnSeasonPrizeClaimed.Invoke(prize); }
  void SkipRankRequest();
  void OnSkipRankResponse(int32_t seasonPoints);
  void OnSkipRankNegativeResponse() {
    skipRankResponseArrived = true;
    skipRankSuccess = false;
  }

  void Awake() override;
  void Update() override;
  void OnDestroy() override;
  void Fields(engine::FieldVisitor& visitor) override;

 protected:
  virtual engine::Routine ClaimPrizeRoutine(int32_t itemRank, PrizeType type) = 0;
  virtual engine::Routine SkipRankRoutine() = 0;
  virtual void RequestSeasonStatus(bool userChanged) = 0;
  virtual float GetNativeRealtimeSinceStartup() = 0;
  virtual void InitializeConfigurationHolder() = 0;
  virtual void InitializeBundleHolder() = 0;

  // When the pending status request went out, by the device clock, and
  // whether it was for a changed user (asked again the same way).
  float statusRequestedAt_ = -1.0f;
  bool statusRequestUserChanged_ = false;

 private:
  static engine::Routine DelayedStatusRequest(engine::Ref<SeasonManager> self, float delay, bool userChanged);
  static engine::Routine RunClaim(engine::Ref<SeasonManager> self, int32_t itemRank, PrizeType type);

  bool claimRunning_ = false;
};

const char* ToString(SeasonManager::SeasonState state);

}  // namespace RYSeasonPass
