#include "match_ui/tutorial/TutorialChainStates.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "config/ReroraABTests.h"
#include "core/TimeManager.h"
#include "core/TypeName.h"
#include "engine/animation/Animator.h"
#include "engine/ui/Mask.h"
#include "controller/TutorialManager.h"
#include "match_ui/tutorial/GoalkeepingTutorial.h"
#include "testing/match_ui/TutorialOverlayFixture.h"
#include "match_ui/tutorial/TutorialStandInStates.h"
#include "testing/EngineFixture.h"

namespace {

// A short chain with the overlay: 5 the free-kicks state, 6 a lesson, 7 the
// free-kick bot match. No state 2 and no wait for a second match: where the
// chain would go there is nothing, so each state's own exit shows.
class TutorialChainStatesTest : public TutorialOverlayFixture {
 protected:
  void SetUp() override {
    TutorialOverlayFixture::SetUp();
    if (HasFatalFailure()) return;
    manager_->Initialize();
    TutorialManager::onTutorialStateDone = [this](const TutorialState& state) {
      reported_.push_back(state.TypeName());
    };
  }
  void AddStates() override {
    tests_ = CreateWith<ReroraABTests>("ab tests");
    unlocked_ = State<FreeKicksUnlocked>(5, 10);
    State<GoalkeepingTutorial>(6, 1);
    botMatch_ = State<MatchWithBotFreeKicks>(7, 1);
    botMatch_->autoStepWhenEntered = true;
  }
  void TearDown() override {
    TutorialManager::onTutorialStateDone = nullptr;
    TutorialOverlayFixture::TearDown();
  }

  ReroraABTests* tests_ = nullptr;
  FreeKicksUnlocked* unlocked_ = nullptr;
  MatchWithBotFreeKicks* botMatch_ = nullptr;
  std::vector<std::string> reported_;
};

TEST_F(TutorialChainStatesTest, TheGroupHelperNamesTheSrRemovalGroupOnly) {
  EXPECT_EQ(SrRemovalGroup(), "");
  tests_->TreatABTestData(std::vector<ReroraABTests::Registration>{{"new_rematch", "A"}, {"sr_removal", "C"}});
  EXPECT_EQ(SrRemovalGroup(), "C");
}

// Leaving normally, the pointer fades out over frames; interrupted, it goes at once.
TEST_F(TutorialChainStatesTest, FreeKicksUnlockedFadesOutOnExitAndDropsTheOverlayWhenInterrupted) {
  ASSERT_TRUE(TutorialManager::GoToState("FreeKicksUnlocked"));
  StepFrames(1);
  EXPECT_TRUE(overlay_->activeSelf());
  EXPECT_TRUE(animations_->GetCurrentAnimatorStateInfo(0).IsName("PointMain"));
  EXPECT_FLOAT_EQ(fader_->alpha(), 1.0f);
  for (int32_t step = -1; step < 10; ++step) manager_->Step();  // to 9, then out
  EXPECT_TRUE(unlocked_->done);
  EXPECT_TRUE(overlay_->activeSelf());
  EXPECT_FLOAT_EQ(manager_->DesiredUiAlpha(), 0.0f);
  StepFrames(3);
  EXPECT_GT(fader_->alpha(), 0.0f);
  EXPECT_LT(fader_->alpha(), 1.0f);
  StepSeconds(0.3);
  EXPECT_FLOAT_EQ(fader_->alpha(), 0.0f);

  ASSERT_TRUE(TutorialManager::GoToState("FreeKicksUnlocked"));
  StepFrames(1);
  ASSERT_FLOAT_EQ(fader_->alpha(), 1.0f);
  ASSERT_TRUE(TutorialManager::GoToState("GoalkeepingTutorial"));
  EXPECT_FALSE(overlay_->activeSelf());
  EXPECT_FLOAT_EQ(fader_->alpha(), 0.0f);
}

// Group A goes on to the wait for a second match; without that state the
// chain stays where it is, and the exited state is not stepped out again.
TEST_F(TutorialChainStatesTest, WithoutTheWaitStateGroupAStaysAfterTheFreeKickMatch) {
  tests_->TreatABTestData(std::vector<ReroraABTests::Registration>{{"sr_removal", "A"}});
  manager_->SessionStart(7, {5, 6});
  ASSERT_TRUE(TutorialManager::IsInState("MatchWithBotFreeKicks"));
  ASSERT_EQ(TutorialManager::GetTutorialStep(), 0);
  manager_->Step();
  EXPECT_TRUE(botMatch_->done);
  EXPECT_EQ(reported_, (std::vector<std::string>{"MatchWithBotFreeKicks"}));
  EXPECT_EQ(TutorialManager::GetTutorialStateType(), "MatchWithBotFreeKicks");
}

}  // namespace
