/*
 * Keeps a cooldown as a length and the moment it was taken, and works out the time left from the
 * clock at each query, so nothing has to tick. Each update stores both values together.
 */
#include "ads/CooldownPlacementConfiguration.h"

#include <algorithm>
#include <cmath>

#include "services/PluginsUtils.h"

float CooldownPlacementConfiguration::Now() { return static_cast<float>(PluginsUtils::GetNativeRealtimeSinceStartup()); }

int32_t CooldownPlacementConfiguration::Elapsed() const {
  // nearbyint rounds a half to the even neighbour in the default mode.
  return static_cast<int32_t>(std::nearbyint(Now() - initRealTimeSinceStartUp));
}

void CooldownPlacementConfiguration::OnDataFromSessionStateReceived(const protocol::video_cooldown* data) {
  isEnabled = data != nullptr;
  if (data == nullptr) return;
  initRealTimeSinceStartUp = Now();
  initCooldown = data->cooldown();  // 0 when absent
}

void CooldownPlacementConfiguration::OnDataFromSessionStateReceivedIndexed(const protocol::video_indexed* data) {
  isEnabled = data != nullptr;
  if (data == nullptr) return;
  initRealTimeSinceStartUp = Now();
  initCooldown = data->cooldown();  // 0 when absent
}

void CooldownPlacementConfiguration::ResetCooldownFromServer(int32_t cooldown) {
  initCooldown = cooldown;
  initRealTimeSinceStartUp = Now();
}

int32_t CooldownPlacementConfiguration::GetResetTime() const {
  if (initCooldown == -1) return -1;
  // A cooldown of 30 taken 12.4 seconds ago leaves 30 - 12 = 18.
  return std::max(0, initCooldown - Elapsed());
}

// An initCooldown of -1 reads as ready too, since -1 minus the elapsed seconds stays below 1.
bool CooldownPlacementConfiguration::IsReady() const { return initCooldown - Elapsed() < 1; }
