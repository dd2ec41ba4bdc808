#pragma once

#include "platform/TimeSpan.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <queue>
#include <thread>
#include <vector>

namespace platform {

// A small pool of worker threads running work items, now or after a delay.
// Items never touch game state; they post results to the main-thread queue.
// An item that throws is logged and the worker goes on.
class ThreadPool {
public:
    using WorkItem = std::function<void()>;

    // Throws std::invalid_argument for zero threads.
    explicit ThreadPool(uint32_t threadCount);
    // Shutdown().
    ~ThreadPool();
    ThreadPool(const ThreadPool&) = delete;
    ThreadPool& operator=(const ThreadPool&) = delete;

    // The process-wide pool (four threads), made on first use.
    static ThreadPool& Shared();

    // False once the pool is shutting down (the item is not run).
    bool Queue(WorkItem item);
    // Runs the item once the delay has passed (a negative delay counts as zero).
    // Items due at the same moment run in the order queued.
    bool QueueDelayed(TimeSpan delay, WorkItem item);

    // Stops taking items, lets running items finish, discards the waiting ones
    // (immediate and delayed) and joins the threads. Must not be called from a
    // work item of this pool.
    void Shutdown();

    uint32_t ThreadCount() const { return static_cast<uint32_t>(threads_.size()); }

private:
    struct Pending {
        std::chrono::steady_clock::time_point due;
        uint64_t sequence;
        WorkItem item;
        bool operator>(const Pending& other) const
        {
            return due != other.due ? due > other.due : sequence > other.sequence;
        }
    };

    void Run();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::priority_queue<Pending, std::vector<Pending>, std::greater<>> pending_;
    uint64_t nextSequence_ = 0;
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

} // namespace platform
