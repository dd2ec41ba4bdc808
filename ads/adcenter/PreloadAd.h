#pragma once
// One preload request for an ad id: it picks the placement to load, bounds
// the load with an overall time-out and retries after each failed answer,
// one retry interval apart, until an answer succeeds or the time runs out.
// It reports exactly once.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "ads/adcenter/Ad.h"
#include "ads/adcenter/PlacementsEvents.h"
#include "ads/adcenter/utils/TimeOut.h"
#include "engine/Ref.h"

namespace Adcenter {

class AdCenterManager;

class PreloadAd : public std::enable_shared_from_this<PreloadAd> {
 public:
  PreloadAd(AdCenterManager* manager, std::shared_ptr<PlacementsEvents> events, std::string adId,
            std::function<void(bool)> onAdPreloadedCallback);

  void Preload();

  // Makes timer ids unique across requests.
  static inline int64_t ACTION_TIMEOUT_NAME_COUNTER = 1;

 private:
  static std::shared_ptr<Placement> SelectPlacementToPreload(Ad& ad);
  void PreloadPlacementWithTimeout(float timeoutSeconds);
  void OnPlacementPreloaded(bool success);
  void RequestPlacementPreload();
  void SubscribeToAnswer();
  std::shared_ptr<Utils::Timer> ScheduleActionInSeconds(float seconds, std::function<void()> action);
  void Report(bool success);

  engine::Ref<AdCenterManager> adCenterManager;
  std::shared_ptr<PlacementsEvents> placementsEvents;
  std::string adId;
  std::function<void(bool)> onAdPreloadedCallback;
  Utils::TimeOutTimerFactory timerFactory;
  std::shared_ptr<Placement> placement;
  std::shared_ptr<Utils::Timer> timeoutTimer;
  bool timeoutExceeded = false;
  bool reported_ = false;
};

}  // namespace Adcenter
