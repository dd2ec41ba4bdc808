#pragma once
// What the match controller asks of the areas around it (application core,
// server connection, downloads, presentation, match pages, customisation,
// career, mini-game modes, clubs, analytics, promotions). Each call does
// nothing by default; the application wires in an implementation that
// reaches the real services, and tests record the calls.

#include <cstdint>
#include <string>

#include "match/control/GameplayTypes.h"

namespace Rerora {

struct MiniGameData;
struct TierData;
class GameplayManager;

// The application's in-match major states, by their values.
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
  // The system's millisecond tick count (32-bit signed).
  virtual int32_t TickCount();

  // ---- application core ----
  virtual void ChangeAppState(AppState /*major*/, const std::string& /*minor*/) {}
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
  // Sum of the round-trip times, milliseconds; 0 outside a multiplayer match.
  virtual float ConnectionRTTTotalSumMS() { return 0; }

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
};

}  // namespace Rerora
