#include "app/AdvertsBindings.h"

#include <memory>
#include <string>

#include "ads/ReroraVideoAds.h"
#include "ads/ryads/RYAdsDebug.h"
#include "app/JourneyLog.h"
#include "app/Subsystems.h"
#include "config/ConfigurationManager.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "platform/DesktopAdvertisingSdk.h"
#include "rewards/TimedBagManager.h"

namespace freekick::app {

// The advert sheets reach the game's advert manager after every parse.
void BindAdvertSheets() {
  ConfigurationManager::SetSectionParser("ReroraVideoAds::ParseConfigurationData", [](ConfigurationManager& config) {
    if (ReroraVideoAds* ads = ReroraVideoAds::Instance()) ads->ParseConfigurationData(config);
  });
}

void BindAdverts(UnwiredList& waiting) {
  // Each start of the client gets a fresh SDK, as a new process would.
  platform::AdvertisingSdk::SetCurrent(std::make_shared<platform::DesktopAdvertisingSdk>());
  // The wrapper's chatter only while its logging is on; its errors are not
  // fatal to the game (an advert not shown), so they are warnings here.
  Ry::Ads::RYAdsDebug::SetWriters([](const std::string& message) { engine::Debug::Log("ads: " + message); },
                                  [](const std::string& message) { engine::Debug::LogWarning("ads: " + message); });
  ReroraVideoAds::onReady = [](const std::string& step) {
    if (JourneyLog* journey = engine::FindObjectOfType<JourneyLog>()) journey->Record(step);
  };
  TimedBagManager::hooks().preloadAd = [](const std::string& placement) {
    if (ReroraVideoAds* ads = ReroraVideoAds::Instance()) ads->PreloadAd(placement, nullptr);
  };
  waiting.StandIn("ReroraVideoAds pacing",
                  Needs(by::kAdverts, "interstitial pacing (ShowInterstitialVideo, OnNewGameStarted, the session, "
                                      "match and per-run tests), the A/B unit ids, the orientation restore, the "
                                      "timed-bag and cup-event preload terms, the not-rewarded resets of the "
                                      "waiting pages, the analytics and watched-videos rule of a watched video"));
}

}  // namespace freekick::app
