#include "app/AdvertsBindings.h"

#include <memory>
#include <string>

#include "ads/ryads/RYAdsDebug.h"
#include "app/Subsystems.h"
#include "engine/Debug.h"
#include "platform/DesktopAdvertisingSdk.h"

namespace freekick::app {

void BindAdverts(UnwiredList& waiting) {
  // Each start of the client gets a fresh SDK, as a new process would.
  platform::AdvertisingSdk::SetCurrent(std::make_shared<platform::DesktopAdvertisingSdk>());
  // The wrapper's chatter only while its logging is on; its errors are not
  // fatal to the game (an advert not shown), so they are warnings here.
  Ry::Ads::RYAdsDebug::SetWriters([](const std::string& message) { engine::Debug::Log("ads: " + message); },
                                  [](const std::string& message) { engine::Debug::LogWarning("ads: " + message); });
  waiting.StandIn("Adcenter::AdCenterManager",
               Needs(by::kAdverts, "the game's advert manager derives the ad center and answers its hooks "
                                   "(configuration, consent, session state, token and reward requests); until "
                                   "then the client shows no advert"));
}

}  // namespace freekick::app
