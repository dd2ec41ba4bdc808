#include "app/GameControllerServices.h"

#include "engine/Application.h"
#include "engine/Time.h"
#include "presentation/audio/GameAudioManager.h"
#include "presentation/quality/GraphicPerformanceManager.h"
#include "presentation/stage/EventCustomVisualHandler.h"
#include "presentation/stage/StadiumPersonalization.h"
#include "presentation/stage/StageGraphicManager.h"
#include "ui/shell/UIFader.h"

namespace freekick::app {

void GameControllerServices::FadeMusicToStandardVolume(float fadeEndTime) {
  if (GameAudioManager* audio = GameAudioManager::Instance()) {
    audio->FadeMusicToValue(fadeEndTime, GameAudioManager::STANDARD_MUSIC_VOLUME);
  }
}

void GameControllerServices::PlaySound(const std::string& name, float volume) {
  if (GameAudioManager* audio = GameAudioManager::Instance()) audio->PlaySound(name, volume);
}

void GameControllerServices::GraphicsOnSetupForOffGame(bool value) {
  if (GraphicPerformanceManager* graphics = GraphicPerformanceManager::Instance()) graphics->OnSetupForOffGame(value);
}

void GameControllerServices::SetStageActive(bool active) {
  if (StageGraphicManager* stages = StageGraphicManager::Instance()) stages->SetStageActive(active);
}

void GameControllerServices::SetupOffgameAmbientLight() {
  if (StageGraphicManager* stages = StageGraphicManager::Instance()) stages->SetupOffgameAmbientLight();
}

void GameControllerServices::SetupIngameAmbientLight() {
  if (StageGraphicManager* stages = StageGraphicManager::Instance()) stages->SetupIngameAmbientLight();
}

std::vector<int32_t> GameControllerServices::AvailableStadiumConfigurationIds() {
  std::vector<int32_t> ids;
  const StadiumPersonalization* stadiums = StadiumPersonalization::Get();
  if (stadiums == nullptr) return ids;
  if (const auto available = stadiums->GetAllAvailableStadiumConfigurations()) {
    for (const auto& configuration : *available) ids.push_back(configuration->id);
  }
  return ids;
}

std::optional<int32_t> GameControllerServices::StageCustomizationStadiumId(const std::string& stageName) {
  const StageGraphicManager* stages = StageGraphicManager::Instance();
  if (stages == nullptr) return std::nullopt;
  const StageGraphicManager::StagePtr stage = stages->GetStageConfig(stageName);
  if (!stage) return std::nullopt;
  return stage->CustomizationStadiumId;
}

bool GameControllerServices::FaderIsActive() { return UIFader::IsActive(); }
void GameControllerServices::FaderReset() { UIFader::ResetFade(); }
void GameControllerServices::FaderFadeToBlack(float duration) { UIFader::FadeToBlack(duration, 0.0f); }

void GameControllerServices::EventVisualsOnGameSessionFinished() {
  if (EventCustomVisualHandler* visuals = EventCustomVisualHandler::Get()) visuals->OnGameSessionFinished();
}

// The desktop's device clock is the engine's real time since start-up.
float GameControllerServices::NativeRealtimeSinceStartup() { return engine::Time::realtimeSinceStartup(); }

std::string GameControllerServices::VersionString() { return engine::Application::version(); }

}  // namespace freekick::app
