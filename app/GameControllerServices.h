#pragma once
// The game controller's services as the shipped client answers them: the
// calls whose other side is built reach it here; every other call keeps the
// do-nothing default of GameManagerServices and is listed by
// `freekick --unwired` (CompositionRoot::ControllerCalls says which is which).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/GameManagerServices.h"

namespace freekick::app {

class GameControllerServices : public GameManagerServices {
 public:
  // ---- match presentation ----
  void FadeMusicToStandardVolume(float fadeEndTime) override;
  void PlaySound(const std::string& name, float volume) override;
  void GraphicsOnSetupForOffGame(bool value) override;
  void SetStageActive(bool active) override;
  void SetupOffgameAmbientLight() override;
  void SetupIngameAmbientLight() override;
  std::vector<int32_t> AvailableStadiumConfigurationIds() override;
  std::optional<int32_t> StageCustomizationStadiumId(const std::string& stageName) override;

  // ---- interface shell ----
  bool FaderIsActive() override;
  void FaderReset() override;
  void FaderFadeToBlack(float duration) override;

  // ---- special events ----
  void EventVisualsOnGameSessionFinished() override;

  // ---- platform ----
  float NativeRealtimeSinceStartup() override;
  std::string VersionString() override;
};

}  // namespace freekick::app
