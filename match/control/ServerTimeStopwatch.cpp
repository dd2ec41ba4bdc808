/*
 * Derives elapsed time from clock readings instead of counting ticks. While running, it is Now()
 * minus start_ minus stoppedTotal_; while stopped, stoppedAt_ takes the place of Now(). A pause
 * enters stoppedTotal_ only when Start() resumes the watch.
 */
#include "match/control/ServerTimeStopwatch.h"

#include <cmath>

#include "platform/DateTime.h"

namespace Rerora {

ServerTimeStopwatch::ServerTimeStopwatch(Clock clock) : clock_(std::move(clock)) {}

double ServerTimeStopwatch::Now() const {
  if (clock_) return clock_();
  // No server estimate wired in: the device's UTC clock stands in for it.
  return static_cast<double>(platform::DateTime::UtcNow().ToUnixTimeMilliseconds());
}

void ServerTimeStopwatch::Reset() {
  started_ = false;
  stopped_ = false;
  start_ = 0;
  stoppedAt_ = 0;
  stoppedTotal_ = 0;
}

void ServerTimeStopwatch::Start() {
  if (started_ && stopped_) {
    stoppedTotal_ += Now() - stoppedAt_;
    stopped_ = false;
    return;
  }
  if (started_) return;
  start_ = Now();
  started_ = true;
  stopped_ = false;
}

void ServerTimeStopwatch::Start(double fromServerUnixTime) {
  const double now = Now();
  // With now 1000 and a target of 1300.9, trunc gives 300, so start_ becomes 1300 and elapsed
  // reads -300.
  const double displacement = std::trunc(fromServerUnixTime - now);
  start_ = now + displacement;
  started_ = true;
  stopped_ = false;
  // Pauses of the earlier run must not be subtracted from the new start_.
  stoppedTotal_ = 0;
}

void ServerTimeStopwatch::Stop() {
  if (!IsRunning()) return;
  stoppedAt_ = Now();
  stopped_ = true;
}

double ServerTimeStopwatch::ElapsedMilliseconds() const {
  if (!started_) return 0;
  const double end = stopped_ ? stoppedAt_ : Now();
  return end - start_ - stoppedTotal_;
}

}  // namespace Rerora
