#include "match_ui/tutorial/UITutorialIngamePage.h"

#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "engine/Template.h"
#include "engine/Time.h"
#include "engine/animation/Animator.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ads/consent/UIPrivacyPolicyPanel.h"
#include "testing/ui/UIShellTestScene.h"

namespace {

using engine::Vector2;

// The packaged page on an 800 x 600 screen at scale 1: screen (x, y) is the
// hand's anchored (x, y - 600).
class UITutorialIngamePageTest : public UIShellTest {
 protected:
  void SetUp() override {
    UIShellTest::SetUp();
    go_ = engine::Instantiate(engine::Template::Load("ui/pages/TutorialInGamePage"), canvas_.go);
    ASSERT_NE(go_, nullptr);
    go_->SetActive(true);
    page_ = go_->GetComponent<UITutorialIngamePage>();
    ASSERT_NE(page_, nullptr);
    Step();
  }
  engine::GameObject* hand() const { return page_->hand->gameObject(); }
  Vector2 handAt() const { return page_->hand->anchoredPosition(); }
  float handAlpha() const { return page_->handImg->color().a; }
  engine::TrailRenderer& trail() const { return *page_->handTrail; }
  static bool Near(Vector2 a, Vector2 b, float tolerance = 0.01f) {
    return std::fabs(a.x - b.x) <= tolerance && std::fabs(a.y - b.y) <= tolerance;
  }

  engine::GameObject* go_ = nullptr;
  UITutorialIngamePage* page_ = nullptr;
};

TEST_F(UITutorialIngamePageTest, ShowingTheFirstTimeFindsTheHandsPartsWithTheTrailAtRest) {
  page_->ShowToolTip("x");
  ASSERT_TRUE(page_->initialized);
  ASSERT_TRUE(page_->handImg);
  ASSERT_TRUE(page_->handTrail);
  ASSERT_TRUE(page_->anim);
  ASSERT_TRUE(page_->canvas);
  EXPECT_FALSE(trail().emitting());
  EXPECT_EQ(trail().time(), 0.0f);
  EXPECT_EQ(trail().startColor(), engine::Color::white());
  EXPECT_EQ(trail().endColor(), engine::Color::white());
}

TEST_F(UITutorialIngamePageTest, TheToolTipHoldsThePointingPoseAndShowHandSetsItMoving) {
  page_->ShowToolTip("Swipe to shoot");
  engine::GameObject* box = page_->description->gameObject();
  EXPECT_TRUE(box->activeSelf());
  EXPECT_EQ(box->GetComponentInChildren<engine::ui::Text>()->text(), "Swipe to shoot");
  const int32_t pointing = engine::Animator::StringToHash("Base Layer.PointInGame");
  EXPECT_EQ(page_->anim->GetCurrentAnimatorStateInfo(0).fullPathHash, pointing);
  EXPECT_EQ(page_->anim->speed(), 0.0f);
  StepSeconds(0.5);
  EXPECT_EQ(page_->anim->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);

  page_->HideToolTip();
  EXPECT_FALSE(box->activeSelf());

  page_->Animate({100, 500}, {500, 100}, true);
  StepSeconds(1.0);
  ASSERT_TRUE(hand()->activeSelf());
  page_->ShowHand();
  EXPECT_FALSE(hand()->activeSelf());
  EXPECT_EQ(page_->anim->speed(), 1.0f);
  StepSeconds(0.5);
  EXPECT_GT(page_->anim->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);
  // The demonstration stopped with the hand: it does not come back.
  StepSeconds(5.0);
  EXPECT_FALSE(hand()->activeSelf());
}

// One loop on real time while the game runs in slow motion: hidden 0.5 s,
// fade in 0.15 s (the trail starts after its first frame), 1 s eased move,
// 0.2 s hold, 0.35 s fade out, 2 s pause, then again from the start.
TEST_F(UITutorialIngamePageTest, TheDemonstrationLoopsOnRealTime) {
  engine::Time::SetTimeScale(0.1f);
  const Vector2 start(100, -100), end(500, -500);
  page_->Animate({100, 500}, {500, 100}, true);
  EXPECT_TRUE(page_->animating);
  EXPECT_TRUE(trail().gameObject()->activeSelf());
  EXPECT_FALSE(hand()->activeSelf());
  StepSeconds(0.45);
  EXPECT_FALSE(hand()->activeSelf());
  StepSeconds(0.1);
  ASSERT_TRUE(hand()->activeSelf());
  EXPECT_TRUE(Near(handAt(), start));
  EXPECT_LT(handAlpha(), 1.0f);
  EXPECT_TRUE(trail().emitting());
  EXPECT_FLOAT_EQ(trail().time(), UITutorialIngamePage::kTrailTime);
  StepSeconds(0.15);
  EXPECT_FLOAT_EQ(handAlpha(), 1.0f);
  // Half-way through the move the eased fraction is one half.
  StepSeconds(0.45);
  EXPECT_TRUE(Near(handAt(), (start + end) * 0.5f, 20.0f)) << handAt().x << ", " << handAt().y;
  StepSeconds(0.6);
  EXPECT_TRUE(Near(handAt(), end));
  EXPECT_FLOAT_EQ(handAlpha(), 1.0f);
  StepSeconds(0.55);
  EXPECT_FLOAT_EQ(handAlpha(), 0.0f);
  EXPECT_EQ(trail().startColor().a, 0.0f);
  EXPECT_TRUE(Near(handAt(), end));
  StepSeconds(2.0);
  EXPECT_TRUE(Near(handAt(), start));
  EXPECT_TRUE(hand()->activeSelf());
}

TEST_F(UITutorialIngamePageTest, AnimatingAgainRestartsFromTheHiddenHandAndItsWait) {
  page_->Animate({100, 500}, {500, 100}, true);
  StepSeconds(1.2);
  ASSERT_TRUE(hand()->activeSelf());
  page_->Animate({700, 300}, {200, 300}, false);
  EXPECT_FALSE(hand()->activeSelf());
  EXPECT_FALSE(trail().gameObject()->activeSelf());
  StepSeconds(0.45);
  EXPECT_FALSE(hand()->activeSelf());
  StepSeconds(0.1);
  EXPECT_TRUE(hand()->activeSelf());
  EXPECT_TRUE(Near(handAt(), {700, -300}));
}

// EndAnim fades the hand out at once, but the loop only stops at its next
// check: it finishes the move under way, holds, pauses and then ends.
TEST_F(UITutorialIngamePageTest, AfterEndAnimTheLoopFinishesItsMoveAndEnds) {
  const Vector2 start(100, -100), end(500, -500);
  page_->Animate({100, 500}, {500, 100}, true);
  StepSeconds(0.5 + 0.15 + 0.4);
  const Vector2 midway = handAt();
  ASSERT_FALSE(Near(midway, start));
  ASSERT_FALSE(Near(midway, end));
  page_->EndAnim();
  EXPECT_FALSE(page_->animating);
  StepSeconds(0.4);
  EXPECT_FLOAT_EQ(handAlpha(), 0.0f);
  EXPECT_FALSE(trail().emitting());
  EXPECT_EQ(trail().time(), 0.0f);
  StepSeconds(0.3);
  EXPECT_TRUE(Near(handAt(), end));
  // Past the hold and the pause it would have begun again: it has ended instead.
  StepSeconds(4.0);
  EXPECT_TRUE(Near(handAt(), end));
  EXPECT_TRUE(hand()->activeSelf());
  EXPECT_FLOAT_EQ(handAlpha(), 0.0f);
  EXPECT_FALSE(trail().emitting());
}

TEST_F(UITutorialIngamePageTest, WhileThePrivacyPanelShowsTheHandMovesWithoutATrail) {
  page_->Animate({100, 500}, {500, 100}, true);
  EXPECT_TRUE(trail().gameObject()->activeSelf());
  ASSERT_NE(dynamic_->Show<UIPrivacyPolicyPanel>(), nullptr);
  Step();
  page_->Animate({100, 500}, {500, 100}, true);
  EXPECT_FALSE(trail().gameObject()->activeSelf());
  StepSeconds(1.2);
  EXPECT_TRUE(hand()->activeSelf());
  EXPECT_FALSE(Near(handAt(), {100, -100}));
  // Hidden, the panel keeps its object with the canvas off: the trail is back.
  dynamic_->Hide<UIPrivacyPolicyPanel>(false);
  StepSeconds(0.5);
  page_->Animate({100, 500}, {500, 100}, true);
  EXPECT_TRUE(trail().gameObject()->activeSelf());
}

}  // namespace
