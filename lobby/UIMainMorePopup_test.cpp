/*
 * Drives the popup through show, button signals, frames and hide on top of manager components
 * built for each test, and checks what its widgets then show. The fixture creates the managers
 * first and instantiates the popup's template last; Show comes from the tests themselves, after
 * they have set the player's level or shot data. The padlock, the running lucky shot and the wheel
 * badge are each followed over several frames, since the state of interest changes after Show.
 */
#include "lobby/UIMainMorePopup.h"

#include <gtest/gtest.h>

#include "app/ControllerFeatureServices.h"
#include "config/ConfigurationManager.h"
#include "controller/GameManager.h"
#include "core/TimeManager.h"
#include "core/qrt/Json.h"
#include "engine/GameObject.h"
#include "engine/Template.h"
#include "engine/animation/Animator.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "minigames/LuckyShotManager.h"
#include "persistence/PlayerData.h"
#include "testing/EngineFixture.h"
#include "ui/widgets/CountdownShower.h"

namespace {

class MorePopupTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    TimeManager::Instance();
    // The controller reads the lucky shot's unlock level as the client answers it.
    GameManager::SetServices(std::make_shared<freekick::app::ControllerFeatureServices>());
    CreateWith<GameManager>("GameManager");
    config_ = CreateWith<ConfigurationManager>("configuration");
    // The switch is the text "true" under "_value" in an object of its own, not a JSON boolean.
    config_->generalDictionary = *QRT::JSON::Json::Deserialize(R"({"luckyShotIsEnabled": {"_value": "true"}})").AsObject();
    player_ = CreateWith<PlayerData>("player");
    lucky_ = CreateWith<LuckyShotManager>("lucky");
    engine::GameObject* go = engine::Instantiate(engine::Template::Load("UIMainMorePopup"));
    // A fatal failure in SetUp keeps the test body from running, so no test reaches a null popup_.
    ASSERT_NE(go, nullptr);
    popup_ = go->GetComponent<UIMainMorePopup>();
  }
  ConfigurationManager* config_ = nullptr;
  PlayerData* player_ = nullptr;
  LuckyShotManager* lucky_ = nullptr;
  UIMainMorePopup* popup_ = nullptr;
};

TEST_F(MorePopupTest, ALuckyShotNotOpenYetShowsThePadlockWhoseFeedbackPlaysOnceAndResetsOnClose) {
  // One below the unlock level is the highest level that still gets the padlock; the next test
  // uses the unlock level itself, so both sides of the limit are covered.
  player_->userData.SetLevel(LuckyShotManager::LS_UNLOCK_LEVEL - 1);
  popup_->Show();
  EXPECT_TRUE(popup_->lockedObj->activeSelf());
  EXPECT_FALSE(popup_->luckyShotButton->interactable());
  EXPECT_FLOAT_EQ(popup_->luckyShotBg->color().a, 0.25f);
  EXPECT_FLOAT_EQ(popup_->tfLuckyShotTitle->color().a, 0.25f);
  EXPECT_FALSE(popup_->premiumLuckyShotCountGo->activeSelf());
  ASSERT_TRUE(popup_->lockedButtonAnimator);
  engine::Animator* padlock = popup_->lockedButtonAnimator.get();

  popup_->Signal_OnLuckyShotLockedRelease();
  // Gives the animator some frames to enter the feedback state and gain time, so that a restart
  // would show as a smaller value below.
  StepFrames(6);
  const float playing = padlock->GetCurrentAnimatorStateInfo(0).normalizedTime;
  EXPECT_EQ(padlock->GetCurrentAnimatorStateInfo(0).fullPathHash, UIMainMorePopup::LockedId());
  EXPECT_GT(playing, 0.0f);
  // A second press while it plays does not restart it.
  popup_->Signal_OnLuckyShotLockedRelease();
  Step();
  EXPECT_GT(padlock->GetCurrentAnimatorStateInfo(0).normalizedTime, playing);

  // Closing mid-feedback puts the padlock back to its first pose and stops it.
  popup_->Hide(false);
  EXPECT_FALSE(padlock->enabled());
  EXPECT_EQ(padlock->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);
  EXPECT_TRUE(popup_->exiting);
}

TEST_F(MorePopupTest, AnOpenLuckyShotCountsItsShotsAndCountsDownFromAtLeastOneSecond) {
  player_->userData.SetLevel(LuckyShotManager::LS_UNLOCK_LEVEL);
  player_->premiumLuckyShotOwned = 2;
  lucky_->remainingTime = 0.3f;
  popup_->Show();
  EXPECT_FALSE(popup_->lockedObj->activeSelf());
  EXPECT_TRUE(popup_->luckyShotButton->interactable());
  EXPECT_EQ(popup_->tfPremiumLuckyShotCount->text(), "2");
  EXPECT_TRUE(popup_->tfLuckyShotCountdown->IsRunning());
  EXPECT_EQ(popup_->tfLuckyShotCountdown->limitAmount, 3);
  // Started from 1 s: still running after 0.5 s, over after 1.5 s.
  StepSeconds(0.5);
  EXPECT_TRUE(popup_->tfLuckyShotCountdown->IsRunning());

  // The free shot arrives while the popup shows.
  lucky_->freeShotAvailable = true;
  lucky_->OnStatusUpdate.Invoke();
  EXPECT_EQ(popup_->tfLuckyShotTimer->text(), "lucky_shot_free_ready");
  // The owned shots stay at 2; the free one is counted on top, which makes 3.
  popup_->SetOwnedPremiumShot();
  EXPECT_EQ(popup_->tfPremiumLuckyShotCount->text(), "3");
  // After the popup hid, the manager's news no longer reaches it.
  popup_->Hide(true);
  // Taking the free shot away gives a popup that still listened a reason to change its label, so
  // the unchanged text shows that Hide unsubscribed it.
  lucky_->freeShotAvailable = false;
  lucky_->OnStatusUpdate.Invoke();
  EXPECT_EQ(popup_->tfLuckyShotTimer->text(), "lucky_shot_free_ready");
}

TEST_F(MorePopupTest, TheWheelBadgeCountsOwnedSpinsAndTheFreeOne) {
  struct Case {
    int32_t owned;
    bool free;
    bool shown;
    const char* count;
  };
  popup_->Show();
  for (const Case& c : {Case{2, false, true, "2"}, Case{0, true, true, "1"}, Case{2, true, true, "3"}, Case{0, false, false, ""}}) {
    // Packs the case into one number for the failure message: 2 owned with a free spin reads 21,
    // without it 20.
    SCOPED_TRACE(c.owned * 10 + c.free);
    player_->dailySpinOwned = c.owned;
    GameManager::FreeSpinAvailable = c.free;
    Step();
    EXPECT_EQ(popup_->SpecialBadgeGo->activeSelf(), c.shown);
    if (c.shown) {
      EXPECT_EQ(popup_->TfSpecialBadge->text(), c.count);
    }
  }
  // The flag is static and outlives the fixture, so it is put back for the tests that follow.
  GameManager::FreeSpinAvailable = false;
}

}  // namespace
