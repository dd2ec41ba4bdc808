/*
 * Runs the pause popup, the quit confirmation and the in-match options in an interface scene,
 * tapping buttons by their path and stepping frames. Each test picks a kind of match, opens a
 * popup, then checks three things together: the label texts, the overriding app state with the
 * master clock, and how many EndGameplay calls the services recorded. The kind of match has to be
 * set before a popup is shown, because wording and clock follow from it. Checks after an animated
 * change come only once enough frames have been stepped.
 */
#include "match_ui/pause/UIPausePopup.h"

#include <gtest/gtest.h>

#include "controller/GameManager.h"
#include "core/TimeManager.h"
#include "core/TimeSource.h"
#include "core/state/AppStateManager.h"
#include "engine/ui/Text.h"
#include "lobby/UIOptionsPopupIngame.h"
#include "lobby/UIQuitConfirmPopup.h"
#include "match/control/GameplayManager.h"
#include "testing/controller/GameManagerTestFixture.h"
#include "testing/ui/SystemPanelsTestScene.h"

// The interface scene without a language: texts read as their keys.
namespace {

using Types = GameManager::GameplayTypes;

class PausePopupTest : public game_manager_test::ControllerFixture<SystemPanelsTest> {
 protected:
  void SetUp() override {
    // The base set-up runs first, and managers that already exist are reused, so a second instance
    // is not created beside the first.
    game_manager_test::ControllerFixture<SystemPanelsTest>::SetUp();
    game_ = GameManager::Instance() != nullptr ? GameManager::Instance() : CreateWith<GameManager>("GameManager");
    match_ = Rerora::GameplayManager::Get() != nullptr ? Rerora::GameplayManager::Get()
                                                        : CreateWith<Rerora::GameplayManager>("GameplayManager");
    Step();
  }

  // Sets the type before showing, then steps 30 frames so that the popup is fully up before a test
  // taps it.
  UIPausePopup* Open(Types type) {
    game_->SetCurrentGameplay(type);
    UIPausePopup* popup = Dynamic()->Show<UIPausePopup>();
    StepFrames(30);
    return popup;
  }
  static bool ClockPaused() { return TimeManager::Instance()->MasterSource()->IsPaused(); }
  // A missing state manager reads as not paused, so an EXPECT_TRUE on this also proves that the
  // manager exists.
  static bool PauseState() {
    auto* states = StateManagement::AppStateManager::Get();
    return states != nullptr && states->HasOverridingState();
  }

  GameManager* game_ = nullptr;
  Rerora::GameplayManager* match_ = nullptr;
};

TEST_F(PausePopupTest, APracticeWaitsBehindThePopupAndQuitsAtOnce) {
  UIPausePopup* popup = Open(Types::Practice);
  ASSERT_TRUE(Up(popup));
  EXPECT_TRUE(PauseState());
  EXPECT_TRUE(ClockPaused());
  EXPECT_EQ(popup->tfQuit->text(), "pausepopup_quit");
  Tap("UIPausePopup/Panel/QuitButton");
  EXPECT_TRUE(popup->quit);
  // A practice skips the confirmation: the one tap ends the game, counted exactly once, and gives
  // back both the state and the clock.
  EXPECT_FALSE(Up(Dynamic()->GetElement<UIQuitConfirmPopup>()));
  EXPECT_EQ(services->Count("EndGameplay"), 1u);
  EXPECT_FALSE(PauseState());
  EXPECT_FALSE(ClockPaused());
}

TEST_F(PausePopupTest, AMultiplayerMatchRunsOnAsksBeforeQuittingAndAbortsWithQuit) {
  UIPausePopup* popup = Open(Types::Penaltykick);
  EXPECT_FALSE(ClockPaused());
  EXPECT_EQ(popup->tfQuit->text(), "pausepopup_quit_match");
  Tap("UIPausePopup/Panel/QuitButton");
  StepFrames(30);
  auto* confirm = Dynamic()->GetElement<UIQuitConfirmPopup>();
  ASSERT_TRUE(Up(confirm));
  // The first quit tap only asks. The count stays at 0 here and reaches 1 after the confirmation's
  // own quit button.
  EXPECT_EQ(services->Count("EndGameplay"), 0u);
  EXPECT_EQ(confirm->tfDescr->text(), "quitconfirm_descr");
  EXPECT_EQ(confirm->tfQuit->text(), "quitconfirm_quit_match");
  EXPECT_TRUE(PauseState());
  Tap("UIQuitConfirmPopup/Panel/QuitButton");
  EXPECT_EQ(services->Count("EndGameplay"), 1u);
  EXPECT_FALSE(PauseState());
}

TEST_F(PausePopupTest, TheOpponentLeavingTurnsTheQuitLabelOnTheNextFrameAndQuitEndsTheMatch) {
  UIPausePopup* popup = Open(Types::Penaltykick);
  ASSERT_TRUE(popup->configuredForQuit);
  // Set while the popup is already open, so the new label can only come from the popup noticing
  // the change on the next frame.
  match_->toTheBitterEndOngoing = true;
  Step();
  EXPECT_EQ(popup->tfQuit->text(), "end_match");
  EXPECT_FALSE(popup->configuredForQuit);
  Tap("UIPausePopup/Panel/QuitButton");
  EXPECT_TRUE(popup->endMatch);
  // Leaving after the opponent goes through endMatch, and quit stays false, so the two ways out
  // can be told apart.
  EXPECT_FALSE(popup->quit);
  EXPECT_FALSE(PauseState());
  StepFrames(30);
  EXPECT_FALSE(Up(Dynamic()->GetElement<UIQuitConfirmPopup>()));

  // Opened after the opponent left: the label reads so at once.
  popup = Open(Types::Penaltykick);
  // The flag set above is still on, so this second opening covers a popup that never showed the
  // ordinary quit label.
  EXPECT_EQ(popup->tfQuit->text(), "end_match");
}

TEST_F(PausePopupTest, ContinueAndTheBackKeyKeepPlaying) {
  // Both ways back run in one scene, so the second pass also proves that the popup can be opened
  // again after closing, with the clock held anew.
  for (bool back : {false, true}) {
    SCOPED_TRACE(back);
    UIPausePopup* popup = Open(Types::MiniGame);
    EXPECT_TRUE(ClockPaused());
    if (back) {
      popup->ManageBackButton();
    } else {
      Tap("UIPausePopup/Panel/ContinueButton");
    }
    StepUntilGone(popup);
    EXPECT_FALSE(Up(popup));
    EXPECT_FALSE(PauseState());
    EXPECT_FALSE(ClockPaused());
    EXPECT_EQ(services->Count("EndGameplay"), 0u);
  }
}

TEST_F(PausePopupTest, TheQuitConfirmationWordsItsMatchAndKeepsPlayingByButtonOrBackKey) {
  struct Case {
    Types type;
    const char* descr;
    const char* quit;
    bool backKey;
  };
  for (const Case& c : {Case{Types::MiniGame, "quitconfirm_descr_practice", "quitconfirm_quit", true},
                        Case{Types::Penaltykick, "quitconfirm_descr", "quitconfirm_quit_match", false}}) {
    SCOPED_TRACE(c.descr);
    game_->SetCurrentGameplay(c.type);
    // Shown without the pause popup before it, so the paused state checked below is the
    // confirmation's own.
    auto* confirm = Dynamic()->Show<UIQuitConfirmPopup>();
    StepFrames(30);
    ASSERT_TRUE(Up(confirm));
    EXPECT_TRUE(PauseState());
    EXPECT_EQ(confirm->tfDescr->text(), c.descr);
    EXPECT_EQ(confirm->tfQuit->text(), c.quit);
    EXPECT_EQ(confirm->tfTitle->text(), "quitconfirm_quit");
    EXPECT_EQ(confirm->tfKeepPlaying->text(), "quitconfirm_keep_playing");
    // Each case closes in a different way, so two passes cover both wordings and both ways to keep
    // playing.
    if (c.backKey) {
      confirm->OnBackButtonAction();
    } else {
      Tap("UIQuitConfirmPopup/Panel/KeepPlayingButton");
    }
    StepUntilGone(confirm);
    EXPECT_FALSE(Up(confirm));
    EXPECT_FALSE(PauseState());
    EXPECT_EQ(services->Count("EndGameplay"), 0u);
  }
}

TEST_F(PausePopupTest, TheOptionsKeepTheClockHeldUntilTheyCloseAndClickBeforeSwitching) {
  UIPausePopup* popup = Open(Types::Practice);
  Tap("UIPausePopup/Panel/OptionsButton");
  StepFrames(30);
  auto* options = Dynamic()->GetElement<UIOptionsPopupIngame>();
  ASSERT_TRUE(Up(options));
  // The pause popup is already gone here while the clock is still held: the hold must outlive the
  // change from one popup to the other.
  EXPECT_FALSE(Up(popup));
  EXPECT_TRUE(PauseState());
  EXPECT_TRUE(ClockPaused());
  EXPECT_EQ(options->tfTitle->text(), "ingameoptions_title");
  // Drops the sounds made while opening the options, so the count of 1 below belongs to the toggle
  // alone.
  sounds.clear();
  Tap("UIOptionsPopupIngame/Panel/AudioRow/AudioToggle");
  EXPECT_EQ(sounds.size(), 1u);
  Tap("UIOptionsPopupIngame/Panel/CloseButton");
  // The flag must rise with the tap and fall when the closing ends; the two messages tell which
  // half failed.
  EXPECT_TRUE(options->exiting) << "not closing";
  StepUntilGone(options);
  EXPECT_FALSE(options->exiting) << "exit never ended";
  EXPECT_FALSE(PauseState());
  EXPECT_FALSE(ClockPaused());
}

}  // namespace
