/*
 * Tests the menu background on the real interface scene, which the fixture loads additively before
 * each test. The tests change state through SetState, step the clock, and read the scene objects,
 * the materials and the controller's public fields. Checks made without a step in between show
 * what a state change does at once, while those after StepSeconds cover the fades and the
 * dissolve.
 */
#include "ui/shell/UIBackgroundController.h"

#include <gtest/gtest.h>

#include "core/database/DatabaseHandler.h"
#include "core/database/SpriteDatabase.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"
#include "testing/EngineFixture.h"
#include "ui/shell/UIBackgroundSpriteSwapper.h"

namespace {

using States = UIBackgroundController::States;

// The background as the packaged interface scene has it.
class UIBackgroundControllerTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    ASSERT_TRUE(engine::SceneManager::LoadScene("interface", engine::LoadSceneMode::Additive));
    // One frame lets the loaded scene start up before the instance is fetched.
    Step();
    controller = UIBackgroundController::Instance();
    ASSERT_NE(controller, nullptr);
  }

  bool BackgroundShown() const { return controller->background->activeSelf(); }
  bool LogoShown() const { return controller->logoCanvasGroup->gameObject()->activeSelf(); }
  float LogoAlpha() const { return controller->logoCanvasGroup->alpha(); }
  engine::Color BackgroundColor() const { return controller->backgroundImage->color(); }
  std::shared_ptr<engine::Sprite> Shown() const { return controller->spriteSwapper->bg->sprite(); }

  void AddSpriteDatabase() {
    engine::GameObject* go = CreateObject("DatabaseHandler");
    // The object stays inactive while the field is filled in, so activating it finds
    // databaseHolder already set.
    go->SetActive(false);
    go->AddComponent<DatabaseHandler>()->databaseHolder = "databases/DatabaseHolder";
    go->SetActive(true);
  }

  UIBackgroundController* controller = nullptr;
};

TEST_F(UIBackgroundControllerTest, StartsHiddenAndTheMainPageFadesTheBackgroundToWhite) {
  EXPECT_EQ(controller->State(), States::None);
  EXPECT_FALSE(BackgroundShown());
  EXPECT_FALSE(LogoShown());
  EXPECT_FALSE(controller->hubElementsGO->activeSelf());
  EXPECT_FALSE(controller->matchmakingElementsGO->activeSelf());

  controller->SetState(States::Offgame_MainPage);
  EXPECT_TRUE(BackgroundShown());
  EXPECT_FALSE(LogoShown());
  EXPECT_FLOAT_EQ(LogoAlpha(), 1.0f);
  EXPECT_EQ(controller->bgImage->material(), controller->standardMat);
  // Half of the 0.5 second fade. The tolerance below leaves room for whole frame steps.
  StepSeconds(0.25);
  EXPECT_NEAR(BackgroundColor().r, 0.5f, 0.05f) << "half way from black";
  // Together 0.55 seconds, just past the end of the fade, so the colour is exactly white.
  StepSeconds(0.3);
  EXPECT_FLOAT_EQ(BackgroundColor().r, 1.0f);
  EXPECT_LT(controller->interpBgColorStartTime, 0.0f) << "the fade has ended";
}

TEST_F(UIBackgroundControllerTest, TheSameStateAgainRunsNothingAndOtherPagesShowTheLogoAtZero) {
  controller->SetState(States::Offgame_MainPage);
  Step();
  // Had the main page been entered again, the swapper would put its picture back.
  controller->spriteSwapper->bg->SetSprite(nullptr);
  controller->SetState(States::Offgame_MainPage);
  EXPECT_EQ(Shown(), nullptr);

  controller->SetState(States::Offgame_OtherPage);
  EXPECT_EQ(Shown(), controller->spriteSwapper->otherSprite) << "the main page's exit restores the common picture";
  EXPECT_TRUE(LogoShown());
  // No step has run since SetState: the logo's fade has zero length and finishes inside the enter
  // handler.
  EXPECT_FLOAT_EQ(LogoAlpha(), 0.0f) << "on the same frame";
}

TEST_F(UIBackgroundControllerTest, BagAndHubPagesSwapTheirPiecesAndGiveThemBackOnExit) {
  controller->SetState(States::Offgame_OpenBagPage);
  EXPECT_FALSE(BackgroundShown());
  EXPECT_TRUE(controller->backgroundBags->activeSelf());
  controller->SetState(States::Offgame_HubPage);
  // The hub page does not touch the background itself, so this shows that the bag page's exit gave
  // it back.
  EXPECT_TRUE(BackgroundShown());
  EXPECT_FALSE(controller->backgroundBags->activeSelf());
  EXPECT_TRUE(controller->hubElementsGO->activeSelf());
  EXPECT_FALSE(LogoShown());
  // The character page has empty handlers, so the change seen next can only come from the hub
  // page's exit.
  controller->SetState(States::Offgame_CharacterPage);
  EXPECT_FALSE(controller->hubElementsGO->activeSelf());
}

TEST_F(UIBackgroundControllerTest, LeavingTheTiersPageRestoresTheLogoItFound) {
  struct Case {
    States before;
    bool logoAfter;
  };
  // The main page hides the logo and the other page shows it, which covers both values the tiers
  // page can remember.
  for (const Case& c : {Case{States::Offgame_MainPage, false}, Case{States::Offgame_OtherPage, true}}) {
    controller->SetState(c.before);
    controller->SetState(States::Offgame_ChallengeTiersPage);
    EXPECT_TRUE(LogoShown());
    EXPECT_FLOAT_EQ(LogoAlpha(), 0.0f);
    // A page with empty handlers, so the logo is left just as the tiers page's exit set it.
    controller->SetState(States::Offgame_PlayWithFriendsPage);
    EXPECT_EQ(LogoShown(), c.logoAfter) << static_cast<int>(c.before);
  }
}

TEST_F(UIBackgroundControllerTest, TheVipDissolveTakesTwoSecondsAndTheDirectFormIsAtOnce) {
  const std::shared_ptr<engine::Material> standard = controller->standardMat;
  controller->TriggerVipTournamentAnimation();
  const std::shared_ptr<engine::Material> copy = controller->bgImage->material();
  ASSERT_NE(copy, controller->vipTournamentMat) << "a copy, not the shared material";
  EXPECT_FLOAT_EQ(copy->GetFloat("_Threshold"), 0.0f);
  StepSeconds(1.0);
  EXPECT_NEAR(copy->GetFloat("_Threshold"), 0.5f, 0.05f);
  // At 1.9 of 2 seconds the threshold is about 0.95, still short of the end.
  StepSeconds(0.9);
  EXPECT_LT(copy->GetFloat("_Threshold"), 1.0f);
  // At 2.1 seconds the loop is over and the routine has written its closing 1.
  StepSeconds(0.2);
  EXPECT_FLOAT_EQ(copy->GetFloat("_Threshold"), 1.0f);

  // Back to the standard look in the middle of a dissolve: the standard material is left alone.
  controller->TriggerVipTournamentAnimation();
  StepSeconds(0.5);
  controller->SetStandardMaterial();
  // Runs the interrupted dissolve past its full length, 2.5 seconds in all, so a write to the
  // wrong material would have happened by now.
  StepSeconds(2.0);
  EXPECT_FALSE(standard->HasProperty("_Threshold"));
  // Both dissolves worked on copies, so the shared material still has its starting value.
  EXPECT_EQ(controller->vipTournamentMat->GetFloat("_Threshold"), 0.0f);

  controller->SetVipTournamentMaterial();
  EXPECT_FLOAT_EQ(controller->bgImage->material()->GetFloat("_Threshold"), 1.0f);
}

TEST_F(UIBackgroundControllerTest, TheMainPagePictureFallsBackFromSeasonalToDefaultToTheCommonOne) {
  AddSpriteDatabase();
  struct Case {
    std::string seasonal, fallback, shown;
  };
  // The cases walk down the fallback order: the seasonal name is found, only the default is found,
  // then neither is.
  for (const Case& c : {Case{"sp_prizeGold", "loading", "sp_prizeGold"}, Case{"bg_none", "loading", "loading"},
                        Case{"bg_none", "bg_none_either", ""}}) {
    // The case is captured by value, so the stored hook does not depend on the loop's reference.
    UIBackgroundSpriteSwapper::hooks().backgroundNames = [c] {
      return UIBackgroundSpriteSwapper::ChosenNames{c.seasonal, c.fallback};
    };
    // Leaving first is necessary, since the main page is still current from the previous case and
    // setting it again would run nothing.
    controller->SetState(States::Offgame_OtherPage);
    controller->SetState(States::Offgame_MainPage);
    ASSERT_NE(Shown(), nullptr);
    if (c.shown.empty()) {
      EXPECT_EQ(Shown(), controller->spriteSwapper->otherSprite);
    } else {
      EXPECT_EQ(Shown()->name(), c.shown);
    }
  }
}

TEST_F(UIBackgroundControllerTest, RenderingPausesOnTheCanvasCamera) {
  controller->PauseRendering();
  // The camera reference is filled by the first pause, so it is checked before it is used.
  ASSERT_NE(controller->bgCamera.get(), nullptr);
  EXPECT_FALSE(controller->bgCamera->enabled());
  controller->ResumeRendering();
  EXPECT_TRUE(controller->bgCamera->enabled());
}

}  // namespace
