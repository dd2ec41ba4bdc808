/*
 * Checks the experience bar and the level-up steps against the game clock, which the tests advance
 * frame by frame. The first group drives ExpFeedback directly and measures how long its fills
 * last. The second puts a single step in the tree, writes the blackboard keys the step reads, and
 * checks the keys and timing that follow. Measured durations get a tolerance of a few frames,
 * because a wait ends on a frame boundary.
 */
#include <gtest/gtest.h>

#include "ui/shell/UIDynamicManager.h"

#include "engine/GameObject.h"
#include "engine/animation/Animator.h"
#include "engine/ui/Graphic.h"
#include "persistence/PlayerData.h"
#include "rewards/steps/ExpFeedback.h"
#include "rewards/steps/LevelUp.h"
#include "rewards/steps/LevelUpPopup.h"
#include "rewards/steps/LeveledUpSelector.h"
#include "testing/rewards/RewardStepsFixture.h"

namespace reward_steps_test {
namespace {

// Covers both bounds: 0.1 * 4 = 0.4 is raised to 0.7, and the backward move from 0.9 to 0.1 gives
// a negative time that is raised as well. The half bar stays at its own 2 seconds.
TEST(ExpBarFillTime, IsTheFractionOfFourSecondsWithinBounds) {
  struct Case {
    float from, to, seconds;
  };
  for (const Case& c : {Case{0.0f, 0.1f, 0.7f}, Case{0.2f, 0.3f, 0.7f}, Case{0.0f, 1.0f, 4.0f}, Case{0.25f, 0.75f, 2.0f},
                        Case{0.9f, 0.1f, 0.7f}}) {
    EXPECT_FLOAT_EQ(ExpFeedback::GetExpBarFillTime(c.from, c.to), c.seconds) << c.from << " to " << c.to;
  }
}

class ExpFeedbackTest : public RewardStepsFixture {
 protected:
  void SetUp() override {
    RewardStepsFixture::SetUp();
    player = CreateWith<PlayerData>("PlayerData");
    // With a need of 100, experience values read as percentages of the bar: 20 is a fill of 0.2.
    player->cachedXpToNextLevel = 100.0f;
    bar = CreateObject("ExpBar")->AddComponent<engine::ui::Image>();
    feedback = sequence->AddComponent<ExpFeedback>();
    feedback->expBarImage = bar;
    Step();  // the component starts and writes itself on the blackboard
  }

  // Seconds until the running fill ends.
  float FillSeconds() {
    // The ten-second cap ends the loop if a fill never finishes; the longest one expected here is
    // 4.1 seconds.
    const float start = TimeManager::time();
    while (feedback->GetExpBarProgress().valid() && TimeManager::time() - start < 10.0f) Step();
    return TimeManager::time() - start;
  }

  PlayerData* player = nullptr;
  engine::ui::Image* bar = nullptr;
  ExpFeedback* feedback = nullptr;
};

TEST_F(ExpFeedbackTest, TheComponentIsFoundOnTheBlackboard) { EXPECT_EQ(ExpFeedback::FromBoard(board), feedback); }

TEST_F(ExpFeedbackTest, FillsTakeTheirShareOfFourSecondsAfterTheFlyerDelay) {
  // The third case starts at 0.6 while 10 points reach just 0.1, so the target becomes 1.0 and the
  // time (1.0 - 0.6) * 4 = 1.6 seconds.
  struct Case {
    float cachedExp;
    int32_t xpNow;
    float end;
    float seconds;
  };
  // A tenth of the bar takes the minimum; a fraction that did not rise fills the old bar to the end.
  for (const Case& c : {Case{20.0f, 30, 0.3f, 0.7f}, Case{0.0f, 100, 1.0f, 4.0f}, Case{60.0f, 10, 1.0f, 1.6f}}) {
    player->cachedExp = c.cachedExp;
    player->userData.xp = c.xpNow;
    feedback->ShowExpFeedbacks();
    const float seconds = FillSeconds();
    // The flyer delay is part of the measured time because the handle is already valid while the
    // routine waits for it.
    EXPECT_NEAR(seconds, ExpFeedback::kFlyerDelay + c.seconds, 3 * kFrameSeconds) << c.cachedExp;
    EXPECT_FLOAT_EQ(bar->fillAmount(), c.end) << c.cachedExp;
  }
}

TEST_F(ExpFeedbackTest, ALevelUpRefillsOnlyOnceTheLevelUpHasCompleted) {
  // The bar starts at 0.9 and 5 points reach 0.05, so the first fill runs to 1.0; its 0.4 seconds
  // are raised to the minimum of 0.7.
  player->cachedExp = 90.0f;
  player->userData.xp = 5;
  board->WriteProperty("levelUp", true);
  feedback->ShowExpFeedbacks();
  // Half a second past the first fill: the bar is full, yet the routine is still alive, waiting
  // for the level-up to complete.
  StepSeconds(ExpFeedback::kFlyerDelay + ExpFeedback::EXP_BAR_MIN_FILL_TIME + 0.5);
  EXPECT_FLOAT_EQ(bar->fillAmount(), 1.0f);
  EXPECT_TRUE(feedback->GetExpBarProgress().valid());

  board->WriteProperty("levelUpComplete", true);
  Step();
  // One frame into the second fill the bar is near zero, so a value under one half tells the
  // refill from the old, full bar.
  EXPECT_LT(bar->fillAmount(), 0.5f);
  FillSeconds();
  EXPECT_FALSE(feedback->GetExpBarProgress().valid());
}

// ShowExpFeedbacks returns before it starts a routine when there is no image to fill.
TEST_F(ExpFeedbackTest, NoBarImageStartsNothing) {
  feedback->expBarImage.Reset();
  feedback->ShowExpFeedbacks();
  EXPECT_FALSE(feedback->GetExpBarProgress().valid());
}

class LevelUpStepsTest : public RewardStepsFixture {};

TEST_F(LevelUpStepsTest, TheFlyerWaitsForItsTimeThenShowsOnce) {
  auto* step = AddStep<LevelUp>(1);
  step->flyerLevelUp = CreateObject("FlyerLevelUp");
  step->flyerLevelUp->SetActive(false);
  // LevelUp takes times below 2.0 as unscheduled, so the clock has to be past that before a time
  // 0.9 seconds ahead is written.
  StepSeconds(2.0);  // a scheduled time is at least the coins' delays after start-up
  board->WriteProperty("levelUp", true);
  board->WriteProperty("showLevelUpFlyerTime", TimeManager::time() + 0.9f);
  const float seconds = PlayUntilStopped();
  EXPECT_NEAR(seconds, 0.9f, 3 * kFrameSeconds);
  EXPECT_TRUE(step->flyerLevelUp->activeSelf());
  // The -1 written when the flyer shows is what ends the step on its next tick and keeps the flyer
  // from showing again.
  EXPECT_FLOAT_EQ(FloatAt("showLevelUpFlyerTime"), -1.0f);
}

TEST_F(LevelUpStepsTest, AnUnscheduledFlyerSucceedsAtOnce) {
  AddStep<LevelUp>(1);
  board->WriteProperty("levelUp", true);
  EXPECT_LE(PlayUntilStopped(), 1.5f * kFrameSeconds);
}

// No animator is assigned, so the animation never counts as ended and the limit alone opens the
// popup: due at 1.0 second plus a limit of 2.0 makes about 3.0. The checks at 2.5 and 3.1 seconds
// lie on either side.
TEST_F(LevelUpStepsTest, ThePopupWaitIsBoundedWhenTheMatchPointsAnimationNeverEnds) {
  auto* step = AddStep<LevelUpPopup>(1);
  step->matchPointsWaitLimit = 2.0f;
  board->WriteProperty("levelUp", true);
  board->WriteProperty("levelUpValue", int32_t{7});
  board->WriteProperty("showLevelUpPopupTime", TimeManager::time() + 1.0f);
  tree->StartExecution();
  StepSeconds(2.5);
  EXPECT_FALSE(BoolAt("levelUpPopupShown"));
  StepSeconds(0.6);
  EXPECT_TRUE(BoolAt("levelUpPopupShown"));
  EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "match-points animation"));
}

TEST_F(LevelUpStepsTest, ThePopupOpensOnceTheMatchPointsAnimationHasEnded) {
  auto* step = AddStep<LevelUpPopup>(1);
  step->anim = CreateObject("RewardPage")->AddComponent<engine::Animator>();
  ASSERT_TRUE(step->anim->SetController("RewardPage"));
  // Another state is playing, so its hash does not match and the popup stays closed until the
  // controller moves on to the match-points state.
  step->anim->Play("RewardEnter");  // as the page opens
  board->WriteProperty("levelUp", true);
  board->WriteProperty("levelUpValue", int32_t{3});
  // Unscheduled: the animation alone decides.
  tree->StartExecution();
  StepSeconds(1.0);
  EXPECT_FALSE(BoolAt("levelUpPopupShown"));
  step->anim->SetBool("showMatchPoints", true);
  float waited = 0.0f;
  while (!BoolAt("levelUpPopupShown") && waited < step->matchPointsWaitLimit) {
    Step();
    waited += kFrameSeconds;
  }
  EXPECT_TRUE(BoolAt("levelUpPopupShown"));
  // One second has already passed, so a wait under 1.5 puts the opening before 2.5 seconds, short
  // of the default limit of 3. Together with the missing warning this shows that the animation
  // opened the popup.
  EXPECT_LT(waited, 1.5f);
  EXPECT_FALSE(log().Contains(engine::LogLevel::Warning, "match-points animation"));
}

TEST_F(LevelUpStepsTest, ThePopupStepWaitsForTheLevelUpToComplete) {
  // Without a manager the step would mark the level-up complete itself and end at once, and the
  // wait could not be observed.
  CreateWith<UIDynamic::UIDynamicManager>("dynamic");  // shows the packaged popup
  auto* step = AddStep<LevelUpPopup>(1);
  step->matchPointsWaitLimit = 0.5f;  // no page animation here: the popup shows after the limit
  board->WriteProperty("levelUp", true);
  tree->StartExecution();
  StepSeconds(1.0);
  EXPECT_TRUE(BoolAt("levelUpPopupShown")) << "the step shows the popup itself";
  EXPECT_TRUE(tree->Executing()) << "and waits while the level-up plays";
  // Takes the place of the popup's closing, which releases the step.
  board->WriteProperty("levelUpComplete", true);
  StepFrames(2);
  EXPECT_FALSE(tree->Executing());
}

TEST_F(LevelUpStepsTest, TheSelectorFollowsTheLevelUpAndReportsAMissingKey) {
  auto* selector = AddStep<LeveledUpSelector>(1);
  // The selector is evaluated directly while the tree is not executing, so the test hands it the
  // blackboard.
  selector->SetBlackboard(tree->BlackBoardPtr());
  board->WriteProperty("levelUp", true);
  EXPECT_EQ(selector->OnEvaluate({}).value, static_cast<int64_t>(LeveledUpSelector::Results::True));
  board->WriteProperty("levelUp", false);
  EXPECT_EQ(selector->OnEvaluate({}).value, static_cast<int64_t>(LeveledUpSelector::Results::False));
  // Reading a deleted key throws inside the selector, which must come back as the Error branch and
  // not as an exception.
  board->DeleteProperty("levelUp");
  EXPECT_EQ(selector->OnEvaluate({}).value, static_cast<int64_t>(LeveledUpSelector::Results::Error));
}

}  // namespace
}  // namespace reward_steps_test
