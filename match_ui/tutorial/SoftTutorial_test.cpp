/*
 * Drives the soft tutorial manager through whole tours and checks the order of calls its phases
 * receive, then checks the overlay's parts separately. Recording phases and the fixture's event
 * handlers write into one shared list, so a single comparison proves how phase calls and new-phase
 * notices interleave. A test adds its phases first and then starts the tour, because the start is
 * what collects the children.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/render/Material.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "match_ui/tutorial/SoftTutorialManager.h"
#include "match_ui/tutorial/SoftTutorialPhase.h"
#include "match_ui/tutorial/UISoftTutorial.h"
#include "testing/EngineFixture.h"

namespace {

// Records what the manager hands it.
class RecordingPhase : public SoftTutorialPhase {
 public:
  // Borrowed from the fixture and dereferenced unchecked, so it must be set before the manager
  // calls any hook; AddPhase does that.
  std::vector<std::string>* calls = nullptr;
  std::string label;
  void OnEnter(bool fromSessionStart) override {
    SoftTutorialPhase::OnEnter(fromSessionStart);
    calls->push_back(label + ":enter" + (fromSessionStart ? "(start)" : ""));
  }
  void OnExit() override {
    calls->push_back(label + ":exit");
    SoftTutorialPhase::OnExit();
  }
  void OnStep(int32_t step) override {
    SoftTutorialPhase::OnStep(step);
    calls->push_back(label + ":step" + std::to_string(step));
  }
  void HideUI() override {
    calls->push_back(label + ":hide");
    SoftTutorialPhase::HideUI();
  }
};

// Adds nothing to its base; it exists so that the exact-type queries have a derived class to tell
// apart.
class ClubTourPhase : public RecordingPhase {};

class SoftTutorialTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    managerObject_ = CreateObject("SoftTutorialManager");
  }
  // Both settings are static and outlive the fixture, so a test that changes them would otherwise
  // affect the next one.
  void TearDown() override {
    SoftTutorialManager::isPlayerInClub = nullptr;
    SoftTutorialManager::SOFTTUTORIAL = true;
    EngineFixture::TearDown();
  }

  // The expected indices follow the order of these calls: the first phase added becomes phase 0.
  template <class P = RecordingPhase>
  P* AddPhase(const std::string& label, std::vector<std::string> steps) {
    engine::GameObject* go = CreateObject(label, managerObject_);
    P* phase = go->AddComponent<P>();
    phase->calls = &calls_;
    phase->label = label;
    phase->StepsName = std::move(steps);
    return phase;
  }

  // Creates the manager on first use and subscribes only then, so repeated calls don't record an
  // event twice. Tests use manager_ directly only after one call to this.
  SoftTutorialManager* Manager() {
    if (manager_ == nullptr) {
      manager_ = managerObject_->AddComponent<SoftTutorialManager>();
      manager_->SessionStateArrived.Subscribe([this](bool running) { arrivals_.push_back(running); });
      manager_->NewPhaseStarted.Subscribe([this](SoftTutorialPhase* p) {
        // The cast holds because the phases here all come from AddPhase, as RecordingPhase or its
        // subclass.
        calls_.push_back("new phase " + static_cast<RecordingPhase*>(p)->label);
      });
      manager_->TutorialCompleted.Subscribe([this] { ++completions_; });
    }
    return manager_;
  }

  engine::GameObject* managerObject_ = nullptr;
  SoftTutorialManager* manager_ = nullptr;
  std::vector<std::string> calls_;
  std::vector<bool> arrivals_;
  int32_t completions_ = 0;
};

// The club check returns before the phase map is built and before SessionStateArrived, hence a
// count of 0 and no recorded arrival.
TEST_F(SoftTutorialTest, AClubMemberGetsNoTourAndNothingIsRaised) {
  AddPhase("tour", {"a", "b"});
  SoftTutorialManager::isPlayerInClub = [] { return true; };
  Manager()->StartSoftTutorial(0);
  EXPECT_FALSE(manager_->IsInProgress());
  EXPECT_TRUE(arrivals_.empty());
  EXPECT_TRUE(calls_.empty());
  EXPECT_EQ(manager_->GetPhasesCount(), 0);
  EXPECT_FALSE(SoftTutorialManager::InProgress());
}

// GoToStep(0) sets the empty phase's counter to 0, but a phase without steps is complete anyway,
// so it exits with no step call. The next phase is entered with false and waits for its own first
// step.
TEST_F(SoftTutorialTest, AStepFreePhaseExitsAtTheFirstProceedAndTheNextOneIsEntered) {
  AddPhase("empty", {});
  AddPhase("tour", {"a", "b"});
  Manager()->StartSoftTutorial(0);
  ASSERT_TRUE(manager_->IsInProgress());
  manager_->GoToStep(0);
  EXPECT_EQ(calls_, (std::vector<std::string>{"empty:enter(start)", "empty:exit", "tour:enter", "new phase tour"}));
  EXPECT_EQ(manager_->ActivePhaseIdx(), 1);
}

// The counter goes -1, 0, -1, 0, 1, 2. Only 2, the number of steps, ends the phase; -1 is below it
// and is passed to OnStep like any other value.
TEST_F(SoftTutorialTest, ATourWalksItsStepsBackToMinusOneAndEndsIdleAndComplete) {
  RecordingPhase* tour = AddPhase("tour", {"open", "members"});
  Manager()->StartSoftTutorial(0);
  manager_->GoToStep(0);
  EXPECT_EQ(tour->GetCurrentStepName(), "RecordingPhase+open");
  manager_->GoToPreviousStep();  // -1 is handed over as it is
  manager_->GoToNextStep();
  manager_->GoToNextStep();
  EXPECT_EQ(tour->GetCurrentStepName(), "RecordingPhase+members");
  EXPECT_TRUE(SoftTutorialManager::InProgress());
  manager_->GoToNextStep();
  EXPECT_EQ(calls_, (std::vector<std::string>{"tour:enter(start)", "tour:step0", "tour:step-1", "tour:step0",
                                              "tour:step1", "tour:exit"}));
  EXPECT_FALSE(manager_->IsInProgress());
  EXPECT_TRUE(manager_->IsComplete());
  EXPECT_EQ(tour->GetCurrentStepName(), "");
  // Running off the last phase raises no further session event; the single true comes from the
  // start.
  EXPECT_EQ(arrivals_, (std::vector<bool>{true}));
}

TEST_F(SoftTutorialTest, StartingLaterCountsTheEarlierPhasesDoneAndBadStartsStayIdle) {
  RecordingPhase* first = AddPhase("first", {"a"});
  AddPhase("second", {"a"});
  Manager()->StartSoftTutorial(1);
  EXPECT_TRUE(first->IsComplete());
  EXPECT_EQ(calls_, (std::vector<std::string>{"second:enter(start)"}));
  // With two phases the valid starts are 0 and 1, so these values lie just outside either end.
  for (int32_t bad : {-1, 2}) {
    manager_->StartSoftTutorial(bad);
    EXPECT_FALSE(manager_->IsInProgress()) << bad;
  }
  SoftTutorialManager::SOFTTUTORIAL = false;
  manager_->StartSoftTutorial(0);
  EXPECT_FALSE(manager_->IsInProgress());
  // One entry for each start: true for phase 1, then false for -1, for 2 and for the switched-off
  // start.
  EXPECT_EQ(arrivals_, (std::vector<bool>{true, false, false, false}));
}

// RecordingPhase is a base of ClubTourPhase, yet asking for it finds nothing because the queries
// compare typeid. The phase has one step and its counter is still -1, so it isn't complete.
TEST_F(SoftTutorialTest, TheClassQueriesMatchTheExactClassOnly) {
  AddPhase<ClubTourPhase>("club", {"a"});
  Manager()->StartSoftTutorial(0);
  EXPECT_TRUE(manager_->IsInState<ClubTourPhase>());
  EXPECT_FALSE(manager_->IsInState<RecordingPhase>());
  EXPECT_EQ(manager_->GetPhase<RecordingPhase>(), nullptr);
  EXPECT_NE(manager_->GetPhase<ClubTourPhase>(), nullptr);
  EXPECT_FALSE(manager_->StateIsComplete<ClubTourPhase>());
}

TEST_F(SoftTutorialTest, CompletingHidesEveryPhaseAndRaisesTheNoticeOnce) {
  AddPhase("a", {"1"});
  AddPhase("b", {"1", "2"});
  Manager()->SetAsComplete();  // before any start: no phases, no notice
  EXPECT_EQ(completions_, 0);
  EXPECT_EQ(manager_->ActivePhaseIdx(), 0);
  manager_->StartSoftTutorial(0);
  manager_->GoToStep(0);
  manager_->SetAsComplete();
  EXPECT_EQ(completions_, 1);
  EXPECT_FALSE(manager_->IsInProgress());
  EXPECT_TRUE(manager_->IsComplete());
  // The index lands on the phase count, one past the last key, so there is no current phase any
  // more.
  EXPECT_EQ(manager_->ActivePhaseIdx(), 2);
  // Phases are hidden in index order, which puts the last one's call at the end.
  EXPECT_EQ(calls_.back(), "b:hide");
}

TEST_F(SoftTutorialTest, TheOverlaySetsItsPartsAndItsOwnHole) {
  engine::GameObject* root = CreateObject("UISoftTutorial");
  auto* overlay = root->AddComponent<UISoftTutorial>();
  engine::GameObject* tap = CreateObject("Tap", root);
  engine::GameObject* blocker = CreateObject("Blocker", root);
  auto* bg = CreateObject("Bg", root)->AddComponent<engine::ui::Image>();
  auto* other = CreateObject("Other", root)->AddComponent<engine::ui::Image>();
  auto* desc = CreateObject("Desc", root)->AddComponent<engine::ui::Text>();
  auto shared = engine::Material::Create("UI/SoftTutorialHole");
  bg->SetMaterial(shared);
  other->SetMaterial(shared);
  overlay->tapToContinueGO = tap;
  overlay->inputBlockerGO = blocker;
  overlay->blackBg = bg;
  overlay->tfDesc = desc;

  // The third flag switches the background; here it is opposite to the other two, and the second
  // Setup call below reverses all three.
  overlay->Setup("Join a club", false, true, false);
  EXPECT_EQ(desc->text(), "Join a club");
  EXPECT_FALSE(tap->activeSelf());
  EXPECT_FALSE(blocker->activeSelf());
  EXPECT_TRUE(bg->enabled());

  // The first two parts of _Point repeat the arguments. The last flag picks the shape: true leaves
  // RECTANGLE off with 0.07 and 0, false turns it on with 0.09 and 0.05.
  overlay->SetBlackBgHole(0.25f, 0.75f, true);
  EXPECT_FALSE(bg->material()->IsKeywordEnabled("RECTANGLE"));
  EXPECT_EQ(bg->material()->GetVector("_Point"), engine::Vector4(0.25f, 0.75f, 0.07f, 0.0f));
  overlay->SetBlackBgHole(0.5f, 0.5f, false);
  EXPECT_TRUE(bg->material()->IsKeywordEnabled("RECTANGLE"));
  EXPECT_EQ(bg->material()->GetVector("_Point"), engine::Vector4(0.5f, 0.5f, 0.09f, 0.05f));
  // The hole is the overlay's own, not that of every image sharing the material.
  EXPECT_FALSE(shared->IsKeywordEnabled("RECTANGLE"));
  EXPECT_EQ(other->material(), shared);

  // A new Setup also clears the hole: _Point returns to zero instead of keeping the values set
  // just before.
  overlay->Setup("", true, false, true);
  EXPECT_TRUE(tap->activeSelf());
  EXPECT_TRUE(blocker->activeSelf());
  EXPECT_FALSE(bg->enabled());
  EXPECT_EQ(bg->material()->GetVector("_Point"), engine::Vector4(0.0f, 0.0f, 0.0f, 0.0f));
}

}  // namespace

namespace {

// The tour stands at step 0 of two, so completion comes from OnSessionState pushing the counter to
// the end. That also clears the running flag, which is why the second call raises no second
// notice.
TEST_F(SoftTutorialTest, ANewSessionWhileATourRunsMarksItComplete) {
  AddPhase("tour", {"a", "b"});
  Manager()->StartSoftTutorial(0);
  manager_->GoToStep(0);
  manager_->OnSessionState();
  EXPECT_FALSE(manager_->IsInProgress());
  EXPECT_TRUE(manager_->IsComplete());
  EXPECT_EQ(completions_, 1);
  manager_->OnSessionState();  // idle: nothing more
  EXPECT_EQ(completions_, 1);
}

}  // namespace
