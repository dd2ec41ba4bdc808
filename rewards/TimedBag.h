#pragma once
// A bag in one of the four timed bag slots, as the server last described it.

#include <cstdint>
#include <memory>

#include "config/records/TimedBagData.h"

class TimedBag {
 public:
  // Named as the server's slot statuses; the server's Empty has no member.
  enum class TimedBagState : int32_t { Collected = 0, Waiting = 1, Ready = 2 };

  int32_t timeMax = 0;
  TimedBagState state = TimedBagState::Collected;
  std::shared_ptr<TimedBagData> data;
  // 0 to 3; the wire counts 1 to 4.
  int32_t slotId = 0;
  int32_t expirationTimeReceived = 0;
  int32_t remainingTimeReceived = 0;

  // Stores the state and lets the page that shows the slots redraw them.
  void setState(TimedBagState newState);
};
