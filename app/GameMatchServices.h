#pragma once
// The match controller's services as the shipped client answers them: the
// calls whose other side is built reach it here; a call left at its default
// is one MatchServices marks as meant, or lists for `freekick --unwired`
// (scripts/check-service-defaults keeps the two true).

#include <cstdint>
#include <optional>
#include <string>

#include "engine/Routine.h"
#include "match/control/MatchServices.h"
#include "protocol/MessagesFwd.h"

class ServerConnection;

namespace freekick::app {

class GameMatchServices : public Rerora::MatchServices {
 public:
  // ---- clocks ----
  // The promotion clock: GamePromotionsBindings.cpp.
  void SetPromoUpdatesLocked(bool locked) override;
  // The slot store: EquipmentBindings.cpp.
  void EnsurePlayerEquipmentLoaded() override;
  int32_t CurrentBallId() override;
  int32_t CurrentBallCategory() override;
  int32_t CurrentBallLevel() override;
  void DisconnectFromClubChat() override;
  float GameClockTime() override;
  float GameClockDeltaTime() override;
  double ServerUnixTimeMs() override;

  // ---- application core ----
  void ChangeAppState(Rerora::AppState major, const std::string& minor) override;
  void ChangeMinorAppState(const std::string& minor) override;
  bool IsInCareerMode() override;
  // CareerProgressBindings.cpp.
  void SetCareerStageStarsWon(int32_t stars) override;
  std::vector<int32_t> CareerStageStarThresholds() override;
  // CareerPageBindings.cpp.
  int32_t CareerStageAiSkillLevel() override;
  // The keeper mini-game's bot: a random level's ball and looks (GameMatchServicesMiniGame.cpp).
  void BuildKeeperMiniGameBotLook(const Rerora::MiniGameData& data) override;
  bool BotEnabled() override;
  void SetWaveModeEnabled(bool enabled) override;
  void ClearRewardBlocked() override;
  void SetupForOffgame(bool value, bool initialize) override;
  void StopReward() override;
  int32_t GeneralParameterInt(const std::string& key, int32_t defaultValue) override;
  bool IsInHardTutorial() override;
  // The two scripted lessons place the striker on its plain spot (TutorialBindings.cpp).
  bool InKeeperOrShootingTutorial() override;

  // ---- server connection ----
  float ConnectionRTTTotalSumSeconds() override;
  void SendRequest(const protocol::req& request, bool isBot) override;
  float ServerRTT() override;
  bool ServerConnectionExists() override;
  void SendGoalkeeperOutcome(bool ballSaved, engine::Vector3 target, float time, int32_t animationId,
                             int32_t hitboxId, engine::Vector2 deltaMovement, float speed, bool mirrored, bool isBot,
                             const Rerora::GameplayManagerStateData* stateData) override;

  // ---- downloads ----
  // Bundle downloads give way to the match and resume when it is left.
  void PauseAssetBundles() override;
  void ResumeAssetBundles() override;

  // ---- configuration ----
  // Without a readable boolean (the key missing or no boolean) a switch is off.
  bool ConfigurationBool(const std::string& key) override;
  float DirectShotHeight(Rerora::GameType type) override;
  std::optional<int32_t> TargetPoints(Rerora::Targets::TargetType type, Rerora::Targets::TargetPart part) override;

  // ---- interface, presentation, player ----
  bool HasUIRoot() override;
  void RemoveWaitingMiniPanel() override;
  float DevicePerformanceMark() override;
  int32_t PlayerLevel() override;
  int32_t ShotPosPreference() override;
  bool LuckyShotChallengeOnGoing() override;
  bool TrickshotsChallengeOnGoing() override;

  // ---- presentation: GameMatchServicesPresentation.cpp ----
  void OnGraphicsStartGame() override;
  void SetupMatchWeather(bool luckyShot, const std::string& nextGameWeather) override;
  void SetupAutoConfigurables() override;
  void SetPerformanceEvaluation(bool on) override;
  bool StageHasPenaltyPoint() override;
  void PlayIngameMusic() override;
  void StartMatchSounds() override;
  void StopMatchSounds() override;
  void CrowdPlayerScored() override;
  void CrowdOpponentScored() override;
  void CrowdPlayerHitTarget(bool perfectShot) override;
  void CrowdOpponentHitTarget(bool perfectShot) override;
  void PlayGoalPostExultSound() override;
  void PlayGoalPostUuuhSound() override;
  void PlayExultSoundBad() override;
  bool PlayStadiumCrowdGoalSound(float volume) override;
  void PlaySound(const std::string& name, float volume) override;
  std::shared_ptr<engine::Material> GetOverriddenStadiumMaterial(const std::string& name) override;
  void WeatherOnPlayerPositionChanged(engine::Vector3 strikerPosition, bool isPlayer) override;
  // A fade the fader refuses (one runs) or no fader: the dark moment is now,
  // so the caller's step is never lost.
  void FadeInAndOut(float wait, float fadeIn, float fadeOut, std::function<void()> atMid) override;
  bool IsFaderShown() override;
  void FadeToBlack(float seconds) override;
  void FadeToTransparent(float seconds) override;

  // The match weather before the stage's allowance: career, lucky shot, else the server's name.
  static int32_t ChooseMatchWeather(bool luckyShot, const std::string& nextGameWeather);
  // ---- turns, scores and the referee (GameMatchServicesBotMatch.cpp) ----
  void ClearTurnTimeOut() override;
  bool IsTurnTimeOut() override;
  bool CanAiShotForExtraTime() override;
  int32_t CurrentGameplay() override;
  void BroadcastToLevel(const std::string& message, std::optional<int32_t> role) override;
  void OnPenaltyShotGoal(bool isPlayer) override;

  // ---- in-match page: IngamePageBindings.cpp ----
  int32_t IngamePlayerHits() override;
  void SetIngameOpponentHits(int32_t hits) override;
  void ShowMiniGameTime(int32_t seconds, float fill) override;
  void ShowSwipeSpeedGauge(const Rerora::SwipeSpeedGauge& gauge) override;
  void HideSwipeSpeedGauge() override;
  bool PracticeBarrierSwitchOn() override;
  void ResetFeintToggles() override;
  void SetVisibleHitShotOppDest(bool visible, int32_t value) override;
  void StartTimeCountdown() override;
  void SetupUiForTargetShootingMiniGame() override;
  void SetupUiForRedBlueMiniGame() override;
  void ShowWind(float acceleration, int32_t angle, bool animated) override;
  void OnOpponentScoreChanged(int32_t targetType, int32_t totalPoints, int32_t shotPoints) override;
  void ShowOpponentNotice(const std::string& key) override;
  bool IsUiBlockingSwipes() override;
  void SetFeintToggleOnChangeTurn(bool visible) override;
  void ShowNotice(const std::string& key, bool negative) override;
  void ShowGoalNotice(bool opponent) override;
  void ShowGKMistakeNotice(const std::string& info) override;
  void UpdateShotCountGfx(int32_t delta) override;
  void UpdateShotCount(int32_t delta) override;
  void OnPenaltyShotMiss(bool isPlayer) override;
  void UpdateLifes(int32_t delta) override;
  void ShowGeneralNotice(const std::string& key, int32_t type, float speed) override;
  void HideIngamePointsNotice() override;
  void OnIngameSetupNewShot() override;
  bool IngameCountdownRunning() override;
  void SendPlayerScoreChangedEvent(const Rerora::Targets::TargetHit& hit) override;
  void SendOpponentScoreChangedEvent(const Rerora::Targets::ITarget* target, Rerora::Targets::TargetPart part) override;
  void SendGoalsChangedEvent(bool isPlayer) override;
  // Touches on the interface (the fader's overlay alone aside) are not the match's.
  bool IsPointerOverUIObject(float x, float y) override;
  // The device's activity forwards touches while registration is on.
  void StartRegisterTouch() override;
  void StopRegisterTouch() override;
  std::optional<BallLevelStat> BallLevelStats(int32_t ballId, int32_t ballLevel) override;
  void SendRefereeResponse(engine::Vector3 result) override;
  void SendRefereeGoalkeeperResponse(bool saved) override;

  // ---- the shot and its reports in a server match (GameMatchServicesOnline.cpp) ----
  void SendStartShotAnimation() override;
  void SendShotTaken(const Rerora::Player::PlayerShots::ShotData& shot, float matchTime, float inputLag,
                     float timeMultiplier, int32_t animId) override;
  // What the match's own sends become: in a server match a ball's turn end and
  // outcome go through the connection's guards, and only the shooter's device
  // reports its shot (the replay of the opponent's ball reports nothing).
  static void RouteMatchRequest(ServerConnection& connection, const protocol::req& request, bool isBot);

  // ---- targets and the wall (GameMatchServicesTargets.cpp) ----
  bool OnTargetTrigger(TargetTrigger kind, int32_t playerId, engine::Collider* other, engine::Vector3 point,
                       engine::Vector3 velocity, Rerora::Targets::TargetHit& hit) override;
  bool TargetsSphereCast(int32_t playerId, engine::Vector3 prev, engine::Vector3 curr, engine::Vector3 velocity,
                         Rerora::Targets::TargetHit& hit) override;
  void SetTargetsLastHit(int32_t id, const Rerora::Targets::TargetHit& hit) override;
  engine::Vector3 TargetsAutoAimOffset(engine::Vector3 finalTarget, int32_t accuracy, float endTime) override;
  bool FirstActiveTargetPosition(engine::Vector3& position) override;
  void TargetsOnPlayerPositionChanged() override;
  void ShowWallAtBlock(int32_t blockPosition) override;
  void ShowWallForBotMpMatch() override;
  // The server's last wall, shown again (the connection keeps it).
  void SetupServerWalls() override;
  bool FutureWallWorldPosition(float time, engine::Vector3& position) override;

  // ---- the end of a mini-game (GameMatchServicesMiniGame.cpp) ----
  bool IsContinuePlayPanelOpen() override;
  void ShowContinuePlayPanel(int32_t loseReason) override;
  void PlayCrowdPostHitSound() override;
  void SetPendingMinigameMatch() override;
  void RemovePendingMinigameMatch() override;
  void SetEndGameResult(bool won, int32_t playerPoints, int32_t opponentPoints) override;
  void StartPostMatchReward() override;
  bool PostMatchRewardRunning() override;
  void SendCareerSPEnded(int32_t stars) override;
  void GoToRewardPage() override;

  // ---- the crossbar, box take-down and lucky-shot challenges (GameMatchServicesChallenges.cpp) ----
  void ConfigureCrossbarChallenge(float activePortion, float variance, float reductionStep, float minValue, float speed,
                                  float speedIncrementStep, float maxSpeed, float maxMovement) override;
  void StartCrossbarChallenge() override;
  void ConfigureBoxTakedownChallenge(const Rerora::MiniGameData& data) override;
  void StartBoxTakedownChallenge() override;
  void EndRunningChallenges() override;
  engine::Vector3 CrossbarAutoAimOffset(engine::Vector3 finalTarget, int32_t accuracy, float endTime) override;
  void InfluenceMinAndMaxFlyingTimeForThisChallenge(float& flyingTimeMin, float& flyingTimeMax) override;
  bool CrossbarEvaluateHit(engine::Vector3 ballPosition, engine::Vector3 point, engine::Vector3 normal,
                           engine::Vector3 velocity, engine::Collider* collider) override;
  void CrossbarFlyingTimeEnded() override;
  void CrossbarShotEnd() override;
  void CrossbarOnStep() override;
  void BoxTakedownShotMiss() override;
  void BoxTakedownCheckSpawnCondition() override;
  bool LuckyShotRecords(Rerora::Player::PlayerShots::ShotData& withOffset,
                        Rerora::Player::PlayerShots::ShotData& withoutOffset) override;
  void SetLuckyShotVelocities(engine::Vector3 withOffset, engine::Vector3 withoutOffset) override;
  void SetLuckyShotRecords(const Rerora::Player::PlayerShots::ShotData& withOffset,
                           const Rerora::Player::PlayerShots::ShotData& withForce, bool isFastShot) override;
  engine::Vector3 LuckyShotWindDir() override;
  float LuckyShotWindAcceleration() override;
  void LuckyShotClearShotOnGoing() override;
  void LuckyShotSetHitPole() override;
  void LuckyShotSetHitGround() override;
  bool LuckyShotAlreadyCollided() override;
  void LuckyShotEnded() override;
  void ShowLuckyShotTouchSpeed(const Rerora::Player::PlayerShots& shots) override;
  void ResetLuckyShotTouchSpeed() override;

  // ---- the missions' match events (MissionsMatchServices.cpp) ----
  void TriggerMatchStart() override;
  std::optional<MatchOutcome> OpponentMatchEnded() override;

  // ---- the match's analytics (MatchAnalyticsBindings.cpp) ----
  void OnAnalyticsGameStart(Rerora::GameType type, int32_t flags, const Rerora::TierData& tier) override;
  void OnMatchShotSaved(int32_t count, float strength) override;
  void OnKicksGoal(int32_t count, float strength) override;
  void OnKicksMiss(int32_t count, const Rerora::Player::PlayerShots::ShotData& shot) override;
  void OnMatchReplay() override;
  void OnKicksTooEarly() override;
  void OnKicksTooLate() override;
  void OnKicksTooHigh() override;
  void OnKicksTooLow() override;
  void OnKicksWrongDirection() override;
  void OnMatchTargetHit(bool isPlayer) override;
  void OnMatchTargetMiss(bool isPlayer) override;
  void OnMatchWallHit(bool isPlayer) override;
  void OnKicksSpecialMovePrepared(int32_t specialMove) override;

  // ---- the targets, the lucky shot and the challenges the match reaches (LayerMatchBindings.cpp) ----
  engine::Ref<Rerora::Targets::TargetsManager> FindTargetsManager(engine::GameObject& controller,
                                                                  engine::Transform* goalCenter) override;
  void TargetsOnStartGame(Rerora::GameplayManagerStateData& data) override;
  void UpdateTargets(Rerora::GameplayManagerStateData& data) override;
  void TargetsOnQuitGame(Rerora::GameplayManagerStateData& data, bool cleanAll) override;
  void AddTargetsWallBlock(int32_t wallPosition) override;
  void RemoveTargetsWallBlock(int32_t wallPosition) override;
  bool CrossbarActiveCenter(engine::Vector3& position) override;
  void LuckyShotOnShotStart(engine::Vector3 start) override;
  void CrossbarOnShotStart() override;
  void BoxTakedownOnShotStart() override;
  std::optional<engine::Vector3> LuckyShotBentPosition(bool stopEffectEnable, engine::Vector3 gravity, float timestep,
                                                       engine::Vector3& constAccel, engine::Vector3& velocity,
                                                       float flyingTime, float shotTime, float shotDuration,
                                                       const Rerora::Player::PlayerShots::ShotData& lastShot) override;
  void LuckyShotOnBallMoved(Rerora::Ball::BallPhysics& ball, float frameTime) override;
  bool LuckyShotShotOnGoing() override;
  bool LuckyShotCameraRotation(engine::Transform* camera) override;

 private:
  engine::RoutineHandle reward_;
};

}  // namespace freekick::app
