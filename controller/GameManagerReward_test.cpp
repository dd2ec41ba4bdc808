// The post-match reward sequence on the packaged match scene and the manual clock.

#include <gtest/gtest.h>

#include "config/records/TierData.h"
#include "customization/emotes/EmoteScriptableVictory.h"
#include "customization/emotes/EmoteSystem.h"
#include "customization/emotes/EmoteUtils.h"
#include "engine/render/Camera.h"
#include "match/control/GameplayManager.h"
#include "match/level/LevelManager.h"
#include "testing/controller/GameManagerTestFixture.h"

namespace {

using Kind = GameManager::GameplayTypes;
using Player = EmoteSystem::EmotePlayer;
using Type = EmoteSystem::EmoteType;

constexpr double kDt = 0.05;

std::shared_ptr<EmoteScriptableVictory> CustomEmote(float clipLengthMax) {
  auto emote = std::make_shared<EmoteScriptableVictory>();
  emote->id = "emote_victory_dance";
  emote->clipLengthMax = clipLengthMax;
  emote->activeActors = EmoteScriptableBase::PrimaryRole | EmoteScriptableBase::SecondaryRole;
  return emote;
}

class RewardTest : public game_manager_test::ControllerFixture<> {
 protected:
  void SetUp() override {
    ControllerFixture::SetUp();
    LoadMatchScene();
    CreateController();
    Step(kDt);
    level = LevelManager::Instance();
    ASSERT_NE(level, nullptr);
    ASSERT_NE(level->Camera.get(), nullptr);
  }
  // A penalty match against the server, the player starting as striker.
  void StartPenaltyMatch() {
    Rerora::TierData tier;
    tier.gameplayType = Kind::Penaltykick;
    game->StartGameplay(tier, 1);
    game->StartMultiplayerGameplayConfirm(Kind::Penaltykick, true);
  }
  void Start() {
    game->StartReward([this] { ++finalActions; });
  }
  void RunToEnd() {
    for (int32_t i = 0; i < 400 && finalActions == 0 && game->IsInCutScene; ++i) Step(kDt);
  }
  float Gap(const std::string& from, const std::string& to) const {
    return *services->TimeOf(to) - *services->TimeOf(from);
  }

  LevelManager* level = nullptr;
  int32_t finalActions = 0;
};

TEST_F(RewardTest, TheNoticeFadeAndFinalActionFollowTheEmotesOnTime) {
  struct Case {
    const char* name;
    std::shared_ptr<EmoteScriptableVictory> winnerEmote;  // none: the default emote
    float noticeTime;
  };
  const Case cases[] = {
      {"default emote", nullptr, 2.4f},
      {"custom emote", CustomEmote(3.05f), 2.0f},
      {"clip shorter than the notice and fade", CustomEmote(1.0f), 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    services->calls.clear();
    finalActions = 0;
    StartPenaltyMatch();
    services->gameWon = true;
    // No emote chosen draws the default, which this catalogue lacks.
    if (c.winnerEmote) EmoteSystem::Instance().AddEmote({.id = 36011, .type = Type::Victory}, c.winnerEmote);
    EmoteSystem::Instance().SetNextEmote(Player::Local, Type::Victory, c.winnerEmote ? 36011 : 0);
    Start();
    EXPECT_TRUE(game->IsInCutScene);
    RunToEnd();
    // One frame more: a second final action would show now.
    Step(kDt);

    ASSERT_EQ(finalActions, 1);
    ASSERT_TRUE(services->TimeOf("Emotes staged") && services->TimeOf("Notice ingame_you_win") &&
                services->TimeOf("FadeToBlack"));
    // The emotes play one frame after they are staged, then 0.7 s pass.
    EXPECT_NEAR(Gap("Emotes staged", "Notice ingame_you_win"), 0.7f + kDt, kDt + 1e-3);
    EXPECT_NEAR(Gap("Notice ingame_you_win", "FadeToBlack"), c.noticeTime, kDt + 1e-3);
    EXPECT_FALSE(game->IsInCutScene);
    EXPECT_FLOAT_EQ(level->Camera->fieldOfView(), 40.0f);  // restored after the 50 of the sequence
  }
  EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "emoteVictoryPlayer is null"));
}

TEST_F(RewardTest, TheFinalActionRunsOnceAFractionAfterTheFade) {
  StartPenaltyMatch();
  services->gameWon = false;
  Start();
  float fadeTime = -1;
  float finalTime = -1;
  for (int32_t i = 0; i < 400 && finalActions == 0; ++i) {
    Step(kDt);
    if (fadeTime < 0 && services->TimeOf("FadeToBlack")) fadeTime = *services->TimeOf("FadeToBlack");
  }
  finalTime = engine::Time::time();
  StepFrames(20, kDt);
  EXPECT_EQ(finalActions, 1);
  EXPECT_NEAR(finalTime - fadeTime, 0.4f, kDt + 1e-3);
  EXPECT_EQ(services->Count("Notice ingame_you_loose"), 1u);
}

TEST_F(RewardTest, ALossToACustomEmoteSwapsTheRewardPositions) {
  // The emotes act on the level's characters here.
  EmoteUtils::hooks().sceneObjects = [this] {
    EmoteUtils::SceneObjects s;
    s.striker = level->PlayerStriker;
    s.goalkeeper = level->PlayerGoalkeeper;
    s.opponentStriker = level->OpponentStriker;
    s.opponentGoalkeeper = level->OpponentGoalkeeper;
    return s;
  };
  for (bool customOpponentEmote : {false, true}) {
    SCOPED_TRACE(customOpponentEmote);
    finalActions = 0;
    StartPenaltyMatch();
    services->gameWon = false;
    auto emote = CustomEmote(3.0f);
    // The default's own actors stand where the default's would.
    const int32_t id = customOpponentEmote ? 36012 : EmoteSystem::DEFAULT_VICTORY_EMOTE;
    EmoteSystem::Instance().AddEmote({.id = id, .type = Type::Victory}, emote);
    EmoteSystem::Instance().SetNextEmote(Player::Opponent, Type::Victory, id);
    Start();
    StepFrames(3, kDt);  // actors staged, the emote plays

    engine::GameObject* playerCharacter = level->PlayerStriker.get();  // the player attacked
    ASSERT_TRUE(playerCharacter->activeSelf());
    // The opponent defended: its emote's actors for the defender.
    const std::vector<engine::GameObject*> opponentActors = EmoteUtils::GetEmoteActors(emote, 1, false);
    ASSERT_EQ(opponentActors.size(), 2u);
    const engine::Vector3 playerSpot = level->RewardPos_Player->position();
    const engine::Vector3 opponentSpot = level->RewardPos_Opponent->position();
    const engine::Vector3 expectedOpponent = customOpponentEmote ? playerSpot : opponentSpot;
    const engine::Vector3 expectedPlayer = customOpponentEmote ? opponentSpot : playerSpot;
    for (engine::GameObject* actor : opponentActors) {
      EXPECT_TRUE(actor->activeSelf());
      EXPECT_EQ(actor->transform()->position(), expectedOpponent);
      // Rotations always come from the side's own spot.
      EXPECT_EQ(actor->transform()->rotation(), level->RewardPos_Opponent->rotation());
    }
    EXPECT_EQ(playerCharacter->transform()->position(), expectedPlayer);
    RunToEnd();
    EXPECT_EQ(finalActions, 1);
    for (engine::GameObject* actor : opponentActors) EXPECT_FALSE(actor->activeSelf());
  }
  EmoteUtils::hooks() = {};
}

TEST_F(RewardTest, StopRewardKeepsTheCameraOnTheJointAndBlocksUntilTheNextMatch) {
  engine::Transform* camera = level->Camera->transform();
  engine::Transform* cameraParent = camera->parent();
  StartPenaltyMatch();
  services->gameWon = true;
  Start();
  StepFrames(4, kDt);  // during the emote
  ASSERT_EQ(camera->parent(), level->CameraEmoteJoint.get());
  ASSERT_TRUE(game->IsInCutScene);

  game->StopReward();
  // No sequence plays any more: the friends' notices are not held for one
  // (a mini-game's sequence stops so with no abort to clear it).
  EXPECT_FALSE(game->IsInCutScene);
  StepFrames(100, kDt);
  EXPECT_EQ(finalActions, 0);
  EXPECT_TRUE(GameManager::RewardHasBeenBlocked);
  EXPECT_EQ(camera->parent(), level->CameraEmoteJoint.get());
  game->ResetCameraIfNeeded();
  EXPECT_EQ(camera->parent(), cameraParent);

  // A later sequence ends at once, without its final action.
  Start();
  StepFrames(100, kDt);
  EXPECT_EQ(finalActions, 0);
  EXPECT_EQ(services->Count("FadeToBlack"), 0u);

  // The next match start lifts the block.
  StartPenaltyMatch();
  EXPECT_FALSE(GameManager::RewardHasBeenBlocked);
  Start();
  RunToEnd();
  EXPECT_EQ(finalActions, 1);
}

}  // namespace
