/*
 * Checks when engine routines (coroutines driven by the frame loop) start, resume and end. Helper
 * coroutines append to one global trace, as do the Update and LateUpdate of the host behaviour, so
 * comparing the trace shows where in a frame a routine ran. RoutineTest gives the tests a host
 * with an empty trace; the tests then step frames by hand and look at the trace, the handles, the
 * log and the count of live Guard objects. A routine that is stopped has to drop that count, since
 * its frame owns the Guard.
 */
#include "engine/Routine.h"

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/AsyncOperation.h"
#include "engine/Behaviour.h"
#include "engine/Time.h"
#include "testing/EngineFixture.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

std::vector<std::string> g_routineTrace;

// Its two entries bracket the point of the frame where next-frame and timed waits resume: after
// Update and before LateUpdate.
class Host : public engine::Behaviour {
 public:
  void Update() override { g_routineTrace.push_back("Update"); }
  void LateUpdate() override { g_routineTrace.push_back("LateUpdate"); }
};

// Counts live instances, to see that stopped routines release their locals.
struct Guard {
  static inline int32_t alive = 0;
  Guard() { ++alive; }
  ~Guard() { --alive; }
  // Copying is ruled out so that one constructor call always pairs with one destructor call; a
  // copy would lower the count without having raised it.
  Guard(const Guard&) = delete;
  Guard& operator=(const Guard&) = delete;
};

// Lives for `frames` resumptions: the begin entry comes from the first segment, then one entry per
// frame with that frame's number, and the end entry follows the last of them in the same frame.
// With frames = 2 started in frame 1 it gives begin, 2, 3, end. The name is taken by value, so the
// coroutine frame owns its copy across the waits.
engine::Routine Frames(std::string name, int32_t frames) {
  Guard guard;
  g_routineTrace.push_back(name + ":begin");
  for (int32_t i = 0; i < frames; ++i) {
    co_await engine::NextFrame{};
    g_routineTrace.push_back(name + ":" + std::to_string(engine::Time::frameCount()));
  }
  g_routineTrace.push_back(name + ":end");
}

// Writes through the pointer only after the wait, so a caller that starts with -1 can tell a
// routine still waiting from one that has resumed. The target has to outlive the routine.
engine::Routine Seconds(float seconds, int32_t* resumedAtFrame) {
  co_await engine::WaitForSeconds{seconds};
  *resumedAtFrame = engine::Time::frameCount();
}

engine::Routine Realtime(float seconds, int32_t* resumedAtFrame) {
  co_await engine::WaitForSecondsRealtime{seconds};
  *resumedAtFrame = engine::Time::frameCount();
}

engine::Routine Inner(int32_t frames, bool fail) {
  g_routineTrace.push_back("inner:begin");
  for (int32_t i = 0; i < frames; ++i) co_await engine::NextFrame{};
  if (fail) throw std::runtime_error("inner failed");
  g_routineTrace.push_back("inner:end");
}

// Awaits Inner as a nested routine. The try block shows that an exception from the inner body
// comes out of the co_await expression and can be caught like one from a plain call.
engine::Routine Outer(int32_t frames, bool fail) {
  g_routineTrace.push_back("outer:begin");
  try {
    co_await Inner(frames, fail);
    g_routineTrace.push_back("outer:after@" + std::to_string(engine::Time::frameCount()));
  } catch (const std::runtime_error& e) {
    g_routineTrace.push_back(std::string("outer:caught ") + e.what());
  }
}

engine::Routine Throws() {
  co_await engine::NextFrame{};
  throw std::runtime_error("routine failed");
}

class RoutineTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    g_routineTrace.clear();
    host = CreateWith<Host>("Host");
    // The first frame lets the new host start and moves the frame counter on, which is why tests
    // see their first resumption in frame 2. The clear after it removes the host's entries from
    // that frame.
    Step();
    g_routineTrace.clear();
  }
  Host* host = nullptr;
};

TEST_F(RoutineTest, FirstSegmentRunsInsideStartAndNextFrameResumesAfterUpdate) {
  auto handle = host->StartRoutine(Frames("a", 2));
  EXPECT_THAT(g_routineTrace, ElementsAre("a:begin"));
  EXPECT_TRUE(engine::IsRoutineRunning(handle));
  Step();
  Step();
  EXPECT_THAT(g_routineTrace, ElementsAre("a:begin", "Update", "a:2", "LateUpdate", "Update", "a:3", "a:end", "LateUpdate"));
  EXPECT_FALSE(engine::IsRoutineRunning(handle));
}

TEST_F(RoutineTest, RoutineStartedDuringFrameWaitsForTheNextOne) {
  class Starter : public engine::Behaviour {
   public:
    void Update() override {
      if (!started) StartRoutine(Frames("s", 1));
      started = true;
    }
    bool started = false;
  };
  CreateWith<Starter>("S");
  Step();  // Start + Update: routine begins, must not resume in this frame
  // The frame in which the routine began is frame 2, and the wait ends in frame 3. Resuming in the
  // same frame would have put s:2 before LateUpdate.
  EXPECT_THAT(g_routineTrace, ElementsAre("Update", "s:begin", "LateUpdate"));
  Step();
  EXPECT_THAT(g_routineTrace, ElementsAre("Update", "s:begin", "LateUpdate", "Update", "s:3", "s:end", "LateUpdate"));
}

TEST_F(RoutineTest, WaitForSecondsCountsScaledTimeExactly) {
  int32_t resumed = -1;
  int32_t start = engine::Time::frameCount();
  host->StartRoutine(Seconds(1.0f, &resumed));
  // Nine steps of 0.1 add up to 0.9, short of 1.0. The tenth has to reach it exactly, so a wait
  // that rounding pushed past 1.0 would resume in frame start + 11 and fail here.
  StepFrames(9, 0.1);
  EXPECT_EQ(resumed, -1);
  Step(0.1);
  EXPECT_EQ(resumed, start + 10);
}

TEST_F(RoutineTest, WaitForSecondsZeroStillWaitsOneFrame) {
  int32_t resumed = -1;
  host->StartRoutine(Seconds(0.0f, &resumed));
  EXPECT_EQ(resumed, -1);
  Step();
  EXPECT_EQ(resumed, engine::Time::frameCount());
}

TEST_F(RoutineTest, TimeScaleZeroFreezesScaledWaitsButNotRealtimeWaits) {
  int32_t scaled = -1;
  int32_t realtime = -1;
  host->StartRoutine(Seconds(0.5f, &scaled));
  host->StartRoutine(Realtime(0.5f, &realtime));
  // Both waits begin at scale 1. The ten frames that follow add 1.0 second of real time, twice
  // what the realtime wait needs, but no scaled time.
  engine::Time::SetTimeScale(0.0f);
  StepFrames(10, 0.1);
  EXPECT_EQ(scaled, -1);
  EXPECT_NE(realtime, -1);
  engine::Time::SetTimeScale(1.0f);
  StepFrames(5, 0.1);
  EXPECT_NE(scaled, -1);
}

TEST_F(RoutineTest, WaitUntilAndWaitWhileCheckAtOnceThenEachFrame) {
  bool flag = false;
  int32_t checks = 0;
  // State comes in as parameters, which the coroutine frame copies; captures would stay in the
  // lambda object, and a suspended routine would reach them through it.
  auto waitUntil = [](bool* f, int32_t* n) -> engine::Routine {
    co_await engine::WaitUntil{[f, n] {
      ++*n;
      return *f;
    }};
    g_routineTrace.push_back("until");
  };
  auto waitWhile = [](bool* f) -> engine::Routine {
    co_await engine::WaitWhile{[f] { return !*f; }};
    g_routineTrace.push_back("while");
  };
  auto ready = [](bool* f) -> engine::Routine {
    co_await engine::WaitUntil{[f] { return !*f; }};  // already true: no wait
    g_routineTrace.push_back("immediate");
  };
  host->StartRoutine(ready(&flag));
  EXPECT_THAT(g_routineTrace, ElementsAre("immediate"));
  g_routineTrace.clear();

  host->StartRoutine(waitUntil(&flag, &checks));
  host->StartRoutine(waitWhile(&flag));
  EXPECT_EQ(checks, 1);
  StepFrames(3);
  EXPECT_EQ(checks, 4);
  flag = true;
  Step();
  // Both waits end in the fourth frame, the first one after the flag changed, in the order in
  // which the routines were started.
  EXPECT_THAT(g_routineTrace, ElementsAre("Update", "LateUpdate", "Update", "LateUpdate", "Update", "LateUpdate", "Update",
                                   "until", "while", "LateUpdate"));
}

TEST_F(RoutineTest, EndOfFrameAndFixedUpdateWaits) {
  engine::Time::SetFixedDeltaTime(0.02f);
  auto endOfFrame = []() -> engine::Routine {
    co_await engine::EndOfFrame{};
    g_routineTrace.push_back("eof@" + std::to_string(engine::Time::frameCount()));
    co_await engine::EndOfFrame{};
    g_routineTrace.push_back("eof@" + std::to_string(engine::Time::frameCount()));
  };
  auto fixed = []() -> engine::Routine {
    // Three waits match the fixed steps of the two frames below: two in the first and one in the
    // second.
    for (int32_t i = 0; i < 3; ++i) {
      co_await engine::FixedUpdateWait{};
      g_routineTrace.push_back("fixed@" + std::to_string(engine::Time::frameCount()));
    }
  };
  host->StartRoutine(endOfFrame());
  host->StartRoutine(fixed());
  int32_t frame = engine::Time::frameCount();
  Step(0.04);  // two fixed steps
  Step(0.02);
  std::string f1 = std::to_string(frame + 1);
  std::string f2 = std::to_string(frame + 2);
  // Fixed steps run ahead of Update, and both steps of the first frame report the same frame
  // number. The second end-of-frame wait begins at the end of the first frame and ends only at the
  // end of the next, not again at once.
  EXPECT_THAT(g_routineTrace, ElementsAre("fixed@" + f1, "fixed@" + f1, "Update", "LateUpdate", "eof@" + f1,
                                   "fixed@" + f2, "Update", "LateUpdate", "eof@" + f2));
}

TEST_F(RoutineTest, NestedRoutineResumesCallerWhenItFinishes) {
  host->StartRoutine(Outer(2, false));
  EXPECT_THAT(g_routineTrace, ElementsAre("outer:begin", "inner:begin"));
  int32_t frame = engine::Time::frameCount();
  StepFrames(2);
  // inner:end and outer:after stand side by side in frame + 2: the caller goes on in the frame in
  // which the inner routine ends, without a further wait.
  EXPECT_THAT(g_routineTrace, ElementsAre("outer:begin", "inner:begin", "Update", "LateUpdate", "Update", "inner:end",
                                   "outer:after@" + std::to_string(frame + 2), "LateUpdate"));
}

TEST_F(RoutineTest, NestedRoutineThatFinishesAtOnceDoesNotSuspendCaller) {
  host->StartRoutine(Outer(0, false));
  EXPECT_THAT(g_routineTrace, ElementsAre("outer:begin", "inner:begin", "inner:end",
                                   "outer:after@" + std::to_string(engine::Time::frameCount())));
}

TEST_F(RoutineTest, NestedExceptionReachesCaller) {
  host->StartRoutine(Outer(1, true));
  Step();
  EXPECT_THAT(g_routineTrace, ElementsAre("outer:begin", "inner:begin", "Update", "outer:caught inner failed", "LateUpdate"));
  EXPECT_EQ(log().ErrorCount(), 0u);
}

TEST_F(RoutineTest, UncaughtExceptionIsLoggedAndEndsRoutine) {
  auto handle = host->StartRoutine(Throws());
  Step();
  EXPECT_FALSE(engine::IsRoutineRunning(handle));
  EXPECT_TRUE(log().Contains(engine::LogLevel::Exception, "routine failed"));
}

TEST_F(RoutineTest, StopByHandleAndStopAllReleaseLocals) {
  auto a = host->StartRoutine(Frames("a", 100));
  auto b = host->StartRoutine(Frames("b", 100));
  auto c = host->StartRoutine(Frames("c", 100));
  EXPECT_EQ(Guard::alive, 3);
  host->StopRoutine(b);
  EXPECT_EQ(Guard::alive, 2);
  EXPECT_TRUE(engine::IsRoutineRunning(a));
  EXPECT_FALSE(engine::IsRoutineRunning(b));
  g_routineTrace.clear();
  Step();
  EXPECT_THAT(g_routineTrace, ElementsAre("Update", "a:" + std::to_string(engine::Time::frameCount()),
                                   "c:" + std::to_string(engine::Time::frameCount()), "LateUpdate"));
  host->StopAllRoutines();
  EXPECT_EQ(Guard::alive, 0);
  EXPECT_FALSE(engine::IsRoutineRunning(c));
}

TEST_F(RoutineTest, StopByAnotherComponentIsIgnored) {
  // Sits on the same object as the host, so ownership of a routine goes by component and not by
  // game object.
  auto* other = host->gameObject()->AddComponent<Host>();
  auto handle = host->StartRoutine(Frames("a", 100));
  other->StopRoutine(handle);
  other->StopAllRoutines();
  EXPECT_TRUE(engine::IsRoutineRunning(handle));
}

TEST_F(RoutineTest, DeactivationAndDestructionStopRoutinesButDisablingDoesNot) {
  auto child = CreateObject("Child", host->gameObject())->AddComponent<Host>();
  auto onChild = child->StartRoutine(Frames("child", 100));
  auto onHost = host->StartRoutine(Frames("host", 100));
  host->SetEnabled(false);
  EXPECT_TRUE(engine::IsRoutineRunning(onHost));

  host->gameObject()->SetActive(false);  // the child goes inactive too
  EXPECT_FALSE(engine::IsRoutineRunning(onChild));
  EXPECT_FALSE(engine::IsRoutineRunning(onHost));
  host->gameObject()->SetActive(true);

  auto again = child->StartRoutine(Frames("again", 100));
  engine::Destroy(child);
  EXPECT_TRUE(engine::IsRoutineRunning(again));  // until the destroy takes effect
  Step();
  EXPECT_FALSE(engine::IsRoutineRunning(again));
  EXPECT_EQ(Guard::alive, 0);
}

TEST_F(RoutineTest, StartOnInactiveObjectIsRefused) {
  host->gameObject()->SetActive(false);
  auto handle = host->StartRoutine(Frames("x", 1));
  EXPECT_FALSE(handle.valid());
  // An empty trace and no live Guard mean that the refused routine's body never began: calling
  // Frames only creates the coroutine.
  EXPECT_THAT(g_routineTrace, IsEmpty());
  EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "inactive"));
  EXPECT_EQ(Guard::alive, 0);
}

TEST_F(RoutineTest, RoutineMayStopItselfAndDestroyItsHost) {
  // The handle is read after a wait because StartRoutine runs the first segment before it returns;
  // until then *self is still the empty handle.
  auto selfStop = [](Host* h, engine::RoutineHandle* self) -> engine::Routine {
    co_await engine::NextFrame{};
    h->StopRoutine(*self);
    g_routineTrace.push_back("after stop");  // runs to the next wait, then ends
    co_await engine::NextFrame{};
    g_routineTrace.push_back("never");
  };
  engine::RoutineHandle handle;
  handle = host->StartRoutine(selfStop(host, &handle));
  Step();
  Step();
  EXPECT_THAT(g_routineTrace, ElementsAre("Update", "after stop", "LateUpdate", "Update", "LateUpdate"));

  auto destroyHost = [](Host* h) -> engine::Routine {
    co_await engine::NextFrame{};
    // The routine is running while its own host is destroyed. It may go on to its next wait, and
    // the frame is not resumed after that.
    engine::DestroyImmediate(h->gameObject());
    co_await engine::NextFrame{};
    g_routineTrace.push_back("never");
  };
  engine::Ref<Host> ref = host;
  host->StartRoutine(destroyHost(host));
  Step();
  EXPECT_FALSE(ref);
  Step();
  EXPECT_EQ(engine().runningRoutineCount(), 0u);
}

// A wait predicate may end its own routine: by destroying or deactivating the
// host, or by stopping the routine's handle. The routine must not resume (the
// sanitizer build catches a resumed frame that was freed).
TEST_F(RoutineTest, WaitPredicateThatEndsItsOwnRoutineNeverResumesIt) {
  enum class How { DestroyHost, DeactivateHost, StopByHandle };
  struct Context {
    Host* host = nullptr;
    engine::RoutineHandle handle;
    How how = How::DestroyHost;
    int32_t checks = 0;
  };
  auto waits = [](Context* ctx, bool useWhile) -> engine::Routine {
    Guard guard;
    auto ends = [ctx] {
      if (++ctx->checks < 2) return false;  // the first check runs inside StartRoutine
      switch (ctx->how) {
        case How::DestroyHost: engine::DestroyImmediate(ctx->host->gameObject()); break;
        case How::DeactivateHost: ctx->host->gameObject()->SetActive(false); break;
        case How::StopByHandle: engine::StopRoutine(ctx->handle); break;
      }
      // Says that the wait is over, the answer that would resume a routine still alive; here the
      // routine has just been ended, so it has to be ignored.
      return true;
    };
    if (useWhile) {
      co_await engine::WaitWhile{[ends] { return !ends(); }};
    } else {
      co_await engine::WaitUntil{ends};
    }
    g_routineTrace.push_back("resumed");
  };
  const struct {
    How how;
    bool useWhile;
  } cases[] = {{How::DestroyHost, false}, {How::DeactivateHost, true}, {How::StopByHandle, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.how));
    // The routine keeps the address of this local. Guard::alive at 0 further down confirms that
    // the frame is gone before ctx leaves scope.
    Context ctx;
    ctx.how = c.how;
    ctx.host = CreateWith<Host>("Victim");
    Step();
    g_routineTrace.clear();
    ctx.handle = ctx.host->StartRoutine(waits(&ctx, c.useWhile));
    Step();
    // One check from StartRoutine and one from the step. The count stays 2 after another step, so
    // the wait has left the schedule.
    EXPECT_EQ(ctx.checks, 2);
    EXPECT_THAT(g_routineTrace, ::testing::Not(::testing::Contains("resumed")));
    EXPECT_FALSE(engine::IsRoutineRunning(ctx.handle));
    EXPECT_EQ(Guard::alive, 0);
    Step();
    EXPECT_EQ(ctx.checks, 2);
  }
  EXPECT_EQ(log().ErrorCount(), 0u);
}

// Starts a free routine when it goes, as a UI-lock guard raising its release
// event would.
struct StartsOnDestroy {
  // Uses the free StartRoutine, so the new routine has no host and survives the destruction of the
  // victim. Its first segment runs inside this destructor, which is where after:begin comes from.
  ~StartsOnDestroy() { engine::StartRoutine(Frames("after", 1)); }
};

// Has no end of its own: the frame, and with it the guard, goes only when the routine is stopped.
engine::Routine HoldsAGuard() {
  StartsOnDestroy guard;
  for (;;) co_await engine::NextFrame{};
}

// Stopping routines destroys their frames; a destructor there that starts a
// routine must not disturb the stop that is walking the routine list.
TEST_F(RoutineTest, DestructorsInStoppedFramesMayStartRoutines) {
  enum class How { StopAll, StopEachByHandle, DestroyHost, StopAllFromUpdate };
  class Stopper : public engine::Behaviour {
   public:
    void Update() override {
      if (target != nullptr) target->StopAllRoutines();
      target = nullptr;
    }
    Host* target = nullptr;
  };
  for (How how : {How::StopAll, How::StopEachByHandle, How::DestroyHost, How::StopAllFromUpdate}) {
    SCOPED_TRACE(static_cast<int>(how));
    auto* victim = CreateWith<Host>("Victim");
    auto* stopper = CreateWith<Stopper>("Stopper");
    Step();
    std::vector<engine::RoutineHandle> handles;
    // Enough routines that the ones started meanwhile outgrow the list.
    for (int32_t i = 0; i < 40; ++i) handles.push_back(victim->StartRoutine(HoldsAGuard()));
    g_routineTrace.clear();
    switch (how) {
      case How::StopAll: victim->StopAllRoutines(); break;
      case How::StopEachByHandle:
        for (auto h : handles) victim->StopRoutine(h);
        break;
      case How::DestroyHost: engine::DestroyImmediate(victim->gameObject()); break;
      case How::StopAllFromUpdate:
        stopper->target = victim;
        Step();
        break;
    }
    for (auto h : handles) EXPECT_FALSE(engine::IsRoutineRunning(h));
    // One new routine for each of the 40 stopped. A smaller count would mean a frame that was not
    // destroyed, a larger one a destructor that ran twice.
    EXPECT_EQ(std::count(g_routineTrace.begin(), g_routineTrace.end(), "after:begin"), 40);
    StepFrames(2);
    EXPECT_EQ(std::count(g_routineTrace.begin(), g_routineTrace.end(), "after:end"), 40);
    EXPECT_EQ(engine().runningRoutineCount(), 0u);
    EXPECT_EQ(Guard::alive, 0);
    engine::DestroyImmediate(stopper->gameObject());
    if (how != How::DestroyHost) engine::DestroyImmediate(victim->gameObject());
  }
}

// A host destroyed in Update is gone before the end of the frame: its
// end-of-frame wait does not resume once more.
TEST_F(RoutineTest, HostDestroyedInUpdateMissesItsEndOfFrameWait) {
  class SelfDestroying : public engine::Behaviour {
   public:
    void Update() override {
      if (armed) engine::Destroy(gameObject());
    }
    // Stays false for the first step, so that the routine has resumed once and is waiting for the
    // end of a frame again when the destroy comes.
    bool armed = false;
  };
  auto atEnd = []() -> engine::Routine {
    for (;;) {
      co_await engine::EndOfFrame{};
      g_routineTrace.push_back("eof@" + std::to_string(engine::Time::frameCount()));
    }
  };
  auto* doomed = CreateWith<SelfDestroying>("Doomed");
  engine::Ref<SelfDestroying> ref = doomed;
  auto handle = doomed->StartRoutine(atEnd());
  Step();
  g_routineTrace.clear();
  doomed->armed = true;
  Step();
  EXPECT_FALSE(ref);
  EXPECT_FALSE(engine::IsRoutineRunning(handle));
  // The entries come from the fixture's host; SelfDestroying records nothing, and an eof entry
  // would mean that the routine resumed after the destroy.
  EXPECT_THAT(g_routineTrace, ElementsAre("Update", "LateUpdate"));
}

// Started in a fixed step, a scaled wait counts from the fixed clock, which
// trails the frame's.
TEST_F(RoutineTest, WaitForSecondsStartedInAFixedStepCountsFromTheFixedTime) {
  engine::Time::SetFixedDeltaTime(0.02f);
  auto afterFixed = [](int32_t* resumedAt) -> engine::Routine {
    co_await engine::FixedUpdateWait{};  // fixed time 0.02, while the frame is at 1/60 + 0.05
    co_await engine::WaitForSeconds{0.06f};
    *resumedAt = engine::Time::frameCount();
  };
  int32_t resumedAt = -1;
  const int32_t start = engine::Time::frameCount();
  host->StartRoutine(afterFixed(&resumedAt));
  Step(0.05);
  EXPECT_EQ(resumedAt, -1);
  Step(0.05);  // frame time 1/60 + 0.10 has passed 0.02 + 0.06, not 1/60 + 0.05 + 0.06
  EXPECT_EQ(resumedAt, start + 2);
}

class Loading : public engine::AsyncOperation {
 public:
  void Advance(float p) { SetProgress(p); }
  void Finish() { Complete(); }
};

TEST_F(RoutineTest, AwaitingAsyncOperationResumesWhenDone) {
  auto op = std::make_shared<Loading>();
  int32_t completions = 0;
  op->completed.Subscribe([&](engine::AsyncOperation&) { ++completions; });
  auto wait = [](std::shared_ptr<Loading> operation) -> engine::Routine {
    co_await operation;
    g_routineTrace.push_back("loaded");
  };
  host->StartRoutine(wait(op));
  op->Advance(0.5f);
  Step();
  EXPECT_EQ(op->progress(), 0.5f);
  EXPECT_FALSE(op->isDone());
  op->Finish();
  op->Finish();
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(op->progress(), 1.0f);
  Step();
  // Finish was called between two frames, yet loaded appears only after the next Update: the
  // routine is resumed by the frame and not from inside Finish.
  EXPECT_THAT(g_routineTrace, ElementsAre("Update", "LateUpdate", "Update", "loaded", "LateUpdate"));

  g_routineTrace.clear();
  host->StartRoutine(wait(op));  // already done: no wait
  EXPECT_THAT(g_routineTrace, ElementsAre("loaded"));
}

TEST_F(RoutineTest, FreeRoutinesRunWithoutHost) {
  auto handle = engine::StartRoutine(Frames("free", 1));
  Step();
  EXPECT_FALSE(engine::IsRoutineRunning(handle));
  EXPECT_THAT(g_routineTrace, ElementsAre("free:begin", "Update", "free:" + std::to_string(engine::Time::frameCount()),
                                   "free:end", "LateUpdate"));
}

TEST_F(RoutineTest, TeardownDestroysSuspendedRoutines) {
  host->StartRoutine(Frames("a", 100));
  engine::StartRoutine(Frames("b", 100));
  EXPECT_EQ(Guard::alive, 2);
  // Both routines, hosted and free, are still suspended far from their end; tearing the engine
  // down has to destroy their frames.
  Restart();
  EXPECT_EQ(Guard::alive, 0);
}

// The host's memory is gone before the next frame cleans the finished task up;
// teardown must not touch it (the sanitizer build catches a stale read).
TEST_F(RoutineTest, TeardownAfterHostDestroyedOutsideAFrame) {
  host->StartRoutine(Frames("a", 100));
  engine::DestroyImmediate(host->gameObject());
  EXPECT_EQ(Guard::alive, 0);
  Restart();
  EXPECT_EQ(engine().runningRoutineCount(), 0u);
}

}  // namespace
