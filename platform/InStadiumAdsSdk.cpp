#include "platform/InStadiumAdsSdk.h"

#include <mutex>

namespace platform {

namespace {

std::mutex& CurrentMutex() {
  static std::mutex mutex;
  return mutex;
}

std::shared_ptr<InStadiumAdsSdk>& CurrentSdk() {
  static std::shared_ptr<InStadiumAdsSdk> sdk;
  return sdk;
}

}  // namespace

std::shared_ptr<InStadiumAdsSdk> InStadiumAdsSdk::Current() {
  std::lock_guard lock(CurrentMutex());
  // After SetCurrent(nullptr), the next call lands here and builds a fresh desktop SDK with no
  // recorded sessions.
  if (!CurrentSdk()) CurrentSdk() = std::make_shared<DesktopInStadiumAdsSdk>();
  return CurrentSdk();
}

void InStadiumAdsSdk::SetCurrent(std::shared_ptr<InStadiumAdsSdk> sdk) {
  std::lock_guard lock(CurrentMutex());
  CurrentSdk() = std::move(sdk);
}

void DesktopInStadiumAdsSdk::StartSession(bool testMode, const PlayerRecord& player, int64_t camera) {
  started_ = true;
  sessions_.push_back({testMode, player, camera});
}

void DesktopInStadiumAdsSdk::Shutdown() {
  // Only a running session counts, so a second Shutdown in a row leaves shutdowns_ unchanged.
  if (!started_) return;
  started_ = false;
  ++shutdowns_;
}

void DesktopInStadiumAdsSdk::RegisterCamera(int64_t camera) { cameras_.push_back(camera); }

std::optional<double> DesktopInStadiumAdsSdk::LoadSeconds(const std::string& surfaceId) const {
  for (const auto& [id, seconds] : loads_)
    if (id == surfaceId) return seconds;
  // Reached only for an unscripted id; an id scripted as nullopt has already returned nullopt
  // above.
  return defaultLoad_;
}

void DesktopInStadiumAdsSdk::SetLoadSeconds(const std::string& surfaceId, std::optional<double> seconds) {
  for (auto& [id, value] : loads_) {
    if (id == surfaceId) {
      value = seconds;
      return;
    }
  }
  loads_.emplace_back(surfaceId, seconds);
}

}  // namespace platform
