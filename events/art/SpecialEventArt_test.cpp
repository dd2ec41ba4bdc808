// Event art held in memory while views want it: records counted by listener,
// the answers a view gets, deliveries and releases.
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "config/BuildConfigurationHandling.h"
#include "engine/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"
#include "events/SpecialEventsDownloadsManager.h"
#include "events/SpecialEventsManager.h"
#include "events/art/CupSprite.h"
#include "events/art/SpecialEventArtHold.h"
#include "events/art/SpecialEventCupSO.h"
#include "events/art/SpecialEventDataSO.h"
#include "events/art/SpecialEventExtraDataSO.h"
#include "testing/BundlePacker.h"
#include "testing/EngineFixture.h"

namespace {

using State = SpecialEventsManager::EventRamResponse::DataState;

// Counts what it is told.
struct ArtTestView : ISpecialEventStateListener {
  void OnEventRamDataLoaded(int32_t eventId, std::shared_ptr<SpecialEventDataSO> asset) override {
    events.push_back(eventId);
    lastEvent = std::move(asset);
  }
  void OnCupRamDataLoaded(std::shared_ptr<SpecialEventCupSO> asset) override { cups.push_back(asset->CupType); }
  std::vector<int32_t> events;
  std::shared_ptr<SpecialEventDataSO> lastEvent;
  std::vector<std::string> cups;
};

// Gives each test a manager with two events and three cup types. Apart from the one test with a
// content host, deliveries are made by calling the manager's OnEventRamDataLoaded or
// OnCupRamDataLoaded by hand, which lets a test choose the moment of arrival.
class SpecialEventArtTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    manager = CreateWith<SpecialEventsManager>("events");
    SetUpConfiguration();
  }
  // Kept apart from SetUp because a test that installs another configuration calls it again to
  // return to this one.
  void SetUpConfiguration() {
    SpecialEventsManager::Events all;
    for (int32_t id : {1, 2}) {
      auto event = std::make_shared<CustomSpecialEventDescription>();
      event->id = id;
      // Both events share one art package; event 1 has extra data.
      event->assetBundlePackageName = "event_art";
      event->cupTypeName = "gold_cups";
      if (id == 1) event->extraDataPackageName = "event_extra";
      all[id] = event;
    }
    SpecialEventsManager::CupTypes types;
    for (const char* name : {"gold_cups", "silver_cups", "bronze_cups"}) {
      auto type = std::make_shared<CupTypeDescription>();
      type->name = name;
      type->assetBundlePackageName = "cups";
      types[name] = type;
    }
    manager->Initialize(all, types);
  }
  void TearDown() override {
    // The host address is static and one test changes it, so it is reset here for the tests that
    // follow.
    BuildConfigurationHandling::contentHostBaseAddress = BuildConfigurationHandling::kDefaultContentHost;
    EngineFixture::TearDown();
  }
  static std::shared_ptr<SpecialEventCupSO> Cup(const std::string& type) {
    auto cup = std::make_shared<SpecialEventCupSO>();
    cup->CupType = type;
    return cup;
  }

  SpecialEventsManager* manager = nullptr;
};

// Passing no listener only asks for the state. Error is the answer while nobody has asked for the
// art, Loading follows the first real listener, and InRam the delivery. An unknown event, 99 here,
// gives no answer at all.
TEST_F(SpecialEventArtTest, APlainQuestionStartsNothingAndARequestAnswersLoadingThenInRam) {
  auto art = manager->GetEventRamData(1, nullptr);
  ASSERT_TRUE(art);
  EXPECT_EQ(art->dataState, State::Error);
  EXPECT_EQ(manager->GetEventRamData(1, nullptr)->dataState, State::Error) << "still nobody asked";
  EXPECT_FALSE(manager->GetEventRamData(99, nullptr)) << "an unknown event has no answer";

  ArtTestView badge;
  EXPECT_EQ(manager->GetEventRamData(1, &badge)->dataState, State::Loading);
  EXPECT_EQ(manager->GetEventRamData(1, nullptr)->dataState, State::Loading);
  auto asset = std::make_shared<SpecialEventDataSO>();
  manager->OnEventRamDataLoaded("event_art", asset);
  EXPECT_EQ(badge.events, std::vector<int32_t>{1});
  art = manager->GetEventRamData(1, nullptr);
  EXPECT_EQ(art->dataState, State::InRam);
  EXPECT_EQ(art->data, asset);
}

TEST_F(SpecialEventArtTest, AFirstRequestForAPackageAlreadyInMemoryAnswersInRamAtOnce) {
  // The event's package on a content host in a folder, loaded before any view asks.
  const auto host = std::filesystem::path(persistentPath()) / "host";
  // The bundle holds a single JSON asset with showCollectPopup set, the flag checked at the end.
  freekick::testing::BundlePacker::PackCategory(
      host / "gfx-4", "Linux_SpecialEvents",
      {{"event_art", {{"SpecialEventDataSO.json", R"({"type": "SpecialEventDataSO", "fields": {"showCollectPopup": true}})"}}, {}, {}}});
  BuildConfigurationHandling::Reset();
  BuildConfigurationHandling::contentHostBaseAddress = "file://" + host.string();
  BuildConfigurationHandling::SetupConfigs({});
  DownloadsBaseManager::bundleHostAddress = [] { return BuildConfigurationHandling::AssetBundleAddress(); };
  auto* downloads = CreateWith<SpecialEventsDownloadsManager>("downloads");
  downloads->identifierName = "SpecialEvents";
  Step();
  downloads->EnableOperations();
  manager->RequestAssetBundles();
  downloads->SetBundleAsDownloadable("event_art", true);
  downloads->SetLoadBundleByDefault("event_art", true);
  // Loading takes an unknown number of frames, so the loop steps until the bundle is in memory.
  // The 20 second limit turns a load that never ends into a failed assertion instead of a hang.
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!downloads->IsBundleInRam("event_art") && std::chrono::steady_clock::now() < giveUp) {
    Step();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_TRUE(downloads->IsBundleInRam("event_art"));

  ArtTestView page;
  const auto art = manager->GetEventRamData(1, &page);
  ASSERT_TRUE(art);
  EXPECT_EQ(art->dataState, State::InRam);
  ASSERT_NE(art->data, nullptr);
  EXPECT_TRUE(art->data->showCollectPopup);
  // A few more frames give a stray second delivery the chance to show up.
  StepFrames(5);
  EXPECT_TRUE(page.events.empty()) << "what it was handed at once is not told again";
}

// Removal counts listeners, not requests: page asks twice, is told once and needs a single
// release. The record survives the removal of a view that never asked, then that of badge, and
// goes with page, after which the state is Error again.
TEST_F(SpecialEventArtTest, TwoViewsShareOneRecordAndOnlyTheLastReleaseLetsItGo) {
  ArtTestView badge, page, stranger;
  manager->GetEventRamData(1, &badge);
  manager->GetEventRamData(1, &page);
  manager->GetEventRamData(1, &page);  // asked twice, held once
  manager->OnEventRamDataLoaded("event_art", std::make_shared<SpecialEventDataSO>());
  EXPECT_EQ(badge.events.size(), 1u);
  EXPECT_EQ(page.events.size(), 1u) << "told once although it asked twice";

  manager->RemoveEventRamData(1, &stranger);
  EXPECT_EQ(manager->GetEventRamData(1, nullptr)->dataState, State::InRam) << "a stranger's release changes nothing";
  manager->RemoveEventRamData(1, &badge);
  EXPECT_EQ(manager->GetEventRamData(1, nullptr)->dataState, State::InRam) << "the page still holds it";
  manager->RemoveEventRamData(1, &page);
  EXPECT_EQ(manager->GetEventRamData(1, nullptr)->dataState, State::Error) << "the last release drops the record";
}

// Moving the hold from event 1 to 2 drops the record of event 1, and the delivery then reaches the
// callback given for event 2. Asking for the unknown 99 releases event 2 as well, because the old
// hold is let go before the new request is made.
TEST_F(SpecialEventArtTest, AViewsHoldFollowsOneEventAndTellsTheViewWhenItsArtComes) {
  std::vector<std::shared_ptr<SpecialEventDataSO>> told;
  SpecialEventArtHold hold;
  EXPECT_EQ(hold.Hold(1, [&](std::shared_ptr<SpecialEventDataSO> art) { told.push_back(art); }), nullptr);
  EXPECT_EQ(manager->GetEventRamData(1, nullptr)->dataState, State::Loading);
  EXPECT_EQ(hold.Hold(2, [&](std::shared_ptr<SpecialEventDataSO> art) { told.push_back(art); }), nullptr);
  EXPECT_EQ(manager->GetEventRamData(1, nullptr)->dataState, State::Error) << "holding another event lets the first go";
  auto asset = std::make_shared<SpecialEventDataSO>();
  manager->OnEventRamDataLoaded("event_art", asset);
  EXPECT_EQ(told, std::vector<std::shared_ptr<SpecialEventDataSO>>{asset});
  EXPECT_EQ(hold.Hold(2, nullptr), asset) << "in memory now: handed at once";
  EXPECT_EQ(hold.Hold(99, nullptr), nullptr) << "an unknown event holds nothing";
  EXPECT_EQ(manager->GetEventRamData(2, nullptr)->dataState, State::Error);
}

// Both events use event_art, yet one delivery reaches event 1 alone and event 2 stays Loading. A
// package that no record names is ignored.
TEST_F(SpecialEventArtTest, ADeliveryFillsTheFirstRecordOfItsPackageOnly) {
  ArtTestView first, second;
  manager->GetEventRamData(1, &first);
  manager->GetEventRamData(2, &second);
  manager->OnEventRamDataLoaded("event_art", std::make_shared<SpecialEventDataSO>());
  EXPECT_EQ(first.events, std::vector<int32_t>{1});
  EXPECT_TRUE(second.events.empty());
  EXPECT_EQ(manager->GetEventRamData(2, nullptr)->dataState, State::Loading);
  manager->OnEventRamDataLoaded("someone_elses", std::make_shared<SpecialEventDataSO>());
  EXPECT_TRUE(second.events.empty());
}

// Three assets arrive for one request. All three become InRam for later questions, while page
// hears of gold_cups alone, the type event 1 uses.
TEST_F(SpecialEventArtTest, ACupPackageFillsEveryCupTypeAndTellsOnlyWhoAsked) {
  EXPECT_EQ(manager->GetCupRamData(1, nullptr)->dataState, State::Error);
  ArtTestView page;
  EXPECT_EQ(manager->GetCupRamData(1, &page)->dataState, State::Loading);
  manager->OnCupRamDataLoaded("cups", {Cup("bronze_cups"), Cup("silver_cups"), Cup("gold_cups")});
  EXPECT_EQ(page.cups, std::vector<std::string>{"gold_cups"});
  for (const char* type : {"bronze_cups", "silver_cups", "gold_cups"}) {
    const auto answer = manager->GetCupRamData(type, nullptr);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->dataState, State::InRam) << type;
    ASSERT_NE(answer->data, nullptr) << type;
    EXPECT_EQ(answer->data->CupType, type);
  }
  EXPECT_FALSE(manager->GetCupRamData("unknown_cups", nullptr));
  // The holder goes once no cup type of the package has a listener.
  manager->RemoveCupRamData(1, &page);
  EXPECT_EQ(manager->GetCupRamData(1, nullptr)->dataState, State::Error);
}

// Lets another view go when its own art comes, as a page that closes a badge would.
struct ReleasingView : ArtTestView {
  // Records its own call first, then removes the other view while the manager is still going
  // through its listeners.
  void OnEventRamDataLoaded(int32_t eventId, std::shared_ptr<SpecialEventDataSO> asset) override {
    ArtTestView::OnEventRamDataLoaded(eventId, asset);
    if (manager != nullptr && other != nullptr) manager->RemoveEventRamData(eventId, other);
  }
  void OnCupRamDataLoaded(std::shared_ptr<SpecialEventCupSO> asset) override {
    ArtTestView::OnCupRamDataLoaded(asset);
    if (manager != nullptr && other != nullptr) manager->RemoveCupRamData(asset->CupType, other);
  }
  SpecialEventsManager* manager = nullptr;
  ArtTestView* other = nullptr;
};

// The set of listeners changes while it is being walked, and a view removed during that walk must
// be skipped. Registration order puts closer ahead of its target each time: second for event art,
// which is told backwards, and first for cup art.
TEST_F(SpecialEventArtTest, AViewLetGoWhileTheOthersAreToldIsNotToldAnyMore) {
  // Event art is told from the last listener to the first, cup art from the first to the last.
  ArtTestView released, releasedCup;
  ReleasingView closer;
  closer.manager = manager;
  closer.other = &released;
  manager->GetEventRamData(1, &released);
  manager->GetEventRamData(1, &closer);
  manager->OnEventRamDataLoaded("event_art", std::make_shared<SpecialEventDataSO>());
  EXPECT_EQ(closer.events, std::vector<int32_t>{1});
  EXPECT_TRUE(released.events.empty());

  closer.other = &releasedCup;
  manager->GetCupRamData(1, &closer);
  manager->GetCupRamData(1, &releasedCup);
  manager->OnCupRamDataLoaded("cups", {Cup("gold_cups")});
  EXPECT_EQ(closer.cups, std::vector<std::string>{"gold_cups"});
  EXPECT_TRUE(releasedCup.cups.empty());
}

// A cup request made under one configuration must be released from the package it was registered
// with, even if the new configuration maps the cup type to another package or drops it. A late
// delivery for the old package then shows whether badge is still listed.
TEST_F(SpecialEventArtTest, ACupHoldIsLetGoWhereItWasTakenAfterANewerConfigurationMovedItsCupType) {
  struct Case {
    const char* name;
    const char* goldPackage;  // none: the newer configuration has no such cup type
  };
  const Case cases[] = {{"its package renamed", "cups_v2"}, {"the cup type dropped", nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ArtTestView badge;
    SpecialEventsManager::Events all = manager->GetAllEvents();
    manager->GetCupRamData(1, &badge);
    // Stays empty in the second case, which leaves gold_cups without a description; in the first
    // case gold_cups moves to cups_v2.
    SpecialEventsManager::CupTypes types;
    if (c.goldPackage != nullptr) {
      auto gold = std::make_shared<CupTypeDescription>();
      gold->name = "gold_cups";
      gold->assetBundlePackageName = c.goldPackage;
      types["gold_cups"] = gold;
    }
    manager->Initialize(all, types);
    manager->RemoveCupRamData(1, &badge);
    // The old package's load was under way: it must not call the view that let go.
    manager->OnCupRamDataLoaded("cups", {Cup("gold_cups")});
    EXPECT_TRUE(badge.cups.empty());
    // Back to the standard configuration, so the next case starts with gold_cups in the cups
    // package.
    SetUpConfiguration();
  }
}

// Extra data is delivered under its own package name but lives as long as the art record of the
// event naming it: removing badge, the last listener of event 1, takes event_extra with it.
TEST_F(SpecialEventArtTest, ExtraDataIsKeptUntilItsEventsArtIsReleased) {
  std::shared_ptr<SpecialEventExtraDataSO> held;
  EXPECT_FALSE(manager->GetExtraDataIfPresent("event_extra", held));
  EXPECT_FALSE(manager->GetExtraDataIfPresent("", held));
  std::vector<std::string> announced;
  manager->OnExtraDataLoaded.Subscribe(
      [&](const std::string& package, std::shared_ptr<SpecialEventExtraDataSO>) { announced.push_back(package); });
  ArtTestView badge;
  manager->GetEventRamData(1, &badge);
  auto extra = std::make_shared<SpecialEventExtraDataSO>();
  // The same id appears twice, so the lookup must settle on the first entry; ids that are absent
  // give no text and a null sprite.
  extra->localizationIds = {{"phase_text", "first"}, {"phase_text", "second"}};
  manager->OnEventExtraDataLoaded("event_extra", extra);
  EXPECT_EQ(announced, std::vector<std::string>{"event_extra"});
  ASSERT_TRUE(manager->GetExtraDataIfPresent("event_extra", held));
  EXPECT_EQ(held->GetLocalizationById("phase_text"), "first");
  EXPECT_FALSE(held->GetLocalizationById("enter_description"));
  EXPECT_EQ(held->GetSpriteById("FK_prizes"), nullptr);
  manager->RemoveEventRamData(1, &badge);
  EXPECT_FALSE(manager->GetExtraDataIfPresent("event_extra", held));
}

// Two events name event_art, one names event_extra and three cup types name cups, so six mentions
// shrink to three names. The order is checked too, with event packages ahead of cups.
TEST_F(SpecialEventArtTest, ThePackagesAreListedOnceEach) {
  EXPECT_EQ(manager->GetSpecialEventsAssetBundlePacks(), (std::vector<std::string>{"event_art", "event_extra", "cups"}));
}

TEST_F(SpecialEventArtTest, ACupSpriteShowsTheNearestEndForCupValuesOutside) {
  engine::GameObject* go = engine::GameObject::Create("cup");
  go->AddComponent<engine::ui::RectTransform>();
  // The image is added on the same object because myImage is never assigned here, which leaves
  // Setup to find it there.
  go->AddComponent<engine::ui::Image>();
  CupSprite* cup = go->AddComponent<CupSprite>();
  for (int32_t i = 0; i < 4; ++i) {
    cup->cupSprites.push_back(
        engine::Sprite::Create(std::make_shared<engine::Texture2D>(2, 2), engine::Rect{0, 0, 2, 2}));
  }
  struct Case {
    int32_t value;
    size_t shown;
  };
  // Four sprites give indexes 0 to 3: 7 is pulled down to 3, -2 up to 0, and 1 is used as it is.
  // The empty logo name keeps Setup from loading a template.
  for (const Case c : {Case{7, 3}, Case{-2, 0}, Case{1, 1}}) {
    cup->Setup(c.value, "");
    EXPECT_EQ(go->GetComponent<engine::ui::Image>()->sprite(), cup->cupSprites[c.shown]) << c.value;
  }
}

TEST(SpecialEventCupSOTest, AFindsTheFirstTemplateOfACupValue) {
  SpecialEventCupSO cup;
  cup.CupType = "gold_cups";
  // Value 2 appears twice and the first match, b, wins; value 1 falls in a gap and finds nothing
  // rather than a neighbour. The 3 in the printed text is the number of templates.
  cup.CupTemplates = {{0, "a"}, {2, "b"}, {2, "c"}};
  EXPECT_EQ(cup.GetCupTemplateByCupType(2), "b");
  EXPECT_FALSE(cup.GetCupTemplateByCupType(1));
  EXPECT_EQ(cup.ToString(), "gold_cups: 3");
}

}  // namespace
