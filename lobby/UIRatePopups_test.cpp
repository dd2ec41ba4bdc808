// The rating prompt's two popups on their templates: the game's rate popup
// runs exactly one of the library's decisions however it closes, and the
// question answers once.

#include <gtest/gtest.h>

#include "engine/ui/Text.h"
#include "lobby/UIRateIntermediatePopup.h"
#include "lobby/UIUserRatePopup.h"
#include "services/rate/ReroraRateIt.h"
#include "testing/ui/SystemPanelsTestScene.h"

namespace {

// Adds a rate service to the panel scene, so the tests can ask it whether a popup counts as
// showing.
class RatePopupsTest : public SystemPanelsTest {
 protected:
  void SetUp() override {
    SystemPanelsTest::SetUp();
    rate_ = CreateObject("rate")->AddComponent<ReroraRateIt>();
  }
  ReroraRateIt* rate_ = nullptr;
};

// Closes the popup in three ways and counts the callbacks. The rate button and the back key are
// each sent twice and must still count once: RateButton ends with rates 1 and cancels 0, BackKey
// with 0 and 1.
TEST_F(RatePopupsTest, TheRatePopupRunsOneDecisionPerCloseAndReportsItsLife) {
  enum class Close { RateButton, LaterButton, BackKey };
  const struct {
    Close close;
    int32_t rates, cancels;
  } cases[] = {{Close::RateButton, 1, 0}, {Close::LaterButton, 0, 1}, {Close::BackKey, 0, 1}};
  for (const auto& c : cases) {
    // Marks a failure with the case's enum value, so a trace of 2 means the back key.
    SCOPED_TRACE(static_cast<int>(c.close));
    int32_t rates = 0, cancels = 0;
    UIUserRatePopup* popup = Dynamic()->Show<UIUserRatePopup>();
    ASSERT_NE(popup, nullptr);
    // The callbacks capture counters local to this pass, so the popup has to be gone before the
    // pass ends; StepUntilGone below sees to that.
    popup->Setup([&] { ++rates; }, [&] { ++cancels; });
    StepFrames(30);
    EXPECT_TRUE(rate_->IsShowingPopup());
    ASSERT_NE(popup->ContentText, nullptr);
    // The expected text is two keys joined by a line break.
    EXPECT_EQ(popup->ContentText->text(), "rateit_descr\nrateit_invite");
    // Read while the popup is already up. The same figure after the close shows that closing is
    // not counted as another showing.
    const int32_t shownBefore = rate_->NumPopupsShownInCurrentVersion();
    switch (c.close) {
      case Close::RateButton:
        Tap("UIUserRatePopup/Panel/RateButton");
        // A second rating sent straight to the popup; it must not raise rates to 2.
        popup->Signal_OnRateRelease();
        break;
      case Close::LaterButton:
        Tap("UIUserRatePopup/Panel/LaterButton");
        break;
      case Close::BackKey:
        Dynamic()->ManageBackButton();
        // The first back key goes through the manager and this one directly to the popup, yet
        // cancels must stay at 1.
        popup->ManageBackButton();
        break;
    }
    StepUntilGone(popup);
    EXPECT_FALSE(Up(popup));
    EXPECT_EQ(rates, c.rates);
    EXPECT_EQ(cancels, c.cancels);
    EXPECT_FALSE(rate_->IsShowingPopup());
    EXPECT_EQ(rate_->NumPopupsShownInCurrentVersion(), shownBefore);
  }
}

// No button or key is used: the popup is removed at once, and the cancel callback must still run
// exactly once.
TEST_F(RatePopupsTest, ARatePopupSweptAwayStillCancelsOnce) {
  int32_t rates = 0, cancels = 0;
  UIUserRatePopup* popup = Dynamic()->Show<UIUserRatePopup>();
  ASSERT_NE(popup, nullptr);
  popup->Setup([&] { ++rates; }, [&] { ++cancels; });
  StepFrames(30);
  Dynamic()->HideImmediately(popup);
  Step();
  EXPECT_EQ(rates, 0);
  EXPECT_EQ(cancels, 1);
  EXPECT_FALSE(rate_->IsShowingPopup()) << "a popup left showing would hold every later request back";
}

// Yes and No are signalled again right after their taps. The repeat must change nothing, because
// Answer clears both callbacks on its first run.
TEST_F(RatePopupsTest, TheQuestionAnswersOnceByItsButtonsOrTheBackKey) {
  enum class Answer { Yes, No, BackKey };
  const struct {
    Answer answer;
    int32_t approves, denies;
  } cases[] = {{Answer::Yes, 1, 0}, {Answer::No, 0, 1}, {Answer::BackKey, 0, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.answer));
    int32_t approves = 0, denies = 0;
    UIRateIntermediatePopup* popup = Dynamic()->Show<UIRateIntermediatePopup>();
    ASSERT_NE(popup, nullptr);
    popup->Setup([&] { ++approves; }, [&] { ++denies; });
    StepFrames(30);
    switch (c.answer) {
      case Answer::Yes:
        Tap("UIRateIntermediatePopup/Panel/YesButton");
        popup->Signal_OnRateRelease();
        break;
      case Answer::No:
        Tap("UIRateIntermediatePopup/Panel/NoButton");
        popup->Signal_OnCancelRelease();
        break;
      case Answer::BackKey:
        Dynamic()->ManageBackButton();
        break;
    }
    StepUntilGone(popup);
    EXPECT_FALSE(Up(popup));
    EXPECT_EQ(approves, c.approves);
    EXPECT_EQ(denies, c.denies);
  }
}

}  // namespace
