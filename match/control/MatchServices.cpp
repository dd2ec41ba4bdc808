/*
 * Gives the clock calls working defaults from the engine and the platform.
 */
#include "match/control/MatchServices.h"

#include "engine/Time.h"
#include "platform/DateTime.h"
#include "platform/Stopwatch.h"

namespace Rerora {

float MatchServices::GameClockTime() { return engine::Time::time(); }

float MatchServices::GameClockDeltaTime() { return engine::Time::deltaTime(); }

double MatchServices::ServerUnixTimeMs() {
  return static_cast<double>(platform::DateTime::UtcNow().ToUnixTimeMilliseconds());
}

// A pinned value wins, so a solo match seeded from it can be repeated.
int32_t MatchServices::TickCount() { return pinnedTickCount ? *pinnedTickCount : platform::TickCount(); }

}  // namespace Rerora
