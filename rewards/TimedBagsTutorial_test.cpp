/*
 * Runs the timed bag tutorial states in a small chain under a real TutorialManager, with a real
 * TimedBagManager supplying the slots. The tests move through the chain with GoToStateId and Step,
 * or through the UIRoot calls the information panel makes, then read the current state, the step
 * and the overlay. The overlay is judged by two values: a pending animation name means a fade,
 * while none pending at full alpha means a direct start.
 */
#include "rewards/TimedBagsTutorial.h"

#include <gtest/gtest.h>

#include "app/InterfaceRootBindings.h"
#include "protocol/bags.pb.h"
#include "testing/config/ConfigSheetsFixture.h"
#include "core/TypeName.h"
#include "controller/TutorialManager.h"
#include "match_ui/tutorial/TutorialChainStates.h"
#include "match_ui/tutorial/TutorialStandInStates.h"
#include "rewards/BeforeTimedBagsTutorial.h"
#include "rewards/OpenTimedBagsTutorial.h"
#include "rewards/TimedBagManager.h"
#include "ui/UIRoot.h"

namespace {

using protocol::user_timed_bag;

constexpr const char* kBagSheets = R"({
  "bagsList": [{"id": 3000, "tag": "bag_common", "itemsType": "common"}],
  "timedBagsList": [{"id": 3102, "category": "common", "time": 10800, "pricePerTime": 1, "timePerPrice": 600}]
})";

// The bag is in server slot 1, so it is found at BagsSlots[0]. Zero seconds leaves the field
// unset, as suits a collected or ready bag.
user_timed_bag Entry(user_timed_bag::status_enum status, uint32_t secondsRemaining = 0) {
  user_timed_bag bag;
  bag.set_slot(1);
  bag.set_status(status);
  bag.set_id(3102);
  if (secondsRemaining > 0) bag.set_seconds_remaining(secondsRemaining);
  return bag;
}

// The slots first, then the tutorial's chain as the interface scene holds it:
// 2 to 4 the timed bags' states, 7 the free-kicks match, 8 what follows.
class TimedBagsTutorialTest : public config_test::SheetsFixture {
 protected:
  void SetUp() override {
    SheetsFixture::SetUp();
    Load(kBagSheets);
    manager->ParseBagsList();
    bags = CreateWith<TimedBagManager>("timed bags");
    bags->Initialize({Entry(user_timed_bag::Collected)}, false);

    engine::GameObject* root = engine::GameObject::Create("TutorialManager");
    // The root stays inactive while the chain is built, because State sets a state's id and step
    // count after adding the component. It is activated last, with the states and the manager in
    // place.
    root->SetActive(false);
    before = State<BeforeTimedBagsTutorial>(root, 2, 1);
    timed = State<TimedBagsTutorial>(root, 3, 3);
    timed->autoStepWhenEntered = true;
    timed->autoNextStateWhenExited = true;
    open = State<OpenTimedBagsTutorial>(root, 4, 3);
    open->autoStepWhenEntered = true;
    freeKicksMatch = State<MatchWithBotFreeKicks>(root, 7, 1);
    State<FreeKicksTutorialMain>(root, 8, 1);
    tutorial = root->AddComponent<TutorialManager>();
    root->SetActive(true);
  }
  template <class T>
  T* State(engine::GameObject* root, int32_t id, int32_t steps) {
    T* state = engine::GameObject::Create(Quillon::Core::ShortTypeName<T>(), root)->template AddComponent<T>();
    state->id = id;
    state->steps = steps;
    return state;
  }
  // Overlay at once (nothing pending, fully shown) or a fade into `name`.
  bool StartedAtOnce() const { return tutorial->PendingUIAnimation().empty() && tutorial->DesiredUiAlpha() == 1.0f; }
  bool FadingInto(const std::string& name) const { return tutorial->PendingUIAnimation() == name; }

  TimedBagManager* bags = nullptr;
  TutorialManager* tutorial = nullptr;
  BeforeTimedBagsTutorial* before = nullptr;
  TimedBagsTutorial* timed = nullptr;
  OpenTimedBagsTutorial* open = nullptr;
  TutorialState* freeKicksMatch = nullptr;
};

TEST_F(TimedBagsTutorialTest, EmptySlotsEndTheTutorialsOnEnteringOrAtTheNextStep) {
  // State 3 is the bag step and 4 the countdown; both must end the tutorials on entering.
  // Initialize without a list empties the slots again for each pass.
  for (int32_t state : {3, 4}) {
    bags->Initialize();
    ASSERT_TRUE(tutorial->GoToStateId(state));
    EXPECT_FALSE(TutorialManager::IsInTutorial()) << state;
  }
  bags->Initialize({Entry(user_timed_bag::Collected)}, false);
  ASSERT_TRUE(tutorial->GoToStateId(3));
  EXPECT_TRUE(TutorialManager::IsInStep(0));
  // The bag disappears between two steps, so it is the check at the start of OnStep that ends the
  // tutorials here.
  bags->RemoveBagInSlot(bags->BagsSlots[0]);
  tutorial->Step();
  EXPECT_FALSE(TutorialManager::IsInTutorial());
}

TEST_F(TimedBagsTutorialTest, TheBagStepRestartsTheOverlayAfterThePointerAndFadesOtherwise) {
  ASSERT_TRUE(tutorial->GoToStateId(3));
  EXPECT_TRUE(StartedAtOnce());  // step 0 points at the main page
  // Step 1 is entered from each possible oldStep: 0 restarts the overlay, 1 and 2 fade into it.
  const std::vector<std::pair<int32_t, bool>> table = {{0, true}, {1, false}, {2, false}};
  for (const auto& [previous, restarted] : table) {
    timed->oldStep = previous;
    // Fading out first removes what the previous pass left showing, so StartedAtOnce can hold only
    // if this OnStep started the overlay.
    tutorial->FadeOutAllUIAnimations();
    timed->OnStep(1);
    EXPECT_EQ(StartedAtOnce(), restarted) << previous;
    EXPECT_EQ(FadingInto("BagTap"), !restarted) << previous;
    EXPECT_EQ(timed->oldStep, 1);
    EXPECT_TRUE(tutorial->TutorialTextShown());
    // The text is the bare localization key, as no translation for it is loaded.
    EXPECT_EQ(tutorial->TutorialText(), "tutorial_bags_start_01");
  }
  timed->OnStep(2);
  EXPECT_TRUE(FadingInto("ClickUnlock"));
  EXPECT_FALSE(tutorial->TutorialTextShown());
}

TEST_F(TimedBagsTutorialTest, ThePanelStepsTheTutorialAndClosingItUnusedPointsAtTheBagAgain) {
  // The registry steps the tutorial as the composition root binds it.
  freekick::app::UnwiredList waiting;
  freekick::app::BindInterfaceRoot(waiting);
  ASSERT_TRUE(tutorial->GoToStateId(3));
  tutorial->Step();  // the main page was shown
  ASSERT_TRUE(TutorialManager::IsInStep(1));
  UIRoot::StepTimedBagsTutorialOnPanelShown();
  EXPECT_TRUE(TutorialManager::IsInStep(2));
  UIRoot::StepTimedBagsTutorialOnPanelRemoved();
  EXPECT_TRUE(TutorialManager::IsInState("TimedBagsTutorial"));
  EXPECT_TRUE(TutorialManager::IsInStep(1));
  // oldStep was 2 while the panel was open; reading 1 shows that step 1 ran again on closing and
  // the step number was not merely set back.
  EXPECT_EQ(timed->oldStep, 1);
  EXPECT_TRUE(tutorial->TutorialTextShown());
  // Shown again and unlocked: the countdown's state follows.
  UIRoot::StepTimedBagsTutorialOnPanelShown();
  // The state has three steps, 0 to 2, so stepping on from 2 leaves it, and
  // autoNextStateWhenExited moves the chain to state 4.
  tutorial->Step();
  EXPECT_TRUE(TutorialManager::IsInState("OpenTimedBagsTutorial"));
  EXPECT_TRUE(timed->done);
}

TEST_F(TimedBagsTutorialTest, TheCountdownStateStepsOnInTheFrameTheBagIsReady) {
  bags->Initialize({Entry(user_timed_bag::Waiting, 3)}, false);
  ASSERT_TRUE(tutorial->GoToStateId(4));
  EXPECT_EQ(tutorial->TutorialText(), "tutorial_bags_cooldown");
  // Of 3 seconds 1.5 remain, so the state waits at step 0. The next half second leaves 1, where
  // the bag turns ready, and the tutorial must move on in that same frame.
  Step(1.5);
  EXPECT_TRUE(TutorialManager::IsInStep(0));
  Step(0.5);
  ASSERT_TRUE(bags->IsThereBagReady());
  EXPECT_TRUE(TutorialManager::IsInStep(1));
  EXPECT_TRUE(FadingInto("BagTap"));
  EXPECT_FALSE(tutorial->TutorialTextShown());
}

TEST_F(TimedBagsTutorialTest, AfterTheBagIsOpenedTheChainGoesOnOrEnds) {
  bags->Initialize({Entry(user_timed_bag::Ready)}, false);
  ASSERT_TRUE(tutorial->GoToStateId(4));
  // State 4 has three steps, so the third call leaves it. The chain then lands on 8, not on the
  // free-kicks match at 7; with that match already done, the same three calls end the tutorials.
  for (int32_t i = 0; i < 3; ++i) tutorial->Step();
  EXPECT_TRUE(TutorialManager::IsInState(8));

  freeKicksMatch->done = true;
  ASSERT_TRUE(tutorial->GoToStateId(4));
  for (int32_t i = 0; i < 3; ++i) tutorial->Step();
  EXPECT_FALSE(TutorialManager::IsInTutorial());
}

TEST_F(TimedBagsTutorialTest, TheStepBeforePointsAtTheMainPageUntilItIsLeft) {
  ASSERT_TRUE(tutorial->GoToStateId(2));
  EXPECT_TRUE(StartedAtOnce());
  tutorial->GoToStateId(3);  // interrupts it
  // State 3 has put up its own overlay by now; it is ended so that the check after the next Step
  // sees the overlay of state 2.
  tutorial->EndAllUIAnimations();
  ASSERT_TRUE(tutorial->GoToStateId(2));
  tutorial->Step();
  EXPECT_TRUE(StartedAtOnce());
  // State 2 has a single step, so this second call leaves it: the overlay fades to nothing and the
  // state is marked done.
  tutorial->Step();
  EXPECT_EQ(tutorial->DesiredUiAlpha(), 0.0f);
  EXPECT_TRUE(before->done);
}

}  // namespace
