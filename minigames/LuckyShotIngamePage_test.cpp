// The packaged lucky-shot page: the wind display grows where the wind is
// drawn and flies home, shrinks away when hidden; a miss's feedback takes its
// colours; the wind lesson shows its tip, then its tap text, and the tap ends
// it for good; the gauge colours itself by band.

#include <string>

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Template.h"
#include "engine/Transform.h"
#include "engine/animation/Animation.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITestSupport.h"
#include "match/striker/PlayerShots.h"
#include "minigames/LuckyShotManager.h"
#include "minigames/UILuckyShotIngame.h"
#include "testing/EngineFixture.h"
#include "ui/widgets/UIElasticInAndOut.h"

namespace {

using engine::Vector3;

// Loads the real packaged page under a portrait canvas, shows it and runs one frame, so each test
// starts with the wind's home already recorded.
class LuckyShotIngamePageTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    canvas_ = engine::ui::testsupport::MakeCanvas(1080, 1920);
    go_ = engine::Instantiate(engine::Template::Load("ui/minigames/LuckyShotIngame"), canvas_.go);
    ASSERT_NE(go_, nullptr);
    go_->SetActive(true);
    page_ = go_->GetComponent<UILuckyShotIngame>();
    ASSERT_NE(page_, nullptr);
    ASSERT_EQ(UILuckyShotIngame::Instance(), page_);
    page_->OnShow(nullptr);
    Step();
  }

  engine::Transform* wind() const { return page_->WindDisplay(); }
  // Positions count as equal within 0.01 units, because a display in motion seldom lands on the
  // exact same floats.
  static bool Near(Vector3 a, Vector3 b) { return (a - b).magnitude() < 0.01f; }
  // Steps until the display stands home, at most `frames`; the frames it took.
  int32_t StepUntilHome(int32_t frames) {
    // The check comes before the step, so a display already home gives 0; -1 means it did not
    // arrive, which the callers catch by asking for 0 or more.
    for (int32_t i = 0; i < frames; ++i) {
      if (Near(wind()->position(), page_->windInitialPos)) return i;
      Step();
    }
    return -1;
  }

  engine::ui::testsupport::TestCanvas canvas_;
  engine::GameObject* go_ = nullptr;
  UILuckyShotIngame* page_ = nullptr;
};

TEST_F(LuckyShotIngamePageTest, ShowingHidesEverythingButTheWindAndTakesItsHome) {
  ASSERT_NE(wind(), nullptr);
  EXPECT_TRUE(Near(page_->windInitialPos, wind()->position()));
  // A home at the origin would let the check above pass for a display that was never placed.
  EXPECT_NE(page_->windInitialPos, Vector3::zero());
  EXPECT_FALSE(page_->tutorialUI->activeSelf());
  EXPECT_FALSE(page_->feedbackContainer->activeSelf());
  EXPECT_FALSE(page_->topBar->activeSelf());
  EXPECT_FALSE(page_->playerSwipeSpeedGo->activeSelf());
}

TEST_F(LuckyShotIngamePageTest, TheWindGrowsWhereItIsDrawnThenFliesHomeAtItsOwnSize) {
  const Vector3 start = page_->windPlaceHolder->transform()->position();
  // 180 is the angle the manager uses for a wind to the right; 2.46 is shown with one decimal,
  // hence "2.5" below.
  page_->UpdateWindUi(2.46f, 180, false);
  Step();
  EXPECT_TRUE(Near(wind()->position(), start));
  EXPECT_EQ(wind()->localScale(), (Vector3{1.4f, 1.4f, 1.4f}));
  EXPECT_NEAR(page_->windDirection->transform()->localEulerAngles().z, 180, 0.01f);
  EXPECT_EQ(page_->tfWindSpeed->text(), "2.5");
  EXPECT_TRUE(page_->windAnim->IsPlaying("wind_grow"));
  // It stands while it grows ...
  StepSeconds(0.7);
  // Still in place after 0.7 seconds but gone after 0.85, so the growing has to end between the
  // two.
  EXPECT_TRUE(Near(wind()->position(), start));
  // ... then flies home.
  StepSeconds(0.15);
  EXPECT_FALSE(Near(wind()->position(), start));
  ASSERT_GE(StepUntilHome(600), 0);
  // The size is read one frame after the arrival, when it has gone from 1.4 back to 1.
  Step();
  EXPECT_EQ(wind()->localScale(), Vector3::one());
}

TEST_F(LuckyShotIngamePageTest, AfterTheLessonTheWindLeavesFromTheLessonsPlaceAtOnce) {
  const Vector3 start = page_->windPlaceholderTutorial->transform()->position();
  // The last argument says that the lesson came first: the start is then the lesson's placeholder,
  // and one frame is enough to see the display move.
  page_->UpdateWindUi(1, 0, true);
  Step();
  EXPECT_FALSE(Near(wind()->position(), start)) << "no grow wait after the lesson";
  EXPECT_FALSE(page_->windAnim->IsPlaying("wind_grow"));
  EXPECT_NEAR(page_->windDirection->transform()->localEulerAngles().z, 0, 0.01f);
  EXPECT_GE(StepUntilHome(600), 0);
}

TEST_F(LuckyShotIngamePageTest, HidingShrinksTheWindAwayAndAHiddenDisplayStaysHidden) {
  page_->HideWindUI();
  Step();
  // One frame in, the display is smaller but still active; it is switched off only when the
  // shrinking is done.
  EXPECT_LT(wind()->localScale().x, 1.0f);
  EXPECT_TRUE(wind()->gameObject()->activeSelf());
  StepSeconds(0.35);
  EXPECT_FALSE(wind()->gameObject()->activeSelf());
  // Hiding twice must not switch the display on again just to shrink it.
  page_->HideWindUI();
  StepSeconds(0.35);
  EXPECT_FALSE(wind()->gameObject()->activeSelf());
  // A new wind brings it back.
  page_->UpdateWindUi(1, 0, false);
  EXPECT_TRUE(wind()->gameObject()->activeSelf());
}

TEST_F(LuckyShotIngamePageTest, FeedbackTakesItsTextColoursAndAlpha) {
  struct Case {
    float customAlpha;
    float glowAlpha;
  };
  // The glow's alpha follows the custom alpha only as on or off: 0.4 gives 1, and 0 gives 0. The
  // outline takes the custom alpha itself.
  for (const Case c : {Case{0.4f, 1.0f}, Case{0.0f, 0.0f}}) {
    // Switched off in each round, so the active check proves that this call of StartFeedback
    // turned it on.
    page_->feedbackContainer->SetActive(false);
    const engine::Color glow{0.1f, 0.2f, 0.3f, 0.5f};
    page_->StartFeedback("Missed!", engine::Color{0.5f, 0.6f, 0.7f, 1}, glow, c.customAlpha);
    EXPECT_TRUE(page_->feedbackContainer->activeSelf());
    EXPECT_EQ(page_->tfFeedback->text(), "Missed!");
    EXPECT_FLOAT_EQ(page_->baseGlow->color().a, c.glowAlpha) << c.customAlpha;
    EXPECT_EQ(page_->imagesToChangeColor.at(0)->color(), glow);
    EXPECT_EQ(page_->textOutline->effectColor, (engine::Color{0.5f, 0.6f, 0.7f, c.customAlpha}));
    EXPECT_TRUE(page_->feedbackAnim->isPlaying());
  }
}

TEST_F(LuckyShotIngamePageTest, TheWindLessonShowsItsTipThenItsTapTextAndTheTapEndsIt) {
  LuckyShotManager* lucky = CreateObject("LuckyShot")->AddComponent<LuckyShotManager>();
  // Set by hand, since the manager's camera routine, which normally raises it and waits on it,
  // does not run here.
  lucky->waitingForTutorialTap = true;
  page_->SetUIForTutorial(3, 180);
  Step();
  EXPECT_TRUE(page_->tutorialUI->activeSelf());
  EXPECT_TRUE(page_->TutorialRunning());
  EXPECT_TRUE(Near(wind()->position(), page_->windPlaceholderTutorial->transform()->position()));
  EXPECT_EQ(wind()->localScale(), (Vector3{1.4f, 1.4f, 1.4f}));
  EXPECT_EQ(page_->tfWindSpeed->text(), "3.0");
  EXPECT_FALSE(page_->toolTipAnim->gameObject()->activeSelf()) << "the tip waits a second";
  EXPECT_TRUE(page_->windAnim->IsPlaying("win_pulse"));
  // The lesson's timeline as checked here: the tip is up by 1.05 seconds, the pulse is over by
  // 1.45, and the tap text is fully visible by 2.65.
  StepSeconds(1.05);
  EXPECT_TRUE(page_->toolTipAnim->gameObject()->activeSelf());
  StepSeconds(0.4);
  EXPECT_FALSE(page_->windAnim->isPlaying()) << "the pulse stops once the tip is up";
  EXPECT_FLOAT_EQ(page_->tfTapToContinue->color().a, 0);
  StepSeconds(1.2);
  EXPECT_FLOAT_EQ(page_->tfTapToContinue->color().a, 1);
  // The lesson's own sequence is over before any tap; what still waits is the manager's flag.
  EXPECT_FALSE(page_->TutorialRunning());
  // The display stays in the lesson's place until the tap.
  EXPECT_TRUE(Near(wind()->position(), page_->windPlaceholderTutorial->transform()->position()));

  page_->OnTutorialButtonRelease();
  EXPECT_FALSE(page_->tutorialUI->activeSelf());
  EXPECT_FALSE(lucky->waitingForTutorialTap) << "the manager's entry move goes on";
}

TEST_F(LuckyShotIngamePageTest, AnEarlyTapStopsTheLessonMidway) {
  page_->SetUIForTutorial(3, 0);
  // Half a second falls before the tip appears, so the tap has to cut off a sequence with steps
  // still to come.
  StepSeconds(0.5);
  page_->OnTutorialButtonRelease();
  EXPECT_FALSE(page_->TutorialRunning());
  EXPECT_FALSE(page_->tutorialUI->activeSelf());
  EXPECT_FALSE(page_->windAnim->isPlaying());
  // Long enough to pass the one-second wait for the tip, so a sequence left running would show
  // itself.
  StepSeconds(2);
  EXPECT_FALSE(page_->tutorialUI->activeSelf()) << "nothing of the lesson comes back";
}

TEST_F(LuckyShotIngamePageTest, TheGaugeShowsTheSpeedInTheBandsColours) {
  Rerora::Player::PlayerShots* shots = CreateObject("Shots")->AddComponent<Rerora::Player::PlayerShots>();
  struct Case {
    float speedPercent;
    engine::Color band, light;
  };
  // A low percentage means a fast shot: 95 falls in the slow band, 40 in the medium one and 10 in
  // the fast one.
  for (const Case& c : {Case{95, page_->slowColor, page_->slowColorLigt}, Case{40, page_->mediumColor, page_->mediumColorLight},
                        Case{10, page_->fastColor, page_->fastColorLight}}) {
    shots->speedPercent = c.speedPercent;
    // The shown speed stays at 87 in all three cases, so the colours can only come from
    // speedPercent.
    shots->RealSpeed = 87;
    page_->SetTouchSpeed(shots, true);
    EXPECT_TRUE(page_->playerSwipeSpeedGo->activeSelf());
    EXPECT_EQ(page_->swipeSpeed->text(), "87<size=19> km/h</size>");
    EXPECT_EQ(page_->swipeSpeed->color(), c.light) << c.speedPercent;
    EXPECT_EQ(page_->swipeForceIcon->color(), c.band) << c.speedPercent;
    EXPECT_EQ(page_->swipeForce->colors().disabledColor, c.band) << c.speedPercent;
    EXPECT_EQ(page_->swipeForceArrow->color(), engine::Color::white());
    EXPECT_EQ(page_->shotSpeed, 87);
  }
  // Hiding also empties the gauge, so the next swipe does not start from the last one's value.
  page_->SetTouchSpeed(shots, false);
  EXPECT_FALSE(page_->playerSwipeSpeedGo->activeSelf());
  EXPECT_FLOAT_EQ(page_->swipeForce->value(), 0);
}

}  // namespace
