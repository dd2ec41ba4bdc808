#pragma once
// What the match controller asks of the areas around it (application core,
// server connection, downloads, presentation, match pages, customisation,
// career, mini-game modes, clubs, analytics, promotions). Each call does
// nothing by default; the application wires in an implementation that
// reaches the real services, and tests record the calls.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "match/control/GameplayTypes.h"
#include "match/control/MatchOutcome.h"
#include "match/striker/PlayerShots.h"
#include "match/targets/TargetHit.h"
#include "protocol/MessagesFwd.h"

namespace engine {
class Collider;
class GameObject;
class Material;
class Transform;
}

namespace protocol {
class req;
}

namespace Rerora {

namespace Ball {
class BallPhysics;
}
namespace Targets {
class TargetsManager;
}

struct MiniGameData;
struct TierData;
class GameplayManager;
class GameplayManagerStateData;

// The application's in-match major states, by their values.
// What the swipe-speed gauge of the in-match page shows for one side.
struct SwipeSpeedGauge {
  enum class Band : int32_t { Slow = 0, Medium = 1, Fast = 2 };
  bool isPlayer = true;
  // The label's rich text, speed in km/h.
  std::string label;
  // 0..100.
  float slider = 0;
  Band band = Band::Slow;
  // The arrow sprite set: "yellow", "green" or "blue".
  std::string arrows;
};

enum class AppState : int32_t {
  Ingame_ShootingRace = 50,
  Ingame_FreeKicks_Striker = 51,
  Ingame_FreeKicks_Goalkeeper = 52,
  Ingame_Minigame_Striker = 53,
  Ingame_Minigame_Crossbar = 54,
  Ingame_Minigame_BoxTakedown = 55,
  Ingame_Minigame_Goalkeeper = 56,
};

class MatchServices {
 public:
  virtual ~MatchServices() = default;

  // ---- clocks ----
  // The game clock's total time in seconds (the turn machines' time source).
  virtual float GameClockTime();
  // The game clock's last frame step in seconds (0 while the game is paused).
  virtual float GameClockDeltaTime();
  // The server time estimate, milliseconds since the Unix epoch.
  virtual double ServerUnixTimeMs();
  // The system's millisecond tick count (32-bit signed); solo matches are
  // seeded with it, so a run that must repeat pins it.
  virtual int32_t TickCount();
  std::optional<int32_t> pinnedTickCount;

  // ---- application core ----
  virtual void ChangeAppState(AppState /*major*/, const std::string& /*minor*/) {}
  // Only the minor step; the major state stays.
  virtual void ChangeMinorAppState(const std::string& /*minor*/) {}
  virtual bool IsInCareerMode() { return false; }
  virtual bool BotEnabled() { return false; }
  virtual void SetWaveModeEnabled(bool /*enabled*/) {}
  virtual void ClearRewardBlocked() {}
  virtual void SetupForOffgame(bool /*value*/, bool /*initialize*/) {}
  virtual void StopReward() {}
  // The "match_start" game event.
  virtual void TriggerMatchStart() {}

  // ---- server connection ----
  virtual void SetPendingMinigameMatch() {}
  virtual void ClearTurnTimeOut() {}
  // Both players' round trips to the server added up, in seconds; 0 outside
  // a multiplayer match.
  virtual float ConnectionRTTTotalSumSeconds() { return 0; }
  // Sends a request to the game server; isBot routes the opponent's reports
  // to the in-process fake server of a bot match.
  virtual void SendRequest(const protocol::req& /*request*/, bool /*isBot*/) {}

  // ---- downloads ----
  virtual void PauseAssetBundles() {}
  virtual void ResumeAssetBundles() {}

  // ---- presentation ----
  virtual void OnGraphicsStartGame() {}
  // Picks and applies the match weather (career, special event, lucky shot,
  // else `nextGameWeather`; a weather the stage does not allow becomes Default).
  virtual void SetupMatchWeather(bool /*luckyShot*/, const std::string& /*nextGameWeather*/) {}
  virtual void SetupAutoConfigurables() {}
  virtual void SetPerformanceEvaluation(bool /*on*/) {}
  virtual bool StageHasPenaltyPoint() { return false; }
  virtual void StartMatchSounds() {}
  virtual void StopMatchSounds() {}

  // ---- in-match page ----
  virtual void ResetFeintToggles() {}
  virtual void SetVisibleHitShotOppDest(bool /*visible*/, int32_t /*value*/) {}
  virtual void StartTimeCountdown() {}
  virtual void SetupUiForTargetShootingMiniGame() {}
  virtual void SetupUiForRedBlueMiniGame() {}
  virtual void ShowWind(float /*acceleration*/, int32_t /*angle*/, bool /*animated*/) {}
  virtual void OnOpponentScoreChanged(int32_t /*targetType*/, int32_t /*totalPoints*/, int32_t /*shotPoints*/) {}
  virtual void RemoveWaitingMiniPanel() {}
  virtual void ShowOpponentNotice(const std::string& /*key*/) {}

  // ---- customisation, career, player ----
  virtual void EnsurePlayerEquipmentLoaded() {}
  virtual void BuildKeeperMiniGameBotLook(const MiniGameData& /*data*/) {}
  virtual int32_t CareerStageAiSkillLevel() { return 2; }
  // The medal thresholds of the career stage being played; none outside the career.
  virtual std::vector<int32_t> CareerStageStarThresholds() { return {}; }
  virtual int32_t PlayerLevel() { return 0; }

  // ---- mini-game modes ----
  virtual void ConfigureCrossbarChallenge(float /*activePortion*/, float /*variance*/, float /*reductionStep*/,
                                          float /*minValue*/, float /*speed*/, float /*speedIncrementStep*/,
                                          float /*maxSpeed*/, float /*maxMovement*/) {}
  virtual void StartCrossbarChallenge() {}
  virtual void ConfigureBoxTakedownChallenge(const MiniGameData& /*data*/) {}
  virtual void StartBoxTakedownChallenge() {}
  // Ends a crossbar or box challenge that is running.
  virtual void EndRunningChallenges() {}

  // ---- promotions, analytics, clubs ----
  virtual void SetPromoUpdatesLocked(bool /*locked*/) {}
  virtual void OnAnalyticsGameStart(GameType /*type*/, int32_t /*flags*/, const TierData& /*tier*/) {}
  virtual void DisconnectFromClubChat() {}

  // ---- kick physics ----
  // A switch of the downloaded configuration ("goalCheckFixEnabled" and the like).
  virtual bool ConfigurationBool(const std::string& /*key*/) { return false; }
  // The height under which a shot flies flat at ball height; 0 turns direct shots off.
  virtual float DirectShotHeight(GameType /*type*/) { return 0; }
  // A target's points from the configuration; none without a configuration.
  virtual std::optional<int32_t> TargetPoints(Targets::TargetType /*type*/, Targets::TargetPart /*part*/) {
    return std::nullopt;
  }
  // How far auto-aim moves a shot ending at `finalTarget` toward the active
  // target nearest it, taken where it will be at match time `endTime`; zero
  // when no target qualifies.
  virtual engine::Vector3 TargetsAutoAimOffset(engine::Vector3 /*finalTarget*/, int32_t /*accuracy*/,
                                               float /*endTime*/) {
    return engine::Vector3{};
  }
  // The crossbar challenge's auto-aim, with the same arguments.
  virtual engine::Vector3 CrossbarAutoAimOffset(engine::Vector3 /*finalTarget*/, int32_t /*accuracy*/,
                                                float /*endTime*/) {
    return engine::Vector3{};
  }
  // The crossbar challenge may bend a shot's flight-time bounds (seconds).
  virtual void InfluenceMinAndMaxFlyingTimeForThisChallenge(float& /*flyingTimeMin*/, float& /*flyingTimeMax*/) {}
  // Where the first active target stands; false without one.
  virtual bool FirstActiveTargetPosition(engine::Vector3& /*position*/) { return false; }
  // The device's performance grade, 0 (slowest) to 1 (fastest).
  virtual float DevicePerformanceMark() { return 1; }
  // Asks the host to start or stop forwarding native touches.
  virtual void StartRegisterTouch() {}
  virtual void StopRegisterTouch() {}
  // A screen point (pixels from the bottom left) lies over an interface element.
  virtual bool IsPointerOverUIObject(float /*x*/, float /*y*/) { return false; }
  // The in-match countdown runs or a popup is in front: swipes are not read.
  virtual bool IsUiBlockingSwipes() { return false; }
  virtual bool TrickshotsChallengeOnGoing() { return false; }

  // ---- local turn ----
  // The connection's turn time-out flag.
  virtual bool IsTurnTimeOut() { return false; }
  // Smoothed round trip to the server, milliseconds.
  virtual float ServerRTT() { return 0; }
  // Message 86; the connection sends it only during a multiplayer match.
  virtual void SendStartShotAnimation() {}
  // Message 11.
  virtual void SendShotTaken(const Player::PlayerShots::ShotData& /*shot*/, float /*matchTime*/, float /*inputLag*/,
                             float /*timeMultiplier*/, int32_t /*animId*/) {}
  virtual bool LuckyShotChallengeOnGoing() { return false; }
  // The lucky shot's offset and force records; false without a lucky shot.
  virtual bool LuckyShotRecords(Player::PlayerShots::ShotData& /*withOffset*/,
                                Player::PlayerShots::ShotData& /*withoutOffset*/) {
    return false;
  }
  virtual void SetLuckyShotVelocities(engine::Vector3 /*withOffset*/, engine::Vector3 /*withoutOffset*/) {}
  // The records the lucky shot flies, written at every local shot while it runs.
  virtual void SetLuckyShotRecords(const Player::PlayerShots::ShotData& /*withOffset*/,
                                   const Player::PlayerShots::ShotData& /*withForce*/, bool /*isFastShot*/) {}
  // The lucky shot's wind: direction and acceleration.
  virtual engine::Vector3 LuckyShotWindDir() { return engine::Vector3{}; }
  virtual float LuckyShotWindAcceleration() { return 0; }
  // The lucky shot's own swipe-speed gauge, when its page is up.
  virtual void ShowLuckyShotTouchSpeed(const Player::PlayerShots& /*shots*/) {}
  virtual void ResetLuckyShotTouchSpeed() {}
  virtual void BoxTakedownCheckSpawnCondition() {}
  // The interface root exists (gauges and notices need it).
  virtual bool HasUIRoot() { return false; }
  virtual void SetFeintToggleOnChangeTurn(bool /*visible*/) {}
  virtual void ShowSwipeSpeedGauge(const SwipeSpeedGauge& /*gauge*/) {}
  virtual void HideSwipeSpeedGauge() {}
  virtual void ShowNotice(const std::string& /*key*/, bool /*negative*/) {}
  virtual void ShowGoalNotice(bool /*opponent*/) {}
  virtual void ShowGKMistakeNotice(const std::string& /*info*/) {}
  virtual void UpdateShotCountGfx(int32_t /*delta*/) {}
  // The player's row of shot marks.
  virtual void OnPenaltyShotGoal(bool /*isPlayer*/) {}
  virtual void OnPenaltyShotMiss(bool /*isPlayer*/) {}
  virtual void CrowdPlayerScored() {}
  virtual void CrowdOpponentScored() {}
  virtual void PlayGoalPostExultSound() {}
  virtual void PlayGoalPostUuuhSound() {}
  // False when the stadium has no crowd goal sound.
  virtual bool PlayStadiumCrowdGoalSound(float /*volume*/) { return false; }
  virtual void PlaySound(const std::string& /*name*/, float /*volume*/) {}
  // Null when the stadium keeps the default.
  virtual std::shared_ptr<engine::Material> GetOverriddenStadiumMaterial(const std::string& /*name*/) {
    return nullptr;
  }
  // A screen fade; `atMid` runs when the screen is covered. Without a fader the
  // screen is covered at once.
  virtual void FadeInAndOut(float /*wait*/, float /*fadeIn*/, float /*fadeOut*/, std::function<void()> atMid) {
    if (atMid) atMid();
  }
  virtual void OnMatchShotSaved(int32_t /*count*/, float /*strength*/) {}
  virtual void OnKicksGoal(int32_t /*count*/, float /*strength*/) {}
  virtual void OnKicksMiss(int32_t /*count*/, const Player::PlayerShots::ShotData& /*shot*/) {}
  virtual void OnMatchReplay() {}

  // ---- ball outcome ----
  // A server connection was created; without one the ball reports nothing.
  virtual bool ServerConnectionExists() { return false; }
  // The targets of `playerId` swept by the ball from prev to curr; true on a hit (`hit` filled).
  virtual bool TargetsSphereCast(int32_t /*playerId*/, engine::Vector3 /*prev*/, engine::Vector3 /*curr*/,
                                 engine::Vector3 /*velocity*/, Targets::TargetHit& /*hit*/) {
    return false;
  }
  // Which target test a trigger contact goes through.
  enum class TargetTrigger : int32_t { Bullseye = 0, AnimatedBullseye = 1, Angle = 2 };
  // A trigger contact with a target of that kind; true on a hit (`hit` filled).
  virtual bool OnTargetTrigger(TargetTrigger /*kind*/, int32_t /*playerId*/, engine::Collider* /*other*/,
                               engine::Vector3 /*point*/, engine::Vector3 /*velocity*/, Targets::TargetHit& /*hit*/) {
    return false;
  }
  // The opponent's last target hit as the targets manager keeps it (id -1: passed the goal without one).
  virtual void SetTargetsLastHit(int32_t /*id*/, const Targets::TargetHit& /*hit*/) {}
  // The running lucky-shot challenge (LuckyShotManager::ChallengeOnGoing) is told of the ball's contacts.
  virtual void LuckyShotClearShotOnGoing() {}
  virtual void LuckyShotSetHitPole() {}
  virtual void LuckyShotSetHitGround() {}
  virtual bool LuckyShotAlreadyCollided() { return false; }
  virtual void LuckyShotEnded() {}
  // True when the contact lies on the active part of the crossbar.
  virtual bool CrossbarEvaluateHit(engine::Vector3 /*ballPosition*/, engine::Vector3 /*point*/,
                                   engine::Vector3 /*normal*/, engine::Vector3 /*velocity*/,
                                   engine::Collider* /*collider*/) {
    return false;
  }
  virtual void CrossbarFlyingTimeEnded() {}
  virtual void CrossbarShotEnd() {}
  virtual void BoxTakedownShotMiss() {}
  // UI root events (nothing while there is no UI root).
  virtual void SendGoalsChangedEvent(bool /*isPlayer*/) {}
  virtual void SendPlayerScoreChangedEvent(const Targets::TargetHit& /*hit*/) {}
  virtual void SendOpponentScoreChangedEvent(const Targets::ITarget* /*target*/, Targets::TargetPart /*part*/) {}
  // Adds `delta` to the mini-game lives shown.
  virtual void UpdateLifes(int32_t /*delta*/) {}
  // `type`: Default 0, Positive 1, Negative 2.
  virtual void ShowGeneralNotice(const std::string& /*key*/, int32_t /*type*/, float /*speed*/) {}
  virtual void OnMatchTargetMiss(bool /*isPlayer*/) {}
  virtual void OnMatchTargetHit(bool /*isPlayer*/) {}
  virtual void OnMatchWallHit(bool /*isPlayer*/) {}
  // perfectShot: the inner part was hit.
  virtual void CrowdPlayerHitTarget(bool /*perfectShot*/) {}
  virtual void CrowdOpponentHitTarget(bool /*perfectShot*/) {}
  // The equipped ball; 5000 and category 0 without one.
  virtual int32_t CurrentBallId() { return 5000; }
  // Its level, counted from 1; 1 without one.
  virtual int32_t CurrentBallLevel() { return 1; }
  virtual int32_t CurrentBallCategory() { return 0; }

  // ---- striker ----
  // The shared preference "shot_pos" (the kicking side); -1 when unset.
  virtual int32_t ShotPosPreference() { return -1; }
  // A keeper or shooting tutorial state is running.
  virtual bool InKeeperOrShootingTutorial() { return false; }
  virtual void CrossbarOnStep() {}
  virtual void TargetsOnPlayerPositionChanged() {}
  virtual void WeatherOnPlayerPositionChanged(engine::Vector3 /*strikerPosition*/, bool /*isPlayer*/) {}
  virtual void HideIngamePointsNotice() {}
  virtual void OnIngameSetupNewShot() {}
  virtual bool PracticeBarrierSwitchOn() { return false; }
  // The wall's block position in practice, 0..2.
  virtual void ShowWallAtBlock(int32_t /*blockPosition*/) {}
  virtual void ShowWallForBotMpMatch() {}
  virtual void SetupServerWalls() {}
  virtual void OnKicksSpecialMovePrepared(int32_t /*specialMove*/) {}
  virtual bool IngameCountdownRunning() { return false; }
  // Where the moving wall will stand at match-clock `time`; false keeps it where it is.
  virtual bool FutureWallWorldPosition(float /*time*/, engine::Vector3& /*position*/) { return false; }

  // ---- keeper ----
  // The local keeper's dive report (goalkeeper_outcome, kind 112), built from
  // these values and RefereeGoalkeeperData::LastRefereeGKData. `stateData`
  // carries the swipe (its keeper input's lastTouch); null for an automatic
  // dive or none.
  virtual void SendGoalkeeperOutcome(bool /*ballSaved*/, engine::Vector3 /*target*/, float /*time*/,
                                     int32_t /*animationId*/, int32_t /*hitboxId*/, engine::Vector2 /*deltaMovement*/,
                                     float /*speed*/, bool /*mirrored*/, bool /*isBot*/,
                                     const GameplayManagerStateData* /*stateData*/) {}
  // An integer of the configuration's general section; the default when absent.
  virtual int32_t GeneralParameterInt(const std::string& /*key*/, int32_t defaultValue) { return defaultValue; }
  // A hard (blocking) tutorial runs.
  virtual bool IsInHardTutorial() { return false; }
  // One keeper-swipe mistake of each kind, for the match statistics.
  virtual void OnKicksTooEarly() {}
  virtual void OnKicksTooLate() {}
  virtual void OnKicksTooHigh() {}
  virtual void OnKicksTooLow() {}
  virtual void OnKicksWrongDirection() {}

  // ---- turns, referee ----
  virtual void PlayIngameMusic() {}
  // The connection looks up its scene references for the match.
  // meant: nothing (the connection keeps none: it reaches the level and the pages through their instances)
  virtual void FindReferences() {}
  // GameManager::GameplayTypes by value (-1 none).
  virtual int32_t CurrentGameplay() { return -1; }
  // A message by name through the level manager's objects (with an optional role).
  virtual void BroadcastToLevel(const std::string& /*message*/, std::optional<int32_t> /*role*/) {}
  struct BallLevelStat {
    int32_t power = 0, curve = 0, accuracy = 0;
  };
  // A ball's stat bonus at a level counted from 1; none when the catalogue
  // lacks the ball or the level.
  virtual std::optional<BallLevelStat> BallLevelStats(int32_t /*ballId*/, int32_t /*ballLevel*/) {
    return std::nullopt;
  }
  // Message 56 to the owner the connection keeps.
  virtual void SendRefereeResponse(engine::Vector3 /*result*/) {}
  virtual void SendRefereeGoalkeeperResponse(bool /*saved*/) {}

  // ---- mini-game progress and end ----
  // The in-match page's hit counts.
  virtual int32_t IngamePlayerHits() { return 0; }
  virtual void SetIngameOpponentHits(int32_t /*hits*/) {}
  // The page's mini-game time: whole seconds shown and the bar's fill, 0..1.
  virtual void ShowMiniGameTime(int32_t /*seconds*/, float /*fill*/) {}
  // The offer to buy more time, lives or shots; loseReason TimeLimit 0, LifeLimit 1.
  virtual bool IsContinuePlayPanelOpen() { return false; }
  virtual void ShowContinuePlayPanel(int32_t /*loseReason*/) {}
  // The crowd's reaction after a hit of the woodwork.
  virtual void PlayCrowdPostHitSound() {}
  virtual void RemovePendingMinigameMatch() {}
  // The connection's end-of-game record: won or lost, the player's and the opponent's points.
  virtual void SetEndGameResult(bool /*won*/, int32_t /*playerPoints*/, int32_t /*opponentPoints*/) {}
  virtual void SetCareerStageStarsWon(int32_t /*stars*/) {}
  // The opponent store's end of match; its outcome record when it holds one.
  virtual std::optional<MatchOutcome> OpponentMatchEnded() { return std::nullopt; }
  // The post-match reward sequence with no final action, and whether it still runs.
  virtual void StartPostMatchReward() {}
  virtual bool PostMatchRewardRunning() { return false; }
  // Message 122 for the career stage being played.
  virtual void SendCareerSPEnded(int32_t /*stars*/) {}
  // Pops the top popup and goes to the page "RewardPage".
  virtual void GoToRewardPage() {}

  // ---- opponent turn ----
  // More than half a second of the turn is left and no extra time is open.
  virtual bool CanAiShotForExtraTime() { return true; }
  // The full-screen fader is up.
  virtual bool IsFaderShown() { return false; }
  virtual void FadeToBlack(float /*seconds*/) {}
  virtual void FadeToTransparent(float /*seconds*/) {}
  // The crowd's disappointed sound.
  virtual void PlayExultSoundBad() {}
  // Adds `delta` to the keeper mini-game's shot count.
  virtual void UpdateShotCount(int32_t /*delta*/) {}

  // ---- targets, lucky shot and challenges on the match scene ----
  // The targets' manager on the match controller, told the goal it stands in; none without one.
  virtual engine::Ref<Targets::TargetsManager> FindTargetsManager(engine::GameObject& /*controller*/,
                                                                  engine::Transform* /*goalCenter*/) {
    return nullptr;
  }
  // The state data's targets' manager at the game's start, each frame and at its end
  // (`cleanAll`: every target goes first).
  virtual void TargetsOnStartGame(GameplayManagerStateData& /*data*/) {}
  virtual void UpdateTargets(GameplayManagerStateData& /*data*/) {}
  virtual void TargetsOnQuitGame(GameplayManagerStateData& /*data*/, bool /*cleanAll*/) {}
  // The wall at a block position keeps targets out of the columns it covers.
  virtual void AddTargetsWallBlock(int32_t /*wallPosition*/) {}
  virtual void RemoveTargetsWallBlock(int32_t /*wallPosition*/) {}
  // The centre of the crossbar's open window; false without a crossbar challenge.
  virtual bool CrossbarActiveCenter(engine::Vector3& /*position*/) { return false; }
  // The local player's kick starts: the running challenges follow it.
  virtual void LuckyShotOnShotStart(engine::Vector3 /*start*/) {}
  virtual void CrossbarOnShotStart() {}
  virtual void BoxTakedownOnShotStart() {}
  // The lucky shot's wind-bent step of the ball until it hits the ground or a
  // pole; none: the ball integrates itself.
  virtual std::optional<engine::Vector3> LuckyShotBentPosition(bool /*stopEffectEnable*/, engine::Vector3 /*gravity*/,
                                                               float /*timestep*/, engine::Vector3& /*constAccel*/,
                                                               engine::Vector3& /*velocity*/, float /*flyingTime*/,
                                                               float /*shotTime*/, float /*shotDuration*/,
                                                               const Player::PlayerShots::ShotData& /*lastShot*/) {
    return std::nullopt;
  }
  virtual void LuckyShotOnBallMoved(Ball::BallPhysics& /*ball*/, float /*frameTime*/) {}
  // The lucky shot's ball is in flight.
  virtual bool LuckyShotShotOnGoing() { return false; }
  // The lucky shot's camera turn; true while there is no lucky shot.
  virtual bool LuckyShotCameraRotation(engine::Transform* /*camera*/) { return true; }
};

}  // namespace Rerora
