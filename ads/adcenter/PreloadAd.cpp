#include "ads/adcenter/PreloadAd.h"

#include "ads/adcenter/AdCenterManager.h"

namespace Adcenter {

PreloadAd::PreloadAd(AdCenterManager* manager, std::shared_ptr<PlacementsEvents> events, std::string adId,
                     std::function<void(bool)> onAdPreloadedCallback)
    : adCenterManager(manager),
      placementsEvents(std::move(events)),
      adId(std::move(adId)),
      onAdPreloadedCallback(std::move(onAdPreloadedCallback)) {}

void PreloadAd::Preload() {
  AdCenterManager* manager = adCenterManager.get();
  std::shared_ptr<Ad> ad;
  if (manager != nullptr && manager->Initialized() && !adId.empty()) ad = manager->GetAd(adId);
  if (ad == nullptr) {
    Report(false);
    return;
  }
  placement = SelectPlacementToPreload(*ad);
  if (placement == nullptr) {
    Report(false);
    return;
  }
  PreloadPlacementWithTimeout(manager->GetPreloadTimeoutSeconds());
}

std::shared_ptr<Placement> PreloadAd::SelectPlacementToPreload(Ad& ad) {
  // A loaded one first; else the one the ad stands at loads.
  int32_t index = ad.CurrentPlacementIndex;
  for (size_t i = 0; i < ad.Placements.size(); ++i) {
    if (ad.Placements[i]->IsReady()) {
      index = static_cast<int32_t>(i);
      break;
    }
  }
  ad.SetCurrentPlacement(index);
  return ad.GetCurrentPlacement();
}

void PreloadAd::PreloadPlacementWithTimeout(float timeoutSeconds) {
  if (placement == nullptr || placement->IsShowing()) {
    Report(false);
    return;
  }
  if (placement->IsReady()) {
    Report(true);
    return;
  }
  timeoutExceeded = false;
  std::weak_ptr<PreloadAd> weak = weak_from_this();
  timeoutTimer = ScheduleActionInSeconds(timeoutSeconds, [weak] {
    auto self = weak.lock();
    if (!self || self->reported_) return;
    self->timeoutExceeded = true;
    // A load that never answered must not keep the placement out of every later preload.
    if (self->placement) self->placement->IsPreloading(false);
    self->Report(false);
  });
  SubscribeToAnswer();
  RequestPlacementPreload();
}

void PreloadAd::SubscribeToAnswer() {
  auto self = shared_from_this();
  placementsEvents->SubscribeToPlacementPreloaded(placement, [self](bool success) { self->OnPlacementPreloaded(success); });
}

void PreloadAd::RequestPlacementPreload() {
  if (placement->IsPreloading()) return;
  placement->IsPreloading(true);
  placement->SetEventReportingName("");
  placement->Preload();
}

void PreloadAd::OnPlacementPreloaded(bool success) {
  if (timeoutExceeded || reported_) return;
  AdCenterManager* manager = adCenterManager.get();
  const int32_t maximumRetries = manager != nullptr ? manager->GetPreloadMaximumRetries() : 0;
  if (success || maximumRetries <= 0 || manager == nullptr) {
    if (timeoutTimer) timeoutTimer->StopTimer();
    Report(success);
    return;
  }
  const float interval = manager->GetPreloadTimeoutSeconds() / static_cast<float>(maximumRetries);
  auto self = shared_from_this();
  // Retry timers are never stopped; one that fires after the time-out does nothing.
  ScheduleActionInSeconds(interval, [self] {
    if (self->timeoutExceeded || self->reported_) return;
    if (self->placement->IsReady()) {
      // Loaded meanwhile on another request's behalf: no load would answer.
      if (self->timeoutTimer) self->timeoutTimer->StopTimer();
      self->Report(true);
      return;
    }
    self->SubscribeToAnswer();
    self->RequestPlacementPreload();
  });
}

std::shared_ptr<Utils::Timer> PreloadAd::ScheduleActionInSeconds(float seconds, std::function<void()> action) {
  const std::string id = "PlacementPreloadActionTimeout_" + adId + std::to_string(ACTION_TIMEOUT_NAME_COUNTER);
  ++ACTION_TIMEOUT_NAME_COUNTER;
  std::shared_ptr<Utils::Timer> timer = timerFactory.CreateTimer(id, adCenterManager.get(), std::move(action));
  timer->SetTimeOutSeconds(seconds);
  timer->ResetAndStartTimer();
  return timer;
}

void PreloadAd::Report(bool success) {
  if (reported_) return;
  reported_ = true;
  // The overall timer's callback points back at this request; let it go.
  timeoutTimer.reset();
  if (onAdPreloadedCallback) onAdPreloadedCallback(success);
}

}  // namespace Adcenter
