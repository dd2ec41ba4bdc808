#pragma once
// The single owner of the achievements: it subscribes the configured ones to
// the game-events bus, reconciles them with the levels the server reports,
// relays their requests to whoever sends them (the connection listens), applies
// the answers and offers counts, sorted lists and the latest achievements.

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "config/records/Achievement.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "persistence/GrantApplier.h"

namespace RYAchievements {
class Achievement;
}
namespace RYGameEvents {
class AchievementFunction;
}
namespace engine {
class Behaviour;
}

class AchievementsManager {
 public:
  using AchievementEventArgs = ::AchievementEventArgs;
  using LiveAchievement = RYAchievements::Achievement;
  struct AchievementProgressArgs {
    const ::Achievement* achievement = nullptr;
    std::string androidId;
    float progress = 0;
    std::function<void(bool)> callback;
  };
  using AchievementAndroidEventArgs = AchievementProgressArgs;

  static constexpr size_t LATEST_ACHI_AMOUNT = 4;
  static constexpr float UPDATE_INTERFACE_DELAY = 0.85f;
  static constexpr const char* LATEST_ACHIEVEMENTS_KEY = "LatestAchievements";

  // The single manager; its listeners and achievements are dropped when the engine is torn down.
  static AchievementsManager& Instance();

  // Level ids the server counts as completed, and those whose reward waits (from the session state).
  static inline std::vector<int32_t> completedAchiesLevels;
  static inline std::vector<int32_t> achiLevelsToCollect;

  // Confirms requests on the spot when nobody listens (a run without a server).
  bool CanConfirmProgressAutomaticallyIfNoListenerIsSet = false;

  void Initialize(int32_t clientVersion, std::optional<std::vector<::Achievement>> achievements);
  void ResetAllAchievements();
  bool IsInitialized() const { return initialized_; }
  const std::vector<::Achievement>& achievements() const { return inputAchievements_; }
  int32_t clientVersion() const { return clientVersion_; }
  int32_t initializeCount() const { return initializeCount_; }

  void SendAchievementLevelUpRequest(LiveAchievement& achievement, int32_t levelId);
  void SendAchievementLevelRewardCollectRequest(LiveAchievement& achievement, int32_t levelId);
  void AchievementLevelUpResponse(int32_t levelId, bool success);
  // `confirmed`: what the server paid for the level, in place of the configuration's reward.
  void AchievementLevelRewardCollect(int32_t levelId, bool success, std::optional<GrantLine> confirmed = std::nullopt);
  void NotifyAchievementLevelUnlocked(LiveAchievement& achievement, int32_t levelIndex);
  void NotifyAchievementRewardCollected(LiveAchievement& achievement, int32_t levelIndex);
  void NotifyAchievementProgress(LiveAchievement& achievement, const std::string& androidId, float progress,
                                 std::function<void(bool)> callback);
  void NotifyAchievementUnlock(LiveAchievement& achievement, const std::string& androidId,
                               std::function<void(bool)> callback);
  void AchievementUpdate(int32_t id, int32_t amount);

  int32_t GetTotalAchievementsCount(bool includeHidden) const;
  int32_t GetCompletedAchievementsCount(bool otherUser, bool includeHidden) const;
  int32_t GetCollectableAchievementsCount(bool otherUser) const;
  std::vector<std::shared_ptr<LiveAchievement>> GetAchievementsListCopy(bool includeHidden) const;
  static void SortAchiList(std::vector<std::shared_ptr<LiveAchievement>>& list);
  void SetUpAchievementsForOtherUser(const std::vector<int32_t>& levelIds);
  // Null for an id no accepted achievement has.
  LiveAchievement* Find(int32_t id) const;

  void LoadFromServerLatestAchievements(const std::string& text);
  void LoadLatestAchievements();
  std::vector<std::shared_ptr<LiveAchievement>> GetLatestAchievements() const;
  std::vector<std::shared_ptr<LiveAchievement>> GetLatestAchievementsFromString(const std::string& text) const;
  void EnqueueLastestAchievement(const std::shared_ptr<LiveAchievement>& achievement);

  // How long a reward claim waits for the server before its row is given back.
  static constexpr double COLLECT_ANSWER_SECONDS = 30.0;

  // The timed parts (start-up re-posting, the interface refresh, claims given up); called each frame by the manager's host.
  void Tick();

  engine::Event<> OnUpdateInterface;
  engine::Event<const std::string&> OnSaveLatestAchievement;
  engine::Event<const AchievementEventArgs&> OnAchievementLeveledUp;
  engine::Event<const AchievementEventArgs&> OnAchievementRewardCollected;
  engine::Event<const AchievementProgressArgs&> OnAchievementUnlock;
  engine::Event<const AchievementProgressArgs&> OnAchievementProgress;
  // A level was reached or its reward claimed: the game server is asked (the connection listens).
  engine::Event<const AchievementEventArgs&> OnAchievementLevelUpRequest;
  engine::Event<const AchievementEventArgs&> OnAchievementRewardCollectRequest;

 private:
  bool CheckInitialized() const;
  void Reconcile();
  void LoadLatestFrom(const std::string& text);
  void StartupPass();
  void ExpireCollectClaims();
  void EnsureHost();
  void Reset();

  std::vector<::Achievement> inputAchievements_;
  int32_t clientVersion_ = 0;
  int32_t initializeCount_ = 0;
  bool initialized_ = false;
  // By ID, in the order they were accepted.
  std::vector<std::shared_ptr<LiveAchievement>> achievementsInOrder_;
  std::map<int32_t, std::shared_ptr<LiveAchievement>> achievementsById_;
  std::map<int32_t, std::shared_ptr<LiveAchievement>> levelOwners_;
  // While a reward answer is read: its level and what the server paid for it.
  std::optional<std::pair<int32_t, GrantLine>> confirmedReward_;
  std::deque<std::shared_ptr<LiveAchievement>> latest_;

  std::vector<RYGameEvents::AchievementFunction*> startupFunctions_;
  std::optional<double> startupNextPassAt_;
  std::optional<double> updateInterfaceAt_;
  // Reward claims sent and not yet answered, by level id: when each gives up.
  std::map<int32_t, double> collectDeadlines_;
  engine::Ref<engine::Behaviour> host_;
};
