#pragma once
// An achievement as the player lives it: the configured definition (its base)
// with the step counter, the highest level the server confirmed and the
// highest level whose reward was collected. It listens to one game-event kind
// and runs its rule, whose UPDATE, SET and VALUE commands move the counter;
// reaching a level asks the server, and only the server's answer moves the
// stored levels.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "config/records/Achievement.h"
#include "core/gameevents/GameEventItem.h"
#include "engine/Event.h"

namespace RYAchievements {

class Achievement : public ::Achievement,
                    public RYGameEvents::GameEventItem,
                    public std::enable_shared_from_this<Achievement> {
 public:
  struct OnRewardCollectedEventArgs {
    OnRewardCollectedEventArgs() = default;
    OnRewardCollectedEventArgs(int32_t amount_, bool hard) : amount(amount_), isHardCurrency(hard) {}
    explicit OnRewardCollectedEventArgs(const AchiReward& reward)
        : amount(reward.amount), isHardCurrency(reward.isHardCurrency) {}
    int32_t amount = 0;
    bool isHardCurrency = false;
  };

  // Lists of unequal length are cut to the shortest (logged); a row whose
  // event kind is unknown gets no binding.
  explicit Achievement(const ::Achievement& definition);

  engine::Event<const OnRewardCollectedEventArgs&> OnRewardCollected;
  engine::Event<> OnRewardCollectionFailed;
  engine::Event<const OnRewardCollectedEventArgs&> OnAchievementCompleted;

  // The platform acknowledged the level as complete: nothing more is sent for it this run.
  std::vector<bool> receivedCompletedAck;
  int32_t OtherUserCompleted = -1;
  int32_t OtherUserCollected = -1;

  std::optional<std::type_index> EventType() const { return eventType_; }

  // ---- progress and the server ----
  void Update(int32_t amount, bool refresh = false);
  void Set(int32_t stepValue);
  int32_t ValidateLocalStep(int32_t step) const;
  std::optional<std::vector<int32_t>> CheckCompletionUpdate() const;
  void ManageLevelUP();
  void LevelUpResponse(int32_t levelId, bool success);
  void ManageCollect();
  void RewardCollectedResponse(int32_t levelId, bool success);
  void SynchCompletionState(int32_t serverLevelId, bool stillToBeCollected, bool otherUser);

  // ---- the games platform ----
  void SynchGooglePlayAchi();
  void SendProgress(int32_t levelIndex);
  void Unlock(int32_t levelIndex);
  void OnCompletedAckReceived(int32_t levelIndex);

  // ---- queries ("other" reads another player's levels) ----
  int32_t GetStep() const;
  int32_t GetLevel() const;
  int32_t GetLocalCollectedUI(bool other) const;
  int32_t GetLevelUI(bool other) const { return GetLocalCollectedUI(other); }
  int32_t GetMaxLevel() const { return static_cast<int32_t>(LevelIds.size()); }
  bool IsCompleted() const { return GetLevel() >= GetMaxLevel() - 1; }
  bool GetIsCompletedUI(bool other) const { return GetLocalCollectedUI(other) >= GetMaxLevel() - 1; }
  bool GetIsWithProgress() const { return GetMaxLevel() > 1; }
  bool GetIsCollectable(bool other) const;
  int32_t GetObjectiveForThisLevel() const;
  int32_t GetObjectiveForThisLevelUI(bool other) const;
  int32_t GetThisLevelRewardAmountUI(bool other) const;
  bool GetThisLevelRewardIsHardCurrencyUI(bool other) const;
  int32_t GetMaxObjectiveForThisLevel() const;
  int32_t GetLocalStepUI() const;
  // The level index of a server level id, or -1.
  int32_t LevelIndexOf(int32_t levelId) const;
  std::string ToString() const;

  std::optional<std::string> UpdateCommand(const std::string& argument);
  std::optional<std::string> SetCommand(const std::string& argument);
  std::optional<std::string> ValueCommand() const;

  static std::string StepKey(int32_t id) { return std::to_string(id) + "LStp"; }
  static std::string CompletedKey(int32_t id) { return std::to_string(id) + "LCmpl"; }
  static std::string CollectedKey(int32_t id) { return std::to_string(id) + "LClt"; }

 private:
  void StoreStep(int32_t value);
  void StoreCompleted(int32_t value);
  void StoreCollected(int32_t value);
  const AchiReward* RewardAt(int32_t index) const;

  std::optional<std::type_index> eventType_;
};

}  // namespace RYAchievements
