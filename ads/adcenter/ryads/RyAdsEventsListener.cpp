/*
 * Translates wrapper callbacks into ad-center events. Each callback first maps the wrapper's
 * placement to its ad-center counterpart and is ignored if there is none. Load results, failed
 * shows and revenue are passed on directly, while a successful show is only recorded in flags
 * keyed by placement id. Its outcome is settled at dismissal, from the reward or click flag
 * gathered in between, and for rewarded videos optionally after a timer. Events leave through
 * Post, which hands them to the manager for the main thread.
 */
#include "ads/adcenter/ryads/RyAdsEventsListener.h"

#include "ads/adcenter/AdCenterManager.h"
#include "ads/adcenter/ryads/RyAdsPlacement.h"
#include "engine/Engine.h"

namespace Adcenter::RyAds {

namespace {

// Shared by all listeners and guarded by its own mutex, separate from the per-listener mutex_ that
// protects the flags. The last timer is held here so that a reference to it outlives the step that
// created it.
struct DismissSettings {
  std::mutex mutex;
  std::optional<TimerFactoryInfo> info;
  std::shared_ptr<Utils::Timer> lastTimer;
};

DismissSettings& dismiss() {
  static DismissSettings settings;
  // The static initialiser runs once, on first use, so the reset hook is registered a single time
  // however often dismiss() is called. The comma expression merely gives the bool a value.
  static const bool reset = (engine::OnEngineReset([] { RyAdsEventsListener::ClearRewardedVideoDismissTimerInfo(); }), true);
  (void)reset;
  return settings;
}

}  // namespace

RyAdsEventsListener::RyAdsEventsListener(const AdCenterContext& context)
    : adsContainer(context.Container),
      eventsListener(context.Events),
      adCenterManager(context.Manager),
      managerAlive_(context.Manager != nullptr ? context.Manager->AliveFlag() : nullptr) {}

// Replaces the settings for later dismissals; one that has already copied the old settings goes on
// with those. The component is kept as a Ref and looked up again when the timer is created.
void RyAdsEventsListener::SetRewardedVideoDismissTimerInfo(float timeOutSeconds, engine::Component* component,
                                                           std::shared_ptr<Utils::TimerFactory> timerFactory) {
  std::lock_guard lock(dismiss().mutex);
  dismiss().info = TimerFactoryInfo{timeOutSeconds, engine::Ref<engine::Component>(component), std::move(timerFactory)};
}

// After this, a dismissal finds no settings and reports its result without delay.
void RyAdsEventsListener::ClearRewardedVideoDismissTimerInfo() {
  std::lock_guard lock(dismiss().mutex);
  dismiss().info.reset();
  dismiss().lastTimer.reset();
}

// An empty or unknown id reads as false, so a placement that was never shown counts as not shown,
// not rewarded and not clicked.
bool RyAdsEventsListener::Read(const std::map<std::string, bool>& flags, const std::string& id) {
  if (id.empty()) return false;
  auto found = flags.find(id);
  return found != flags.end() && found->second;
}

void RyAdsEventsListener::Write(std::map<std::string, bool>& flags, const std::string& id, bool value) {
  if (id.empty()) return;
  flags[id] = value;
}

// Matches by pointer identity, not by id: the callback must carry the very wrapper placement that
// the ad-center placement was built around.
std::shared_ptr<Adcenter::Placement> RyAdsEventsListener::Find(const std::shared_ptr<Ry::Ads::Placement>& placement) const {
  if (placement == nullptr || adsContainer == nullptr) return nullptr;
  // The container is filled before the wrapper can call back and not changed afterwards.
  for (const auto& [id, each] : adsContainer->Placements) {
    auto bridged = std::dynamic_pointer_cast<RyAdsPlacement>(each);
    if (bridged != nullptr && bridged->WrapperPlacement() == placement) return bridged;
  }
  return nullptr;
}

// Drops the step silently when there is no manager or its alive flag is down. The flag is checked
// before the raw manager pointer is used, because that pointer alone cannot tell whether the
// manager still exists.
void RyAdsEventsListener::Post(std::function<void()> step) {
  if (adCenterManager == nullptr || managerAlive_ == nullptr || !managerAlive_->load()) return;
  adCenterManager->ScheduleOnMainThread(std::move(step));
}

void RyAdsEventsListener::OnLoaded(const std::shared_ptr<Ry::Ads::Placement>& placement, bool success) {
  auto found = Find(placement);
  if (!found) return;
  std::weak_ptr<PlacementsEvents> events = eventsListener;
  // The step owns the placement, so it lasts until the step runs, but holds the event hub weakly:
  // if the hub has gone by then, the event is dropped.
  Post([events, found, success] {
    if (auto hub = events.lock()) hub->OnPlacementPreloaded(found, success);
  });
}

// Starts a new show's record. Resetting the reward or click flag keeps an earlier show's value
// from leaking into this one.
void RyAdsEventsListener::OnShown(const std::shared_ptr<Ry::Ads::Placement>& placement, const std::string& providerName,
                                  bool success, bool rewarded) {
  auto found = Find(placement);
  if (!found) return;
  {
    std::lock_guard lock(mutex_);
    // Here rewarded tells the kind of advert, not whether a reward was earned; it selects which
    // flag to reset.
    Write(rewarded ? isRewardedByPlacementId : clickedByPlacementId, found->Id(), false);
    Write(onShowSuccessByPlacementId, found->Id(), success);
  }
  // A successful show has no outcome yet, so its report waits for the dismissal. A failed one is
  // reported now, and the false success flag makes a later dismissal stay silent.
  if (success) return;
  std::weak_ptr<PlacementsEvents> events = eventsListener;
  const AdShownData data{ShowResult::Failed, false, providerName};
  Post([events, found, data] {
    if (auto hub = events.lock()) hub->OnPlacementShown(found, data);
  });
}

void RyAdsEventsListener::OnImpression(const std::shared_ptr<Ry::Ads::Placement>& placement,
                                       const std::string& providerName, const Ry::Ads::ImpressionData& impressionData) {
  auto found = Find(placement);
  if (!found) return;
  AdRevenueData data{impressionData.RevenueAmount, impressionData.RevenueCurrency, impressionData.AdUnit,
                     impressionData.Placement, providerName};
  std::weak_ptr<PlacementsEvents> events = eventsListener;
  Post([events, found, data] {
    if (auto hub = events.lock()) hub->OnPlacementRevenueRegistered(found, data);
  });
}

void RyAdsEventsListener::OnRewardedVideoLoaded(const std::shared_ptr<Ry::Ads::Placement>& placement,
                                                const std::string&, bool success) {
  OnLoaded(placement, success);
}

void RyAdsEventsListener::OnRewardedVideoShown(const std::shared_ptr<Ry::Ads::Placement>& placement,
                                               const std::string& providerName, bool success) {
  OnShown(placement, providerName, success, true);
}

// Only notes that a reward came; currency and amount are not used. ReportRewardedResult reads the
// flag later, so the reward must arrive before that to count.
void RyAdsEventsListener::OnRewardedVideoRewarded(const std::shared_ptr<Ry::Ads::Placement>& placement,
                                                  const std::string&, const std::string&, int32_t) {
  auto found = Find(placement);
  if (!found) return;
  std::lock_guard lock(mutex_);
  Write(isRewardedByPlacementId, found->Id(), true);
}

void RyAdsEventsListener::OnRewardedVideoClicked(const std::shared_ptr<Ry::Ads::Placement>&, const std::string&) {}

void RyAdsEventsListener::OnRewardedVideoDismissed(const std::shared_ptr<Ry::Ads::Placement>& placement,
                                                   const std::string& providerName) {
  auto found = Find(placement);
  if (!found) return;
  // Copied out so that the settings lock is released before reporting or posting.
  std::optional<TimerFactoryInfo> info;
  {
    std::lock_guard lock(dismiss().mutex);
    info = dismiss().info;
  }
  if (!info || info->timerFactory == nullptr) {
    ReportRewardedResult(found, providerName);
    return;
  }
  // Neither the posted step nor the timer callback keeps the listener alive; if it is gone by
  // then, no result is reported.
  std::weak_ptr<RyAdsEventsListener> weak = weak_from_this();
  Post([weak, found, providerName, info] {
    auto self = weak.lock();
    if (!self) return;
    // Resolved inside the posted step rather than at dismissal, since the component may vanish
    // while the step is queued.
    engine::Component* component = info->component.get();
    // The timer's host is gone: report at once rather than never.
    if (component == nullptr) {
      self->ReportRewardedResult(found, providerName);
      return;
    }
    std::shared_ptr<Utils::Timer> timer =
        info->timerFactory->CreateTimer(kDismissTimerId, component, [weak, found, providerName] {
          if (auto listener = weak.lock()) listener->ReportRewardedResult(found, providerName);
        });
    {
      std::lock_guard lock(dismiss().mutex);
      dismiss().lastTimer = timer;
    }
    // The time-out is set before the start so that this run uses it. With 1 second set, a reward
    // arriving 0.4 seconds after the close is already flagged when the callback reads the result.
    timer->SetTimeOutSeconds(info->timeOutSeconds);
    timer->ResetAndStartTimer();
  });
}

// Settles one rewarded show. Shown, rewarded, dismissed gives Success; shown and dismissed without
// a reward gives Skipped; a show recorded as failed gives no second report.
void RyAdsEventsListener::ReportRewardedResult(const std::shared_ptr<Adcenter::Placement>& placement,
                                               const std::string& providerName) {
  ShowResult result;
  {
    std::lock_guard lock(mutex_);
    // A failed show was reported when it failed.
    if (!Read(onShowSuccessByPlacementId, placement->Id())) return;
    result = Read(isRewardedByPlacementId, placement->Id()) ? ShowResult::Success : ShowResult::Skipped;
    // The reward is used up here, so it cannot turn another result into Success.
    if (result == ShowResult::Success) Write(isRewardedByPlacementId, placement->Id(), false);
  }
  const AdShownData data{result, false, providerName};
  std::weak_ptr<PlacementsEvents> events = eventsListener;
  Post([events, placement, data] {
    if (auto hub = events.lock()) hub->OnPlacementShown(placement, data);
  });
}

void RyAdsEventsListener::OnRewardedVideoImpressionRegistered(const std::shared_ptr<Ry::Ads::Placement>& placement,
                                                              const std::string& providerName,
                                                              const Ry::Ads::ImpressionData& impressionData) {
  OnImpression(placement, providerName, impressionData);
}

void RyAdsEventsListener::OnInterstitialLoaded(const std::shared_ptr<Ry::Ads::Placement>& placement, const std::string&,
                                               bool success) {
  OnLoaded(placement, success);
}

void RyAdsEventsListener::OnInterstitialShown(const std::shared_ptr<Ry::Ads::Placement>& placement,
                                              const std::string& providerName, bool success) {
  OnShown(placement, providerName, success, false);
}

void RyAdsEventsListener::OnInterstitialClicked(const std::shared_ptr<Ry::Ads::Placement>& placement,
                                                const std::string&) {
  auto found = Find(placement);
  if (!found) return;
  std::lock_guard lock(mutex_);
  Write(clickedByPlacementId, found->Id(), true);
}

// Unlike a rewarded video, an interstitial has no late reward to wait for, so it is reported
// straight away. The result is always Success, with the click carried as a separate value.
void RyAdsEventsListener::OnInterstitialDismissed(const std::shared_ptr<Ry::Ads::Placement>& placement,
                                                  const std::string& providerName) {
  auto found = Find(placement);
  if (!found) return;
  bool clicked = false;
  {
    std::lock_guard lock(mutex_);
    if (!Read(onShowSuccessByPlacementId, found->Id())) return;
    clicked = Read(clickedByPlacementId, found->Id());
    // Read and reset happen under one lock, so a click arriving from another thread cannot fall
    // between them and be lost.
    Write(clickedByPlacementId, found->Id(), false);
  }
  const AdShownData data{ShowResult::Success, clicked, providerName};
  std::weak_ptr<PlacementsEvents> events = eventsListener;
  Post([events, found, data] {
    if (auto hub = events.lock()) hub->OnPlacementShown(found, data);
  });
}

void RyAdsEventsListener::OnInterstitialImpressionRegistered(const std::shared_ptr<Ry::Ads::Placement>& placement,
                                                             const std::string& providerName,
                                                             const Ry::Ads::ImpressionData& impressionData) {
  OnImpression(placement, providerName, impressionData);
}

// Used when no show began, so there is no provider to name and the flags are left as they were.
void RyAdsEventsListener::ReportShowNotStarted(const std::shared_ptr<Adcenter::Placement>& placement) {
  if (placement == nullptr) return;
  const AdShownData data{ShowResult::Failed, false, ""};
  std::weak_ptr<PlacementsEvents> events = eventsListener;
  Post([events, placement, data] {
    if (auto hub = events.lock()) hub->OnPlacementShown(placement, data);
  });
}

// Sends the same event as a load that failed in the wrapper, so the hub handles both alike.
void RyAdsEventsListener::ReportLoadRefused(const std::shared_ptr<Adcenter::Placement>& placement) {
  if (placement == nullptr) return;
  std::weak_ptr<PlacementsEvents> events = eventsListener;
  Post([events, placement] {
    if (auto hub = events.lock()) hub->OnPlacementPreloaded(placement, false);
  });
}

}  // namespace Adcenter::RyAds
