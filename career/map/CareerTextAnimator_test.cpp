/*
 * Drives the animator through engine frames and checks letter timing, the place of blanks,
 * clean-up and the end event. The fixture builds a canvas with the animator and its source text as
 * siblings, and the tests read the shared letter list while a run is under way. That list is gone
 * once a run ends, so timings have to be read before then.
 */
#include "career/map/CareerTextAnimator.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/TimeManager.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "testing/EngineFixture.h"

namespace {

class CareerTextAnimatorTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    TimeManager::Instance();
    engine::Screen::SetSize(1080, 1920);
    engine::GameObject* canvas = CreateObject("TextCanvas");
    canvas->AddComponent<engine::ui::RectTransform>();
    canvas->AddComponent<engine::ui::Canvas>();
    engine::GameObject* holder = CreateObject("Animator", canvas);
    holder->AddComponent<engine::ui::RectTransform>()->SetSizeDelta({900, 120});
    engine::GameObject* source = CreateObject("Line", canvas);
    source->AddComponent<engine::ui::RectTransform>()->SetSizeDelta({900, 120});
    text_ = source->AddComponent<engine::ui::Text>();
    text_->SetFontSize(60);
    text_->SetAlignment(engine::ui::TextAnchor::MiddleCenter);
    text_->SetColor(engine::Color{1, 1, 1, 1});
    animator_ = holder->AddComponent<CareerTextAnimator>();
    animator_->myText = text_;
  }
  // The letters' animation windows as the routine set them, relative to the first start.
  std::vector<std::pair<float, float>> Windows() const {
    std::vector<std::pair<float, float>> out;
    if (!animator_->allLettersPositions) return out;
    // Negative means no start seen yet; the first non-null entry supplies the origin.
    float first = -1;
    for (const auto& entry : *animator_->allLettersPositions) {
      if (!entry) continue;
      if (first < 0) first = entry->startTime;
      out.emplace_back(entry->startTime - first, entry->endTime - first);
    }
    return out;
  }
  engine::ui::Text* text_ = nullptr;
  CareerTextAnimator* animator_ = nullptr;
};

TEST_F(CareerTextAnimatorTest, EachLetterLastsTheShareThatMakesTheWholeTextTakeItsTime) {
  // Ten letters divide by 1 + 0.3 * 9 = 3.7, a single letter takes the whole time, and without
  // overlap all four run together for the full second.
  const struct {
    float time, overlap;
    int32_t letters;
    float expected;
  } cases[] = {{0.6f, 0.3f, 10, 0.6f / 3.7f}, {0.6f, 0.3f, 1, 0.6f}, {1.0f, 0.0f, 4, 1.0f}};
  for (const auto& c : cases) EXPECT_NEAR(CareerTextAnimator::LetterDuration(c.time, c.overlap, c.letters), c.expected, 1e-6f);
}

// The run lasts about 0.6 + 0.5 + 0.35 = 1.45 s. The 0.7 s step lands in the hold, when all ten
// elements exist, and the further 2 s go well past the end.
TEST_F(CareerTextAnimatorTest, TenLettersEnterInSixTenthsWithAStaggerAndLeaveNoLettersBehind) {
  int ended = 0;
  animator_->OnStageCompletedTextAnimationHandler.Subscribe([&ended](CareerTextAnimator*) { ++ended; });
  animator_->AnimateStageCompletedText("ABCDEFGHIJ", 0.6f, 0.5f, 0.35f);
  Step();
  Step();
  const auto windows = Windows();
  ASSERT_EQ(windows.size(), 10u);
  const float d = 0.6f / 3.7f;
  for (size_t i = 0; i < windows.size(); ++i) {
    EXPECT_NEAR(windows[i].first, static_cast<float>(i) * d * 0.3f, 1e-4f) << i;
    EXPECT_NEAR(windows[i].second - windows[i].first, d, 1e-4f) << i;
  }
  // The last start is 9 * 0.3 * d, about 0.438, and adding d of 0.162 gives the full 0.6.
  EXPECT_NEAR(windows.back().second, 0.6f, 1e-4f);
  // Each letter got its own text element under the animator.
  StepSeconds(0.7);
  size_t letters = 0;
  for (const auto& entry : *animator_->allLettersPositions)
    if (entry && entry->dummyText) ++letters;
  EXPECT_EQ(letters, 10u);
  StepSeconds(2.0);
  EXPECT_EQ(ended, 1);
  // The list is emptied just before the event is raised, so both signs of a finished run are
  // checked together.
  EXPECT_FALSE(animator_->allLettersPositions.has_value());
  EXPECT_FALSE(text_->gameObject()->activeSelf());
}

TEST_F(CareerTextAnimatorTest, ABlankKeepsItsPlaceInTheStaggerButIsNotAnimated) {
  animator_->AnimateLateralExit("AB CD", 0.5f, 0.0f);
  Step();
  Step();
  ASSERT_TRUE(animator_->allLettersPositions);
  const auto& letters = *animator_->allLettersPositions;
  // Four letters and the blank: a character without an element still has an entry.
  ASSERT_EQ(letters.size(), 5u);
  ASSERT_TRUE(letters[2]);
  EXPECT_FALSE(letters[2]->animateLetter);
  // Right to left: the last letter opens first, and the blank still takes a step.
  const float d = CareerTextAnimator::LetterDuration(0.5f, 0.3f, 5);
  // With d = 0.5 / 2.2, about 0.227, one step is 0.068, so A starts four steps or 0.273 s after D.
  // Between C and B lie two steps, one of them the blank's.
  EXPECT_NEAR(letters[0]->startTime - letters[4]->startTime, 4 * d * 0.3f, 1e-4f);
  EXPECT_NEAR(letters[1]->startTime - letters[3]->startTime, 2 * d * 0.3f, 1e-4f);
}

TEST_F(CareerTextAnimatorTest, AnotherAnimationCutsThePreviousOneOffWithoutItsEvent) {
  int ended = 0;
  animator_->OnStageCompletedTextAnimationHandler.Subscribe([&ended](CareerTextAnimator*) { ++ended; });
  animator_->AnimateStageCompletedText("FIRST", 0.6f, 2.0f, 0.35f);
  // Still inside the 0.6 s entrance, so the first run is cut off with letters on screen and its
  // end far away.
  StepSeconds(0.5);
  animator_->AnimateStageCompletedText("", 0.2f, 0.1f, 0.2f);
  StepSeconds(2.0);
  EXPECT_EQ(ended, 1);  // only the empty text's run, which still waits and ends
}

}  // namespace
