/*
 * Reads two durations from a packaged JSON file and passes them to the manager and the event
 * listener. Each is checked on its own, so a bad value falls back to its default with a warning
 * while the other still counts. Load changes nothing outside its result; the values take effect
 * through Apply.
 */
#include "ads/adcenter/AdCenterSettings.h"

#include <optional>

#include <nlohmann/json.hpp>

#include "ads/adcenter/AdCenterManager.h"
#include "ads/adcenter/ryads/RyAdsEventsListener.h"
#include "engine/Debug.h"
#include "engine/Resources.h"

namespace Adcenter {

namespace {

// A usable number of seconds: finite, not negative, at most a day.
std::optional<float> Seconds(const nlohmann::json& json, const char* key) {
  // The presence check comes first because reading a missing key of a const JSON object is
  // undefined.
  if (!json.contains(key) || !json[key].is_number()) return std::nullopt;
  const double value = json[key].get<double>();
  // Written as a negation so that NaN, which fails every comparison, is refused too; 0 and 86400
  // are both accepted.
  if (!(value >= 0.0 && value <= 86400.0)) return std::nullopt;
  return static_cast<float>(value);
}

}  // namespace

AdCenterSettings AdCenterSettings::Load() {
  AdCenterSettings settings;
  const std::optional<nlohmann::json> json = engine::Resources::ReadJsonFile("resources/adverts/AdCenterSettings.json");
  if (!json || !json->is_object()) {
    engine::Debug::LogWarning("ads: no usable ad-center settings; the defaults apply");
    return settings;
  }
  if (auto dismiss = Seconds(*json, "rewardedVideoDismissSeconds")) {
    settings.rewardedVideoDismissSeconds = *dismiss;
  } else {
    engine::Debug::LogWarning("ads: rewardedVideoDismissSeconds is missing or out of range; the default applies");
  }
  if (auto guard = Seconds(*json, "showGuardSeconds")) {
    settings.showGuardSeconds = *guard;
  } else {
    engine::Debug::LogWarning("ads: showGuardSeconds is missing or out of range; the default applies");
  }
  return settings;
}

void AdCenterSettings::Apply(AdCenterManager& manager) const {
  manager.showGuardTimeoutSeconds = showGuardSeconds;
  RyAds::RyAdsEventsListener::SetRewardedVideoDismissTimerInfo(rewardedVideoDismissSeconds, &manager,
                                                               std::make_shared<Utils::TimeOutTimerFactory>());
}

}  // namespace Adcenter
