#include "app/AdvertsBindings.h"

#include <functional>
#include <memory>
#include <string>

#include "ads/ReroraVideoAds.h"
#include "ads/ryads/RYAdsDebug.h"
#include "app/JourneyLog.h"
#include "app/Subsystems.h"
#include "config/ConfigurationManager.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "net/FeatureServices.h"
#include "platform/DesktopAdvertisingSdk.h"
#include "platform/InStadiumAdsSdk.h"
#include "rewards/TimedBagManager.h"
#include "match_ui/UIRewardPage.h"
#include "rewards/bags/UIReceiveCardPage.h"
#include "services/ReroraRuledActions.h"

namespace freekick::app {

void MatchPlayedNotice::operator()(bool won) const {
  if (ReroraVideoAds* ads = ReroraVideoAds::Instance()) ads->OnMatchPlayed();
  if (others) others(won);
}

// The advert sheets reach the game's advert manager after every parse.
void BindAdvertSheets() {
  ConfigurationManager::SetSectionParser("ReroraVideoAds::ParseConfigurationData", [](ConfigurationManager& config) {
    if (ReroraVideoAds* ads = ReroraVideoAds::Instance()) ads->ParseConfigurationData(config);
  });
}

void BindAdverts(UnwiredList& waiting) {
  // Each start of the client gets a fresh SDK, as a new process would.
  platform::AdvertisingSdk::SetCurrent(std::make_shared<platform::DesktopAdvertisingSdk>());
  platform::InStadiumAdsSdk::SetCurrent(std::make_shared<platform::DesktopInStadiumAdsSdk>());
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
  net::FeatureServices::newGameStarted = [] {
    if (ReroraVideoAds* ads = ReroraVideoAds::Instance()) ads->OnNewGameStarted();
  };
  // The reward page's other notices of a finished match keep their binding
  // (the hooks outlive a restart: a binding of ours is not wrapped twice).
  auto& hook = UIRewardPage::hooks().matchFinishedNotices;
  // Read as the plain function: a std::function made from the hook itself would wrap it.
  const std::function<void(bool)>& notices = hook;
  const MatchPlayedNotice* earlier = notices.target<MatchPlayedNotice>();
  hook = MatchPlayedNotice{earlier != nullptr ? earlier->others : notices};
  // The watched-videos count; the rules on "video_ad_watched" run once the rules area lands.
  ReroraVideoAds::hooks().ruledActionsVideoWatched = [](bool rewarded) {
    if (ReroraRuledActions* ruled = ReroraRuledActions::Get()) ruled->OnVideoAdWatched(rewarded);
  };
  ReroraVideoAds::hooks().receiveCardFail = [] {
    UIReceiveCardPage* page = engine::FindObjectOfType<UIReceiveCardPage>();
    if (page != nullptr && page->gameObject()->activeInHierarchy()) page->OnVideoAdResponseFail();
  };
  static_cast<void>(waiting);
}

}  // namespace freekick::app
