/*
 * Drives the popup by calling its button signals and OnExitAnimationEnded directly, and counts how
 * often each start hook runs. The tests cover the texts before and after the timed-bags lesson,
 * the rule that a mode starts only after the exit, and the delayed entrance, which is stepped with
 * engine time.
 */
#include "career/UICareerUnlockedPopup.h"

#include <gtest/gtest.h>

#include <vector>

#include "controller/TutorialManager.h"
#include "testing/EngineFixture.h"
#include "ui/shell/UIElement.h"

namespace unlocked_popup_test {

class UnlockedPopupTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    engine::GameObject* go = CreateObject("UICareerUnlockedPopup");
    popup = go->AddComponent<UICareerUnlockedPopup>();
    popup->tfTitle = CreateObject("Title", go)->AddComponent<engine::ui::Text>();
    popup->tfDescr = CreateObject("Descr", go)->AddComponent<engine::ui::Text>();
    popup->tfButton = CreateObject("Button", go)->AddComponent<engine::ui::Text>();
    UICareerUnlockedPopup::hooks().startCareer = [this] { ++careers; };
    UICareerUnlockedPopup::hooks().startLuckyShot = [this] { ++luckyShots; };
  }
  // Standing at OpenTimedBagsTutorial means that lesson is still open; moving on to
  // MainPageTutorial makes it count as done.
  void LessonDone(bool done) { TutorialManager::GoToState(done ? "MainPageTutorial" : "OpenTimedBagsTutorial"); }

  UICareerUnlockedPopup* popup = nullptr;
  int careers = 0, luckyShots = 0;
};

TEST_F(UnlockedPopupTest, BeforeTheTimedBagsLessonItOnlyClosesAndAfterItEntersTheCareer) {
  struct Case {
    bool done;
    const char* descr;
    const char* button;
    int careers;
  };
  for (const Case& c : std::vector<Case>{{false, "unlocked_career_in_tutorial", "pausepopup_close", 0},
                                         {true, "unlocked_career_descr", "start_tutorial_bt", 1}}) {
    SCOPED_TRACE(c.done);
    // The popup is shared by both cases, so the counter starts again from zero for each.
    careers = 0;
    LessonDone(c.done);
    popup->OnShowForCareer();
    EXPECT_EQ(popup->Title(), "unlock_title");
    EXPECT_EQ(popup->Description(), c.descr);
    EXPECT_EQ(popup->ButtonText(), c.button);
    EXPECT_EQ(popup->tfDescr->text(), c.descr);
    popup->Signal_BtKeepPlayingRelease();
    EXPECT_EQ(careers, 0);  // only once the popup has left
    popup->OnExitAnimationEnded();
    EXPECT_EQ(careers, c.careers);
    EXPECT_EQ(luckyShots, 0);
  }
}

TEST_F(UnlockedPopupTest, QuitAndBackNeverStartAModeAndTheLuckyShotVariantStartsItsOwn) {
  LessonDone(true);
  popup->OnShowForCareer();
  popup->Signal_BtQuitRelease();
  popup->OnExitAnimationEnded();
  popup->OnShowForCareer();
  popup->OnBackButtonAction();
  popup->OnExitAnimationEnded();
  EXPECT_EQ(careers, 0);
  // Reuses the popup that has just run as the career variant, so flags left over from it would
  // show up here.
  popup->OnShowForLS("t", "d", "b", false);
  EXPECT_TRUE(popup->forLS);
  EXPECT_FALSE(popup->forCareer);
  EXPECT_EQ(popup->Description(), "d");
  popup->Signal_BtKeepPlayingRelease();
  popup->OnExitAnimationEnded();
  EXPECT_EQ(luckyShots, 1);
  EXPECT_EQ(careers, 0);
}

TEST_F(UnlockedPopupTest, TheCareerVariantEntersTwoSecondsLaterOnceHoweverOftenItIsFilled) {
  LessonDone(true);
  popup->OnShowForCareer();
  EXPECT_TRUE(popup->DelayedEnterRunning());
  StepSeconds(1.0);
  popup->OnShowForCareer();  // refilled; no second wait
  // 2.1 s after the first fill and 1.1 s after the second: the first 2 s wait is over, whereas a
  // restarted one would run until 3.0 s.
  StepSeconds(1.1);
  EXPECT_FALSE(popup->DelayedEnterRunning());
}

TEST_F(UnlockedPopupTest, APopupClosedDuringTheDelayedEnterDoesNotEnterAfterwards) {
  LessonDone(true);
  struct Case {
    bool closeFirst;
    bool exitingAfterWait;
  };
  for (const Case& c : std::vector<Case>{{false, false}, {true, true}}) {
    SCOPED_TRACE(c.closeFirst);
    popup->Show();
    popup->OnShowForCareer();
    // The cast reaches the element's own hide, without the click sound and the hide by type of the
    // popup's private Hide().
    if (c.closeFirst) static_cast<UIDynamic::UIElement*>(popup)->Hide(true);  // back key during the wait
    StepSeconds(2.1);
    EXPECT_FALSE(popup->DelayedEnterRunning());
    // The enter clears the exit; a closed popup keeps leaving.
    EXPECT_EQ(popup->exiting, c.exitingAfterWait);
    // Puts the popup back to hidden and not exiting, so the second case does not inherit the first
    // one's state.
    static_cast<UIDynamic::UIElement*>(popup)->Hide(false);
    popup->exiting = false;
  }
}

}  // namespace unlocked_popup_test
