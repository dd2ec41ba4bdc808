#pragma once
// A rewarded placement that the game server paces with a cooldown. Its
// remaining time counts on the device's native real time since launch,
// which keeps running while the game is paused.

#include <cstdint>

#include "ads/PlacementConfiguration.h"
#include "protocol/adverts.pb.h"

class CooldownPlacementConfiguration : public PlacementConfiguration {
 public:
  // Absent data disables the placement and leaves its clock alone.
  void OnDataFromSessionStateReceived(const protocol::video_cooldown* data);
  void OnDataFromSessionStateReceivedIndexed(const protocol::video_indexed* data);
  void ResetCooldownFromServer(int32_t cooldown);
  // Seconds left, not below 0; -1 while no cooldown runs.
  int32_t GetResetTime() const;
  bool IsReady() const;

  int32_t initCooldown = -1;
  float initRealTimeSinceStartUp = 0;

 protected:
  // Whole seconds since the cooldown was taken, a half to the even neighbour.
  int32_t Elapsed() const;
  static float Now();
};
