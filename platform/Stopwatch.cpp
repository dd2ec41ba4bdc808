/*
 * Measures time with the steady clock, in 100 ns ticks for the stopwatch and in milliseconds for
 * the tick counts. Finished intervals are summed in accumulated_; while running_ is set, the open
 * interval since startedAt_ is added on reading, and Stop folds it into the sum.
 */
#include "platform/Stopwatch.h"

#include <chrono>
#include <utility>

namespace platform {

namespace {

int64_t SteadyTicks()
{
    using Ticks = std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>;
    return std::chrono::duration_cast<Ticks>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

} // namespace

int64_t TickCount64()
{
    // steady_clock is CLOCK_MONOTONIC on Linux: time since boot, not counting suspend.
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Narrowing through unsigned types wraps: 2147483648 ms, about 24.9 days, becomes -2147483648.
int32_t TickCount() { return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(TickCount64()))); }

Stopwatch::Stopwatch() : clock_(SteadyTicks) {}

Stopwatch::Stopwatch(Clock clock) : clock_(clock ? std::move(clock) : Clock(SteadyTicks)) {}

Stopwatch Stopwatch::StartNew()
{
    Stopwatch watch;
    watch.Start();
    return watch;
}

void Stopwatch::Start()
{
    // Moving startedAt_ while running would lose the time of the open interval.
    if (running_)
        return;
    startedAt_ = clock_();
    running_ = true;
}

void Stopwatch::Stop()
{
    if (!running_)
        return;
    accumulated_ += clock_() - startedAt_;
    running_ = false;
}

void Stopwatch::Reset()
{
    running_ = false;
    accumulated_ = 0;
}

void Stopwatch::Restart()
{
    accumulated_ = 0;
    startedAt_ = clock_();
    running_ = true;
}

int64_t Stopwatch::ElapsedTicks() const
{
    return running_ ? accumulated_ + (clock_() - startedAt_) : accumulated_;
}

} // namespace platform
