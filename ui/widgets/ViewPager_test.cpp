// The pager of the test scene: five kit pages in an 800-wide container on an
// 800-wide screen, left and right buttons and a row of dots.
#include "ui/widgets/ViewPager.h"

#include <gtest/gtest.h>

#include <any>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/TimeManager.h"
#include "engine/SceneManager.h"
#include "engine/Screen.h"
#include "engine/TypeRegistry.h"
#include "engine/input/Input.h"
#include "engine/ui/Text.h"
#include "testing/EngineFixture.h"
#include "testing/PageDriver.h"

namespace {

// Counts creations and remembers the last position shown, so tests can tell a page that was built
// from one that was displayed. The -1 in shown keeps "not shown yet" apart from page 0.
class PagerTestPage : public ViewPagerPage {
 public:
  engine::Ref<engine::ui::Text> title;
  int32_t created = 0;
  int32_t shown = -1;
  void OnCreate(engine::Rect) override { ++created; }
  void OnShowPage(int32_t position, const std::any& data) override {
    shown = position;
    // The cast throws std::bad_any_cast unless the record holds exactly a std::string, so Kits
    // must not store plain character pointers.
    if (title) title->SetText(std::any_cast<std::string>(data));
  }
  // Needed even though empty: the base declares it pure virtual, and the type could not be
  // instantiated without it.
  void OnDestroy() override {}
  void Fields(engine::FieldVisitor& v) override {
    ViewPagerPage::Fields(v);
    v.Field("title", title);
  }
};

}  // namespace

// Stands at global scope between the two unnamed namespaces; the class is still found there
// because their members are visible in the enclosing scope.
ENGINE_REGISTER_TYPE(PagerTestPage, ViewPagerPage);

namespace {

using engine::Vector2;

std::vector<std::any> Kits(int32_t n) {
  std::vector<std::any> out;
  // The concatenation yields a std::string, which is the type OnShowPage casts back to.
  for (int32_t i = 0; i < n; ++i) out.emplace_back("Kit " + std::to_string(i));
  return out;
}

// Loads the scene afresh for each test and counts the pager's events. The counters add up over a
// whole test, so one that opens the pager repeatedly has to reset what it compares.
class ViewPagerTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    engine::Screen::SetSize(800, 600);
    // A fatal failure here makes the test framework skip the test body, so no test runs with a
    // null pager_.
    ASSERT_TRUE(engine::SceneManager::LoadScene("tests/view_pager"));
    TimeManager::Instance();
    pager_ = engine::GameObject::Find("Canvas/Kits")->GetComponent<ViewPager>();
    pager_->OnDragStarted.Subscribe([this](ViewPager*) { ++started_; });
    pager_->OnDragRejected.Subscribe([this](ViewPager*) { ++rejected_; });
    pager_->OnDragEnded.Subscribe([this](ViewPager*) { ++ended_; });
    pager_->OnAnimationEnded.Subscribe([this](ViewPager*) { ++animationsEnded_; });
    driver_ = std::make_unique<PageDriver>(harness());
    Step();
  }
  // Asks for the page objects at startup and a speed average over 5 samples, then runs a frame
  // before the test looks at anything.
  void Open(int32_t pages, int32_t first) {
    pager_->Setup(Kits(pages), first, true, 5);
    Step();
  }
  // Leaves 400 pixels to either side, so the 485-pixel drag to the left ends at x = -85, outside
  // the screen.
  static Vector2 Centre() { return Vector2{400.0f, 330.0f}; }
  // Drags from the centre by dx (and dy), one frame a step of `perFrame` pixels at most.
  void DragBy(float dx, float dy, int32_t frames) { driver_->Drag(Centre(), Centre() + Vector2{dx, dy}, frames); }
  // Reads the text on the page object rather than the index, which also catches a page left with
  // old data.
  std::string Shown() const { return PageDriver::TextOf(pager_->MainPage()->gameObject()); }
  // Gives the first filled dot, or -1 when none is filled or the row is empty.
  int32_t FilledDot() const {
    const auto& dots = pager_->navBar->Dots();
    for (size_t i = 0; i < dots.size(); ++i) {
      if (dots[i].filledDot->activeSelf()) return static_cast<int32_t>(i);
    }
    return -1;
  }

  ViewPager* pager_ = nullptr;
  std::unique_ptr<PageDriver> driver_;
  int32_t started_ = 0, rejected_ = 0, ended_ = 0, animationsEnded_ = 0;
};

TEST_F(ViewPagerTest, SetupShowsTheFirstPageAndOneDotAPage) {
  Open(5, 7);  // clamped to the last page
  EXPECT_EQ(pager_->MainPageIdx(), 4);
  EXPECT_EQ(Shown(), "Kit 4");
  EXPECT_FALSE(pager_->SecondaryPage()->gameObject()->activeSelf());
  // Built during setup although it has not been shown, because Open asks for that.
  EXPECT_EQ(static_cast<PagerTestPage*>(pager_->SecondaryPage())->created, 1);
  EXPECT_EQ(pager_->navBar->Dots().size(), 5u);
  EXPECT_EQ(FilledDot(), 4);
  EXPECT_TRUE(pager_->rightButton->gameObject()->activeSelf());
  // Checks that the picture could be written; it is not compared with a reference.
  EXPECT_TRUE(driver_->Snapshot(persistentPath() + "/view_pager.png")) << driver_->lastError();
}

TEST_F(ViewPagerTest, OnePageCannotMoveAndHidesItsButtons) {
  Open(1, 0);
  EXPECT_FALSE(pager_->CanMove());
  EXPECT_FALSE(pager_->rightButton->gameObject()->activeSelf());
  EXPECT_FALSE(pager_->leftButton->gameObject()->activeSelf());
  EXPECT_TRUE(pager_->navBar->Dots().empty());  // no dots below two
  // At 15 pixels a frame this would start a drag if there were more pages.
  DragBy(-300.0f, 0.0f, 20);
  EXPECT_EQ(started_, 0);
  EXPECT_FLOAT_EQ(pager_->MovementStatus(), 0.0f);
}

TEST_F(ViewPagerTest, ADragStartsPastTwiceTheThresholdAndAVerticalMoveRejects) {
  Open(5, 0);
  // Exactly 10 pixels is not enough, while 11 is; a touch that never became a drag also raises no
  // end event.
  DragBy(-10.0f, 0.0f, 1);
  EXPECT_EQ(started_, 0);
  EXPECT_EQ(ended_, 0);
  DragBy(-11.0f, 0.0f, 1);
  EXPECT_EQ(started_, 1);
  EXPECT_EQ(ended_, 1);
  DragBy(0.0f, 6.0f, 1);
  EXPECT_EQ(rejected_, 1);
  EXPECT_EQ(started_, 1);
  // Outlasts the 0.6-second return. The 11-pixel drag was neither half a page nor, at 0.825 page
  // widths a second, a fling, so page 0 stays.
  StepSeconds(1.0);
  EXPECT_EQ(pager_->MainPageIdx(), 0);
}

TEST_F(ViewPagerTest, ASlowReleaseSpringsBackOrCompletesOverSixTenths) {
  struct Case {
    float drag;  // pixels to the left, over 80 frames
    int32_t page;
    const char* shown;
  };
  // Dragging starts 5 pixels in (the first step past the threshold), so the
  // movement is (drag - 5) / 800.
  for (const Case& c : {Case{325.0f, 0, "Kit 0"}, Case{485.0f, 1, "Kit 1"}}) {
    Open(5, 0);
    animationsEnded_ = 0;
    driver_->Drag(Centre(), Centre() + Vector2{-c.drag, 0.0f}, 64);
    EXPECT_LT(std::fabs(pager_->PreviousSpeed()), 2.8f);
    // Even past half a page the index changes only when the animation lands, not on release.
    EXPECT_EQ(pager_->MainPageIdx(), 0) << c.drag;
    // The checks at 0.55 and 0.65 seconds bracket the 0.6-second duration.
    StepSeconds(0.55);
    EXPECT_EQ(animationsEnded_, 0) << c.drag;
    StepSeconds(0.1);
    EXPECT_EQ(animationsEnded_, 1) << c.drag;
    EXPECT_EQ(pager_->MainPageIdx(), c.page) << c.drag;
    EXPECT_EQ(Shown(), c.shown) << c.drag;
    EXPECT_FLOAT_EQ(pager_->MovementStatus(), 0.0f);
    EXPECT_FALSE(pager_->SecondaryPage()->gameObject()->activeSelf());
    pager_->Destroy();
    Step();
  }
}

TEST_F(ViewPagerTest, AFlingCompletesInTwoTenthsTowardTheDisplacement) {
  Open(5, 2);
  // 60 pixels right in two frames: 30 px a frame is 2.25 page widths a
  // second, so a third frame at twice that makes it a fling.
  engine::Input::InjectTouchBegin(0, Centre());
  Step();
  // The steps are 20, 30 and 60 pixels, or 1.5, 2.25 and 4.5 page widths a second. The last two
  // average 3.375, past the limit of 2.8; all three would average 2.75 and fall short.
  for (float x : {20.0f, 50.0f, 110.0f}) {
    engine::Input::InjectTouchMove(0, Centre() + Vector2{x, 0.0f});
    Step();
  }
  engine::Input::InjectTouchEnd(0, Centre() + Vector2{110.0f, 0.0f});
  Step();
  EXPECT_GT(std::fabs(pager_->PreviousSpeed()), 2.8f);
  // Dragging right is negative, towards the previous page. At most 110 of 800 pixels is about 0.14
  // of a page, so it is the speed that completes the move.
  EXPECT_LT(pager_->MovementStatus(), 0.0f);
  StepSeconds(0.15);
  EXPECT_EQ(animationsEnded_, 0);
  StepSeconds(0.1);
  EXPECT_EQ(animationsEnded_, 1);
  EXPECT_EQ(pager_->MainPageIdx(), 1);
}

TEST_F(ViewPagerTest, PagesWrapAroundBothWays) {
  Open(3, 2);
  EXPECT_EQ(pager_->GetNext(), 0);
  pager_->AnimateToNext();
  // Covers the whole 0.6-second swipe with a little to spare.
  StepSeconds(0.7);
  EXPECT_EQ(pager_->MainPageIdx(), 0);
  EXPECT_EQ(Shown(), "Kit 0");
  EXPECT_EQ(pager_->GetPrevious(), 2);
  pager_->AnimateToPrevious();
  StepSeconds(0.7);
  EXPECT_EQ(Shown(), "Kit 2");
}

TEST_F(ViewPagerTest, TheRightButtonTwiceMovesTwoPagesOneAfterTheOther) {
  Open(5, 0);
  ASSERT_TRUE(driver_->Tap("Canvas/Kits/Right")) << driver_->lastError();
  // Arrives while the first move is running, so it must wait its turn rather than replace that
  // move or be lost.
  ASSERT_TRUE(driver_->Tap("Canvas/Kits/Right")) << driver_->lastError();
  StepSeconds(0.6);
  EXPECT_EQ(pager_->MainPageIdx(), 1);  // the first move has landed, the second runs
  EXPECT_EQ(animationsEnded_, 0);
  // Both moves need 1.2 seconds together, and the two waits give 1.3.
  StepSeconds(0.7);
  EXPECT_EQ(pager_->MainPageIdx(), 2);
  EXPECT_EQ(animationsEnded_, 1);
  EXPECT_EQ(Shown(), "Kit 2");
}

TEST_F(ViewPagerTest, TheDotsSwitchAtHalfAPageAndBackAtRest) {
  Open(5, 0);
  engine::Input::InjectTouchBegin(0, Centre());
  Step();
  float x = 0.0f;
  // Captures x by reference so that the touch is later released where the last move left it.
  const auto moveTo = [&](float to) {
    x = to;
    engine::Input::InjectTouchMove(0, Centre() + Vector2{x, 0.0f});
    Step();
  };
  moveTo(-20.0f);   // the drag starts here
  moveTo(-300.0f);  // 0.35 of a page
  EXPECT_EQ(FilledDot(), 0);
  EXPECT_TRUE(pager_->SecondaryPage()->gameObject()->activeSelf());
  EXPECT_EQ(PageDriver::TextOf(pager_->SecondaryPage()->gameObject()), "Kit 1");
  moveTo(-440.0f);  // 0.525
  EXPECT_EQ(FilledDot(), 1);
  // Ends at -300, which is 0.35 of a page again. Steps of 7 pixels are about 0.53 page widths a
  // second, and twenty of them push the earlier jumps out of the five-sample average, so the
  // release springs back instead of flinging.
  for (int32_t i = 0; i < 20; ++i) moveTo(-440.0f + 7.0f * static_cast<float>(i + 1));  // slowly back under half
  EXPECT_EQ(FilledDot(), 1);  // the dots wait for the rest position
  engine::Input::InjectTouchEnd(0, Centre() + Vector2{x, 0.0f});
  Step();
  StepSeconds(0.7);
  EXPECT_EQ(pager_->MainPageIdx(), 0);
  EXPECT_EQ(FilledDot(), 0);
}

TEST_F(ViewPagerTest, APausedClockAddsNoSpeedSample) {
  Open(5, 0);
  engine::Input::InjectTouchBegin(0, Centre());
  Step();
  engine::Input::InjectTouchMove(0, Centre() + Vector2{-20.0f, 0.0f});
  Step();
  // The next 40-pixel move happens in zero elapsed time, where distance divided by time would be
  // infinite.
  TimeManager::Instance()->MasterSource()->Pause();
  engine::Input::InjectTouchMove(0, Centre() + Vector2{-60.0f, 0.0f});
  Step();
  engine::Input::InjectTouchEnd(0, Centre() + Vector2{-60.0f, 0.0f});
  Step();
  // Exactly zero also shows that the 20-pixel move that started the drag left no sample.
  EXPECT_FLOAT_EQ(pager_->PreviousSpeed(), 0.0f);  // not an endless fling
  EXPECT_EQ(ended_, 1);
}

}  // namespace
