// The official kits: the client-version window, the first of a repeated id
// or name, the country orders with their "default", and the banners that
// come with the kits' bundles.

#include "economy/OfficialKitsManager.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "config/ConfigurationManager.h"
#include "config/ConfigurationServices.h"
#include "downloads/RYAssetBundles/PriorityLayer.h"
#include "economy/OfficialKitsDownloadsManager.h"
#include "engine/AssetBundle.h"
#include "engine/GameObject.h"
#include "engine/Template.h"
#include "engine/Transform.h"
#include "config/BuildConfigurationHandling.h"
#include "downloads/DownloadsBaseManager.h"
#include "testing/BundlePacker.h"
#include "testing/EngineFixture.h"
#include "testing/HttpTestHost.h"

namespace official_kits_test {

using Kit = OfficialKitsManager::OfficialKitDescription;
using Order = OfficialKitsManager::OfficialKitOrder;

// The defaults leave the version window open on both sides and name the package "none", for which
// GetBannerInstance requests no bundle, so tests of lists and windows need no downloads manager.
std::shared_ptr<Kit> MakeKit(int32_t id, const std::string& name, int32_t min = -1, int32_t max = -1,
                             const std::string& package = "none") {
  auto kit = std::make_shared<Kit>();
  kit->id = id;
  kit->name = name;
  kit->packageName = package;
  kit->minClientVersion = min;
  kit->maxClientVersion = max;
  return kit;
}

Order MakeOrder(const std::string& country, std::vector<std::string> names) { return {country, std::move(names)}; }

// Gives each test a new kits manager, which matters because its maps only grow, and a client fixed
// at version 5.
class OfficialKitsTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    // The configuration manager has to exist before a test calls Setup, which reads the client
    // version through it; otherwise the version would be 0.
    config = CreateWith<ConfigurationManager>("configuration");
    // Client version 5 of the version matrix.
    for (int32_t i = 0; i <= 5; ++i) config->versionMatrixList.push_back(100 + i);
    // The matrix holds 100 to 105, so build 105 sits at index 5, the client version the tests
    // count on.
    Rerora::Config::ConfigurationServices::clientBuildNumber = [] { return 105; };
    kits = CreateWith<OfficialKitsManager>("kits");
  }
  void TearDown() override {
    // The hook is not part of the fixture and would otherwise carry its build number into later
    // tests.
    Rerora::Config::ConfigurationServices::clientBuildNumber = nullptr;
    EngineFixture::TearDown();
  }

  // Flattens a list to text so that order and content compare in one step: a kit shows its name,
  // or "?" without one, and the text page shows its text id in brackets.
  static std::vector<std::string> Names(const std::vector<OfficialKitsManager::ListEntry>& list) {
    std::vector<std::string> names;
    for (const auto& entry : list) names.push_back(entry.kit ? entry.kit->name.value_or("?") : "[" + entry.textId + "]");
    return names;
  }

  ConfigurationManager* config = nullptr;
  OfficialKitsManager* kits = nullptr;
};

TEST_F(OfficialKitsTest, ClientFiveKeepsTheKitsWhoseWindowHoldsIt) {
  EXPECT_EQ(kits->GetOfficialKitsCounts(), 0);
  EXPECT_TRUE(kits->GetOfficialKitsList(true).empty()) << "nothing, not even the last page, before the set-up";
  // Against client 5, a minimum of 5 passes and 6 does not, while a maximum of 5 is already over
  // and 6 still holds. That leaves ids 1, 2 and 5.
  kits->Setup({MakeKit(1, "Open"), MakeKit(2, "FromFive", 5), MakeKit(3, "FromSix", 6), MakeKit(4, "BeforeFive", -1, 5),
               MakeKit(5, "BeforeSix", -1, 6)},
              {});
  EXPECT_EQ(kits->GetOfficialKitsIds(), (std::vector<int32_t>{1, 2, 5}));
  EXPECT_EQ(kits->GetOfficialKitsCounts(), 3);
  EXPECT_EQ(kits->GetOfficialKitDescription(3), nullptr);
  EXPECT_EQ(kits->GetOfficialKitDescription(5)->name, "BeforeSix");
}

TEST_F(OfficialKitsTest, TheFirstRowOfAnIdOrANameWinsAndALaterSetUpOnlyAdds) {
  // The second row loses id 7 but gains the name "Other seven"; the third gains id 8 but loses the
  // name "Seven" to kit 7.
  kits->Setup({MakeKit(7, "Seven"), MakeKit(7, "Other seven"), MakeKit(8, "Seven")}, {MakeOrder("gb", {"Seven"})});
  EXPECT_EQ(kits->GetOfficialKitDescription(7)->name, "Seven");
  ASSERT_NE(kits->GetOfficialKitDescription(8), nullptr) << "reachable by id";
  EXPECT_EQ(kits->GetKitByName("Seven")->id, 7);
  // Each map keeps its own first: the repeated id's row is still known by its new name.
  ASSERT_NE(kits->GetKitByName("Other seven"), nullptr);
  EXPECT_EQ(kits->GetKitByName("Other seven")->name, "Other seven");
  // The count follows ids, not names or rows: three rows with two distinct ids give 2.
  EXPECT_EQ(kits->GetOfficialKitsCounts(), 2);
  const auto gb = kits->GetOfficialKitsListByCountryCode("gb", false);
  ASSERT_EQ(gb.size(), 1u);
  // Orders name kits, so "Seven" resolves through the name map to kit 7 and not to kit 8, which
  // bears the same name.
  EXPECT_EQ(gb[0].kit->id, 7);

  // The second set-up tries to replace kit 7 and the "gb" order, and both attempts fail; kit 9 and
  // the "fr" order are new and go in.
  kits->Setup({MakeKit(7, "Replaced"), MakeKit(9, "Nine")}, {MakeOrder("gb", {"Nine"}), MakeOrder("fr", {"Nine"})});
  EXPECT_EQ(kits->GetOfficialKitDescription(7)->name, "Seven");
  EXPECT_EQ(kits->GetOfficialKitsIds(), (std::vector<int32_t>{7, 8, 9}));
  EXPECT_EQ(Names(kits->GetOfficialKitsListByCountryCode("gb", false)), (std::vector<std::string>{"Seven"}));
  EXPECT_EQ(Names(kits->GetOfficialKitsListByCountryCode("fr", false)), (std::vector<std::string>{"Nine"}));
}

TEST_F(OfficialKitsTest, ACountryWithoutItsOwnOrderTakesTheDefaultOne) {
  // "Future" starts at version 6 and is dropped for client 5, and "Nobody" matches no kit, so the
  // default order comes down to "Lions".
  kits->Setup({MakeKit(1, "Lions"), MakeKit(2, "Eagles"), MakeKit(3, "Future", 6)},
              {MakeOrder("gb", {"Eagles", "Lions"}), MakeOrder("default", {"Lions", "Future", "Nobody"})});
  const std::string soon = std::string("[") + OfficialKitsManager::kComingSoonTextId + "]";
  struct Case {
    std::string country;
    bool comingSoon;
    std::vector<std::string> names;
  };
  // "gb" uses its own order, and "BR" has none and falls back to the default. The empty code
  // passes over both orders and lists the kits as they were added, Lions before Eagles.
  for (const Case& c : std::vector<Case>{
           {"gb", false, {"Eagles", "Lions"}},
           {"BR", true, {"Lions", soon}},  // unknown and out-of-window names are skipped
           {"", true, {"Lions", "Eagles", soon}},
           {"", false, {"Lions", "Eagles"}}}) {
    EXPECT_EQ(Names(kits->GetOfficialKitsListByCountryCode(c.country, c.comingSoon)), c.names) << c.country;
  }
}

TEST_F(OfficialKitsTest, WithoutAnyOrderEveryCountrySeesAllKits) {
  // The only order belongs to "gb", so "BR" finds neither its own nor a default one and gets the
  // whole list in the order added.
  kits->Setup({MakeKit(1, "Lions"), MakeKit(2, "Eagles")}, {MakeOrder("gb", {"Eagles"})});
  EXPECT_EQ(Names(kits->GetOfficialKitsListByCountryCode("BR", false)), (std::vector<std::string>{"Lions", "Eagles"}));
}

TEST_F(OfficialKitsTest, ABannerComesOnceItsBundleIsInMemoryAndGoesWithIt) {
  // GetBannerInstance reaches the downloads manager through its static Get, so one must exist
  // before the first banner is asked for, or the request would be skipped.
  auto* downloads = CreateObject("kitDownloads")->AddComponent<OfficialKitsDownloadsManager>();
  downloads->Setup("http://127.0.0.1:9/Kits");  // never reached: the manifest is not asked for here
  downloads->DeclareBundles({"kits_lions"}, true);
  kits->Setup({MakeKit(1, "Lions", -1, -1, "kits_lions")}, {});
  engine::GameObject* parent = CreateObject("page");

  // The kit is known but has no template, so the call returns null and leaves only the request,
  // which the next check reads back from the priority list.
  EXPECT_EQ(kits->GetBannerInstance(1, parent), nullptr);
  const auto high = downloads->GetBundlesByPriority(Quillon::RYAssetBundles::PriorityLayer::High);
  EXPECT_EQ(high, (std::vector<std::string>{"kits_lions"})) << "asked for first";

  // The bundle's content: only "data_<id>" objects with a rectangle child count.
  auto asset = [](const std::string& name, const std::string& json) {
    return std::make_shared<engine::BundleAsset>(name, "kits_lions", json);
  };
  const std::string banner = R"({"name": "Banner", "components": [{"type": "RectTransform"}]})";
  // BannersIn is static and takes content directly, so no download is needed. In "data_1" the
  // child "Plain" has no components and is passed over for the second one; "data_x" has no number,
  // "data_12" has no children, and "other" lacks the prefix.
  const auto found = OfficialKitsDownloadsManager::BannersIn({
      asset("data_1.json", R"({"name": "data_1", "children": [{"name": "Plain"}, )" + banner + "]}"),
      asset("data_x.json", R"({"name": "data_x", "children": [)" + banner + "]}"),
      // Not the id as written: neither is kit 2 or kit -3.
      asset("data_02.json", R"({"name": "data_02", "children": [)" + banner + "]}"),
      asset("data_-3.json", R"({"name": "data_-3", "children": [)" + banner + "]}"),
      asset("data_12.json", R"({"name": "data_12"})"),
      // In a folder of that name, the object itself is named without the prefix.
      asset("data_7/json", R"({"children": [)" + banner + "]}"),
      asset("other.json", R"({"name": "other", "children": [)" + banner + "]}"),
  });
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].first, 1);
  EXPECT_EQ(found[0].second->name(), "Banner");
  // Without the check for a known kit this would leave a record for id 99, which the clearing of
  // all banners would not visit.
  kits->BannerTemplateLoaded(99, found[0].second);  // no such kit
  EXPECT_FALSE(kits->HasBannerTemplate(99));
  kits->BannerTemplateLoaded(1, found[0].second);

  engine::GameObject* made = kits->GetBannerInstance(1, parent);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->transform()->parent(), parent->transform());
  EXPECT_EQ(made->transform()->localScale(), engine::Vector3::one());
  engine::GameObject* other = CreateObject("other page");
  // The second request finds the living instance and only changes its parent, so the pointer stays
  // the same and the first page loses the banner.
  EXPECT_EQ(kits->GetBannerInstance(1, other), made) << "one banner, moved";
  EXPECT_EQ(made->transform()->parent(), other->transform());

  kits->FreeAllOfficialKitBannersRAM();
  Step();
  EXPECT_FALSE(kits->HasBannerTemplate(1));
  // The template went together with the instance, so the request starts over as it did at first.
  EXPECT_EQ(kits->GetBannerInstance(1, parent), nullptr) << "the bundle must come again";
}

// A kit's bundle from a loopback content host: asked for by the banner,
// downloaded, loaded into memory, and its banner handed to the manager.
class OfficialKitBundleTest : public OfficialKitsTest {
 protected:
  // Packs one bundle into a folder, serves that folder over HTTP and points the content address at
  // it, so the download path runs without an outside host.
  void SetUp() override {
    OfficialKitsTest::SetUp();
    const std::filesystem::path root = std::filesystem::path(persistentPath()) / "host";
    freekick::testing::BundlePacker::PackCategory(
        root / "gfx-4", "Linux_OfficialKits",
        {freekick::testing::BundleSpec{
            "kits_lions",
            {{"data_1.json", R"({"name": "data_1", "children": [{"name": "LionsBanner", "components": [{"type": "RectTransform"}]}]})"}},
            {},
            {}}});
    // The host must be running before its base address is read below.
    host = std::make_unique<freekick::testing::HttpTestHost>(root);
    BuildConfigurationHandling::Reset();
    BuildConfigurationHandling::contentHostBaseAddress = host->BaseUrl();
    BuildConfigurationHandling::SetupConfigs({});
    // The address is worked out when the hook is called, not when it is set here.
    DownloadsBaseManager::bundleHostAddress = [] { return BuildConfigurationHandling::AssetBundleAddress(); };
    downloads = CreateWith<OfficialKitsDownloadsManager>("kitDownloads");
    // This is also the ending of the packed category's name, "Linux_OfficialKits".
    downloads->identifierName = "OfficialKits";
  }
  // The base fixture is torn down while the host still runs, and only then does the host go. The
  // content address is static, so it is put back for later tests.
  void TearDown() override {
    OfficialKitsTest::TearDown();
    host.reset();
    BuildConfigurationHandling::contentHostBaseAddress = BuildConfigurationHandling::kDefaultContentHost;
  }
  // Runs up to 2000 steps with a pause of 2 ms after each, so at least 4 seconds pass before it
  // gives up. The pause gives the transfer real time to proceed. The condition is checked again at
  // the end, so success on the last step counts; it is called many times and must bear repeating.
  bool StepUntil(const std::function<bool()>& done) {
    for (int32_t i = 0; i < 2000 && !done(); ++i) {
      Step();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return done();
  }

  std::unique_ptr<freekick::testing::HttpTestHost> host;
  OfficialKitsDownloadsManager* downloads = nullptr;
};

TEST_F(OfficialKitBundleTest, ABannerAskedForArrivesWithItsBundle) {
  EXPECT_EQ(OfficialKitsDownloadsManager::Get(), downloads);
  // The kit must be known before its bundle loads, since BannerTemplateLoaded drops a template
  // whose id it cannot find.
  kits->Setup({MakeKit(1, "Lions", -1, -1, "kits_lions")}, {});
  ASSERT_TRUE(StepUntil([this] { return downloads->IsReady(); })) << downloads->CategoryAddress();
  downloads->EnableOperations();
  downloads->DeclareBundles({"kits_lions"}, true);
  engine::GameObject* page = CreateObject("page");
  // This call returns null but sets the bundle's high priority and marks it to be downloaded and
  // loaded, which the wait below depends on.
  EXPECT_EQ(kits->GetBannerInstance(1, page), nullptr);
  // The template arrives through OnBundleLoadInRamSucceeded, which runs BannersIn on the content
  // and hands the result for id 1 to the kits manager.
  ASSERT_TRUE(StepUntil([this] { return kits->HasBannerTemplate(1); }));
  engine::GameObject* banner = kits->GetBannerInstance(1, page);
  ASSERT_NE(banner, nullptr);
  // The suffix shows that the page received an instance made from the template named
  // "LionsBanner".
  EXPECT_EQ(banner->name(), "LionsBanner(Clone)");
}

}  // namespace official_kits_test
