/*
 * Runs callables on a fixed set of worker threads, ordered by due time and then by queueing order.
 * QueueDelayed pushes an entry onto pending_ and wakes the workers; each one loops in Run, waits
 * until the top entry is due, removes it and calls it with the mutex released. The queue, the
 * sequence counter and stopping_ are guarded by mutex_.
 */
#include "platform/ThreadPool.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <stdexcept>

namespace platform {

ThreadPool::ThreadPool(uint32_t threadCount)
{
    if (threadCount == 0)
        throw std::invalid_argument("ThreadPool needs at least one thread");
    threads_.reserve(threadCount);
    for (uint32_t i = 0; i < threadCount; ++i)
        threads_.emplace_back([this] { Run(); });
}

ThreadPool::~ThreadPool() { Shutdown(); }

ThreadPool& ThreadPool::Shared()
{
    static ThreadPool pool(4);
    return pool;
}

bool ThreadPool::Queue(WorkItem item) { return QueueDelayed(TimeSpan::Zero(), std::move(item)); }

bool ThreadPool::QueueDelayed(TimeSpan delay, WorkItem item)
{
    if (!item)
        throw std::invalid_argument("ThreadPool: empty work item");
    const auto now = std::chrono::steady_clock::now();
    // Cap the delay so the due time cannot overflow the clock.
    const int64_t ticks = std::clamp<int64_t>(delay.Ticks(), 0, TimeSpan::TicksPerDay * 365 * 100);
    const auto due = now + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                               std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>(ticks));
    {
        std::lock_guard lock(mutex_);
        if (stopping_)
            return false;
        pending_.push(Pending{due, nextSequence_++, std::move(item)});
    }
    // Every worker may be waiting for a later item; all must see the new due time.
    wake_.notify_all();
    return true;
}

void ThreadPool::Shutdown()
{
    {
        std::lock_guard lock(mutex_);
        // The destructor's call returns here when Shutdown has already completed.
        if (stopping_ && threads_.empty())
            return;
        stopping_ = true;
        pending_ = {};
    }
    wake_.notify_all();
    // Joining happens without the lock, because workers need mutex_ to wake up, see stopping_ and
    // leave Run.
    for (std::thread& t : threads_)
        if (t.joinable())
            t.join();
    threads_.clear();
}

void ThreadPool::Run()
{
    std::unique_lock lock(mutex_);
    for (;;) {
        if (stopping_)
            return;
        if (pending_.empty()) {
            wake_.wait(lock);
            continue;
        }
        // Copied, because the top entry may change or vanish while wait_until has released the
        // lock.
        const auto due = pending_.top().due;
        if (std::chrono::steady_clock::now() < due) {
            wake_.wait_until(lock, due);
            continue;
        }
        // top() is const, hence the cast. Only the callable is moved out; due and sequence stay
        // intact, so pop can still order the heap.
        WorkItem item = std::move(const_cast<Pending&>(pending_.top()).item);
        pending_.pop();
        lock.unlock();
        // An exception leaving a thread's function would terminate the process.
        try {
            item();
        } catch (const std::exception& e) {
            spdlog::error("ThreadPool: work item failed: {}", e.what());
        } catch (...) {
            spdlog::error("ThreadPool: work item failed with an unknown exception");
        }
        lock.lock();
    }
}

} // namespace platform
