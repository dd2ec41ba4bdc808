#pragma once
// The career controller: chapters, stages, chapter looks and prizes from the
// configuration, where the player stands on the track, the medals won, the
// lives and their timers, and the server's status kept until after a match.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "config/records/CareerChapterData.h"
#include "config/records/CareerChapterUiData.h"
#include "config/records/CareerDecorationData.h"
#include "config/records/CareerStageData.h"
#include "config/records/CareerStarsData.h"
#include "config/records/CareerTables.h"
#include "core/Manager.h"
#include "protocol/MessagesFwd.h"

namespace engine {
class Sprite;
}  // namespace engine
class CareerRanksHandler;

class CareerManager : public Manager<CareerManager> {
 public:
  CareerManager();
  ~CareerManager() override;

  using CareerPrizeData = ::CareerPrizeData;
  // One medal of a stage and the amount it needs.
  using CareerStarsRewardType = ::CareerStarsRewardType;
  using CareerStarsType = ::CareerStarsType;
  using CareerStarsData = ::CareerStarsData;
  using Chapters = CareerTables::Chapters;
  using Stages = CareerTables::Stages;
  using ChapterLooks = CareerTables::ChapterLooks;
  using Prizes = CareerTables::Prizes;
  using FriendsByStage = std::map<int32_t, std::vector<protocol::friend_progress>>;

  // Set by the configuration's general section at each parse.
  static inline bool CAREER_TIER_POPUP_AUTO_OPEN = true;
  static inline const std::string RefillProductId = "career_refill";
  // Set as a tier stage starts, for the map's progress after the match: the
  // stage's stars before it, whether the next stage was still locked, and its id (-1 none).
  static inline int32_t StageStarsBeforeGame = -1;
  static inline bool NextStageWasLocked = false;
  static inline int32_t NextStageWas = -1;

  // Whether the client may apply a kept status now: no match, reward or
  // career map page is active and the connection is up. Bound by the app.
  static inline std::function<bool()> canApplyKeptStatus;
  // Whether the main page is the active page (the career mode flags end there).
  static inline std::function<bool()> mainPageActive;
  // The status reached the lives bar; bound by the lives bar when it exists.
  static inline std::function<void(const protocol::career_status_data&)> onStatusShown;

  // Whether the user id is in the player's friend list; bound by the friends area.
  static inline std::function<bool(const std::string& userId)> isFriend;
  // Hands the placed friends to the career map; bound by the map when it exists.
  static inline std::function<void(const FriendsByStage& friends)> placeFriends;
  // A stat product's level and title, for the prize texts; bound by the skills area.
  struct SkillFacts {
    int32_t level = 0;
    std::string title;
  };
  static inline std::function<std::optional<SkillFacts>(int32_t productId)> skillFacts;

  static constexpr const char* kShowFriendsKey = "_career_show_friends";

  static CareerManager* Instance() { return Get(); }

  void Update() override;

  // The rank track, made with the career.
  CareerRanksHandler& careerRanksHandler() { return *CareerRanksHandler_; }

  // ---- tables ----
  void Initialize(Chapters chapters, Stages stages, ChapterLooks chapterUi, Prizes prizes);
  void OnConfigDataParsed();
  bool configDataParsed() const { return configDataParsed_; }
  const Chapters& chapters() const { return chapters_; }
  const Stages& StagesData() const { return stages_; }
  const ChapterLooks& chapterLooks() const { return chapterLooks_; }
  const Prizes& prizes() const { return prizes_; }

  bool HasChapterData(int32_t chapterId) const { return chapters_.count(chapterId) > 0; }
  // Logs when missing.
  std::shared_ptr<CareerChapterData> GetChapterData(int32_t chapterId) const;
  // Exactly that chapter, quietly.
  std::shared_ptr<CareerChapterData> FindChapter(int32_t chapterId) const;
  std::shared_ptr<CareerChapterUiData> GetChapterUIData(int32_t chapterId) const;
  // The chapters that have a map look, in chapter order (a fresh list).
  std::vector<int32_t> GetChapterIdsList() const;
  // Their looks, in the same order.
  std::vector<std::shared_ptr<CareerChapterUiData>> GetAllChaptersUIData() const;
  bool HasStageData(int32_t stageId) const { return stages_.count(stageId) > 0; }
  // An id past the end is lowered to the last stage; logs when missing.
  std::shared_ptr<CareerStageData> GetStageData(int32_t stageId) const;
  // Exactly that stage, quietly: for ids that come from outside.
  std::shared_ptr<CareerStageData> FindStage(int32_t stageId) const;
  int32_t StageCount() const { return static_cast<int32_t>(stages_.size()); }
  // Ids run from 1 without gaps, so the highest id is also the count.
  int32_t GetCareerMaxStageID() const { return stages_.empty() ? 0 : stages_.rbegin()->first; }
  int32_t GetCareerMaxChapterID() const { return chapters_.empty() ? 0 : chapters_.rbegin()->first; }
  std::shared_ptr<CareerStageData> GetFirstStage() const { return firstStage_; }
  int32_t GetCurrentStageId() const { return currentStageId; }
  int32_t GetCurrentChapterID() const { return currentChapterID; }
  std::shared_ptr<CareerChapterData> GetCurrentChapterData();
  bool IsStageSelected(int32_t stageId) const { return stageId == currentStageId; }

  // ---- the track ----
  std::shared_ptr<CareerStageData> GetNextStage(const std::shared_ptr<CareerStageData>& stage) const;
  std::shared_ptr<CareerStageData> GetPreviousStage(const std::shared_ptr<CareerStageData>& stage) const;
  int32_t GetNextStageId(int32_t stageId) const;
  int32_t GetPreviousStageId(int32_t stageId) const;

  // ---- progress ----
  int32_t DetectCurrentStageId(int32_t startFromChapterId, int32_t startFromStageId) const;
  void UpdateCareerStatus(int32_t startFromChapterId, int32_t startFromStageId);
  void OnStarsWon() { UpdateCareerStatus(currentChapterID, currentStageId); }
  void WonAtStage(int32_t stageId, int32_t starsWon, bool checkingLock);
  void AdvanceNextStage(bool checkingLock);
  void AdvanceNextChapter();
  bool IsChapterUnlocked(const std::shared_ptr<CareerChapterData>& chapter) const;
  bool IsChapterUnlocked(int32_t chapterId) const { return IsChapterUnlocked(FindChapter(chapterId)); }
  bool IsStageUnlocked(int32_t stageId) const;
  bool IsStagePlayable(int32_t stageId) const;
  int32_t GetPlayerStars() const;
  int32_t GetCareerMaxStars() const;
  // Missions and achievements hear the career's totals ("CareerUpdate", "AnimateProgress").
  void SendCareerAchievementEvent(const std::string& updateType) const;
  void SetupProgressStatus(const protocol::career_status_data& data, bool checkStagesData);
  void ResetProgressStatus();
  void ResetStagesStatus();

  // ---- unlocking ----
  void SetIsEnabled(bool enabled) { isEnabled_ = enabled; }
  bool IsEnabled() const { return isEnabled_; }
  void SetCareerAlreadyUnlocked(bool unlocked) { careerAlreadyUnlocked_ = unlocked; }
  // A career the server reports open opens at level 2 whatever the configuration says.
  void SetCareerUnlockLevel(int32_t level) { CAREER_UNLOCK_LEVEL = careerAlreadyUnlocked_ ? 2 : level; }
  int32_t CareerUnlockLevel() const { return CAREER_UNLOCK_LEVEL; }
  bool IsUnlocked() const;

  // ---- lives ----
  void SetupCareerStatus(const protocol::career_status_data* data);
  void SetupNextFreeLifeTime(const protocol::career_status_data& data, double receivedTime);
  void SetupInfiniteMatchesTime(const protocol::career_status_data& data, double receivedTime);
  void CareerStatusUpdateReceived(const protocol::career_status_data& data);
  void UpdateCareerDataAfterMatch(bool updateProgressStatus);
  bool HasKeptStatus() const { return keptStatus_ != nullptr; }
  double NextFreeLifeRemainingTime() const;
  double CareerInfiniteMatchesElapsedTime() const;
  double TimeToFullLifes() const;
  bool IsEndlessInfiniteMatchesActive() const;
  bool IsInfiniteMatchesActive() const;
  // Reads the endless-matches settings of the configuration.
  void SetupEndlessInfiniteMatches();
  bool CanBuyEndlessInfiniteMatches() const { return endlessEnabled_; }
  int32_t endlessInfiniteMatchesProductId() const { return endlessProductId_; }
  int32_t GetEndlessInfiniteMatchesProductId() const { return endlessProductId_; }
  bool IsEndlessInfiniteMatchesProductId(int32_t productId) const {
    // 0 is "none configured", not the customisation item 0.
    return endlessProductId_ != 0 && productId == endlessProductId_;
  }

  // ---- server exchange (CareerManagerExchange.cpp) ----
  void CareerRewardReceived(const protocol::career_reward& data);
  const protocol::career_reward& GetCareerReward() const { return *careerReward; }
  // Asks the server where the friends stand when no answer is fresh enough.
  void MakeCareerFriendsProgressRequest();
  void OnCareerFriendsProgressReceived(const protocol::career_friends_progress* data);
  std::vector<protocol::friend_progress> GetFriendsAtStage(int32_t stageID) const;
  std::vector<protocol::friend_progress> GetFriendsAbove(int32_t stageIdx, int32_t maxAmount) const;
  std::vector<protocol::friend_progress> GetFriendsBelow(int32_t stageIdx, int32_t maxAmount) const;
  const FriendsByStage& PlacedFriends() const { return friendsProgressData; }
  void OnUserChanged();
  void ResetFriendCareerProgress();
  void SaveFriendsLabelsEnabled() const;
  bool FriendCareerProgressReceived() const { return friendCareerProgressReceived_; }
  double LastFriendCareerProgressRequestTime() const { return lastFriendCareerProgressRequestTime_; }

  // ---- prize lookups ----
  CareerPrizeData GetCareerPrizeData(const std::string& id) const;
  static std::string GetPrizeInfoAmountText(const protocol::user_info_update* userInfoUpdateData);
  // The prize's picture: a bag's category or a stat's icon; none for other kinds.
  static std::shared_ptr<engine::Sprite> GetPrizeSprite(const CareerPrizeData& prizeData);
  // A reward's picture: coins and cash by their piles, a stat product's icon, a bag product's category.
  static std::shared_ptr<engine::Sprite> GetPrizeSprite(const protocol::user_info_update* userInfoUpdateData);
  std::string GetPrizeInfoAmountText(const CareerPrizeData& prizeData, int32_t prizeAmount) const;
  static void AssignRewardPrize(const protocol::user_info_update& userInfoUpdateData);

  bool FriendsLabelsEnabled = true;
  // Pictures and labels placed on the map, by id; no configuration sheet fills it yet.
  std::map<int32_t, CareerDecorationData> decorationList;

  // The career map is the 3D one; set by the career area.
  bool use3DCareer = false;
  // The stage being played started while infinite matches were active.
  bool CareerStageWasPlayedWithInfiniteMatchesActive = false;
  int32_t stageStarsBeforePlaying = -1;
  bool nextStageWasUnlocked = false;
  int32_t nextStageWas = -1;
  int32_t currentStageId = 1;
  int32_t currentChapterID = 1;
  int32_t Health = 3;
  int32_t MaxHealth = 3;
  // A career request went out and its status has not come back.
  bool WaitingUpdateStatus = false;
  double nextFreeLifeTime = -1;
  double nextFreeLifeTimeReceiveTime = -1;
  double infiniteMatchesTime = -1;
  double infiniteMatchesReceiveTime = -1;
  int32_t friendProgressRequestTimer = 1800;

 private:
  static double Now();
  static double Remaining(double reported, double receivedAt);

  Chapters chapters_;
  Stages stages_;
  ChapterLooks chapterLooks_;
  Prizes prizes_;
  std::shared_ptr<CareerStageData> firstStage_;
  std::shared_ptr<CareerChapterData> currentChapter_;
  std::unique_ptr<protocol::career_status_data> keptStatus_;
  std::unique_ptr<protocol::career_reward> careerReward;  // never null
  std::unique_ptr<CareerRanksHandler> CareerRanksHandler_;  // never null
  std::vector<protocol::friend_progress> friendProgressList;
  FriendsByStage friendsProgressData;
  double lastFriendCareerProgressRequestTime_ = -1;
  bool friendCareerProgressReceived_ = false;
  double keptStatusReceiveTime_ = -1;
  bool configDataParsed_ = false;
  bool endlessEnabled_ = false;
  int32_t endlessProductId_ = 0;
  bool isEnabled_ = true;
  bool careerAlreadyUnlocked_ = false;
  int32_t CAREER_UNLOCK_LEVEL = 3;
};
