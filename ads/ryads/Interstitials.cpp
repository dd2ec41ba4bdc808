/*
 * Creates the placements of both advert formats and keeps the one listener registered for each.
 * Both listeners sit behind a single mutex in a function-local static, start as stubs and return
 * to stubs on an engine reset. Setting null also installs a stub, so callers can use the result of
 * Listener() without a null check.
 */
#include "ads/ryads/Interstitials.h"

#include <mutex>

#include "ads/ryads/AdMobPlacements.h"
#include "ads/ryads/RYAdsDebug.h"
#include "engine/Engine.h"

namespace Ry::Ads {

namespace {

// The listeners are read on the SDK's thread and replaced on the main thread.
struct Listeners {
  std::mutex mutex;
  std::shared_ptr<IInterstitialsListener> interstitials = std::make_shared<Interstitials::StubListener>();
  std::shared_ptr<IRewardedVideosListener> rewardedVideos = std::make_shared<RewardedVideos::StubListener>();
};

// The second static registers the reset callback once, on first use. The callback needs no capture
// because l has static storage.
Listeners& listeners() {
  static Listeners l;
  static const bool reset = (engine::OnEngineReset([] {
                               std::lock_guard lock(l.mutex);
                               l.interstitials = std::make_shared<Interstitials::StubListener>();
                               l.rewardedVideos = std::make_shared<RewardedVideos::StubListener>();
                             }),
                             true);
  (void)reset;
  return l;
}

}  // namespace

std::shared_ptr<Placement> Interstitials::CreateAdMobPlacement(const std::string& adUnitId) {
  return AdMobInterstitialsPlacement::Make(adUnitId);
}

// Logs an error and returns null whatever the name, so callers must be ready for a null placement.
std::shared_ptr<Placement> Interstitials::CreateIronSourcePlacement(const std::string&) {
  RYAdsDebug::LogError("Trying to create an Ironsource interstitial placement but it was not included!");
  return nullptr;
}

void Interstitials::SetListener(std::shared_ptr<IInterstitialsListener> listener) {
  std::lock_guard lock(listeners().mutex);
  listeners().interstitials = listener ? std::move(listener) : std::make_shared<StubListener>();
}

// Hands out a shared copy and releases the lock on return. The caller can then run a callback
// without holding the mutex, and the listener stays alive even if SetListener replaces it
// meanwhile.
std::shared_ptr<IInterstitialsListener> Interstitials::Listener() {
  std::lock_guard lock(listeners().mutex);
  return listeners().interstitials;
}

std::shared_ptr<Placement> RewardedVideos::CreateAdMobPlacement(const std::string& adUnitId) {
  return AdMobRewardedVideosPlacement::Make(adUnitId);
}

std::shared_ptr<Placement> RewardedVideos::CreateIronSourcePlacement(const std::string&) {
  RYAdsDebug::LogError("Trying to create an Ironsource rewarded video placement but it was not included!");
  return nullptr;
}

// Shares the mutex with the interstitial listener but replaces only its own; null puts the stub
// back.
void RewardedVideos::SetListener(std::shared_ptr<IRewardedVideosListener> globalDelegate) {
  std::lock_guard lock(listeners().mutex);
  listeners().rewardedVideos = globalDelegate ? std::move(globalDelegate) : std::make_shared<StubListener>();
}

std::shared_ptr<IRewardedVideosListener> RewardedVideos::Listener() {
  std::lock_guard lock(listeners().mutex);
  return listeners().rewardedVideos;
}

}  // namespace Ry::Ads
