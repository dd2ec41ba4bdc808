// Campaign delivery through a loopback content host: the index's dates and
// download list choose the campaigns, a failed bundle still lets the session's
// events go, and visual bundles are shared and released by use count.

#include "promotions/ReroraDeliveryDelegate.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "config/BuildConfigurationHandling.h"
#include "downloads/DownloadsBaseManager.h"
#include "promotions/PromoBundlesDownloadManager.h"
#include "promotions/PromoManager.h"
#include "promotions/ReroraPromoManager.h"
#include "promotions/engine/Offer.h"
#include "promotions/engine/PromoEventDispatcher.h"
#include "promotions/engine/PromoSystem.h"
#include "testing/BundlePacker.h"
#include "testing/EngineFixture.h"
#include "testing/HttpTestHost.h"

namespace delivery_test {

namespace fs = std::filesystem;
using freekick::testing::BundleSpec;
using Quillon::PromoSystem::PromoEventDispatcher;
using Quillon::PromoSystem::PromoManager;
using Quillon::PromoSystem::PromoSystem;

// Every download and expiry date in these tests is an offset in seconds from this instant, and
// SetUp hands the same instant to the dispatcher as its clock.
constexpr int64_t kNow = 1767225600;  // 2026-01-01 00:00, promotion clock

// Builds one entry of the index's Packages. The id is pasted in unescaped, so it must hold no
// quotes or backslashes; the dates go in as bare numbers.
std::string Package(const std::string& id, int64_t from, int64_t to) {
  return "{\"CampaignId\": \"" + id + "\", \"DownloadDate\": " + std::to_string(from) +
         ", \"ExpireDate\": " + std::to_string(to) + "}";
}

// The downloadList text lands between the brackets as it is, so the caller writes the quotes and
// commas, as in "\"a\", \"b\"". The bundle holds a single file, which lets the binding test reach
// its text through files.begin().
BundleSpec Index(const std::vector<std::string>& packages, const std::string& downloadList) {
  std::string list;
  for (const std::string& p : packages) list += (list.empty() ? "" : ", ") + p;
  return {"campaigns_info",
          {{"CampaignsInfo.json",
            "{\"type\": \"PackageFile\", \"fields\": {\"Packages\": [" + list + "], \"downloadList\": [" + downloadList + "]}}"}},
          {},
          {}};
}

// An offer that is active at once, shown through the visual `visual`.
std::string Offer(const std::string& campaign, const std::string& offerId, const std::string& visual) {
  // Display type 0 is StartPagePopup. The delegate derives the visual's bundle name from
  // layoutName, so `visual` has to match the name of a served Visual() bundle.
  return "{\"type\": \"OfferConfig\", \"fields\": {\"campaignId\": \"" + campaign + "\", \"offerType\": \"Information\", "
         "\"offerId\": \"" + offerId + "\", \"displayConfigs\": [{\"displayType\": 0, \"layoutName\": "
         "\"Assets/Promotions/Visuals/" + visual + ".prefab\"}]}}";
}

// Bundle and prefab share one name because the delegate finds the bundle through the asset path:
// "Assets/Promotions/Visuals/shared_visual.prefab" leads to the bundle "shared_visual".
BundleSpec Visual(const std::string& name) {
  return {name, {{"Assets/Promotions/Visuals/" + name + ".prefab", "{\"name\": \"" + name + "\", \"components\": []}"}}, {}, {}};
}

// Runs campaign delivery end to end. Each test packs its bundles with Serve(), starts the session
// with OnSessionState(), then steps frames until a condition holds, because the downloads finish
// over several frames.
class DeliveryTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    // Set before a test body calls Serve(), so the dispatcher has the fixed time before the
    // promotion manager exists.
    PromoEventDispatcher::SetClockSource([] { return kNow; });
  }
  void TearDown() override {
    // The component belongs to an engine object that goes with the fixture, so the borrowed
    // pointer is dropped first.
    downloads_ = nullptr;
    host_.reset();
    // The address is static and would otherwise still name this test's stopped host when the next
    // test starts.
    BuildConfigurationHandling::contentHostBaseAddress = BuildConfigurationHandling::kDefaultContentHost;
    EngineFixture::TearDown();
  }

  // The order matters: the bundles are on disk before the host starts, the host's address is in
  // the configuration before the download manager is created, and the activation listener is in
  // place before operations are enabled, so no ready offer is missed.
  void Serve(const std::vector<BundleSpec>& bundles) {
    const fs::path server = fs::path(persistentPath()) / "server";
    freekick::testing::BundlePacker::PackCategory(server / "gfx-4", "Linux_PromoBundles", bundles);
    host_ = std::make_unique<freekick::testing::HttpTestHost>(server);
    BuildConfigurationHandling::contentHostBaseAddress = host_->BaseUrl();
    BuildConfigurationHandling::SetupConfigs({});
    DownloadsBaseManager::bundleHostAddress = [] { return BuildConfigurationHandling::AssetBundleAddress(); };
    downloads_ = CreateObject("PromoBundles")->AddComponent<PromoBundlesDownloadManager>();
    downloads_->identifierName = "PromoBundles";
    promotions_ = CreateWith<ReroraPromoManager>("promotions");
    // Records offer ids such as "starter_pack", in the order the offers become ready.
    promotions_->OnPromoActivated.Subscribe([this](const Quillon::PromoSystem::OfferConfig& c) { ready_.push_back(c.offerId); });
    Step();
    downloads_->EnableOperations();
  }
  // Steps the engine while the host answers on its own thread; the clock is pushed each
  // frame as the client's frame loop does.
  bool StepUntil(const std::function<bool()>& done) {
    // Gives up after 3000 frames, which is at least three seconds given the 1 ms sleep in each.
    // The condition is tested before the first step and once more after the last, so a result of
    // the final frame still counts.
    for (int i = 0; i < 3000; ++i) {
      if (done()) return true;
      ReroraPromoManager::PushClock();
      Step();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
  }
  static bool Loaded() {
    // The delegate can still be null while the first frames run, which counts as not loaded yet.
    // True does not mean that every campaign arrived: the flag is also set when one failed.
    const ReroraDeliveryDelegate* delivery = ReroraPromoManager::DeliveryDelegate();
    return delivery != nullptr && delivery->AreConfigurationsLoaded;
  }
  // Looks up by the offer's name, taken from its file, and not by its offerId: "Starter.json" is
  // found as "Starter", while its id is "starter_pack".
  static bool Has(const std::string& offerName) {
    return PromoSystem::Instance() != nullptr && PromoSystem::Instance()->GetOffer(offerName) != nullptr;
  }

  std::unique_ptr<freekick::testing::HttpTestHost> host_;
  PromoBundlesDownloadManager* downloads_ = nullptr;
  ReroraPromoManager* promotions_ = nullptr;
  std::vector<std::string> ready_;
};

// The window includes its start and excludes its end: a DownloadDate of kNow is in, an ExpireDate
// of kNow is out, and a start of kNow + 1 is one second too early. The bundles of "ends_now" and
// "not_listed" are served all the same, so their absence can only come from the index's choice and
// not from a failed download.
TEST_F(DeliveryTest, TheIndexDatesAndDownloadListChooseTheCampaigns) {
  Serve({Index({Package("starts_now", kNow, kNow + 3600), Package("ends_now", kNow - 3600, kNow),
                Package("not_listed", kNow - 60, kNow + 60), Package("later", kNow + 1, kNow + 60)},
               "\"starts_now\", \"ends_now\", \"later\""),
         {"starts_now", {{"Starter.json", Offer("starts_now", "starter_pack", "starter_visual")}}, {}, {}},
         {"ends_now", {{"Ended.json", Offer("ends_now", "ended_pack", "starter_visual")}}, {}, {}},
         {"not_listed", {{"Unlisted.json", Offer("not_listed", "unlisted_pack", "starter_visual")}}, {}, {}},
         Visual("starter_visual")});
  promotions_->OnSessionState(true, true);
  ASSERT_TRUE(StepUntil(Loaded));
  EXPECT_TRUE(Has("Starter"));
  EXPECT_FALSE(Has("Ended"));      // ExpireDate equal to the clock
  EXPECT_FALSE(Has("Unlisted"));   // inside its dates, outside downloadList
  // The active offer's visual arrives and makes it ready.
  ASSERT_TRUE(StepUntil([this] { return !ready_.empty(); }));
  // Comparing the whole vector also proves that the offer was announced once and that no other
  // offer became ready.
  EXPECT_EQ(ready_, std::vector<std::string>{"starter_pack"});
  EXPECT_TRUE(PromoSystem::Instance()->GetOffer("Starter")->IsReady());
}

// The index's own binding replaces its authored download list before the campaigns are chosen.
TEST_F(DeliveryTest, TheIndexBindingChoosesTheDownloadList) {
  // Both packages have the same dates, so the download list alone decides between them.
  BundleSpec index = Index({Package("authored", kNow - 60, kNow + 60), Package("bound", kNow - 60, kNow + 60)},
                           "\"authored\"");
  // The last "}}" closes "fields" and then the whole object, so the insertion makes dataAccesses
  // the last member of "fields". Its jsonSerializedData is JSON inside a JSON string, hence the
  // double escaping: the file holds \"Value\", which reads as "Value" after the first parse.
  std::string& text = index.files.begin()->second;
  text.insert(text.rfind("}}"), ", \"dataAccesses\": [{\"PropertyName\": \"DownloadList\", \"jsonSerializedData\": "
                                "\"{\\\"Value\\\": {\\\"Strings\\\": [\\\"bound\\\"]}}\"}]");
  Serve({index, {"authored", {{"Authored.json", Offer("authored", "authored_pack", "starter_visual")}}, {}, {}},
         {"bound", {{"Bound.json", Offer("bound", "bound_pack", "starter_visual")}}, {}, {}}, Visual("starter_visual")});
  promotions_->OnSessionState(true, true);
  ASSERT_TRUE(StepUntil(Loaded));
  EXPECT_TRUE(Has("Bound"));
  EXPECT_FALSE(Has("Authored"));
}

// "missing" is within its dates and on the list, so it is requested and its download fails. The
// campaign count must still reach its end, or the events would stay queued for good.
TEST_F(DeliveryTest, ACampaignThatDoesNotLoadStillLetsTheQueuedEventsGo) {
  // The index lists a campaign the host does not hold.
  Serve({Index({Package("missing", kNow - 10, kNow + 10), Package("present", kNow - 10, kNow + 10)},
               "\"missing\", \"present\""),
         {"present", {{"Present.json", Offer("present", "present_pack", "present_visual")}}, {}, {}},
         Visual("present_visual")});
  promotions_->OnSessionState(true, true);
  // Published before any frame has run, so no configuration can be in yet and the event has to
  // wait in the queue.
  PromoManager::Publish("SESSION_STARTED");
  ASSERT_EQ(PromoEventDispatcher::QueuedEvents(), std::vector<std::string>{"SESSION_STARTED"});
  ASSERT_TRUE(StepUntil(Loaded));
  EXPECT_TRUE(Has("Present"));
  EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "the campaign missing did not load"));
  // Loaded() can turn true before the queue has been worked off, so two more frames are given for
  // the events to go out.
  StepFrames(2);
  EXPECT_TRUE(PromoEventDispatcher::QueuedEvents().empty());
}

// Traces the use count of one bundle: two offers bring it to 2, the first unload leaves 1 and the
// bundle stays, the second brings it to 0 and the entry goes.
TEST_F(DeliveryTest, AVisualSharedByTwoOffersLoadsOnceAndIsReleasedAfterBoth) {
  Serve({Index({Package("pair", kNow - 10, kNow + 10)}, "\"pair\""),
         {"pair",
          {{"First.json", Offer("pair", "first_pack", "shared_visual")},
           {"Second.json", Offer("pair", "second_pack", "shared_visual")}},
          {},
          {}},
         Visual("shared_visual")});
  promotions_->OnSessionState(true, true);
  // Waits for both offers, since the count is 2 only after each has asked for the visual.
  ASSERT_TRUE(StepUntil([this] { return ready_.size() == 2; }));
  ReroraDeliveryDelegate* delivery = ReroraPromoManager::DeliveryDelegate();
  ASSERT_EQ(delivery->LoadedBundles().count("shared_visual"), 1u);
  EXPECT_EQ(delivery->LoadedBundles().at("shared_visual").numberTimesCalled, 2);

  // A display of either offer gets the template while the bundle is in.
  std::vector<std::string> delivered;
  // The callback has to run inside the call, as the check below follows without a frame in
  // between. The two unloads further down still empty the count, so this request adds no use of
  // its own.
  delivery->LoadLayoutForOffer("pair", "First", "Assets/Promotions/Visuals/shared_visual.prefab",
                               [&delivered](std::any layout, const std::string& offer) {
                                 // The pointer form of any_cast gives null for another type
                                 // instead of throwing, so a wrong layout shows up as an empty
                                 // `delivered`.
                                 if (std::any_cast<std::shared_ptr<engine::Template>>(&layout) != nullptr)
                                   delivered.push_back(offer);
                               });
  EXPECT_EQ(delivered, std::vector<std::string>{"First"});

  // Five frames follow so that a release put off to a later frame would be noticed as well.
  delivery->UnloadLayout("pair", "Assets/Promotions/Visuals/shared_visual.prefab");
  StepFrames(5);
  EXPECT_EQ(delivery->LoadedBundles().count("shared_visual"), 1u);
  delivery->UnloadLayout("pair", "Assets/Promotions/Visuals/shared_visual.prefab");
  EXPECT_TRUE(StepUntil([delivery] { return delivery->LoadedBundles().count("shared_visual") == 0; }));
}

TEST(VisualBundleName, IsTheTextBetweenTheLastSlashAndTheLastDot) {
  // The last case has both characters but in the wrong order: in "a.b/c" the last dot, at index 1,
  // comes before the last slash, at index 3, so there is no text between them.
  const std::pair<const char*, const char*> cases[] = {
      {"Assets/Promotions/Visuals/summer_offer.asset", "summer_offer"},
      {"Assets/Promotions/Visuals/summer_offer", ""},
      {"summer_offer.asset", ""},
      {"", ""},
      {"a.b/c", ""},
  };
  for (const auto& [path, name] : cases) EXPECT_EQ(ReroraDeliveryDelegate::ExtractVisualBundleName(path), name) << path;
}

}  // namespace delivery_test
