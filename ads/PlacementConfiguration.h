#pragma once
// A rewarded or interstitial placement that the game server drives: enabled
// while the session state carries data for it.

class PlacementConfiguration {
 public:
  virtual ~PlacementConfiguration() = default;
  bool IsEnabled() const { return isEnabled; }

 protected:
  bool isEnabled = false;
};
