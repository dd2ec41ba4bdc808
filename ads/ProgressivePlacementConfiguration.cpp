/*
 * Holds the reward ladder beside the inherited cooldown: session data replaces both, while Advance
 * swaps only the ladder and leaves the clock running.
 */
#include "ads/ProgressivePlacementConfiguration.h"

void ProgressivePlacementConfiguration::OnDataFromSessionStateReceived(const protocol::video_progressive* ladder) {
  isEnabled = ladder != nullptr;
  isResetting = false;
  if (ladder == nullptr) {
    data.reset();
    return;
  }
  initCooldown = ladder->cooldown();
  initRealTimeSinceStartUp = Now();
  data = *ladder;
}

void ProgressivePlacementConfiguration::Advance(const protocol::video_progressive& ladder) {
  prevData = data;
  data = ladder;
}

bool ProgressivePlacementConfiguration::IsCompleted() const {
  return data.has_value() && data->prize_index() > data->prize_list_size();
}

bool ProgressivePlacementConfiguration::ShouldResetNow() const {
  // Comparing with exactly 0 leaves out -1, so a ladder without a running cooldown is never due.
  return isEnabled && canResetCooldown && GetResetTime() == 0;
}
