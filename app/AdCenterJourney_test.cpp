// The advert stack through the client's own start-up, with only the outside
// world replaced (loopback game server, content host and HTTPS collector):
// the composition root puts the desktop advertising SDK in place, a manager
// derived from the ad center serves a rewarded video from the second
// placement of its waterfall and then an interstitial, every ad-center event
// runs on the main thread, and both funnels reach the collector with one
// request id per advert.

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ads/ReroraVideoAds.h"
#include "ads/adcenter/AdCenterSettings.h"
#include "ads/adcenter/PreloadBehaviour.h"
#include "ads/adcenter/ryads/BridgeTestSupport.h"
#include "analytics/Halvard.h"
#include "core/EngineThreadDispatcher.h"
#include "platform/DesktopAdvertisingSdk.h"
#include "platform/ThreadPool.h"
#include "testing/ClientFixture.h"
#include "testing/ManualCollectorScheduler.h"
#include "testing/CollectorAnswers.h"

namespace {

using freekick::testing::ClientFixture;
using freekick::testing::CollectorAnswers;
using freekick::testing::HttpTestHost;
using ryads_testing::DesktopTestManager;

class AdCenterJourneyTest : public ClientFixture {
 protected:
  void SetUp() override {
    ClientFixture::SetUp();
    ReturningGuest("u-adverts", "adverts-token", 12, [](protocol::session_state& data) { data.set_session_id(5151); });
    collector_ = std::make_unique<HttpTestHost>(persistentPath(), certificates_->Good());
    collector_->SetPostResponder(&CollectorAnswers::Reply);
    settingsFile_ = std::filesystem::path(persistentPath()) / "analytics-settings.json";
    std::ofstream(settingsFile_) << "{\"domainSuffix\":\".collector.invalid\",\"collectorAddress\":\""
                                 << collector_->BaseUrl() << "\",\"collectorCa\":\"" << certificates_->CaFile().string()
                                 << "\",\"release\":{\"apiKey\":\"adverts-api\",\"hmacKey\":\"adverts-hmac\"},"
                                 << "\"development\":{\"apiKey\":\"dev-a\",\"hmacKey\":\"dev-h\"}}";
    std::filesystem::permissions(settingsFile_, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    Quillon::Halvard::Instance().SetScheduler(scheduler_);
  }
  void TearDown() override {
    ClientFixture::TearDown();
    collector_.reset();
  }

  bool StartWithAnalytics() {
    freekick::app::ClientOptions options;
    options.gameServer = ServerConnection::LaunchEndpoint{"localhost", GameServerPort(), certificates_->CaFile().string()};
    options.contentHost = contentHost_->BaseUrl();
    options.analyticsSettings = settingsFile_.string();
    return freekick::app::CompositionRoot::Start(options);
  }

  // Frames and the SDK's clock move together.
  bool PumpUntil(const std::function<bool()>& condition, int32_t maxFrames = 1200) {
    for (int32_t i = 0; i < maxFrames; ++i) {
      if (condition()) return true;
      sdk_->Advance(kFrame);
      Step(kFrame);
    }
    return condition();
  }

  // Step name per request id, for one funnel, from every batch the collector got.
  std::map<std::string, std::vector<std::string>> StepsById(const std::string& funnel) const {
    std::map<std::string, std::vector<std::string>> steps;
    static const std::regex event("\\{[^{}]*\\}");
    static const std::regex requestId("\"request_id\":\"([^\"]*)\"");
    static const std::regex step("\"step\":\"([^\"]*)\"");
    for (const auto& post : collector_->Posts()) {
      const size_t begin = post.body.find("\"" + funnel + "\":[");
      if (begin == std::string::npos) continue;
      const std::string list = post.body.substr(begin, post.body.find(']', begin) - begin);
      for (auto it = std::sregex_iterator(list.begin(), list.end(), event); it != std::sregex_iterator(); ++it) {
        const std::string text = it->str();
        std::smatch id;
        std::smatch name;
        if (std::regex_search(text, id, requestId) && std::regex_search(text, name, step)) {
          steps[id[1].str()].push_back(name[1].str());
        }
      }
    }
    return steps;
  }

  std::shared_ptr<freekick::testing::ManualCollectorScheduler> scheduler_ =
      std::make_shared<freekick::testing::ManualCollectorScheduler>();
  std::unique_ptr<HttpTestHost> collector_;
  std::filesystem::path settingsFile_;
  std::shared_ptr<platform::DesktopAdvertisingSdk> sdk_;
};

TEST_F(AdCenterJourneyTest, ARewardedVideoAndAnInterstitialPlayAndTheirFunnelsReachTheCollector) {
  ASSERT_TRUE(StartWithAnalytics());
  // The game's own ad center would share the advertising SDK's wrapper with
  // this one; it goes before its start conditions can come in.
  ReroraVideoAds* game = ReroraVideoAds::Instance();
  ASSERT_NE(game, nullptr);
  ASSERT_FALSE(game->IsSessionStateReceived());
  engine::Object::DestroyImmediate(game);
  ASSERT_TRUE(RunUntil([] { return Reached("analytics: client_init delivered, 1 A/B group assigned"); }));
  sdk_ = std::dynamic_pointer_cast<platform::DesktopAdvertisingSdk>(platform::AdvertisingSdk::Current());
  ASSERT_NE(sdk_, nullptr);
  // SDK events reach the main thread through its dispatcher: made before the
  // test holds the SDK's clock, so that no event waits for a frame that the
  // clock's own wait holds back.
  Quillon::Core::EngineThreadDispatcher::Initialize();
  sdk_->UseManualTime();
  platform::DesktopAdvertisingSdk::UnitScript noFill;
  noFill.fill = false;
  sdk_->Script("desktop-rewarded-1", noFill);
  platform::DesktopAdvertisingSdk::UnitScript paid;
  paid.paidMicros = 25000;
  sdk_->Script("desktop-interstitial", paid);

  auto* manager = engine::GameObject::Create("AdCenter")->AddComponent<DesktopTestManager>();
  manager->userId = "u-adverts";
  Adcenter::AdCenterSettings::Load().Apply(*manager);
  manager->Initialize({ryads_testing::DesktopConfiguration()});
  ASSERT_TRUE(PumpUntil([manager] { return manager->Initialized(); }));

  // Every placement loads; the first rewarded unit has nothing to show.
  Adcenter::PreloadBehaviourFactory::Create(manager->Container(), manager, true,
                                            Adcenter::PreloadConditionType::AfterSessionState, "")
      ->DoPreloads();
  ASSERT_TRUE(PumpUntil([manager] {
    return manager->GetAd("video")->Placements[1]->IsReady() && manager->GetAd("lobby")->IsAdReady();
  }));
  bool preloaded = false;
  manager->PreloadAd("video", [&preloaded](bool ok) { preloaded = ok; });
  EXPECT_TRUE(preloaded);

  std::vector<Adcenter::AdShownData> shown;
  std::vector<bool> rewarded;
  std::vector<double> revenue;
  manager->Utilities()->TrackRewardedVideoButtonPress("video");
  manager->ShowAd<int32_t>(
      "video", [&shown](const Adcenter::AdShownData& data) { shown.push_back(data); },
      [&rewarded](bool ok, const std::optional<int32_t>&) { rewarded.push_back(ok); }, nullptr);
  ASSERT_TRUE(PumpUntil([&rewarded] { return !rewarded.empty(); }));
  manager->Utilities()->TrackRewardedVideosRewardAttribution("video");
  manager->Utilities()->TrackInterstitialOpportunity("lobby");
  manager->ShowAd<int32_t>(
      "lobby", [&shown](const Adcenter::AdShownData& data) { shown.push_back(data); }, nullptr,
      [&revenue](const Adcenter::AdRevenueData& data) { revenue.push_back(data.RevenueAmount.value_or(0.0)); });
  ASSERT_TRUE(PumpUntil([&shown] { return shown.size() == 2; }));

  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].Result, Adcenter::ShowResult::Success);
  EXPECT_EQ(shown[0].NetworkName, "Desktop");
  EXPECT_EQ(rewarded, std::vector<bool>{true});
  EXPECT_EQ(manager->rewardRequests, std::vector<std::string>{"video raw:token-1"});
  EXPECT_EQ(shown[1].Result, Adcenter::ShowResult::Success);
  EXPECT_EQ(revenue, std::vector<double>{0.02500000037252903});
  EXPECT_EQ(*manager->offMainThread, 0);

  ASSERT_TRUE(scheduler_->Fire());
  ASSERT_TRUE(RunUntil([this] {
    return !StepsById("video_ad_funnel").empty() && !StepsById("interstitial_banner_funnel").empty();
  }));
  // The empty first unit and the one that played are two adverts with an id each;
  // the attribution after the dismissal starts the next one.
  std::set<std::vector<std::string>> video;
  for (const auto& [id, steps] : StepsById("video_ad_funnel")) {
    EXPECT_EQ(id.rfind("u-adverts@", 0), 0u) << id;
    video.insert(steps);
  }
  EXPECT_EQ(video, (std::set<std::vector<std::string>>{
                       {"start_load", "end_load_failure"},
                       {"start_load", "end_load_success", "press_button", "show", "reward_trigger", "dismiss"},
                       {"reward_attribution"}}));
  std::set<std::vector<std::string>> interstitial;
  for (const auto& [id, steps] : StepsById("interstitial_banner_funnel")) interstitial.insert(steps);
  EXPECT_EQ(interstitial, (std::set<std::vector<std::string>>{
                              {"start_load", "end_load_success", "opportunity", "show", "dismiss"}}));
}

TEST_F(AdCenterJourneyTest, TheGamesAdvertManagerIsNoLongerListedAsWaiting) {
  const freekick::app::UnwiredList waiting = freekick::app::CompositionRoot::Waiting();
  EXPECT_FALSE(waiting.Contains(freekick::app::UnwiredList::Kind::StandIn, "Adcenter::AdCenterManager"));
}

}  // namespace
