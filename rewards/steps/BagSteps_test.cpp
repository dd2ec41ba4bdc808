/*
 * Exercises the bag steps of the reward sequence: the selector's branches, the timing and clean-up
 * of the reveal, and the no-slot panel. The fixture supplies a tree, a blackboard and a bag
 * manager; tests set the manager's fields, then either call a step directly or run the tree in
 * simulated time. Expected times are mostly built from the steps' own constants, so a changed
 * duration moves the checkpoints with it.
 */
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/animation/Animation.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"
#include "rewards/TimedBagManager.h"
#include "rewards/steps/BagFull.h"
#include "rewards/steps/BagSelector.h"
#include "rewards/steps/ShowBag.h"
#include "testing/rewards/RewardStepsFixture.h"

namespace reward_steps_test {
namespace {

using BagCategory = BagData::BagCategory;

class BagStepsTest : public RewardStepsFixture {
 protected:
  void SetUp() override {
    RewardStepsFixture::SetUp();
    // The steps reach this manager through TimedBagManager::Instance(), so what a test sets on
    // bags is what they read.
    bags = CreateWith<TimedBagManager>("TimedBags");
  }
  void WinBag(BagCategory category) {
    auto bag = std::make_shared<TimedBag>();
    bag->data = std::make_shared<TimedBagData>();
    bag->data->Category = category;
    bags->lastBagWon = bag;
  }
  // The reveal's objects, as the page holds them.
  ShowBag* AddShowBag() {
    auto* step = AddStep<ShowBag>(1);
    step->timedBagAnimParent = CreateObject("TimedBagAnim")->AddComponent<engine::ui::CanvasGroup>();
    // Starts hidden, so a test that finds it active knows the reveal switched it on.
    step->timedBagAnimParent->gameObject()->SetActive(false);
    step->timedBagAnimPlaceholder = CreateObject("Placeholder");
    step->timedBagAnimIcon = CreateObject("Icon")->AddComponent<engine::ui::Image>();
    step->timedBagAnimShadow = CreateObject("Shadow")->AddComponent<engine::ui::Image>();
    step->timedBagAnimBg = CreateObject("Bg")->AddComponent<engine::ui::Image>();
    step->timedBagsParticles = CreateObject("Particles")->transform();
    return step;
  }

  TimedBagManager* bags = nullptr;
};

TEST_F(BagStepsTest, TheSelectorRoutesEveryCaseOfTheBag) {
  auto* selector = AddStep<BagSelector>(1);
  // OnEvaluate is called here without running the tree, so the blackboard has to be attached by
  // hand.
  selector->SetBlackboard(tree->BlackBoardPtr());
  using R = BagSelector::Results;
  struct Case {
    bool showBagDone;
    bool wouldHaveWon;
    bool bagWon;
    R expected;
  };
  // No bag won while the page left the bag part open (a timed-bags A/B group) goes to the no-bag panel.
  for (const Case& c : {Case{true, false, true, R::opponentWon}, Case{false, true, false, R::bagsFull},
                        Case{false, false, true, R::bagWon}, Case{false, false, false, R::bagsFull}}) {
    board->WriteProperty("showBagDone", c.showBagDone);
    bags->WhouldWonTimedBag = c.wouldHaveWon;
    // The manager is shared by all the cases: without the reset, the bag of the third case would
    // survive into the fourth and turn its bagsFull into bagWon.
    bags->lastBagWon.reset();
    if (c.bagWon) WinBag(BagCategory::timedCommon);
    EXPECT_EQ(selector->OnEvaluate({}).value, static_cast<int64_t>(c.expected))
        << c.showBagDone << c.wouldHaveWon << c.bagWon;
  }
  // With the property gone the read throws, and the selector has to answer Error instead of
  // letting the exception out.
  board->DeleteProperty("showBagDone");
  EXPECT_EQ(selector->OnEvaluate({}).value, static_cast<int64_t>(R::Error));
}

TEST_F(BagStepsTest, TheRevealTakesAboutThreeAndAHalfSecondsOrLessAfterALevelUp) {
  struct Case {
    bool levelUpDone;
    float seconds;
  };
  // The two durations differ by 0.6 s, more than twice the 0.2 s tolerance, so neither case can
  // pass with the other's timing.
  for (const Case& c : {Case{false, 3.43f}, Case{true, 2.83f}}) {
    FillBoard(true);
    board->WriteProperty("levelUp", c.levelUpDone);
    board->WriteProperty("levelUpComplete", c.levelUpDone);
    WinBag(BagCategory::timedPremium);
    // The second pass replays the node added by the first, which also checks that the step can be
    // entered again after finishing.
    if (tree->GetAllNodes().empty()) AddShowBag();
    auto* step = static_cast<ShowBag*>(tree->GetNodeById(1));
    const float seconds = PlayUntilStopped();
    EXPECT_NEAR(seconds, c.seconds, 0.2f) << c.levelUpDone;
    EXPECT_TRUE(BoolAt("showBagDone"));
    EXPECT_TRUE(step->finishedAnimation);
    EXPECT_FALSE(step->timedBagAnimParent->gameObject()->activeSelf());
    EXPECT_TRUE(step->timedBagAnimPlaceholder->activeSelf());
  }
}

// With frames that do not divide the fades, each still ends where it goes:
// the panel opaque, the icon white, the shadow at its colour and then clear.
TEST_F(BagStepsTest, EveryFadeOfTheRevealEndsAtItsFullValue) {
  auto* step = AddShowBag();
  // Neither white nor opaque, so the shadow check below can't be satisfied by a default white or
  // by a fade that ends at full alpha.
  step->before = engine::Color(0.2f, 0.3f, 0.4f, 0.8f);
  WinBag(BagCategory::timedCommon);
  tree->StartExecution();
  constexpr double kFrameOfATenth = 0.1;
  // The extra 0.15 s is one and a half frames of 0.1 s, enough to carry the run past the end of
  // the fade when its length is no multiple of the frame.
  StepSeconds(ShowBag::kFirstWait + ShowBag::kPanelFade + 0.15, kFrameOfATenth);
  EXPECT_FLOAT_EQ(step->timedBagAnimParent->alpha(), 1.0f);
  StepSeconds(ShowBag::kPanelFade + ShowBag::kIconFade + 0.15, kFrameOfATenth);
  EXPECT_EQ(step->timedBagAnimIcon->color(), engine::Color::white());
  EXPECT_EQ(step->timedBagAnimShadow->color(), step->before);
  StepSeconds(ShowBag::kBurst + ShowBag::kShadowFade + 0.15, kFrameOfATenth);
  EXPECT_FLOAT_EQ(step->timedBagAnimShadow->color().a, 0.0f);
}

TEST_F(BagStepsTest, AWinWithoutABagJustSucceeds) {
  AddShowBag();
  // One and a half frames leaves room for a single frame: with no bag in lastBagWon the step must
  // succeed at once, and still set showBagDone so that the sequence can move on.
  EXPECT_LE(PlayUntilStopped(), 1.5f * kFrameSeconds);
  EXPECT_TRUE(BoolAt("showBagDone"));
}

TEST_F(BagStepsTest, ParticlesFollowTheBagsKindAndPlayOnlyWithTheChatButton) {
  auto* step = AddShowBag();
  auto* common = CreateObject("CommonBurst")->AddComponent<engine::ParticleSystem>();
  common->gameObject()->SetActive(false);
  step->commonBagParticle = common;
  WinBag(BagCategory::timedCommon);
  tree->StartExecution();
  // Lands 0.1 s after the icon fade, inside the burst, while the particle reference is still held.
  StepSeconds(ShowBag::kFirstWait + 2 * ShowBag::kPanelFade + ShowBag::kIconFade + 0.1);
  ASSERT_TRUE(step->thisBagParticle);
  EXPECT_FALSE(step->thisBagParticle->isPlaying());  // no chat menu on this page
  // A further kBurst goes past the end of the burst, when the step must have dropped its particle.
  StepSeconds(ShowBag::kBurst);
  EXPECT_FALSE(step->thisBagParticle);

  // A bag of another kind makes none.
  PlayUntilStopped();
  FillBoard(true);
  // The category common differs from timedCommon, so commonBagParticle must stay unused although
  // it is still assigned.
  WinBag(BagCategory::common);
  tree->StartExecution();
  StepSeconds(ShowBag::kFirstWait + 2 * ShowBag::kPanelFade + ShowBag::kIconFade + 0.1);
  EXPECT_FALSE(step->thisBagParticle);
}

TEST_F(BagStepsTest, DisablingTheStepMidRevealPutsTheRevealBackAtRest) {
  auto* step = AddShowBag();
  WinBag(BagCategory::timedVip);
  tree->StartExecution();
  StepSeconds(1.2);
  // Confirms that 1.2 s falls within the reveal; otherwise the hidden panel expected below would
  // prove nothing.
  ASSERT_TRUE(step->timedBagAnimParent->gameObject()->activeSelf());
  // No frame is stepped before the checks, so the clean-up has to happen within this call.
  step->SetEnabled(false);
  EXPECT_FALSE(step->timedBagAnimParent->gameObject()->activeSelf());
  EXPECT_TRUE(BoolAt("showBagDone"));
  EXPECT_FALSE(step->startedAnimation);
  EXPECT_TRUE(step->AnimationFinishedCorrectly());
}

// The footer stays when the page goes: a flight cut short puts its home button back.
TEST_F(BagStepsTest, DisablingTheStepMidFlightPutsTheFootersHomeButtonBack) {
  auto* glow = CreateObject("HomeGlow")->AddComponent<engine::ui::CanvasGroup>();
  auto* icon = CreateObject("HomeIcon")->AddComponent<engine::ui::Image>();
  ShowBag::hooks().footerHomeButton = [&] { return ShowBag::HomeButton{glow->gameObject(), icon->gameObject()}; };
  auto* step = AddShowBag();
  WinBag(BagCategory::timedPremium);
  tree->StartExecution();
  // Into the flight, past the point where the home button starts to grow.
  StepSeconds(ShowBag::kFirstWait + 2 * ShowBag::kPanelFade + ShowBag::kIconFade + ShowBag::kBurst +
              ShowBag::kShadowFade + 0.9 * ShowBag::kFlight);
  // The button must have visibly changed first, or finding scale 1 and alpha 0 afterwards would be
  // trivial.
  ASSERT_GT(icon->transform()->localScale().x, 1.01f);
  ASSERT_GT(glow->alpha(), 0.01f);
  step->SetEnabled(false);
  EXPECT_FLOAT_EQ(icon->transform()->localScale().x, 1.0f);
  EXPECT_FLOAT_EQ(glow->alpha(), 0.0f);
  // The hook is reached through the class and outlives this test, while its lambda refers to the
  // local glow and icon; it is cleared before they go out of scope.
  ShowBag::hooks().footerHomeButton = {};
}

TEST_F(BagStepsTest, TheNoSlotPanelShowsForTwoThirdsOfItsClipAndStays) {
  auto* step = AddStep<BagFull>(1);
  step->noTimedBagAnimParent = CreateObject("NoTimedBag")->AddComponent<engine::Animation>();
  step->noTimedBagAnimParent->AddClip(std::make_shared<engine::AnimationClip>(BagFull::kClip, 1.2f, false));
  step->noTimedBagAnimParent->gameObject()->SetActive(false);
  const float seconds = PlayUntilStopped();
  // The fixed waits are 0.1 + 0.5 s. The clip adds 1/2 + 1/6 = 2/3 of its 1.2 s, or 0.8 s, for 1.4
  // s in all.
  EXPECT_NEAR(seconds, 0.6f + 1.2f * 2.0f / 3.0f, 3 * kFrameSeconds);
  EXPECT_TRUE(BoolAt("showBagDone"));
  EXPECT_TRUE(step->noTimedBagAnimParent->gameObject()->activeSelf());
}

}  // namespace
}  // namespace reward_steps_test
