#pragma once
// A pausable stopwatch on the server clock estimate (milliseconds since the
// Unix epoch). The match clock is one of these, so both devices of a match
// read the same time at the same server moment.

#include <functional>

namespace Rerora {

class ServerTimeStopwatch {
 public:
  // Server Unix time in milliseconds.
  using Clock = std::function<double()>;

  explicit ServerTimeStopwatch(Clock clock = {});

  void SetClock(Clock clock) { clock_ = std::move(clock); }

  // Not running, elapsed 0.
  void Reset();
  // Resumes a stopped watch (the stopped span does not count), else starts it now.
  void Start();
  // Starts so that elapsed reads 0 at `fromServerUnixTime` (negative before).
  // The displacement from now is taken in whole milliseconds toward zero.
  void Start(double fromServerUnixTime);
  // Freezes elapsed until the next Start(); nothing when not running.
  void Stop();
  bool IsRunning() const { return started_ && !stopped_; }
  double ElapsedMilliseconds() const;

 private:
  double Now() const;

  Clock clock_;
  bool started_ = false;
  bool stopped_ = false;
  double start_ = 0;
  double stoppedAt_ = 0;
  double stoppedTotal_ = 0;
};

}  // namespace Rerora
