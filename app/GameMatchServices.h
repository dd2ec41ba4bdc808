#pragma once
// The match controller's services as the shipped client answers them: the
// calls whose other side is built reach it here; every other call keeps the
// do-nothing default of MatchServices and is listed by `freekick --unwired`.

#include <cstdint>
#include <optional>
#include <string>

#include "match/control/MatchServices.h"

namespace freekick::app {

class GameMatchServices : public Rerora::MatchServices {
 public:
  // ---- clocks ----
  float GameClockTime() override;
  float GameClockDeltaTime() override;
  double ServerUnixTimeMs() override;

  // ---- application core ----
  void ChangeAppState(Rerora::AppState major, const std::string& minor) override;
  void ChangeMinorAppState(const std::string& minor) override;
  bool IsInCareerMode() override;
  bool BotEnabled() override;
  void SetWaveModeEnabled(bool enabled) override;
  void ClearRewardBlocked() override;
  void SetupForOffgame(bool value, bool initialize) override;
  void StopReward() override;
  int32_t GeneralParameterInt(const std::string& key, int32_t defaultValue) override;
  bool IsInHardTutorial() override;

  // ---- server connection ----
  float ConnectionRTTTotalSumSeconds() override;
  void SendRequest(const protocol::req& request, bool isBot) override;
  float ServerRTT() override;
  bool ServerConnectionExists() override;
  void SendGoalkeeperOutcome(bool ballSaved, engine::Vector3 target, float time, int32_t animationId,
                             int32_t hitboxId, engine::Vector2 deltaMovement, float speed, bool mirrored, bool isBot,
                             const Rerora::GameplayManagerStateData* stateData) override;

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
};

}  // namespace freekick::app
