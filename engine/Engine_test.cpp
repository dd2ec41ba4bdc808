/*
 * Drives a real engine frame by frame and checks what ran, in which order and with which clock
 * values. Small behaviours, systems and routines append words to one shared trace; a test builds a
 * scene, calls Step, compares the trace with an exact list and clears it before the next frame.
 * Creation order matters in these scenes, because passes walk components in that order and a
 * change made in mid-pass takes effect at once only for components still ahead. Further tests
 * cover the fixed step accumulator, scaled and capped time, recovery after an exception, and the
 * state that a new engine must not inherit.
 */
#include "engine/Engine.h"

#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/Application.h"
#include "engine/Behaviour.h"
#include "engine/Debug.h"
#include "engine/EngineInternal.h"
#include "engine/Layers.h"
#include "engine/PlayerPrefs.h"
#include "engine/Routine.h"
#include "engine/Screen.h"
#include "engine/SystemInfo.h"
#include "engine/Time.h"
#include "engine/UpdateIdle.h"
#include "testing/EngineFixture.h"

namespace {

using ::testing::ElementsAre;

// One trace for the whole process, since hooks, systems and free routines all write to it. It
// outlives an engine, so it has to be cleared for each test and before each frame that is compared
// on its own.
std::vector<std::string> g_trace;

// Records what each hook saw at the moment it ran. The deltas must be read inside the hook,
// because Time::deltaTime() gives the fixed step in FixedUpdate and the frame's delta in Update.
class Ticker : public engine::Behaviour {
 public:
  int32_t fixedSteps = 0;
  int32_t updates = 0;
  std::vector<float> updateDeltas;
  std::vector<float> fixedDeltas;
  std::vector<float> fixedUnscaledDeltas;
  // Starts true and is only ever ANDed, so one step without the flag leaves it false for good. It
  // also stays true when no fixed step ran, so a test must check separately that steps happened.
  bool sawFixedFlag = true;
  // The event flags start at the opposite of what the test sends (paused true, focused false,
  // quit), so an event that never arrives shows as a failure.
  bool pauseSeen = false;
  bool focusSeen = true;
  bool quitSeen = false;

  void FixedUpdate() override {
    ++fixedSteps;
    fixedDeltas.push_back(engine::Time::deltaTime());
    fixedUnscaledDeltas.push_back(engine::Time::unscaledDeltaTime());
    sawFixedFlag = sawFixedFlag && engine::Time::inFixedTimeStep();
    g_trace.push_back("FixedUpdate");
  }
  void Update() override {
    ++updates;
    updateDeltas.push_back(engine::Time::deltaTime());
    g_trace.push_back("Update");
  }
  void LateUpdate() override { g_trace.push_back("LateUpdate"); }
  void Start() override { g_trace.push_back("Start"); }
  void OnApplicationPause(bool paused) override { pauseSeen = paused; }
  void OnApplicationFocus(bool focused) override { focusSeen = focused; }
  void OnApplicationQuit() override { quitSeen = true; }
};

// Endless, like the two routines below. The await comes before the push, so starting the routine
// traces nothing and each word stands for one resumption.
engine::Routine TraceFrames() {
  for (;;) {
    co_await engine::NextFrame{};
    g_trace.push_back("NextFrame");
  }
}
engine::Routine TraceEndOfFrame() {
  for (;;) {
    co_await engine::EndOfFrame{};
    g_trace.push_back("EndOfFrameWait");
  }
}
engine::Routine TraceFixed() {
  for (;;) {
    co_await engine::FixedUpdateWait{};
    g_trace.push_back("FixedUpdateWait");
  }
}

class EngineTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    // Runs after the base set-up, so anything traced while the fixture prepares its engine is
    // dropped too.
    g_trace.clear();
  }
};

// The fixed step equals the frame length, so exactly one fixed step falls into the frame and each
// phase shows up once. Start comes before even FixedStepBegin, because new components are started
// ahead of the fixed loop.
TEST_F(EngineTest, FramePhasesRunInDocumentedOrder) {
  engine::Time::SetFixedDeltaTime(1.0f / 60.0f);
  auto add = [&](engine::FramePhase phase, const char* name) {
    // The pointer is copied into the callback, which is fine for the string literals passed here.
    // A name built at run time would have to be captured as a std::string.
    engine().AddSystem(phase, 0, [name] { g_trace.push_back(name); });
  };
  add(engine::FramePhase::FixedStepBegin, "FixedStepBegin");
  add(engine::FramePhase::FixedStepEnd, "FixedStepEnd");
  add(engine::FramePhase::EarlyUpdate, "EarlyUpdate");
  add(engine::FramePhase::AfterUpdate, "AfterUpdate");
  add(engine::FramePhase::EndOfFrame, "EndOfFrame");
  auto* ticker = CreateWith<Ticker>("T");
  ticker->StartRoutine(TraceFrames());
  ticker->StartRoutine(TraceEndOfFrame());
  ticker->StartRoutine(TraceFixed());

  Step(1.0 / 60.0);
  EXPECT_THAT(g_trace, ElementsAre("Start", "FixedStepBegin", "FixedUpdate", "FixedStepEnd", "FixedUpdateWait",
                                   "EarlyUpdate", "Update", "NextFrame", "AfterUpdate", "LateUpdate", "EndOfFrame",
                                   "EndOfFrameWait"));
}

// Frame passes walk only the components whose class overrides the hook, so
// these cover the shapes a class can take: the override inherited from a
// base, the component part behind another base, hooks that add and destroy
// components in the middle of a pass.
class LateOnly : public engine::Behaviour {
 public:
  void LateUpdate() override { g_trace.push_back(name() + ".Late"); }
};
class UpdatesBase : public engine::Behaviour {
 public:
  void Update() override { g_trace.push_back(name() + ".Update"); }
};
// Overrides nothing itself: the engine has to notice that Update differs from the empty hook
// although the override sits in a base class.
class InheritsUpdate : public UpdatesBase {};
class Tagged {
 public:
  virtual ~Tagged() = default;
  virtual int32_t tag() const { return 7; }
};
// Tagged has virtual functions and comes first, so on common ABIs the Behaviour part does not
// start at the object's own address. Finding the overridden hooks must work through that offset.
class BehindAnotherBase : public Tagged, public engine::Behaviour {
 public:
  void FixedUpdate() override { g_trace.push_back(name() + ".Fixed"); }
  void Update() override {
    g_trace.push_back(name() + ".Update");
    if (spawn) {
      // Cleared before the object is created, so one request spawns one object and later frames do
      // not repeat it.
      spawn = false;
      engine::GameObject::Create("Spawned")->AddComponent<UpdatesBase>();
    }
    if (victim != nullptr) {
      // Takes the whole object, not just the component. The pointer is dropped right after,
      // because the victim is gone once the frame has ended.
      engine::Object::Destroy(victim->gameObject());
      victim = nullptr;
    }
  }
  bool spawn = false;
  engine::Component* victim = nullptr;
};
class Quiet : public engine::Behaviour {};

TEST_F(EngineTest, EachFrameHookReachesTheClassesThatOverrideItInCreationOrder) {
  engine::Time::SetFixedDeltaTime(1.0f / 60.0f);
  CreateWith<Quiet>("Q");
  CreateWith<LateOnly>("L");
  auto* behind = CreateWith<BehindAnotherBase>("B");
  CreateWith<InheritsUpdate>("I");
  auto* doomed = CreateWith<UpdatesBase>("D");
  CreateWith<LateOnly>("M");
  Step(1.0 / 60.0);
  EXPECT_THAT(g_trace, ElementsAre("B.Fixed", "B.Update", "I.Update", "D.Update", "L.Late", "M.Late"));

  // Added during Update: runs from the next frame. Destroyed during Update:
  // still runs this frame (the destroy waits for the frame's end), not after.
  g_trace.clear();
  behind->spawn = true;
  behind->victim = doomed;
  Step(1.0 / 60.0);
  EXPECT_THAT(g_trace, ElementsAre("B.Fixed", "B.Update", "I.Update", "D.Update", "L.Late", "M.Late"));
  g_trace.clear();
  Step(1.0 / 60.0);
  EXPECT_THAT(g_trace, ElementsAre("B.Fixed", "B.Update", "I.Update", "Spawned.Update", "L.Late", "M.Late"));
}

TEST_F(EngineTest, AClassKeepingTheEmptyHooksStaysOffTheirPasses) {
  // The classes here live outside the engine's library, as the game's do: the
  // passes must still tell that they keep the engine's empty hooks.
  CreateWith<Quiet>("Q");
  CreateWith<LateOnly>("L");
  CreateWith<InheritsUpdate>("I");
  Step(1.0 / 60.0);
  // Looks at the run lists directly, because calling an empty hook leaves no trace. Quiet joins no
  // list, LateOnly one and InheritsUpdate one, which gives the sizes 0, 1 and 1.
  const engine::Engine::Impl& impl = engine::Engine::Current()->impl();
  EXPECT_EQ(impl.runSlots[engine::detail::kFixedUpdateHook].size(), 0u);
  EXPECT_EQ(impl.runSlots[engine::detail::kUpdateHook].size(), 1u);
  EXPECT_EQ(impl.runSlots[engine::detail::kLateUpdateHook].size(), 1u);
}

// Goes idle from its Update while sleepy; its LateUpdate is not affected.
class Sleeper : public engine::Behaviour {
 public:
  void Update() override {
    g_trace.push_back(name() + ".Update");
    // Asked for again on each Update while sleepy, so a wake-up buys exactly one Update before the
    // component drops out again.
    if (sleepy) engine::SetUpdateIdle(*this, true);
  }
  void LateUpdate() override { g_trace.push_back(name() + ".Late"); }
  bool sleepy = true;
};

class Waker : public engine::Behaviour {
 public:
  void Update() override {
    g_trace.push_back(name() + ".Update");
    // The exchange empties the field before the call, so one assignment wakes the target once and
    // not on every later frame.
    if (wake != nullptr) engine::SetUpdateIdle(*std::exchange(wake, nullptr), false);
  }
  engine::Component* wake = nullptr;
};

// Slots are in creation order A, W, S, X. S sits between two wakers, so it can be woken from a
// slot the walk passes before it (W) or after it (X).
TEST_F(EngineTest, AnIdleUpdateLeavesThePassAndComesBackInItsPlace) {
  // Needed only for its death later on: removing the first slot shifts the slots of all the others
  // while S is idle and on no Update list.
  auto* first = CreateWith<UpdatesBase>("A");
  auto* early = CreateWith<Waker>("W");
  auto* sleeper = CreateWith<Sleeper>("S");
  auto* late = CreateWith<Waker>("X");
  Step(1.0 / 60.0);
  EXPECT_THAT(g_trace, ElementsAre("A.Update", "W.Update", "S.Update", "X.Update", "S.Late"));
  g_trace.clear();
  Step(1.0 / 60.0);
  EXPECT_THAT(g_trace, ElementsAre("A.Update", "W.Update", "X.Update", "S.Late"));

  // Woken earlier in the pass: runs in it. Later: from the next one.
  g_trace.clear();
  early->wake = sleeper;
  // W runs before S's place is reached, so S rejoins ahead of the walk. It is still sleepy and
  // goes idle again in that same Update, which is why the next frame starts without it.
  Step(1.0 / 60.0);
  EXPECT_THAT(g_trace, ElementsAre("A.Update", "W.Update", "S.Update", "X.Update", "S.Late"));
  g_trace.clear();
  late->wake = sleeper;
  // X wakes S after its place has gone by, so this trace lacks S.Update and the wake only shows in
  // the next frame.
  Step(1.0 / 60.0);
  EXPECT_THAT(g_trace, ElementsAre("A.Update", "W.Update", "X.Update", "S.Late"));
  g_trace.clear();
  sleeper->sleepy = false;
  // S runs because of X's wake in the previous frame. With sleepy off it does not go idle again
  // and stays on the list.
  Step(1.0 / 60.0);
  EXPECT_THAT(g_trace, ElementsAre("A.Update", "W.Update", "S.Update", "X.Update", "S.Late"));

  // Idle through a renumbering of the slots (A dies), then woken between frames.
  sleeper->sleepy = true;
  engine::Object::Destroy(first->gameObject());
  // S runs once more here and goes idle, and A is freed at the end of the frame. The following
  // frame then checks that S stayed idle while the slots moved.
  Step(1.0 / 60.0);
  g_trace.clear();
  Step(1.0 / 60.0);
  EXPECT_THAT(g_trace, ElementsAre("W.Update", "X.Update", "S.Late"));
  g_trace.clear();
  sleeper->sleepy = false;
  engine::SetUpdateIdle(*sleeper, false);
  // S must come back between W and X: its place follows its new slot, not the one it had when it
  // went idle.
  Step(1.0 / 60.0);
  EXPECT_THAT(g_trace, ElementsAre("W.Update", "S.Update", "X.Update", "S.Late"));
}

// Switches other components on or off from its Update.
class Switcher : public engine::Behaviour {
 public:
  // Requests are carried out once and then cleared. The trace word is pushed first, so S.Update
  // shows up ahead of whatever the switches set off.
  void Update() override {
    g_trace.push_back(name() + ".Update");
    for (auto& [target, on] : switches) target->SetEnabled(on);
    switches.clear();
    if (hide != nullptr) hide->SetActive(false);
    hide = nullptr;
  }
  std::vector<std::pair<engine::Behaviour*, bool>> switches;
  engine::GameObject* hide = nullptr;
};

// Creation order is A, S, C, E with the switching done by S, so A is always behind the walk and C
// and E are ahead of it.
TEST_F(EngineTest, AComponentSwitchedDuringAPassRunsInItIfItComesLater) {
  auto* first = CreateWith<UpdatesBase>("A");
  auto* switcher = CreateWith<Switcher>("S");
  auto* later = CreateWith<UpdatesBase>("C");
  auto* last = CreateWith<UpdatesBase>("E");
  Step(1.0 / 60.0);
  g_trace.clear();

  // Off later in the list: skipped at once. Off earlier: it has run already.
  switcher->switches = {{later, false}, {first, false}};
  // C is skipped in this very pass. A had already run when it was switched off, so it goes missing
  // only from the next frame.
  Step(1.0 / 60.0);
  EXPECT_THAT(g_trace, ElementsAre("A.Update", "S.Update", "E.Update"));
  g_trace.clear();
  Step(1.0 / 60.0);
  EXPECT_THAT(g_trace, ElementsAre("S.Update", "E.Update"));

  // On again later in the list: runs in this pass. Earlier: from the next one.
  g_trace.clear();
  switcher->switches = {{later, true}, {first, true}};
  // The mirror case: C is ahead of S and runs now, while A's place has passed, so A returns with
  // the frame after.
  Step(1.0 / 60.0);
  EXPECT_THAT(g_trace, ElementsAre("S.Update", "C.Update", "E.Update"));
  g_trace.clear();
  switcher->hide = last->gameObject();
  // Hiding the object works like disabling the component: E is ahead and drops out at once. A is
  // back in this trace from the switch one frame earlier.
  Step(1.0 / 60.0);
  EXPECT_THAT(g_trace, ElementsAre("A.Update", "S.Update", "C.Update"));
  g_trace.clear();
  last->gameObject()->SetActive(true);
  Step(1.0 / 60.0);
  EXPECT_THAT(g_trace, ElementsAre("A.Update", "S.Update", "C.Update", "E.Update"));
}

// What changes a component's place in the frame pass, done in the middle of
// one (by S) or between frames, with slots renumbered when objects die.
class Driver : public engine::Behaviour {
 public:
  void Update() override {
    g_trace.push_back("S.Update");
    // The function is moved out of the field before it runs, so it runs once, and the callable
    // stays alive for the whole call whatever happens to the field meanwhile.
    if (during) std::exchange(during, nullptr)();
  }
  std::function<void()> during;
};

// Created in the order F, S, H, L, E, X. From S's Update, F is behind the walk and L and E are
// ahead, so each case can aim at either side.
struct PassScene {
  UpdatesBase* first;
  Driver* driver;
  engine::GameObject* holder;  // L's parent
  UpdatesBase* later;
  UpdatesBase* last;
  engine::GameObject* hidden;  // inactive, no hooks
};

// One change to the scene with the traces expected around it. `first` belongs to the frame in
// which `during` runs, `second` to the frame after `between`.
struct PassCase {
  const char* name;
  std::function<void(PassScene&)> before;  // outside a frame, a frame before the first
  std::function<void(PassScene&)> during;  // from S's Update in the first frame
  std::function<void(PassScene&)> between;
  std::vector<std::string> first;
  std::vector<std::string> second;
};

TEST_F(EngineTest, ThePassFollowsActivationParentsAndDestructionAsTheyChange) {
  using Trace = std::vector<std::string>;
  const auto none = [](PassScene&) {};
  // Common pattern: what happens to L, ahead of S, shows in the first trace, and what happens to
  // F, behind S, only in the second. The component added to F's object gets the newest slot, so
  // its word, also F.Update because it uses the object's name, comes after E's.
  const std::vector<PassCase> cases = {
      {"reparented under an inactive object", none,
       [](PassScene& s) { s.later->transform()->SetParent(s.hidden->transform()); },
       [](PassScene& s) { s.later->transform()->SetParent(s.holder->transform()); },
       Trace{"F.Update", "S.Update", "E.Update"}, Trace{"F.Update", "S.Update", "L.Update", "E.Update"}},
      {"reparented out of an inactive object",
       [](PassScene& s) { s.later->transform()->SetParent(s.hidden->transform()); },
       [](PassScene& s) { s.later->transform()->SetParent(nullptr); }, none,
       Trace{"F.Update", "S.Update", "L.Update", "E.Update"}, Trace{"F.Update", "S.Update", "L.Update", "E.Update"}},
      {"ancestor deactivated", none, [](PassScene& s) { s.holder->SetActive(false); },
       [](PassScene& s) { s.holder->SetActive(true); }, Trace{"F.Update", "S.Update", "E.Update"},
       Trace{"F.Update", "S.Update", "L.Update", "E.Update"}},
      {"earlier ancestor reactivated", [](PassScene& s) { s.first->gameObject()->SetActive(false); },
       [](PassScene& s) { s.first->gameObject()->SetActive(true); }, none,
       Trace{"S.Update", "L.Update", "E.Update"}, Trace{"F.Update", "S.Update", "L.Update", "E.Update"}},
      {"later one destroyed at once", none,
       [](PassScene& s) { engine::Object::DestroyImmediate(s.later->gameObject()); }, none,
       Trace{"F.Update", "S.Update", "E.Update"}, Trace{"F.Update", "S.Update", "E.Update"}},
      {"earlier one destroyed at once", none,
       [](PassScene& s) { engine::Object::DestroyImmediate(s.first); }, none,
       Trace{"F.Update", "S.Update", "L.Update", "E.Update"}, Trace{"S.Update", "L.Update", "E.Update"}},
      {"component added to an earlier object", none,
       [](PassScene& s) { s.first->gameObject()->AddComponent<UpdatesBase>(); }, none,
       Trace{"F.Update", "S.Update", "L.Update", "E.Update"},
       Trace{"F.Update", "S.Update", "L.Update", "E.Update", "F.Update"}},
      // The destroyed object's slot goes at the frame's end and the later
      // slots move down; L comes back at its own place among them.
      {"re-enabled after slots moved", [](PassScene& s) { s.later->SetEnabled(false); },
       [](PassScene& s) { engine::Object::Destroy(s.first->gameObject()); },
       [](PassScene& s) { s.later->SetEnabled(true); }, Trace{"F.Update", "S.Update", "E.Update"},
       Trace{"S.Update", "L.Update", "E.Update"}},
      {"disabled and enabled again in one pass", none,
       [](PassScene& s) {
         // L leaves and returns before the walk reaches it, so it must run exactly once, neither
         // lost nor listed twice. E is switched off in between and stays off in both frames.
         s.later->SetEnabled(false);
         s.last->SetEnabled(false);
         s.later->SetEnabled(true);
       },
       none, Trace{"F.Update", "S.Update", "L.Update"}, Trace{"F.Update", "S.Update", "L.Update"}},
  };
  for (const PassCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh engine for each case, so no component of the previous case is left to add words to
    // the trace.
    Restart();
    g_trace.clear();
    PassScene s{};
    s.first = CreateWith<UpdatesBase>("F");
    s.driver = CreateWith<Driver>("S");
    s.holder = CreateObject("H");
    s.later = CreateObject("L", s.holder)->AddComponent<UpdatesBase>();
    s.last = CreateWith<UpdatesBase>("E");
    s.hidden = CreateObject("X");
    s.hidden->SetActive(false);
    // Lets the new components go through Start and a first pass, so each case begins with a scene
    // that is already running.
    Step();
    c.before(s);
    Step();  // what `before` switched off leaves the pass here
    g_trace.clear();
    // Captures this iteration's scene and case by reference. That holds because S uses the
    // function up in the Step just below.
    s.driver->during = [&] { c.during(s); };
    Step();
    EXPECT_EQ(g_trace, c.first);
    c.between(s);
    g_trace.clear();
    Step();
    EXPECT_EQ(g_trace, c.second);
  }
}

// The system with order 10 is registered first yet must run last, and the two left at order 0 keep
// their registration order. Removing the same id a second time returns false.
TEST_F(EngineTest, SystemsRunByOrderThenRegistrationAndCanBeRemoved) {
  auto phase = engine::FramePhase::EarlyUpdate;
  engine().AddSystem(phase, 10, [] { g_trace.push_back("late"); });
  auto removed = engine().AddSystem(phase, 0, [] { g_trace.push_back("removed"); });
  engine().AddSystem(phase, 0, [] { g_trace.push_back("first"); });
  engine().AddSystem(phase, 0, [] { g_trace.push_back("second"); });
  EXPECT_TRUE(engine().RemoveSystem(removed));
  EXPECT_FALSE(engine().RemoveSystem(removed));
  Step();
  EXPECT_THAT(g_trace, ElementsAre("first", "second", "late"));
}

// A system may remove itself, and others, while its phase runs: what it
// captured stays alive until it returns, a removed later one does not run, and
// one added meanwhile starts with the next run of its phase, at its order.
TEST_F(EngineTest, SystemsChangedWhileTheirPhaseRunsTakeEffectSafely) {
  auto& e = engine();
  const auto phase = engine::FramePhase::AfterUpdate;
  engine::SystemId self = 0, later = 0;
  e.AddSystem(engine::FramePhase::EarlyUpdate, 0, [] { g_trace.push_back("early"); });
  // The ids are captured by reference because AddSystem returns them only after the lambda is
  // built. The 64-character string is too long for the usual in-object string buffers, so it lives
  // on the heap, and reading it after the removal shows that the callback was kept alive.
  self = e.AddSystem(phase, 0, [&e, &self, &later, word = std::string(64, 's')] {
    EXPECT_TRUE(e.RemoveSystem(self));
    EXPECT_TRUE(e.RemoveSystem(later));
    // Order -1 would place it ahead of everything in this phase, but the running phase works from
    // a snapshot. The word is missing from this frame and comes before "kept" in the next.
    e.AddSystem(engine::FramePhase::AfterUpdate, -1, [] { g_trace.push_back("added"); });
    g_trace.push_back(word.substr(0, 4));  // still its own capture
  });
  e.AddSystem(phase, 1, [] { g_trace.push_back("kept"); });
  later = e.AddSystem(phase, 2, [] { g_trace.push_back("later"); });
  Step();
  EXPECT_THAT(g_trace, ElementsAre("early", "ssss", "kept"));
  g_trace.clear();
  Step();
  EXPECT_THAT(g_trace, ElementsAre("early", "added", "kept"));
  EXPECT_FALSE(e.RemoveSystem(self));
}

// Frame lengths in real seconds, with the number of fixed steps that each of them must produce.
struct AccumulatorCase {
  float fixedDelta;
  std::vector<double> frames;
  std::vector<int32_t> stepsPerFrame;
};

class FixedStepTest : public EngineFixture, public ::testing::WithParamInterface<AccumulatorCase> {};

TEST_P(FixedStepTest, AccumulatorCarriesRemainders) {
  const auto& param = GetParam();
  engine::Time::SetFixedDeltaTime(param.fixedDelta);
  auto* ticker = CreateWith<Ticker>("T");
  std::vector<int32_t> steps;
  for (double dt : param.frames) {
    // The counter runs over the whole test, so the difference across one Step gives that frame's
    // own steps.
    int32_t before = ticker->fixedSteps;
    Step(dt);
    steps.push_back(ticker->fixedSteps - before);
  }
  EXPECT_EQ(steps, param.stepsPerFrame);
}

// With a step of 0.02, a frame of 0.05 gives 2 steps and leaves 0.01; the next has 0.06 to spend
// and gives 3, leaving nothing, hence 2, 3, 2, 3. Frames of 0.01 give a step every second time.
// The capped frame has 0.333 / 0.02 = 16.7, so 16 steps.
INSTANTIATE_TEST_SUITE_P(
    Frames, FixedStepTest,
    ::testing::Values(AccumulatorCase{0.02f, {0.05, 0.05, 0.05, 0.05}, {2, 3, 2, 3}},
                      AccumulatorCase{0.02f, {0.01, 0.01, 0.01, 0.01}, {0, 1, 0, 1}},
                      AccumulatorCase{0.02f, {0.1, 0.1, 0.1}, {5, 5, 5}},
                      // maximumDeltaTime (1/3 s) caps a long frame: 16 steps, not 50.
                      AccumulatorCase{0.02f, {1.0}, {16}},
                      AccumulatorCase{0.04f, {0.0}, {0}}));

// 1/60 as a float is slightly larger than 1/60 as a double, by about 9e-10. A plain comparison
// would find the first frame just short of a step and fall behind, so the loop must tolerate the
// rounding. 3000 frames also show that the error does not build up into a missed or doubled step.
TEST_F(EngineTest, FloatFixedStepAtMatchingFrameRateStepsOncePerFrame) {
  engine::Time::SetFixedDeltaTime(1.0f / 60.0f);
  auto* ticker = CreateWith<Ticker>("T");
  for (int32_t frame = 1; frame <= 3000; ++frame) {
    Step(1.0 / 60.0);
    ASSERT_EQ(ticker->fixedSteps, frame) << "frame " << frame;
  }
}

TEST_F(EngineTest, TimeAdvancesByScaledClampedAndRealDeltas) {
  auto* ticker = CreateWith<Ticker>("T");
  Step(0.25);
  EXPECT_EQ(engine::Time::frameCount(), 1);
  EXPECT_FLOAT_EQ(engine::Time::deltaTime(), 0.25f);
  EXPECT_FLOAT_EQ(engine::Time::time(), 0.25f);

  // The scale applies to game time only: 0.1 real seconds give a delta of 0.2 and move time from
  // 0.25 to 0.45, while the unscaled delta stays 0.1.
  engine::Time::SetTimeScale(2.0f);
  Step(0.1);
  EXPECT_FLOAT_EQ(engine::Time::deltaTime(), 0.2f);
  EXPECT_FLOAT_EQ(engine::Time::unscaledDeltaTime(), 0.1f);
  EXPECT_FLOAT_EQ(engine::Time::time(), 0.45f);

  engine::Time::SetTimeScale(1.0f);
  engine::Time::SetMaximumDeltaTime(0.1f);
  // The cap cuts the scaled delta to 0.1, so time reaches 0.55. The unscaled clocks take the full
  // 2 seconds: 0.25 + 0.1 + 2.0 = 2.35.
  Step(2.0);
  EXPECT_FLOAT_EQ(engine::Time::deltaTime(), 0.1f);
  EXPECT_FLOAT_EQ(engine::Time::time(), 0.55f);
  EXPECT_FLOAT_EQ(engine::Time::unscaledDeltaTime(), 2.0f);
  EXPECT_FLOAT_EQ(engine::Time::unscaledTime(), 2.35f);
  EXPECT_FLOAT_EQ(engine::Time::realtimeSinceStartup(), 2.35f);
  EXPECT_EQ(engine::Time::frameCount(), 3);
  EXPECT_THAT(ticker->updateDeltas, ElementsAre(0.25f, 0.2f, 0.1f));
}

// At scale zero nothing reaches the accumulator, so no fixed step comes due. Update still runs in
// each of the five frames with a delta of 0, and unscaled time reaches 5 * 0.1 = 0.5.
TEST_F(EngineTest, TimeScaleZeroStopsFixedStepsButNotUpdate) {
  auto* ticker = CreateWith<Ticker>("T");
  engine::Time::SetTimeScale(0.0f);
  StepFrames(5, 0.1);
  EXPECT_EQ(ticker->fixedSteps, 0);
  EXPECT_EQ(ticker->updates, 5);
  EXPECT_THAT(ticker->updateDeltas, ::testing::Each(0.0f));
  EXPECT_EQ(engine::Time::time(), 0.0f);
  EXPECT_FLOAT_EQ(engine::Time::unscaledTime(), 0.5f);
}

TEST_F(EngineTest, InsideFixedStepDeltaTimeIsFixedDelta) {
  engine::Time::SetFixedDeltaTime(0.02f);
  auto* ticker = CreateWith<Ticker>("T");
  Step(0.05);
  // The frame is 0.05 long, yet FixedUpdate must see 0.02 on both calls. fixedTime counts only
  // whole steps, so it ends at 0.04 with 0.01 left over for the next frame.
  EXPECT_THAT(ticker->fixedDeltas, ElementsAre(0.02f, 0.02f));
  EXPECT_TRUE(ticker->sawFixedFlag);
  EXPECT_FALSE(engine::Time::inFixedTimeStep());
  EXPECT_FLOAT_EQ(engine::Time::fixedTime(), 0.04f);
}

TEST_F(EngineTest, InsideFixedStepUnscaledTimesAreTheUnscaledStep) {
  engine::Time::SetFixedDeltaTime(0.02f);
  engine::Time::SetTimeScale(0.5f);
  auto* ticker = CreateWith<Ticker>("T");
  Step(0.08);  // 0.04 of scaled time: two steps, each standing for 0.04 s of real time
  EXPECT_THAT(ticker->fixedDeltas, ElementsAre(0.02f, 0.02f));
  // A step of 0.02 scaled seconds at scale 0.5 stands for 0.02 / 0.5 = 0.04 real seconds, so two
  // steps cover the whole 0.08 of the frame.
  EXPECT_THAT(ticker->fixedUnscaledDeltas, ElementsAre(0.04f, 0.04f));
  EXPECT_FLOAT_EQ(engine::Time::fixedUnscaledTime(), 0.08f);
  EXPECT_FLOAT_EQ(engine::Time::unscaledTime(), 0.08f);
}

TEST_F(EngineTest, FixedStepHasAFloorAndTheFrameCapNeverFallsBelowIt) {
  auto* ticker = CreateWith<Ticker>("T");
  engine::Time::SetFixedDeltaTime(1e-9f);  // would never leave the fixed loop
  // A tiny positive step is raised to the floor with a warning, unlike zero, which is refused as
  // an error and leaves the old value.
  EXPECT_EQ(engine::Time::fixedDeltaTime(), engine::Time::kMinimumFixedDeltaTime);
  EXPECT_EQ(log().Count(engine::LogLevel::Warning, "fixedDeltaTime"), 1u);
  Step(0.01);
  // About 100 steps fit into 0.01 seconds at the floor value; the margin of one allows for float
  // rounding at the boundary.
  EXPECT_NEAR(ticker->fixedSteps, 100, 1);

  engine::Time::SetFixedDeltaTime(0.02f);
  engine::Time::SetMaximumDeltaTime(0.005f);
  // The requested cap of 0.005 is shorter than one fixed step and is lifted to 0.02, so even a
  // capped frame has room for a step.
  EXPECT_EQ(engine::Time::maximumDeltaTime(), 0.02f);
  const int32_t before = ticker->fixedSteps;
  Step(1.0);
  EXPECT_FLOAT_EQ(engine::Time::deltaTime(), 0.02f);
  EXPECT_GE(ticker->fixedSteps - before, 1);
  // A longer fixed step lifts the cap with it.
  engine::Time::SetFixedDeltaTime(0.5f);
  EXPECT_EQ(engine::Time::maximumDeltaTime(), 0.5f);
}

// A log sink that throws lets an exception out of the frame; the next frame
// must run normally, with no system left over from the broken one.
TEST_F(EngineTest, AnExceptionOutOfAFrameLeavesTheEngineReadyForTheNext) {
  engine::Time::SetFixedDeltaTime(0.02f);
  int32_t fixedEndCalls = 0;
  bool fail = true;
  engine().AddSystem(engine::FramePhase::FixedStepEnd, 0, [&] {
    ++fixedEndCalls;
    // Throws on the first call only. The engine catches this and logs it, and the exception that
    // leaves the frame comes from the sink below.
    if (std::exchange(fail, false)) throw std::runtime_error("boom");
  });
  auto* ticker = CreateWith<Ticker>("T");
  // SetSink returns the previous sink, which the new one forwards to. The lambda refers to
  // `capture` while it is still being initialised, which works because it reads it only when a
  // message arrives.
  engine::Debug::Sink capture = engine::Debug::SetSink([&](engine::LogLevel level, const std::string& message) {
    if (message.find("boom") != std::string::npos) throw std::runtime_error("log output failed");
    capture(level, message);
  });
  EXPECT_THROW(Step(0.02), std::runtime_error);
  // The old sink goes back before the next frame, so anything that frame logs reaches the
  // fixture's log and is counted below.
  engine::Debug::SetSink(capture);
  EXPECT_FALSE(engine::Time::inFixedTimeStep());
  EXPECT_FALSE(engine().inFrame());

  const int32_t updates = ticker->updates;
  Step(0.02);
  // One call from the broken frame and one from this one, so the interrupted frame leaves no extra
  // fixed step behind.
  EXPECT_EQ(fixedEndCalls, 2);
  EXPECT_EQ(ticker->updates, updates + 1);
  // The "boom" message never reached the fixture's log, because the sink threw before forwarding
  // it. Any error counted here would come from the second frame.
  EXPECT_EQ(log().ErrorCount(), 0u);
}

TEST_F(EngineTest, InvalidSettingsAreRefused) {
  engine::Time::SetTimeScale(-1.0f);
  engine::Time::SetFixedDeltaTime(0.0f);
  Step(-1.0);
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  EXPECT_EQ(engine::Time::fixedDeltaTime(), 0.02f);
  EXPECT_EQ(engine::Time::time(), 0.0f);
  // One error for each of the three refused calls. The old settings stay, and the negative frame
  // does not move the clock.
  EXPECT_EQ(log().Count(engine::LogLevel::Error), 3u);
}

TEST_F(EngineTest, ApplicationEventsReachActiveComponents) {
  auto* active = CreateWith<Ticker>("A");
  auto* inactive = CreateWith<Ticker>("B");
  inactive->gameObject()->SetActive(false);
  engine().ApplicationPause(true);
  engine().ApplicationFocus(false);
  EXPECT_TRUE(active->pauseSeen);
  EXPECT_FALSE(active->focusSeen);
  EXPECT_FALSE(inactive->pauseSeen);
  EXPECT_TRUE(engine::Application::isPaused());
  EXPECT_FALSE(engine::Application::isFocused());

  engine::Application::Quit();
  EXPECT_TRUE(engine::Application::quitRequested());
  // The application's quitting notice goes out first and whatever is active.
  bool componentsHadQuit = true;
  // componentsHadQuit starts true and is overwritten by the notice, so the check fails both when
  // the notice comes after the components' hook and when it never comes.
  engine::Application::quitting().Subscribe([&] { componentsHadQuit = active->quitSeen; });
  engine().ApplicationQuit();
  EXPECT_FALSE(componentsHadQuit);
  EXPECT_TRUE(active->quitSeen);
  EXPECT_FALSE(inactive->quitSeen);
}

TEST_F(EngineTest, TeardownResetsStaticsAndRunsResetHooks) {
  // Reset hooks outlive the engine and this test, so the counter must be static. The guard keeps a
  // repeated run in one process from registering a second hook, which would count each teardown
  // twice.
  static int32_t resets = 0;
  static bool registered = false;
  if (!registered) {
    registered = true;
    engine::OnEngineReset([] { ++resets; });
  }
  // Every engine destroyed after the registration adds to the counter, so only the difference
  // across this one Restart means anything.
  int32_t before = resets;
  engine::Time::SetTimeScale(0.5f);
  engine::Time::SetFixedDeltaTime(1.0f / 60.0f);
  engine::Screen::SetResolution(640, 480, false);
  engine::Application::SetVersion("9.9.9");
  engine::Application::SetTargetFrameRate(60);
  engine::Application::SetInternetReachability(engine::NetworkReachability::NotReachable);
  engine::SystemInfo::SetDeviceModel("Phone");
  engine::Layers::SetLayerName(8, "Ball");
  engine::PlayerPrefs::SetInt("unsaved", 1);
  bool teardownAction = false;
  // Captures a local by reference, which is valid because Restart tears this engine down while the
  // local still exists.
  engine().AtTeardown([&] { teardownAction = true; });
  Step();

  Restart();
  EXPECT_TRUE(teardownAction);
  EXPECT_EQ(resets, before + 1);
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  EXPECT_EQ(engine::Time::fixedDeltaTime(), 0.02f);
  EXPECT_EQ(engine::Time::frameCount(), 0);
  EXPECT_EQ(engine::Screen::width(), 1920);
  EXPECT_TRUE(engine::Screen::fullScreen());
  EXPECT_EQ(engine::Application::version(), "1.0.0");
  EXPECT_EQ(engine::Application::targetFrameRate(), -1);
  EXPECT_EQ(engine::Application::internetReachability(), engine::NetworkReachability::ReachableViaLocalAreaNetwork);
  EXPECT_EQ(engine::SystemInfo::deviceModel(), "Linux Desktop");
  // The layer name added by the test is gone, while the built-in "UI" layer is back at index 5.
  EXPECT_EQ(engine::Layers::NameToLayer("Ball"), -1);
  EXPECT_EQ(engine::Layers::NameToLayer("UI"), 5);
  // The preference was set but never saved, so the new engine must not find it, neither in memory
  // nor on disk.
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("unsaved"));
  EXPECT_EQ(engine::Application::persistentDataPath(), persistentPath());
}

TEST_F(EngineTest, StepInsideAFrameIsRefused) {
  class Nested : public engine::Behaviour {
   public:
    // A nested frame would reach this Update again and recurse without end. The call must log an
    // error and return, which leaves the frame count at 1.
    void Update() override { engine::Engine::Current()->Step(1.0); }
  };
  CreateWith<Nested>("N");
  Step();
  EXPECT_EQ(engine::Time::frameCount(), 1);
  EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "inside a frame"));
}

TEST_F(EngineTest, DeviceIdentifierIsStableAndDerived) {
  const std::string id = engine::SystemInfo::deviceUniqueIdentifier();
  EXPECT_EQ(id.size(), 32u);
  // Together with the length check this demands exactly 32 lowercase hexadecimal digits. The same
  // value after a restart shows that it is not drawn anew for each engine.
  EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos);
  Restart();
  EXPECT_EQ(engine::SystemInfo::deviceUniqueIdentifier(), id);
  engine::SystemInfo::SetDeviceUniqueIdentifier("test-device");
  EXPECT_EQ(engine::SystemInfo::deviceUniqueIdentifier(), "test-device");
}

TEST_F(EngineTest, OnlyOneEngineAtATime) {
  // The failed constructor must also leave the running engine registered, which the next line
  // checks.
  EXPECT_THROW(engine::Engine second, std::logic_error);
  EXPECT_EQ(engine::Engine::Current(), &engine());
}

TEST_F(EngineTest, ScreenDensityFallsBackWhenUnreported) {
  // Zero means that no density was reported, and dpi() then gives the fallback. Code that needs to
  // know the difference has to ask reportedDpi().
  EXPECT_EQ(engine::Screen::reportedDpi(), 0.0f);
  EXPECT_EQ(engine::Screen::dpi(), engine::Screen::kFallbackDpi);
  engine::Screen::SetDpi(401.0f);
  EXPECT_EQ(engine::Screen::dpi(), 401.0f);

  engine::Screen::SetResolution(1280, 720, true);
  // Until one is set, the safe area follows the resolution. Once set it is kept as given, so the
  // later change to 1920 x 1080 leaves its x at 40.
  EXPECT_EQ(engine::Screen::safeArea().width, 1280.0f);
  engine::Screen::SetSafeArea(engine::Rect(40.0f, 0.0f, 1200.0f, 720.0f));
  engine::Screen::SetResolution(1920, 1080, true);
  EXPECT_EQ(engine::Screen::safeArea().x, 40.0f);
}

}  // namespace

namespace {

TEST_F(EngineTest, ACaptureFrameRateFixesTheGameTimeOfEveryFrameButNotRealTime) {
  engine::Time::SetCaptureFramerate(24);
  // The real 0.5 seconds move only realtimeSinceStartup; both game deltas are 1/24. The time scale
  // still applies on top, so at 0.5 the next frame's delta is 1/48, however short that frame
  // really was.
  Step(0.5);
  EXPECT_FLOAT_EQ(engine::Time::deltaTime(), 1.0f / 24.0f);
  EXPECT_FLOAT_EQ(engine::Time::unscaledDeltaTime(), 1.0f / 24.0f);
  EXPECT_FLOAT_EQ(engine::Time::realtimeSinceStartup(), 0.5f);
  engine::Time::SetTimeScale(0.5f);
  Step(0.001);
  EXPECT_FLOAT_EQ(engine::Time::deltaTime(), 1.0f / 48.0f);
  engine::Time::SetTimeScale(1.0f);
  engine::Time::SetCaptureFramerate(-3);  // refused
  EXPECT_EQ(engine::Time::captureFramerate(), 24);
  // Zero is a valid value that switches the fixed rate off, so the next frame takes its delta from
  // the real 0.1 seconds again.
  engine::Time::SetCaptureFramerate(0);
  Step(0.1);
  EXPECT_FLOAT_EQ(engine::Time::deltaTime(), 0.1f);
}

}  // namespace
