/*
 * Checks how named events treat early, late, repeated, departed and throwing listeners. Listeners
 * append their names to a shared log, so both the order and the number of calls can be compared.
 * Late calls pass through the task executor made in SetUp, so a test has to step a frame before it
 * can expect them.
 */
#include "core/RetroactiveEventDispatcher.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/TaskExecutorScript.h"
#include "testing/EngineFixture.h"

namespace {

constexpr const char* kReady = "OnConfigReady";

struct Listener {
  std::vector<std::string>* log;
  std::string name;
  void OnReady() { log->push_back(name); }
  // Each call builds a new callback that equals the earlier ones, since the object and the member
  // are the same. That lets a test unsubscribe without keeping the first callback.
  RetroactiveCallback Callback() { return RetroactiveCallback::Of(this, &Listener::OnReady); }
};

class RetroactiveEventDispatcherTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    executor_ = CreateWith<TaskExecutorScript>("TaskExecutorScript");
    Step();
  }
  RetroactiveEventDispatcher& dispatcher() { return RetroactiveEventDispatcher::Get(); }

  TaskExecutorScript* executor_ = nullptr;
  std::vector<std::string> calls_;
  Listener a_{&calls_, "A"};
  Listener b_{&calls_, "B"};
};

TEST_F(RetroactiveEventDispatcherTest, LateRetroactiveSubscriberIsCalledOnceThroughTheQueue) {
  dispatcher().Subscribe(kReady, a_.Callback(), true);
  dispatcher().Invoke(kReady);
  EXPECT_EQ(calls_, std::vector<std::string>{"A"});

  dispatcher().Subscribe(kReady, b_.Callback(), true);
  // Not inside Subscribe: the late call waits in the task queue.
  EXPECT_EQ(calls_, std::vector<std::string>{"A"});
  EXPECT_EQ(executor_->QueueCount(), 1);
  Step();
  EXPECT_EQ(calls_, (std::vector<std::string>{"A", "B"}));
  // Further frames must not repeat the late call.
  StepFrames(3);
  EXPECT_EQ(calls_.size(), 2u);

  // B is now an ordinary entry, so a second raise calls both in subscription order.
  dispatcher().Invoke(kReady);
  EXPECT_EQ(calls_, (std::vector<std::string>{"A", "B", "A", "B"}));
}

// A late call waiting in the queue belongs to its subscription: a listener
// that leaves first (a page destroyed in the same frame) is not called, a
// heap one freed is not touched (the sanitizer build sees it).
TEST_F(RetroactiveEventDispatcherTest, ALateCallOfAListenerThatLeftBeforeItRunsIsDropped) {
  dispatcher().Subscribe(kReady, a_.Callback(), true);
  dispatcher().Invoke(kReady);
  auto gone = std::make_unique<Listener>(Listener{&calls_, "gone"});
  dispatcher().Subscribe(kReady, gone->Callback(), true);
  dispatcher().Subscribe(kReady, b_.Callback(), true);
  // Removing the entry releases the flag that the queued task holds weakly, so the task finds it
  // expired and skips the call.
  dispatcher().Unsubscribe(kReady, gone->Callback());
  // The queued task still holds a pointer to this object, so calling it now would touch freed
  // memory.
  gone.reset();
  Step();
  EXPECT_EQ(calls_, (std::vector<std::string>{"A", "B"}));

  // Leaving and coming back before the queue runs: one late call, the new one.
  dispatcher().Subscribe(kReady, RetroactiveCallback(&calls_, "again", [this] { calls_.push_back("again"); }), true);
  // An empty function is enough here, because equality looks only at the owner and the name.
  dispatcher().Unsubscribe(kReady, RetroactiveCallback(&calls_, "again", {}));
  // Two tasks are now queued, but the first one's subscription is gone, so only the second adds to
  // the log.
  dispatcher().Subscribe(kReady, RetroactiveCallback(&calls_, "again", [this] { calls_.push_back("again"); }), true);
  StepFrames(2);
  EXPECT_EQ(calls_, (std::vector<std::string>{"A", "B", "again"}));
}

TEST_F(RetroactiveEventDispatcherTest, NonRetroactiveLateSubscriberWaitsForTheNextRaise) {
  dispatcher().Subscribe(kReady, a_.Callback(), true);
  dispatcher().Invoke(kReady);
  // The event has already fired, but without the retroactive flag nothing is queued and B waits
  // for the next raise.
  dispatcher().Subscribe(kReady, b_.Callback(), false);
  StepFrames(2);
  EXPECT_EQ(calls_, std::vector<std::string>{"A"});
  dispatcher().Invoke(kReady);
  EXPECT_EQ(calls_, (std::vector<std::string>{"A", "A", "B"}));
}

TEST_F(RetroactiveEventDispatcherTest, RaiseWithoutAnyRecordIsForgotten) {
  dispatcher().Invoke(kReady);
  EXPECT_FALSE(dispatcher().HasBeenInvoked(kReady));
  // This creates the record for the first time, unfired, so even a retroactive subscriber gets no
  // late call.
  dispatcher().Subscribe(kReady, a_.Callback(), true);
  StepFrames(2);
  EXPECT_TRUE(calls_.empty());
}

TEST_F(RetroactiveEventDispatcherTest, SameCallbackTwiceKeepsOneEntryAndOneLateCall) {
  // B's subscription creates the record; without it the raise below would be forgotten and A would
  // get no late call.
  dispatcher().Subscribe(kReady, b_.Callback(), false);
  dispatcher().Invoke(kReady);
  calls_.clear();
  dispatcher().Subscribe(kReady, a_.Callback(), true);
  // The equal entry is found before anything is scheduled, so no second task is queued.
  dispatcher().Subscribe(kReady, a_.Callback(), true);
  Step();
  EXPECT_EQ(calls_, std::vector<std::string>{"A"});
  calls_.clear();
  dispatcher().Invoke(kReady);
  EXPECT_EQ(calls_, (std::vector<std::string>{"B", "A"}));
}

TEST_F(RetroactiveEventDispatcherTest, UnsubscribeRemovesOnlyThatCallbackAndEmptyListenersAreIgnored) {
  dispatcher().Subscribe(kReady, a_.Callback(), false);
  dispatcher().Subscribe(kReady, b_.Callback(), false);
  dispatcher().Subscribe(kReady, RetroactiveCallback(), false);
  dispatcher().Unsubscribe(kReady, a_.Callback());
  // An unknown name is simply not found, and the listener of the other event is unaffected.
  dispatcher().Unsubscribe("NeverSubscribed", a_.Callback());
  dispatcher().Invoke(kReady);
  EXPECT_EQ(calls_, std::vector<std::string>{"B"});
}

TEST_F(RetroactiveEventDispatcherTest, ListenersAddedDuringTheRaiseAreCalledToo) {
  RetroactiveCallback adder(this, "adder", [this] {
    calls_.push_back("adder");
    // Appends B while the raise is still looping; the loop reads the count again at each step and
    // so reaches it.
    dispatcher().Subscribe(kReady, b_.Callback(), true);
  });
  dispatcher().Subscribe(kReady, adder, false);
  dispatcher().Invoke(kReady);
  EXPECT_EQ(calls_, (std::vector<std::string>{"adder", "B"}));
  // B joined before the event was marked fired: no late call either.
  Step();
  EXPECT_EQ(calls_.size(), 2u);
}

TEST_F(RetroactiveEventDispatcherTest, ThrowingListenerStopsTheRaiseAndLeavesItUnfired) {
  RetroactiveCallback thrower(this, "thrower", [] { throw std::runtime_error("bad config"); });
  dispatcher().Subscribe(kReady, thrower, false);
  dispatcher().Subscribe(kReady, a_.Callback(), false);
  // The exception leaves the loop at the first listener, so A is not reached and the fired mark is
  // not set.
  EXPECT_THROW(dispatcher().Invoke(kReady), std::runtime_error);
  EXPECT_TRUE(calls_.empty());
  EXPECT_FALSE(dispatcher().HasBeenInvoked(kReady));
}

TEST_F(RetroactiveEventDispatcherTest, TheDispatcherStartsCleanWithEachEngine) {
  // The subscription makes the raise count; without a record the final check would pass even if
  // nothing were reset.
  dispatcher().Subscribe(kReady, a_.Callback(), false);
  dispatcher().Invoke(kReady);
  // The engine reset drops the dispatcher, so the next Get returns a new one without records.
  Restart();
  EXPECT_FALSE(RetroactiveEventDispatcher::Get().HasBeenInvoked(kReady));
}

}  // namespace
