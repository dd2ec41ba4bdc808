/*
 * Builds small chains of scripted states under a real manager, drives them through sessions, steps
 * and lost connections, and compares the shared call log with the exact order expected. Plain
 * items record the last lock report they were given. A second fixture checks the pointing overlay
 * by stepping time and reading alpha and the playing animation. The manager's static hooks outlive
 * a test, so a test that sets one has to clear it.
 */
#include "controller/TutorialManager.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/TimeManager.h"
#include "engine/TypeRegistry.h"
#include "engine/animation/Animator.h"
#include "engine/ui/Mask.h"
#include "controller/ITutorialAffectedItem.h"
#include "testing/match_ui/TutorialOverlayFixture.h"
#include "match_ui/tutorial/TutorialStandInStates.h"
#include "testing/EngineFixture.h"

namespace {

// A state that records its calls and can run a script from inside them.
class RecordingState : public TutorialState {
 public:
  // Points to the fixture's log, shared by its states so that their calls appear in one sequence;
  // null records nothing.
  std::vector<std::string>* calls = nullptr;
  std::function<void()> onEnter, onStep, onExit;
  // The note is written before the script runs, so calls made by the script appear after the one
  // that caused them.
  void OnEnter() override { Note("enter"); if (onEnter) onEnter(); }
  void OnStep(int32_t step) override { Note("step" + std::to_string(step)); if (onStep) onStep(); }
  void OnExit() override { Note("exit"); if (onExit) onExit(); }
  void OnInterrupt() override { Note("interrupt"); }

 private:
  void Note(const std::string& what) {
    // State 3 taking step 0 is logged as "3:step0".
    if (calls != nullptr) calls->push_back(std::to_string(id) + ":" + what);
  }
};
// Differs only in its class name, for the lookups that match by exact type.
class OtherRecordingState : public RecordingState {};
ENGINE_REGISTER_TYPE(RecordingState, TutorialState);
ENGINE_REGISTER_TYPE(OtherRecordingState, RecordingState);

class Item : public ITutorialAffectedItem {
 public:
  int32_t group = 7;
  bool alive = true;
  bool gfxLocked = false, usable = true;
  // Starts at -2 because the manager itself reports -1 when there is no state, so an item that was
  // never told can be recognised.
  int32_t state = -2, step = -2, ended = 0, sessions = 0;
  int32_t GetGroupId() override { return group; }
  void OnTutorialSessionStart() override { ++sessions; }
  bool IsAlive() override { return alive; }
  void OnTutorialStateChanged(bool g, bool u, int32_t s, int32_t st) override {
    gfxLocked = g, usable = u, state = s, step = st;
  }
  void OnTutorialsEnded() override { ++ended; }
};

class TutorialManagerTest : public EngineFixture {
 protected:
  // A chain 0..count-1 of recording states (id 1 of the other class), built
  // under the manager before it wakes, as the scene does.
  TutorialManager* Build(int32_t count, int32_t steps = 2) {
    root_ = engine::GameObject::Create("TutorialManager");
    // Kept inactive until the states and hardTutorialsIds are in place, because Awake collects the
    // states.
    root_->SetActive(false);
    for (int32_t id = 0; id < count; ++id) {
      engine::GameObject* go = engine::GameObject::Create("State" + std::to_string(id), root_);
      RecordingState* state = id == 1 ? go->AddComponent<OtherRecordingState>() : go->AddComponent<RecordingState>();
      state->id = id;
      state->steps = steps;
      // Finishing a state leads on to id + 1 unless a test turns this off.
      state->autoNextStateWhenExited = true;
      state->calls = &calls_;
      states_.push_back(state);
    }
    TutorialManager* manager = root_->AddComponent<TutorialManager>();
    manager->hardTutorialsIds = {0};
    root_->SetActive(true);
    return manager;
  }
  engine::GameObject* root_ = nullptr;
  std::vector<RecordingState*> states_;
  std::vector<std::string> calls_;
};

TEST_F(TutorialManagerTest, SessionStartEntersTheServersIndex) {
  TutorialManager* m = Build(5);
  for (RecordingState* s : states_) EXPECT_FALSE(s->gameObject()->activeSelf());
  // Id 99 has no state and is passed over; the query for it below still answers false.
  m->SessionStart(3, {0, 1, 2, 99});
  EXPECT_TRUE(TutorialManager::IsInState(3));
  EXPECT_EQ(TutorialManager::GetTutorialStep(), -1);
  EXPECT_TRUE(states_[3]->gameObject()->activeSelf());
  EXPECT_TRUE(TutorialManager::IsInTutorial());
  EXPECT_FALSE(TutorialManager::IsInHardTutorial());
  EXPECT_TRUE(TutorialManager::GetStateDone(2));
  EXPECT_TRUE(TutorialManager::GetStateDone("OtherRecordingState"));
  EXPECT_FALSE(TutorialManager::GetStateDone(3));
  EXPECT_FALSE(TutorialManager::GetStateDone(99));

  // With this set, entering takes the first step at once, so the step goes from -1 to 0.
  states_[3]->autoStepWhenEntered = true;
  m->SessionStart(3, {0, 1, 2});
  EXPECT_EQ(TutorialManager::GetTutorialStep(), 0);
  // The state left for the new session was interrupted, not finished.
  EXPECT_EQ(calls_, (std::vector<std::string>{"3:enter", "3:interrupt", "3:enter", "3:step0"}));
}

TEST_F(TutorialManagerTest, SessionsThatLeaveNoTutorialRunning) {
  struct Case {
    const char* what;
    int32_t index;
    std::vector<int32_t> completed;
  };
  // Each case fails a different way: index 1 exists but nothing is left to do, 3 lies just past
  // ids 0 to 2, and -4 was never an id.
  for (const Case& c : {Case{"every id done", 1, {0, 1, 2}}, Case{"index past the last", 3, {0}},
                        Case{"unknown index", -4, {}}}) {
    SCOPED_TRACE(c.what);
    // The chain is built in the first round only, and later rounds start new sessions on the same
    // manager.
    TutorialManager* m = root_ == nullptr ? Build(3) : TutorialManager::Get();
    m->SessionStart(c.index, c.completed);
    EXPECT_FALSE(TutorialManager::IsInTutorial());
    EXPECT_EQ(TutorialManager::GetTutorialStateId(), -1);
    // SessionStart turns animation off, and no state was entered to turn it on again.
    EXPECT_FALSE(m->CanAnimateItems());
  }
  EXPECT_TRUE(calls_.empty());
}

TEST_F(TutorialManagerTest, SteppingPastTheLastStepExitsIntoTheNextStateAndEndsTheChain) {
  // With one step per state, the first Step goes from -1 to 0 and the second finds 1 >= 1 and
  // exits.
  TutorialManager* m = Build(2, 1);
  m->SessionStart(0, {});
  EXPECT_TRUE(TutorialManager::IsInHardTutorial());
  m->Step();  // step 0
  m->Step();  // past the last: exit, next id
  EXPECT_TRUE(states_[0]->done);
  EXPECT_FALSE(states_[0]->gameObject()->activeSelf());
  EXPECT_TRUE(TutorialManager::IsInState("OtherRecordingState"));
  EXPECT_FALSE(TutorialManager::IsInState("RecordingState"));  // a subclass is not its base
  m->Step();
  // No state has id 2, so the exit ends the chain.
  m->Step();  // the last state: the chain ends
  EXPECT_FALSE(TutorialManager::IsInTutorial());
  EXPECT_EQ(TutorialManager::GetTutorialStateId(), -1);
  EXPECT_TRUE(m->CanAnimateItems());
  EXPECT_EQ(calls_, (std::vector<std::string>{"0:enter", "0:step0", "0:exit", "1:enter", "1:step0", "1:exit"}));
}

TEST_F(TutorialManagerTest, EnteringOverAStateInterruptsItButNotFromItsExit) {
  TutorialManager* m = Build(4);
  m->SessionStart(0, {});
  EXPECT_TRUE(TutorialManager::GoToState(2));
  // A target that does not exist must leave the current state alone, so the log shows no interrupt
  // for these two calls.
  EXPECT_FALSE(TutorialManager::GoToState(42));
  EXPECT_FALSE(TutorialManager::GoToState("NoSuchState"));
  EXPECT_TRUE(TutorialManager::IsInState(2));
  // Turned off because the exit script chooses the next state itself; otherwise the chain would go
  // on from 0 to 1.
  states_[2]->autoNextStateWhenExited = false;
  states_[2]->onExit = [m] { m->GoToStateId(0); };
  m->StateExit();
  EXPECT_TRUE(TutorialManager::IsInState(0));
  // State 0 was interrupted by the jump, while state 2 logs only its exit, since entering from
  // OnExit does not interrupt.
  EXPECT_EQ(calls_, (std::vector<std::string>{"0:enter", "0:interrupt", "2:enter", "2:exit", "0:enter"}));
}

TEST_F(TutorialManagerTest, EndingFromAStepHandlerLeavesItsObjectActive) {
  TutorialManager* m = Build(3);
  m->SessionStart(1, {0});
  // Ends the chain while StateStep is still running, so the manager must carry on without a
  // current state.
  states_[1]->onStep = [m] { m->EndTutorials(); };
  m->Step();
  EXPECT_EQ(TutorialManager::GetTutorialStateId(), -1);
  EXPECT_TRUE(states_[1]->gameObject()->activeSelf());
  // Ending marks the whole chain done, including state 2, which was never entered.
  for (RecordingState* s : states_) EXPECT_TRUE(s->done);
}

// Only a chain played to its end counts as completed for attribution and rules;
// a skip interrupts the running state and reports nothing.
TEST_F(TutorialManagerTest, OnlyARealEndReportsTheChainCompleted) {
  int32_t completed = 0;
  TutorialManager::onTutorialsEnded = [&completed] { ++completed; };
  TutorialManager* m = Build(3);
  m->SessionStart(1, {0});
  // As a control bound in scene data reaches it.
  m->gameObject()->SendMessage("SkipTutorials");
  EXPECT_EQ(completed, 0);
  EXPECT_EQ(calls_.back(), "1:interrupt");
  EXPECT_FALSE(states_[1]->gameObject()->activeSelf());
  for (RecordingState* s : states_) EXPECT_TRUE(s->done);
  // The skip marked all states done, so a new session is needed to make state 1 playable again.
  m->SessionStart(1, {0});
  m->EndTutorials();
  EXPECT_EQ(completed, 1);
  // The hook is static and captures a local by reference, so it must not stay set after this test.
  TutorialManager::onTutorialsEnded = nullptr;
}

TEST_F(TutorialManagerTest, ALostConnectionSuspendsTheTutorial) {
  TutorialManager* m = Build(3);
  m->SessionStart(0, {});
  m->OnConnectionLost(false);
  // State 0 is still unfinished and the session counts as started, although no state is current.
  EXPECT_TRUE(TutorialManager::IsInTutorial());
  EXPECT_FALSE(TutorialManager::IsInState(0));
  EXPECT_EQ(TutorialManager::GetTutorialStateId(), -1);
  EXPECT_FALSE(TutorialManager::IsInHardTutorial());
  EXPECT_FALSE(states_[0]->done);
  EXPECT_EQ(calls_.back(), "0:interrupt");
}

TEST_F(TutorialManagerTest, ItemsFollowTheLocksOfTheCurrentState) {
  TutorialManager* m = Build(3);
  // shown and dead keep the default group 7, so they fall under the same lock.
  Item shown, hidden, free, dead;
  hidden.group = 8;
  free.group = 9;
  TutorialState::LockedAffectedItems lock{7, false, {}};
  TutorialState::LockedAffectedItems noGfx{8, true, {}};
  // A test the player is not in takes the criterion's default.
  TutorialState::LockedAffectedItems lifted{9, false, {{"absent_test", false, {"A"}}}};
  // Group 7 appears twice with opposite dontShowLockedGfx values, which shows which entry wins.
  states_[0]->lockedAffectedItemsGroups = {lock, noGfx, lifted, TutorialState::LockedAffectedItems{7, true, {}}};
  for (Item* item : {&shown, &hidden, &free, &dead}) m->Subscribe(item);
  // A repeated subscription must not add a second entry; the session count of 1 below depends on
  // it.
  m->Subscribe(&shown);
  // Dies after subscribing, so SessionStart is the pass that drops it, and it hears nothing when
  // the tutorials end.
  dead.alive = false;
  m->SessionStart(0, {});
  EXPECT_EQ(shown.sessions, 1);
  EXPECT_FALSE(m->IsUsable(&shown));
  EXPECT_TRUE(m->IsLockedVisible(&shown));  // the first entry of the group holds
  EXPECT_TRUE(shown.gfxLocked);
  EXPECT_FALSE(shown.usable);
  EXPECT_EQ(shown.state, 0);
  EXPECT_EQ(shown.step, -1);
  EXPECT_FALSE(hidden.usable);
  EXPECT_FALSE(hidden.gfxLocked);
  EXPECT_FALSE(m->IsLockedVisible(&hidden));
  EXPECT_TRUE(free.usable);
  EXPECT_TRUE(free.gfxLocked);  // the unlock animation's cue
  m->EndTutorials();
  EXPECT_EQ(shown.ended, 1);
  EXPECT_EQ(dead.ended, 0);
  EXPECT_TRUE(m->IsUsable(&shown));
}

TEST_F(TutorialManagerTest, SwitchedOffEveryTutorialCountsAsDone) {
  // Set before Build, because Awake reads it to decide whether to keep the states.
  TutorialManager::TUTORIAL = false;
  TutorialManager* m = Build(3);
  Item item;
  m->SessionStart(0, {});
  EXPECT_FALSE(TutorialManager::IsInTutorial());
  EXPECT_TRUE(TutorialManager::GetStateDone(0));
  // With the switch off, even a class name that matches no state counts as done.
  EXPECT_TRUE(TutorialManager::GetStateDone("Anything"));
  EXPECT_TRUE(TutorialManager::IsCompleted());
  EXPECT_TRUE(m->IsUsable(&item));
  EXPECT_FALSE(m->IsLockedVisible(&item));
  EXPECT_FALSE(TutorialManager::GoToState(0));
  EXPECT_EQ(TutorialManager::GetTutorialStep(), -1);
  // Advances the engine, after which the children destroyed in Awake are gone from the root.
  Step();
  EXPECT_EQ(root_->transform()->childCount(), 0);
}

}  // namespace

namespace {

// The manager with an overlay root (its group fader) and an animator whose
// states are the overlay's named animations.
class TutorialOverlayTest : public TutorialOverlayFixture {
 protected:
  bool Playing(const char* state) const { return animations_->GetCurrentAnimatorStateInfo(0).IsName(state); }
};

TEST_F(TutorialOverlayTest, AFadeIntoAnotherAnimationFadesOutFirstAndTakesAQuarterSecondEachWay) {
  // From nothing: the animation starts at once and fades in.
  manager_->FadeIntoUIAnimation("PointMain");
  EXPECT_TRUE(overlay_->activeSelf());
  EXPECT_FLOAT_EQ(manager_->DesiredUiAlpha(), 1.0f);
  // At 4 alpha units per second, 0.125 seconds gives 0.5. The tolerance of 0.07 equals 0.0175
  // seconds, about one frame at 60 per second.
  StepSeconds(0.125);
  EXPECT_TRUE(Playing("PointMain"));
  EXPECT_NEAR(fader_->alpha(), 0.5f, 0.07f);
  StepSeconds(0.2);
  EXPECT_FLOAT_EQ(fader_->alpha(), 1.0f);

  // Shown: the next animation waits for the fade out, then fades in.
  manager_->FadeIntoUIAnimation("BagTap");
  EXPECT_EQ(manager_->PendingUIAnimation(), "BagTap");
  EXPECT_TRUE(Playing("PointMain"));
  // 0.2 seconds takes alpha from 1 to about 0.2, so the old animation must still be playing. The
  // next 0.1 seconds crosses 0 and starts the waiting one.
  StepSeconds(0.2);
  EXPECT_TRUE(Playing("PointMain"));
  StepSeconds(0.1);
  EXPECT_TRUE(Playing("BagTap"));
  EXPECT_EQ(manager_->PendingUIAnimation(), "");
  StepSeconds(0.3);
  EXPECT_FLOAT_EQ(fader_->alpha(), 1.0f);

  // Fading everything out keeps the overlay up; once at 0 the end puts it away.
  manager_->FadeOutAllUIAnimations();
  StepSeconds(0.3);
  EXPECT_FLOAT_EQ(fader_->alpha(), 0.0f);
  EXPECT_TRUE(overlay_->activeSelf());
  // The first call only faded the overlay; this one finds it at 0 and therefore deactivates it and
  // disables the animator.
  manager_->FadeOutAllUIAnimations();
  EXPECT_FALSE(overlay_->activeSelf());
  EXPECT_FALSE(animations_->enabled());
}

TEST_F(TutorialOverlayTest, EndingTheOverlayDropsAWaitingAnimationAndPutsItAway) {
  manager_->StartUIAnimation("ClickUnlock", 1.0f, 0.5f);
  EXPECT_FLOAT_EQ(fader_->alpha(), 1.0f);
  // The overlay is at full alpha, so this name has to wait, which gives the end below something to
  // drop.
  manager_->FadeIntoUIAnimation("PointClubs");
  manager_->OnConnectionLost(false);
  // Without a current state a lost connection leaves the overlay as it is.
  EXPECT_EQ(manager_->PendingUIAnimation(), "PointClubs");
  manager_->EndAllUIAnimations();
  EXPECT_EQ(manager_->PendingUIAnimation(), "");
  EXPECT_FLOAT_EQ(fader_->alpha(), 0.0f);
  EXPECT_FALSE(overlay_->activeSelf());
  // Longer than a full fade both ways would need, to show that Update does not bring the dropped
  // animation back.
  StepSeconds(0.5);
  EXPECT_FALSE(overlay_->activeSelf());
}

}  // namespace
