// Hint balloons on the test scene: a pooled balloon toggled by a button and a
// page's own balloon that breaks its text into lines.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/TimeManager.h"
#include "engine/SceneManager.h"
#include "engine/Screen.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/Layout.h"
#include "testing/EngineFixture.h"
#include "testing/PageDriver.h"
#include "ui/widgets/InfoBalloonShower.h"
#include "ui/widgets/ShowInfoBalloon.h"
#include "ui/widgets/UICustomBalloon.h"

namespace {

using engine::Vector2;
using engine::Vector3;

// Loads the balloon scene for each test and keeps plain pointers to its objects, which the scene
// owns. Each test starts with a fresh fixture, so the pool counts below begin from nothing handed
// out.
class InfoBalloonsTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    // A fixed size keeps the layout independent of the machine the test runs on.
    engine::Screen::SetSize(800, 600);
    ASSERT_TRUE(engine::SceneManager::LoadScene("tests/info_balloons"));
    TimeManager::Instance();
    shower_ = InfoBalloonShower::Get();
    toggle_ = engine::GameObject::Find("Canvas/Info")->GetComponent<ShowInfoBalloon>();
    hint_ = engine::GameObject::Find("Canvas")->transform()->Find("Hint")->gameObject()->GetComponent<UICustomBalloon>();
    driver_ = std::make_unique<PageDriver>(harness());
    Step();
  }
  // The anchor's point the balloon points at: top centre of the button.
  Vector3 AnchorPoint() const {
    // Corners run clockwise from the bottom left, so 1 and 2 are the two top ones.
    const auto corners = toggle_->anchor->worldCorners();
    return (corners[1] + corners[2]) * 0.5f;
  }
  // Lets the hint measure its unwrapped text as `width` wide.
  void FixTextWidth(float width) {
    engine::GameObject* text = hint_->balloonText->gameObject();
    // With the fitter left on, it would replace the width set on the next line by the text's own.
    text->GetComponent<engine::ui::ContentSizeFitter>()->SetEnabled(false);
    engine::ui::RectTransform::Of(text)->SetSizeDelta(Vector2{width, 30});
  }

  InfoBalloonShower* shower_ = nullptr;
  ShowInfoBalloon* toggle_ = nullptr;
  UICustomBalloon* hint_ = nullptr;
  std::unique_ptr<PageDriver> driver_;
};

// Follows one balloon from the first press to its return to the pool, with a change of text in
// between.
TEST_F(InfoBalloonsTest, APressShowsTheBalloonWithItsTipOnTheButtonAndASecondHidesIt) {
  ASSERT_TRUE(driver_->Tap("Canvas/Info")) << driver_->lastError();
  ASSERT_TRUE(toggle_->Visible());
  InfoBalloonImage* balloon = toggle_->Balloon();
  ASSERT_NE(balloon, nullptr);
  // Gives the layout time to size the body and Update time to notice the change and place the
  // balloon again.
  StepFrames(2);
  EXPECT_EQ(balloon->textUI->text(), "Tap to collect your prize");
  EXPECT_TRUE(PageDriver::IsShown(balloon->textUI->gameObject()));
  EXPECT_NEAR(Vector3::Distance(balloon->Pivot()->position(), AnchorPoint()), 0.0f, 0.01f);
  EXPECT_TRUE(PageDriver::IsShown(balloon->bottomTriangle->gameObject()));
  // Shown here so that the snapshot holds both kinds of balloon.
  hint_->Show("Fill the club name before you go on", true);
  StepFrames(3);
  EXPECT_TRUE(driver_->Snapshot(persistentPath() + "/balloons.png")) << driver_->lastError();
  // The text reflows: the body grows and the tip stays on the button.
  balloon->textUI->SetText("Tap to collect your prize and see what is inside the bag");
  // The new text changes the body's size, which Update compares with the stored one before it
  // calls PlaceOnAnchor.
  StepFrames(2);
  EXPECT_NEAR(Vector3::Distance(balloon->Pivot()->position(), AnchorPoint()), 0.0f, 0.01f);
  ASSERT_TRUE(driver_->Tap("Canvas/Info")) << driver_->lastError();
  // The toggle counts as off at once, while the object stays active until the hide clip has ended;
  // hence the half second before the next check.
  EXPECT_FALSE(toggle_->Visible());
  StepSeconds(0.5);
  EXPECT_FALSE(balloon->gameObject()->activeSelf());
  EXPECT_EQ(shower_->FreeImageBalloons(), 1u);  // back in the pool, once
}

// With a duration of 1 second the balloon is still active at 0.9. By 1.5 the timer has run out and
// the hide clip has had about half a second to finish.
TEST_F(InfoBalloonsTest, ATimedBalloonHidesItselfAndTheNextPressShowsItAgain) {
  toggle_->duration = 1.0f;
  toggle_->Toggle("");
  StepSeconds(0.9);
  EXPECT_TRUE(toggle_->Balloon()->gameObject()->activeSelf());
  StepSeconds(0.6);
  EXPECT_FALSE(toggle_->Visible());
  EXPECT_EQ(shower_->FreeImageBalloons(), 1u);
  toggle_->Toggle("");
  EXPECT_TRUE(toggle_->Visible());
  EXPECT_TRUE(toggle_->Balloon()->gameObject()->activeSelf());
  // One free balloon before the press and none after it: a newly made one would have left the
  // count at 1.
  EXPECT_EQ(shower_->FreeImageBalloons(), 0u);  // the same balloon taken again
}

// 400 / 162 is about 2.5, rounded up to 3 lines of 10 characters. In the first text the spaces
// stand exactly at 10 and 20, and the line break goes in before the space, which is kept. The
// second text has no space to break at and stays whole.
TEST_F(InfoBalloonsTest, TheHintBreaksItsTextFromEvenPositions) {
  struct Case {
    const char* text;
    const char* broken;
  };
  // 30 characters, 400 wide, lines of 180 * 0.9: three lines, breaks searched from 10 and 20.
  for (const Case& c : {Case{"abcdefghij klmnopqrs tuvwxyz12", "abcdefghij\n klmnopqrs\n tuvwxyz12"},
                        Case{"abcdefghijklmnopqrstuvwxyz1234", "abcdefghijklmnopqrstuvwxyz1234"}}) {
    FixTextWidth(400.0f);
    hint_->Show(c.text, true);
    StepFrames(3);
    EXPECT_EQ(hint_->balloonText->text(), c.broken);
    EXPECT_TRUE(hint_->IsBalloonInUse());
    // The comparison takes the text as it was passed to Show, although the label now holds the
    // version with line breaks.
    EXPECT_TRUE(hint_->IsCurrentBalloonSame(c.text));
    EXPECT_TRUE(hint_->balloonAnim->IsPlaying(UICustomBalloon::kAppearClip));
  }
}

// Shows at 0 and 2 seconds must close at 5, not at 3: the balloon is still open at 4.9 and closing
// at 5.1. A first timer left running would fail the earlier check.
TEST_F(InfoBalloonsTest, ShowingAgainPutsTheCloseThreeSecondsAfterTheLastShow) {
  hint_->Show("Fill the club name", 3.0f);
  StepSeconds(2.0);
  hint_->Show("Fill the club name", 3.0f);
  StepSeconds(2.9);
  EXPECT_TRUE(hint_->IsBalloonInUse());
  EXPECT_FALSE(hint_->balloonAnim->IsPlaying(UICustomBalloon::kCloseClip));
  StepSeconds(0.2);
  // The balloon stops being in use when the close clip starts, not when it ends.
  EXPECT_FALSE(hint_->IsBalloonInUse());
  EXPECT_TRUE(hint_->balloonAnim->IsPlaying(UICustomBalloon::kCloseClip));
}

// A timed balloon asked for under a hidden parent (a row recycled before its answer came) is not
// left shown with no close to come once the parent shows again.
TEST_F(InfoBalloonsTest, ATimedBalloonUnderAHiddenParentStaysHidden) {
  engine::GameObject* parent = hint_->transform()->parent()->gameObject();
  parent->SetActive(false);
  hint_->Show("Fill the club name", 3.0f);
  EXPECT_FALSE(hint_->gameObject()->activeSelf());
  // The request must be dropped without an error from a routine started on an inactive object.
  EXPECT_EQ(log().Count(engine::LogLevel::Error, "Routine"), 0u);
  parent->SetActive(true);
  // Longer than the 3 seconds asked for, so a late opening without a close would be seen here.
  StepSeconds(4.0);
  EXPECT_FALSE(hint_->gameObject()->activeSelf());
}

// Two separate reasons to give up: first no text, then a valid text with a desired width of zero.
// Both must leave the object switched off.
TEST_F(InfoBalloonsTest, AnEmptyTextOrNoWidthGivesUp) {
  hint_->Show(std::string(), true);
  StepFrames(3);
  EXPECT_FALSE(hint_->gameObject()->activeSelf());
  hint_->desiredWidth = 0.0f;
  hint_->Show("Fill the club name", true);
  StepFrames(3);
  EXPECT_FALSE(hint_->gameObject()->activeSelf());
}

}  // namespace

namespace {

// Adds nothing to the fixture; it gives the 3D balloon's tests a suite name of their own.
class InfoBalloonSpriteTest : public InfoBalloonsTest {};

TEST_F(InfoBalloonSpriteTest, TheTipLandsOnTheWorldPointAboveOrBelowIt) {
  InfoBalloonSprite* balloon = shower_->ShowSpriteInfoBalloon("Goal!", Vector3(1, 2, 3), false);
  ASSERT_NE(balloon, nullptr);
  EXPECT_FALSE(balloon->gameObject()->activeSelf()) << "the caller switches it on";
  EXPECT_EQ(balloon->textMesh->text, "Goal!");
  EXPECT_TRUE(balloon->bottomTriangle->activeSelf());
  EXPECT_FALSE(balloon->topTriangle->activeSelf());
  EXPECT_TRUE((balloon->bottomPivot->position() - Vector3(1, 2, 3)).magnitude() < 1e-5f);

  // A second Setup on the same balloon must undo the first: the triangles swap, and the top marker
  // now takes the point that the bottom one had.
  balloon->Setup("Save!", Vector3(1, 2, 3), true);
  EXPECT_TRUE(balloon->topTriangle->activeSelf());
  EXPECT_FALSE(balloon->bottomTriangle->activeSelf());
  EXPECT_TRUE((balloon->topPivot->position() - Vector3(1, 2, 3)).magnitude() < 1e-5f);
  balloon->SetColor(engine::Color(1, 0, 0, 1));
  EXPECT_EQ(balloon->textMesh->color, engine::Color(1, 0, 0, 1));
}

TEST_F(InfoBalloonSpriteTest, OverARendererTheTipTakesAPointOfItsBounds) {
  engine::GameObject* target = CreateObject("Marker");
  target->transform()->SetPosition(Vector3(4, 1, 2));
  auto* box = target->AddComponent<engine::SpriteRenderer>();
  box->SetSprite(engine::Sprite::Create(std::make_shared<engine::Texture2D>(200, 100), engine::Rect(0, 0, 200, 100)));
  // The expected point is built from the measured bounds, so the test does not depend on the
  // sprite's scale of pixels to units.
  const engine::Bounds bounds = box->bounds();
  // Pivot (0.5, 0, 0.5): the middle of the top edge, lifted by the offset.
  InfoBalloonSprite* balloon =
      shower_->ShowSpriteInfoBalloon("Here", *box, Vector3(0.5f, 0, 0.5f), Vector3(0, 0.25f, 0), false);
  ASSERT_NE(balloon, nullptr);
  const Vector3 expected(bounds.center.x, bounds.max().y + 0.25f, bounds.center.z);
  EXPECT_TRUE((balloon->bottomPivot->position() - expected).magnitude() < 1e-5f);
}

// Nothing is returned between the two calls, so the second finds the pool empty and clones the
// template again. That balloon stays out to the end, which is why the count reaches 1 and not 2.
TEST_F(InfoBalloonSpriteTest, ASwitchedOffBalloonGoesBackToThePoolOnce) {
  InfoBalloonSprite* first = shower_->GetSpriteBallonFromPool();
  InfoBalloonSprite* second = shower_->GetSpriteBallonFromPool();
  ASSERT_NE(first, nullptr);
  EXPECT_NE(first, second) << "an empty pool makes a new balloon";
  // It must be on first, since switching off an inactive object raises no OnDisable.
  first->gameObject()->SetActive(true);
  EXPECT_EQ(shower_->FreeSpriteBalloons(), 0u);
  first->gameObject()->SetActive(false);
  EXPECT_EQ(shower_->FreeSpriteBalloons(), 1u);
  EXPECT_EQ(shower_->GetSpriteBallonFromPool(), first);
}

}  // namespace
