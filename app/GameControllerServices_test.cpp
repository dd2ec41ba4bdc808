// The game controller's services as the client answers them: the packaged
// fader and audio manager take the controller's calls, and with neither
// present every call answers the neutral value.

#include "app/GameControllerServices.h"

#include <gtest/gtest.h>

#include "core/TimeManager.h"
#include "engine/Template.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "presentation/audio/GameAudioManager.h"
#include "testing/EngineFixture.h"
#include "ui/shell/UIFader.h"

namespace {

using freekick::app::GameControllerServices;

class GameControllerServicesTest : public EngineFixture {
 protected:
  GameControllerServices services;
};

TEST_F(GameControllerServicesTest, WithNothingPresentEveryCallAnswersTheNeutralValue) {
  EXPECT_FALSE(services.FaderIsActive());
  services.FaderFadeToBlack(0.0f);
  services.FaderReset();
  services.PlaySound("click", 1.0f);
  services.FadeMusicToStandardVolume(4.5f);
  services.GraphicsOnSetupForOffGame(true);
  services.SetStageActive(false);
  services.SetupOffgameAmbientLight();
  services.SetupIngameAmbientLight();
  services.EventVisualsOnGameSessionFinished();
  EXPECT_TRUE(services.AvailableStadiumConfigurationIds().empty());
  EXPECT_EQ(services.StageCustomizationStadiumId("Stage_02"), std::nullopt);
  EXPECT_EQ(log().ErrorCount(), 0u);
}

TEST_F(GameControllerServicesTest, TheFaderAndTheAudioManagerTakeTheControllersCalls) {
  TimeManager::Instance();
  ASSERT_NE(engine::Instantiate(engine::Template::Load("UIFader")), nullptr);
  ASSERT_NE(engine::Instantiate(engine::Template::Load("GameAudioManager")), nullptr);
  GameAudioManager* audio = GameAudioManager::Instance();
  ASSERT_NE(audio, nullptr);
  Step();
  audio->EnableSounds();
  audio->EnableMusics();

  // No length: black at once, not after a delay.
  services.FaderFadeToBlack(0.0f);
  EXPECT_TRUE(services.FaderIsActive());
  EXPECT_FLOAT_EQ(UIFader::Alpha(), 1.0f);
  services.FaderReset();
  EXPECT_FALSE(services.FaderIsActive());

  services.PlaySound("click", 0.25f);
  bool heard = false;
  for (const engine::AudioSource* source : audio->PooledSources()) {
    if (source->clip() != nullptr && source->clip()->name() == "click" && source->isPlaying()) {
      heard = true;
      EXPECT_FLOAT_EQ(source->volume(), 0.25f);
    }
  }
  EXPECT_TRUE(heard);

  // The menu music settles at the standard level when its fade ends.
  audio->PlayMusic("interface", 1.0f);
  services.FadeMusicToStandardVolume(0.5f);
  StepSeconds(1.0, 0.05);
  EXPECT_FLOAT_EQ(audio->GetMusicVolume(), GameAudioManager::STANDARD_MUSIC_VOLUME);
  EXPECT_EQ(log().ErrorCount(), 0u);
}

}  // namespace
