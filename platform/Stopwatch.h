#pragma once

#include "platform/TimeSpan.h"

#include <cstdint>
#include <functional>

namespace platform {

// Milliseconds since an arbitrary start (system boot), from the monotonic clock.
int64_t TickCount64();
// The class library's 32-bit tick count: TickCount64 wrapped to a signed 32-bit value.
int32_t TickCount();

// A monotonic stopwatch in whole milliseconds, as the class library's Stopwatch.
class Stopwatch {
public:
    // Reads the clock in ticks of 100 ns; tests pass a manual one.
    using Clock = std::function<int64_t()>;

    Stopwatch();
    explicit Stopwatch(Clock clock);

    static Stopwatch StartNew();

    void Start();
    void Stop();
    void Reset();   // stops and clears
    void Restart(); // clears and starts

    bool IsRunning() const { return running_; }
    TimeSpan Elapsed() const { return TimeSpan(ElapsedTicks()); }
    int64_t ElapsedMilliseconds() const { return ElapsedTicks() / TimeSpan::TicksPerMillisecond; }
    int64_t ElapsedTicks() const;

private:
    Clock clock_;
    bool running_ = false;
    int64_t startedAt_ = 0;
    int64_t accumulated_ = 0;
};

} // namespace platform
