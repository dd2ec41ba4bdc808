// The missions' progress bar: how a value is drawn (text, tints, sliders and
// the particle strip) and how an animation fills, ends and calls back.

#include <string>

#include <gtest/gtest.h>

#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITestSupport.h"
#include "missions/ReroraMissionProgressBar.h"
#include "testing/EngineFixture.h"

namespace progress_bar_test {

using engine::Color;
namespace ts = engine::ui::testsupport;

// The bar under test sits on a 200 by 20 box together with every part it draws into. Those parts
// are assigned by hand, so a test that needs another one, such as the explosion effect, has to
// create and assign it itself.
class ProgressBarTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    ts::TestCanvas canvas = ts::MakeCanvas();
    engine::GameObject* root = ts::MakeBox("Bar", canvas.go, 0, 0, 200, 20)->gameObject();
    bar = root->AddComponent<ReroraMissionProgressBar>();
    bar->topBar = ts::MakeWith<engine::ui::Image>("top", root, 0, 0, 200, 20);
    bar->bottomBar = ts::MakeWith<engine::ui::Image>("bottom", root, 0, 0, 200, 20);
    bar->topSlider = ts::MakeWith<engine::ui::Slider>("topSlider", root, 0, 0, 200, 20);
    bar->bottomSlider = ts::MakeWith<engine::ui::Slider>("bottomSlider", root, 0, 0, 200, 20);
    bar->particleRootRt = ts::MakeBox("particles", root, 0, 0, 200, 20);
    // The strip starts with no width, so a width read later can only come from the bar.
    bar->fillParticleRt = ts::MakeBox("strip", bar->particleRootRt->gameObject(), 0, 0, 0, 20);
    bar->tfProgress = ts::MakeWith<engine::ui::Text>("text", root, 0, 0, 200, 20);
    bar->hasText = true;
    // Four different colours, so that swapping top with bottom or complete with incomplete fails a
    // test.
    bar->topColorIncomplete = Color::red();
    bar->bottomColorIncomplete = Color::blue();
    bar->topColorComplete = Color::green();
    bar->bottomColorComplete = Color::black();
  }

  std::string Text() const { return bar->tfProgress->text(); }

  ReroraMissionProgressBar* bar = nullptr;
};

TEST_F(ProgressBarTest, AValueBelowTheTotalShowsItsNumbersAndTheIncompleteTints) {
  bar->Setup(3, 10);
  EXPECT_EQ(Text(), "3/10");
  EXPECT_EQ(bar->topBar->color(), Color::red());
  EXPECT_EQ(bar->bottomBar->color(), Color::blue());
  EXPECT_FLOAT_EQ(bar->topSlider->value(), 0.3f);
  EXPECT_FLOAT_EQ(bar->bottomSlider->value(), 0.3f);
  // The strip takes the filled share of its root: 3/10 of 200 is 60.
  EXPECT_FLOAT_EQ(bar->fillParticleRt->rect().width, 60.0f);
}

TEST_F(ProgressBarTest, AFullBarShowsTheCompletedTextOrNothingAndTheCompleteTints) {
  bar->Setup(10, 10);
  EXPECT_EQ(Text(), "missions_completed");
  // The first half relied on this flag being on by default; with it off, a full bar shows an empty
  // text, not "10/10".
  bar->hasCompletedText = false;
  bar->Setup(10, 10);
  EXPECT_EQ(Text(), "");
  EXPECT_EQ(bar->topBar->color(), Color::green());
  EXPECT_EQ(bar->bottomBar->color(), Color::black());
}

TEST_F(ProgressBarTest, NumbersAreCutTowardZeroAndGrouped) {
  // Cutting, not rounding: 1234.7 gives 1,234, and -0.5 gives a plain 0 without a minus sign.
  EXPECT_EQ(ReroraMissionProgressBar::ProgressText(1234.7f, 5000.0f), "1,234/5,000");
  EXPECT_EQ(ReroraMissionProgressBar::ProgressText(-0.5f, 3.0f), "0/3");
}

TEST_F(ProgressBarTest, TheLastStepIntoAFullBarShowsTheEndNumbersForTheWholeFill) {
  bar->Setup(9, 10);
  int32_t called = 0;
  // The fill starts after 0.2 s and takes 1 s, so it ends at 1.2 s. The steps stop at 0.3, 0.8,
  // 1.25 and 1.8 s: twice inside the fill, once just after it and once past the callback, due at
  // 1.7 s.
  bar->InvokeAnimateProgress(9, 10, 0.2f, [&] { ++called; });
  StepSeconds(0.3);
  EXPECT_EQ(Text(), "10/10");
  StepSeconds(0.5);
  EXPECT_EQ(Text(), "10/10");
  StepSeconds(0.45);
  EXPECT_EQ(Text(), "missions_completed");
  EXPECT_EQ(called, 0) << "the callback comes 0.5 s after the fill";
  StepSeconds(0.55);
  EXPECT_EQ(called, 1);
}

TEST_F(ProgressBarTest, ALongerFillCountsUpAndEndsWithTheCompletedText) {
  bar->Setup(5, 10);
  bar->InvokeAnimateProgress(5, 10, 0, nullptr);
  StepSeconds(0.5);
  // Halfway from 5 to 10 is 7.5, cut to 7.
  EXPECT_EQ(Text(), "7/10");
  EXPECT_TRUE(bar->CurrentlyAnimating());
  StepSeconds(0.6);
  EXPECT_EQ(Text(), "missions_completed");
  EXPECT_FALSE(bar->CurrentlyAnimating());
}

TEST_F(ProgressBarTest, TheCallbackComesAfterTheEffectOrOnlyWhenTheBarEndsFull) {
  // With the flag off, the callback comes 0.5 s after the fill, whatever value was reached. With
  // it on, it comes as soon as the fill ends, and only if the bar is full, so ending at 5 of 10
  // gives no call.
  struct Case {
    float to;
    bool onComplete;
    int32_t callsAfterFill, callsAtEnd;
  } const cases[] = {{5, false, 0, 1}, {5, true, 0, 0}, {10, true, 1, 1}, {10, false, 0, 1}};
  for (const Case& c : cases) {
    bar->progressCallbackCallsOnComplete = c.onComplete;
    // The cases share one bar, and a set-up during an animation is ignored. The 1.7 s stepped per
    // case lets the fill and its effect finish before the next one.
    bar->Setup(2, 10);
    int32_t called = 0;
    bar->InvokeAnimateProgress(2, c.to, 0, [&] { ++called; });
    StepSeconds(1.1);
    EXPECT_EQ(called, c.callsAfterFill) << c.to << " " << c.onComplete;
    StepSeconds(0.6);
    EXPECT_EQ(called, c.callsAtEnd) << c.to << " " << c.onComplete;
  }
}

TEST_F(ProgressBarTest, ASetupDuringAnAnimationIsIgnoredAndASecondAnimationWaitsForTheFirstFill) {
  bar->Setup(0, 10);
  bar->InvokeAnimateProgress(0, 4, 0, nullptr);
  StepSeconds(0.5);
  bar->Setup(9, 20);
  // The total would be 20 had the set-up been taken.
  EXPECT_FLOAT_EQ(bar->totalProgress, 10.0f);
  bar->InvokeAnimateProgress(4, 6, 0, nullptr);
  // At 1.05 s the first fill is over and the second is 0.05 s old: 4 plus a twentieth of 2 is 4.1,
  // shown as 4.
  StepSeconds(0.55);
  EXPECT_EQ(Text(), "4/10") << "the first fill has ended and the second starts from its own value";
  StepSeconds(1.1);
  EXPECT_EQ(Text(), "6/10");
}

// The page holding the bar put away mid-fill: the fill's routine went with
// it, so the bar takes set-ups and animations again when shown.
TEST_F(ProgressBarTest, ABarPutAwayDuringAnAnimationIsFreeAgainWhenShown) {
  engine::GameObject* explosion = CreateObject("explosion", bar->gameObject());
  bar->explosionParticles = explosion;
  bar->Setup(0, 10);
  bar->InvokeAnimateProgress(0, 4, 0, nullptr);
  StepSeconds(0.5);
  // If no fill were running here, the checks after hiding the bar would prove nothing.
  ASSERT_TRUE(bar->CurrentlyAnimating());
  bar->gameObject()->SetActive(false);
  // Longer than the whole fill, so a routine that had lived on would have finished.
  StepSeconds(2.0);
  bar->gameObject()->SetActive(true);
  EXPECT_FALSE(bar->CurrentlyAnimating());
  EXPECT_FALSE(explosion->activeSelf()) << "the fill's effect does not stay on";
  bar->Setup(7, 10);
  EXPECT_EQ(Text(), "7/10");
  bar->InvokeAnimateProgress(7, 8, 0, nullptr);
  StepSeconds(1.6);
  EXPECT_EQ(Text(), "8/10");
}

}  // namespace progress_bar_test
