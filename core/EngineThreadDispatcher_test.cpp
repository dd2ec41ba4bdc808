/*
 * Drives the dispatcher with real worker threads while the test thread plays the main thread, so
 * queued actions run only when the test calls Step. The tests follow an action from the facade
 * through the held list or the runtime's queue to its run, and check what happens when it throws
 * or the engine goes away first. Workers are joined before their results are read, or hand them
 * back through a future.
 */
#include "core/EngineThreadDispatcher.h"

#include <atomic>
#include <future>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "core/EngineThreadDispatcherRuntime.h"
#include "core/PersistentSingletonsParentObject.h"
#include "testing/EngineFixture.h"

namespace {

using Quillon::Core::EngineThreadDispatcher;
using Quillon::Core::EngineThreadDispatcherRuntime;

using EngineThreadDispatcherTest = EngineFixture;

TEST_F(EngineThreadDispatcherTest, RuntimeIsMadeOnFirstUseOnThePersistentParent) {
  EXPECT_EQ(EngineThreadDispatcher::implementation(), nullptr);
  EXPECT_EQ(engine().gameObjectCount(), 0u);
  EngineThreadDispatcher::Invoke([] {}, false);
  auto* runtime = dynamic_cast<EngineThreadDispatcherRuntime*>(EngineThreadDispatcher::implementation());
  ASSERT_NE(runtime, nullptr);
  EXPECT_EQ(runtime->gameObject(), Quillon::Core::PersistentSingletonsParentObject::Get());
  EXPECT_EQ(EngineThreadDispatcherRuntime::Instance(), runtime);
  EXPECT_TRUE(EngineThreadDispatcher::IsMainThread());
  EXPECT_TRUE(EngineThreadDispatcher::IsMainThreadKnown());
  bool onWorker = true;
  std::thread([&] { onWorker = EngineThreadDispatcher::IsMainThread(); }).join();
  EXPECT_FALSE(onWorker);
}

TEST_F(EngineThreadDispatcherTest, ImmediateOnTheMainThreadQueuedOtherwise) {
  std::vector<std::string> order;
  EngineThreadDispatcher::Invoke([&] { order.push_back("now"); }, true);
  EXPECT_EQ(order, std::vector<std::string>{"now"});

  EngineThreadDispatcher::Invoke([&] { order.push_back("queued on main"); }, false);
  std::thread([&] {
    // Running at once is possible only on the main thread, so from a worker the flag has no effect
    // and the action is queued.
    EngineThreadDispatcher::Invoke([&] { order.push_back("from worker"); }, true);
    EngineThreadDispatcher::Invoke(nullptr, true);  // ignored
  }).join();
  // The worker has finished, yet only "now" has run: the other actions wait for a frame.
  EXPECT_EQ(order.size(), 1u);
  Step();
  EXPECT_EQ(order, (std::vector<std::string>{"now", "queued on main", "from worker"}));
}

TEST_F(EngineThreadDispatcherTest, ActionsQueuedDuringTheDrainRunInTheSameFrame) {
  int runs = 0;
  EngineThreadDispatcher::Invoke(
      [&] {
        ++runs;
        // The drain takes one action at a time and releases the lock before running it, so this
        // call does not block, and the loop finds the new action on its next turn.
        EngineThreadDispatcher::Invoke([&] { ++runs; }, false);
      },
      false);
  Step();
  EXPECT_EQ(runs, 2);
}

TEST_F(EngineThreadDispatcherTest, ThrowingActionEndsTheDrainAndLeavesTheRest) {
  int later = 0;
  EngineThreadDispatcher::Invoke([] { throw std::runtime_error("boom"); }, false);
  EngineThreadDispatcher::Invoke([&] { ++later; }, false);
  // The throwing action has already left the queue, so the next frame goes on with the one behind
  // it.
  Step();
  EXPECT_EQ(later, 0);
  EXPECT_TRUE(log().Contains(engine::LogLevel::Exception, "boom"));
  Step();
  EXPECT_EQ(later, 1);
}

// The main thread may be joining the worker (a plug-in torn down as the app
// starts): the worker's first use must not wait for a frame.
TEST_F(EngineThreadDispatcherTest, WorkerFirstUseIsHeldForTheNextFrameWithoutWaiting) {
  std::vector<int> ran;
  std::thread worker([&] {
    EngineThreadDispatcher::Invoke([&] { ran.push_back(1); }, true);
    EngineThreadDispatcher::Invoke([&] { ran.push_back(2); }, false);
  });
  worker.join();
  EXPECT_EQ(EngineThreadDispatcher::implementation(), nullptr);
  EXPECT_TRUE(ran.empty());
  Step();  // makes the runtime and hands it what was held
  // The runtime exists by now and nothing is held, so this action goes straight to the queue,
  // behind 1 and 2.
  std::thread([&] { EngineThreadDispatcher::Invoke([&] { ran.push_back(3); }, false); }).join();
  Step();
  EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
}

TEST_F(EngineThreadDispatcherTest, HeldActionsGoWithTheEngine) {
  bool ran = false;
  std::thread([&] { EngineThreadDispatcher::Invoke([&] { ran = true; }, false); }).join();
  // The reset clears both the held actions and the request to make a runtime.
  Restart();
  // Two frames, so that an action wrongly kept would have time to be handed over and run.
  Step();
  Step();
  EXPECT_FALSE(ran);
}

TEST_F(EngineThreadDispatcherTest, InvokeAndWaitReturnsAfterTheMainThreadRanIt) {
  std::atomic<bool> ranOnMain{false};
  auto done = std::async(std::launch::async, [&] {
    EngineThreadDispatcher::InvokeAndWait([&] { ranOnMain = EngineThreadDispatcher::IsMainThread(); });
    return ranOnMain.load();
  });
  bool finished = false;
  // The worker blocks until a frame runs its action, so this thread must keep stepping; calling
  // get() first would leave each waiting for the other. The limit on rounds makes a failure end
  // the test instead of hanging it.
  for (int i = 0; i < 1000 && !finished; ++i) {
    Step();
    finished = done.wait_for(std::chrono::milliseconds(1)) == std::future_status::ready;
  }
  ASSERT_TRUE(finished);
  EXPECT_TRUE(done.get());
}

TEST_F(EngineThreadDispatcherTest, InvokeAndWaitHandsAThrownErrorBackToTheWaiter) {
  auto done = std::async(std::launch::async, [] {
    try {
      // The error is caught around the action on the main thread and thrown again in the waiting
      // worker with its type kept, so the drain itself does not see it.
      EngineThreadDispatcher::InvokeAndWait([] { throw std::invalid_argument("bad action"); });
    } catch (const std::invalid_argument& e) {
      return std::string(e.what());
    }
    return std::string("no error");
  });
  bool finished = false;
  for (int i = 0; i < 1000 && !finished; ++i) {
    Step();
    finished = done.wait_for(std::chrono::milliseconds(1)) == std::future_status::ready;
  }
  ASSERT_TRUE(finished);
  EXPECT_EQ(done.get(), "bad action");
}

TEST_F(EngineThreadDispatcherTest, TeardownReleasesAWaiterWhoseActionNeverRan) {
  std::atomic<bool> queued{false};
  auto done = std::async(std::launch::async, [&] {
    try {
      // Has no waiter and is simply dropped; `queued` would turn true only if it ran.
      EngineThreadDispatcher::Invoke([&] { queued = true; }, false);
      EngineThreadDispatcher::InvokeAndWait([] {});
    } catch (const std::runtime_error&) {
      return true;
    }
    return false;
  });
  // Makes the runtime without a frame, so its queue can be watched. Actions the worker left
  // earlier are handed over here.
  EngineThreadDispatcher::Initialize();
  // Wait until the worker's actions are in the queue, without stepping.
  auto* runtime = dynamic_cast<EngineThreadDispatcherRuntime*>(EngineThreadDispatcher::implementation());
  for (int i = 0; i < 5000 && runtime->QueuedCount() < 2; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  ASSERT_EQ(runtime->QueuedCount(), 2u);
  // Destroying the runtime drops its queue. The unrun wrapper goes with it, which marks the waiter
  // as dropped and makes InvokeAndWait throw the runtime_error caught above.
  Restart();
  EXPECT_TRUE(done.get());
  EXPECT_FALSE(queued);
}

}  // namespace
