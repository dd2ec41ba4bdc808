#pragma once
// The services of matches against the computer as the shipped client answers
// them: the connection's handlers, the game controller, the profile, the
// configuration's bot sheets, the in-match page's scores and the opponent
// record, the catalogues, and what a made-up opponent's profile reads. Every
// call whose default does nothing is answered here (scripts/check-service-defaults).

#include "match/control/BotMatchServices.h"

namespace freekick::app {

class GameBotMatchServices : public Rerora::BotMatchServices {
 public:
  // ---- server connection ----
  void EnterGameQueueResultReceived(const protocol::enter_game_queue_result& result,
                                    const std::string& rttLevel) override;
  void GameStartingReceived(const protocol::game_starting& data) override;
  void GameStartedReceived(const protocol::game_started& data) override;
  void StartTurnReceived(const protocol::turn_start& data, bool isBot) override;
  void OpponentShotOutcome(const protocol::shot_outcome& outcome) override;
  void OpponentPlunge(const protocol::goalkeeper_outcome& dive) override;
  void LuckyBallEventReceived(bool isForPlayer) override;
  void UpdateRTT(const protocol::pang& pang) override;
  void UserInfoReceived(const protocol::user_info_result& result) override;
  void SendBotMatchEnded(int32_t playerWin, int32_t playerPoints, int32_t opponentPoints, int32_t playerPointsForBest,
                         int32_t opponentPointsForBest, bool quitRequested, int32_t lastTierId, int32_t careerStage,
                         bool recoveryMessage) override;
  void RemovePendingBotMatch() override;
  void StopBotBlockedCheck() override;
  void SendLeaveGameQueue() override;
  void SetTurnEndSent() override;
  void SetAiTurnEndSent() override;
  void SetTimeOut() override;
  void SetEndGameScores(int32_t player, int32_t opponent) override;
  bool LastGameWon() override;
  bool ProblemsWithNetwork() override;

  // ---- game controller ----
  int32_t CurrentGameplay() override;
  int32_t CurrentTierId() override;
  bool IsInCareerMode() override;
  int32_t CareerStageId() override;
  // CareerProgressBindings.cpp.
  void SetCareerStageStars(int32_t stars) override;
  int32_t CheckStars(int32_t score) override;
  bool WaveModeEnabled() override;
  std::optional<Rerora::TierData> FindTier(int32_t tierId) override;
  std::vector<Rerora::TierData> Tiers() override;
  // The career as a made-up profile reads it (GameBotMatchServicesProfiles.cpp).
  int32_t CareerUnlockLevel() override;
  int32_t CareerMaxStageId() override;
  int32_t CareerCurrentStageId() override;
  std::optional<StageInfo> CareerStage(int32_t stageId) override;

  // ---- player, clocks ----
  PlayerProfile Player() override;
  double ServerUnixTimeMs() override;
  float GameClockTime() override;

  // ---- configuration ----
  std::optional<StrikerFK> StrikerFKSkills(const std::string& skillLevel) override;
  std::optional<StrikerSR> StrikerSRSkills(const std::string& skillLevel) override;
  std::optional<float> GoalkeeperBaseSaveChance(const std::string& skillLevel) override;
  std::vector<LevelRange> LevelRanges(const std::string& skillLevel) override;
  float BotReplayChance(bool shouldCatch) override;
  bool GeneralSwitch(const std::string& key, bool defaultValue) override;
  int32_t ClientVersionId(int32_t version) override;
  int32_t ClientVersion() override;
  std::string GuestPrefix() override;
  int32_t BotNameMin() override;
  int32_t BotNameMax() override;

  // ---- in-match page, opponent record, balls ----
  std::optional<Scores> IngameScores() override;
  void AddOpponentPoints(int32_t points) override;
  void ShowWaitingMiniPanel(const std::string& textKey, int32_t priority) override;
  bool IsWaitingMiniPanelActive() override;
  void RemoveWaitingMiniPanel() override;
  std::string OpponentIdForServer() override;
  std::string OpponentDisplayName() override;
  int32_t OpponentLevel() override;
  std::optional<int32_t> BallRarity(int32_t ballId) override;
  // The bot's ball, trail and look (GameBotMatchServicesLooks.cpp).
  int32_t ChooseBallForBot(int32_t botLevel, int32_t skillLevel) override;
  std::string ChooseBallCosmeticForBot(int32_t botLevel, int32_t skillLevel) override;
  std::vector<SlotLook> BotCharacterLook(int32_t botLevel) override;
  std::string BotActiveSlots(int32_t botLevel) override;
  std::vector<int32_t> BotEmotes(int32_t botLevel) override;

  // ---- what a made-up profile shows, from the data a player's own reads (GameBotMatchServicesProfiles.cpp) ----
  std::vector<std::string> CountryFlags() override;
  std::vector<CupEvent> TimedEvents() override;
  std::vector<Badge> SeasonBadges() override;
  int32_t TotalAchievements() override;

  // ---- mini-game targets (GameBotMatchServicesTargets.cpp) ----
  std::vector<TargetView> ActiveTargets() override;
  engine::Vector3 TargetFuturePosition(const Rerora::Targets::ITarget* target, float time) override;
  int32_t ActiveTargetCount() override;
  void FreeRandomTarget(bool spawn) override;
  void FreeAllTargets(bool spawnAfter) override;
};

}  // namespace freekick::app
