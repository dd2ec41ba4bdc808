#pragma once
// One load waited for at a time, which the one waiting can give up: its end
// only counts while it is still the load under way, not one given up or
// replaced by a later retry.

#include <cstdint>

class PendingLoad {
 public:
  // Starts waiting; the ticket names this load to End().
  uint64_t Begin() {
    pending_ = true;
    return ++serial_;
  }
  // The load of `ticket` ended: true once, and only while it is still awaited.
  bool End(uint64_t ticket) {
    if (!pending_ || serial_ != ticket) return false;
    pending_ = false;
    return true;
  }
  // Stops waiting for whatever load is under way; false when none was.
  bool GiveUp() {
    const bool was = pending_;
    pending_ = false;
    return was;
  }
  uint64_t Current() const { return serial_; }

 private:
  uint64_t serial_ = 0;
  bool pending_ = false;
};
