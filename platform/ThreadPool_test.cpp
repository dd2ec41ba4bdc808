/*
 * Checks the pool with real threads: items run off the main thread, due times order them, a
 * throwing item is contained and shutdown drops waiting work. The tests learn of progress through
 * promises that work items fulfil, and use a single worker where order or survival of the thread
 * matters.
 */
#include "platform/ThreadPool.h"

#include "platform/MainThread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <stdexcept>

namespace platform {
namespace {

// Generous bound for "eventually"; never a timing assertion.
constexpr auto kEventually = std::chrono::seconds(30);

TEST(ThreadPoolTest, RunsItemsOnWorkerThreads)
{
    // Marks the test's thread as main before any item asks, so that an item run on it would set
    // sawMain.
    MainThread::SetCurrentAsMain();
    ThreadPool pool(3);
    EXPECT_EQ(pool.ThreadCount(), 3u);
    constexpr int count = 100;
    std::atomic<int> done{0};
    std::atomic<bool> sawMain{false};
    std::promise<void> all;
    for (int i = 0; i < count; ++i) {
        ASSERT_TRUE(pool.Queue([&] {
            if (MainThread::IsMainThread())
                sawMain = true;
            // The atomic increment returns a distinct value to each item, so exactly one sees 100;
            // setting the promise twice would throw.
            if (++done == count)
                all.set_value();
        }));
    }
    ASSERT_EQ(all.get_future().wait_for(kEventually), std::future_status::ready);
    EXPECT_FALSE(sawMain);
}

TEST(ThreadPoolTest, DelayedItemsRunInDueOrder)
{
    ThreadPool pool(1);
    std::mutex m;
    std::vector<int> order;
    std::promise<void> gate;
    std::promise<void> finished;
    const auto record = [&](int id) {
        std::lock_guard lock(m);
        order.push_back(id);
    };
    // Hold the only worker while the items are queued, then let every delay
    // pass, so the worker chooses purely by due time (margins of 300 ms).
    std::shared_future<void> open = gate.get_future().share();
    // The item must be copyable to fit in std::function, which a plain std::future is not; hence
    // the shared one.
    pool.Queue([open] { open.wait(); });
    // Queued with the longest delay first, so running in queueing order would give 3, 2, 1 instead
    // of the expected 1, 2, 3.
    pool.QueueDelayed(TimeSpan::FromMilliseconds(600), [&] {
        record(3);
        finished.set_value();
    });
    pool.QueueDelayed(TimeSpan::FromMilliseconds(300), [&] { record(2); });
    pool.Queue([&] { record(1); });
    std::this_thread::sleep_for(std::chrono::milliseconds(700));
    gate.set_value();
    ASSERT_EQ(finished.get_future().wait_for(kEventually), std::future_status::ready);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST(ThreadPoolTest, DelayedItemWaitsForItsTime)
{
    ThreadPool pool(1);
    std::atomic<bool> late{false};
    std::promise<void> later;
    pool.QueueDelayed(TimeSpan(1, 0, 0), [&] { late = true; });
    // An idle worker does not run the delayed item early; later items pass it.
    pool.Queue([&] { later.set_value(); });
    // Once this item has run, the only worker has been active with the delayed one in the queue
    // and has passed it over.
    ASSERT_EQ(later.get_future().wait_for(kEventually), std::future_status::ready);
    EXPECT_FALSE(late);
}

TEST(ThreadPoolTest, ThrowingItemDoesNotStopTheWorker)
{
    ThreadPool pool(1);
    pool.Queue([] { throw std::runtime_error("boom"); });
    std::promise<void> after;
    // With one worker, this item can run only if the same thread survived the exception.
    pool.Queue([&] { after.set_value(); });
    EXPECT_EQ(after.get_future().wait_for(kEventually), std::future_status::ready);
}

TEST(ThreadPoolTest, ShutdownDiscardsWaitingItems)
{
    std::atomic<bool> ran{false};
    {
        ThreadPool pool(2);
        pool.QueueDelayed(TimeSpan(1, 0, 0), [&] { ran = true; });
        pool.Shutdown();
        EXPECT_FALSE(pool.Queue([&] { ran = true; }));
        pool.Shutdown(); // twice is harmless
    }
    // Checked after the pool's destructor, so neither the discarded delayed item nor the refused
    // one can still run.
    EXPECT_FALSE(ran);
    EXPECT_THROW(ThreadPool(0), std::invalid_argument);
}

TEST(ThreadPoolTest, SharedPoolWorks)
{
    std::promise<int> result;
    ThreadPool::Shared().Queue([&] { result.set_value(7); });
    // Taking the future after queueing is fine, as the promise keeps a value that was set earlier.
    auto future = result.get_future();
    ASSERT_EQ(future.wait_for(kEventually), std::future_status::ready);
    EXPECT_EQ(future.get(), 7);
}

} // namespace
} // namespace platform
