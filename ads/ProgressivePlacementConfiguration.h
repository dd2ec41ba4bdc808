#pragma once
// The progressive reward ladder of the free-cash popup and the shop: the
// prizes in order, the position of the next one and the time until the
// ladder starts again.

#include <cstdint>
#include <optional>

#include "ads/CooldownPlacementConfiguration.h"
#include "protocol/adverts.pb.h"

class ProgressivePlacementConfiguration : public CooldownPlacementConfiguration {
 public:
  // Session data or a reset answer: takes the ladder, restarts the clock and
  // ends a reset that was under way. Absent: disabled, no ladder.
  void OnDataFromSessionStateReceived(const protocol::video_progressive* ladder);
  // A watched advert moved the ladder on.
  void Advance(const protocol::video_progressive& ladder);
  // Past the last prize.
  bool IsCompleted() const;
  // Due for the automatic reset: enabled, allowed, and its time exactly run out.
  bool ShouldResetNow() const;

  std::optional<protocol::video_progressive> data;
  std::optional<protocol::video_progressive> prevData;
  // A reset request went out and its answer has not brought a new ladder yet.
  bool isResetting = false;
  // The interface holds it false while it animates a collection.
  bool canResetCooldown = true;
};
