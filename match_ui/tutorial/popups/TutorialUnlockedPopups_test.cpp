// The two mode-unlocked popups of the guided chain, away from a connection:
// their guards, quitting, and keep playing while offline.

#include <string>

#include <gtest/gtest.h>

#include "engine/Template.h"
#include "engine/animation/Animator.h"
#include "engine/ui/Text.h"
#include "lobby/LobbyTexts.h"
#include "match_ui/UIMatchMakingPage.h"
#include "controller/TutorialManager.h"
#include "match_ui/tutorial/popups/UIFreeKicksUnlockedPopup.h"
#include "match_ui/tutorial/popups/UIShootingRaceUnlockedPopup.h"
#include "ui/UIRoot.h"
#include "ui/WaitGuard.h"
#include "ui/shell/UIPopup.h"
#include "testing/ui/UIShellTestScene.h"

namespace {

// SetUp puts the tutorial manager in this state, and tests compare against it at the end to show
// that the chain has not moved on.
constexpr const char* kChainState = "FreeKicksUnlocked";

// Each test starts with the popup already shown through the dynamic manager and half a second
// played, so a tap meets a popup that is up and not one still being created.
class FreeKicksUnlockedPopupTest : public UIShellTest {
 protected:
  void SetUp() override {
    UIShellTest::SetUp();
    TutorialManager::GoToState(kChainState);
    popup_ = dynamic_->Show<UIFreeKicksUnlockedPopup>();
    ASSERT_NE(popup_, nullptr);
    StepSeconds(0.5);
  }
  // Both signs are needed: the panel must report itself hidden and its canvas must be off, so a
  // popup that is still drawing does not count as gone.
  bool Gone() const { return !popup_->IsShown() && !popup_->canvas->enabled(); }

  UIFreeKicksUnlockedPopup* popup_ = nullptr;
};

TEST_F(FreeKicksUnlockedPopupTest, ShowsTheUnlockTexts) {
  EXPECT_EQ(popup_->tfTitle->text(), lobby::Localized("unlock_title"));
  EXPECT_EQ(popup_->tfDescr->text(), lobby::Localized("unlocked_freekicks_descr"));
  EXPECT_EQ(popup_->tfKeepPlaying->text(), lobby::Localized("start_tutorial_bt"));
}

// Interface input blocked, or a second tap in the same frame: nothing happens.
TEST_F(FreeKicksUnlockedPopupTest, TapsWhileInputIsBlockedAreIgnored) {
  // Both buttons have the same guard, so both are tried. The wait is released before the checks,
  // and no frame is stepped in between: an accepted tap would already have set exiting.
  for (const bool quit : {true, false}) {
    SCOPED_TRACE(quit ? "quit" : "keep playing");
    WaitGuard wait("a wait of another page", 60.0);
    if (quit) {
      popup_->Signal_BtQuitRelease();
    } else {
      popup_->Signal_BtKeepPlayingRelease();
    }
    wait.Release();
    EXPECT_TRUE(popup_->IsShown());
    EXPECT_FALSE(popup_->exiting);
  }
  Step();
  // The query in this assertion takes the frame's one accepted tap. The quit below comes in the
  // same frame, so the guard turns it away although no wait is held any more.
  ASSERT_TRUE(UIRoot::IsInputValid());
  popup_->Signal_BtQuitRelease();
  EXPECT_TRUE(popup_->IsShown());
  EXPECT_FALSE(popup_->exiting);
}

TEST_F(FreeKicksUnlockedPopupTest, QuitAndTheBackKeyCloseItAndStartNothing) {
  // The same popup object serves both passes. The second pass has to show it again, and the
  // manager must hand back the same instance, or popup_ would point at the wrong one.
  for (bool backKey : {false, true}) {
    SCOPED_TRACE(backKey);
    if (!popup_->IsShown()) {
      ASSERT_EQ(dynamic_->Show<UIFreeKicksUnlockedPopup>(), popup_);
      StepSeconds(0.5);
    }
    // A fresh frame is needed before the tap; otherwise the input guard could still refuse it as a
    // second one.
    Step();
    if (backKey) {
      // The manager passes the key to the popup's own ManageBackButton, which ends in the quit
      // handler, so the expectations for both passes are the same.
      dynamic_->ManageBackButton();
    } else {
      popup_->Signal_BtQuitRelease();
    }
    EXPECT_TRUE(popup_->exiting);
    StepSeconds(1.0);
    EXPECT_TRUE(Gone());
    EXPECT_TRUE(dynamic_->ElementStack().empty());
    EXPECT_FALSE(popup_->startTutorial);
    EXPECT_EQ(TutorialManager::GetTutorialStateType(), kChainState);
  }
}

// Without a connection keep playing closes the popup and does not go on to the lesson.
TEST_F(FreeKicksUnlockedPopupTest, KeepPlayingOfflineClosesWithoutTheLesson) {
  Step();
  // The fixture sets up no connection, so the handler takes its offline branch. startTutorial
  // stays false there, and the end of the exit animation leaves the chain state alone.
  popup_->Signal_BtKeepPlayingRelease();
  StepSeconds(1.0);
  EXPECT_TRUE(Gone());
  EXPECT_TRUE(dynamic_->ElementStack().empty());
  EXPECT_EQ(TutorialManager::GetTutorialStateType(), kChainState);
}

class ShootingRaceUnlockedPopupTest : public UIShellTest {
 protected:
  void SetUp() override {
    UIShellTest::SetUp();
    engine::GameObject* go =
        engine::Instantiate(engine::Template::Load("ui/tutorial/ShootingRaceUnlockedPopup"), pagesRoot_);
    ASSERT_NE(go, nullptr);
    // As the interface scene names it.
    go->SetName(UIShootingRaceUnlockedPopup::kPopupName);
    uiPopup_ = go->GetComponent<UIPopup>();
    // PushPopup finds a popup by its name, so it has to be registered under kPopupName before the
    // push below.
    corvell_->AddPopup(uiPopup_);
    // A marker value: if a match start wrote a stage here, the later comparisons with "untouched"
    // would fail.
    UIMatchMakingPage::StageToLoad = "untouched";
    corvell_->PushPopup(UIShootingRaceUnlockedPopup::kPopupName);
    popup_ = go->GetComponent<UIShootingRaceUnlockedPopup>();
    ASSERT_NE(popup_, nullptr);
    StepSeconds(0.5);
  }
  bool Stacked() const { return corvell_->IsPopupInStack(uiPopup_); }

  UIPopup* uiPopup_ = nullptr;
  UIShootingRaceUnlockedPopup* popup_ = nullptr;
};

TEST_F(ShootingRaceUnlockedPopupTest, EntersWithItsTextsAndTheEnterAnimation) {
  ASSERT_TRUE(Stacked());
  EXPECT_EQ(popup_->tfTitle->text(), lobby::Localized("unlock_title"));
  EXPECT_EQ(popup_->tfDescr->text(), lobby::Localized("unlocked_shootingrace_descr"));
  EXPECT_EQ(popup_->tfKeepPlaying->text(), lobby::Localized("start_tutorial_bt"));
  EXPECT_TRUE(popup_->anim->GetBool("entering"));
  // The hash covers the full path with the layer name in front, while OnEnter plays the state by
  // its short name.
  EXPECT_EQ(popup_->anim->GetCurrentAnimatorStateInfo(0).fullPathHash,
            engine::Animator::StringToHash("Base Layer.PopupEnter"));
  EXPECT_FALSE(popup_->exiting);
}

// Quit or the back key: the exit animation plays, the popup leaves the stack
// once it rests, and no match starts; keep playing during the exit changes nothing.
TEST_F(ShootingRaceUnlockedPopupTest, QuitAndTheBackKeyCloseAfterTheExitAndStartNothing) {
  for (bool backKey : {false, true}) {
    SCOPED_TRACE(backKey);
    // The first pass took the popup off the stack. Pushing it again runs OnEnter, which clears the
    // flags left by the last exit.
    if (!Stacked()) {
      corvell_->PushPopup(UIShootingRaceUnlockedPopup::kPopupName);
      StepSeconds(0.5);
    }
    if (backKey) {
      // The key arrives as a message by name, so this also covers the entry in the popup's message
      // table.
      popup_->gameObject()->SendMessage("OnBackButtonAction");
    } else {
      popup_->Signal_BtQuitRelease();
    }
    EXPECT_TRUE(popup_->exiting);
    EXPECT_FALSE(popup_->anim->GetBool("entering"));
    // Were this tap not ignored, the offline branch would take the popup off the stack at once and
    // the check after the next frame would fail.
    popup_->Signal_BtKeepPlayingRelease();
    EXPECT_FALSE(popup_->startTutorial);
    // One frame is too short for the exit animation, so the popup must still be on the stack.
    Step();
    EXPECT_TRUE(Stacked());
    StepSeconds(1.0);
    EXPECT_FALSE(Stacked());
    EXPECT_FALSE(popup_->gameObject()->activeSelf());
    EXPECT_EQ(UIMatchMakingPage::StageToLoad, "untouched");
  }
}

TEST_F(ShootingRaceUnlockedPopupTest, KeepPlayingOfflineTakesThePopupAwayAtOnce) {
  popup_->Signal_BtKeepPlayingRelease();
  // No frame is stepped before this check: offline, the handler pops the popup itself and does not
  // wait for Update.
  EXPECT_FALSE(Stacked());
  EXPECT_FALSE(popup_->startTutorial);
  StepSeconds(1.0);
  EXPECT_EQ(UIMatchMakingPage::StageToLoad, "untouched");
}

TEST_F(ShootingRaceUnlockedPopupTest, WithoutTheTierTheMatchDoesNotStartAndSaysWhy) {
  // Called directly, this skips the connection check and the exit animation, so the tier lookup is
  // what stops the match.
  popup_->StartShootingRaceMatch();
  EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "no tier keyed 1"));
  EXPECT_EQ(UIMatchMakingPage::StageToLoad, "untouched");
}

}  // namespace
