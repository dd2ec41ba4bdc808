/*
 * Runs the stadium adverts' manager, the board surfaces, the group rule and the session starter
 * against the desktop SDK, with time stepped by hand. A typical test fills the configuration and
 * the group, builds a manager through the fixture, hands it a session state, then steps until the
 * pool, the loads or the availability check have had their turn. The order matters, because
 * copies, loads and checks come on later steps and not within the call. With three unique adverts,
 * surface ids 1, 4 and 7 all land on index 1 (the remainder by 3), which several tests rely on.
 */
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ads/stadium/FrameplayActivateWithABTest.h"
#include "ads/stadium/FrameplayAdSpace.h"
#include "ads/stadium/FrameplayAdSpaceHandler.h"
#include "ads/stadium/FrameplayManager.h"
#include "ads/stadium/StartSession.h"
#include "config/ConfigurationManager.h"
#include "config/ReroraABTests.h"
#include "controller/GameManager.h"
#include "core/TimeManager.h"
#include "engine/GameObject.h"
#include "engine/SystemInfo.h"
#include "engine/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "platform/InStadiumAdsSdk.h"
#include "presentation/stage/StageGraphicManager.h"
#include "core/qrt/Json.h"
#include "testing/EngineFixture.h"

namespace frameplay_test {

using FrameplaySDK::FrameplayActivateWithABTest;
using FrameplaySDK::FrameplayAdSpace;
using FrameplaySDK::FrameplayAdSpaceHandler;
using FrameplaySDK::FrameplayManager;

// Holds what the manager depends on: the SDK, the group registry and the configuration. The two
// raw pointers only observe components made on engine objects; the SDK is shared with the
// platform's current slot.
class FrameplayTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    TimeManager::Instance();
    sdk_ = std::make_shared<platform::DesktopInStadiumAdsSdk>();
    platform::InStadiumAdsSdk::SetCurrent(sdk_);
    // Large enough to keep the small-device rule out of the way; the test of that rule lowers it
    // to 512 before it builds a manager.
    engine::SystemInfo::SetSystemMemorySize(4096);
    tests_ = CreateWith<ReroraABTests>("ABTests");
    config_ = CreateWith<ConfigurationManager>("configuration");
    Step();  // the configuration is the running one once it has started
  }
  void TearDown() override {
    // Empties the global slot, so a later test cannot pick up this test's SDK with its recorded
    // sessions and load times.
    platform::InStadiumAdsSdk::SetCurrent(nullptr);
    EngineFixture::TearDown();
  }
  // Puts the player in one group of the "frameplay" test. The manager may still report "Control"
  // instead, on a small device or when no advert loads.
  void Group(const std::string& group) {
    tests_->TreatABTestData(std::vector<ReroraABTests::Registration>{{"frameplay", group}});
  }
  // Configures the number of unique adverts. An empty optional leaves the key out altogether,
  // which is a different case from a configured 0: the count 5 becomes an entry whose _value is
  // the string "5", while no count gives an empty dictionary.
  void Unique(std::optional<int32_t> count) {
    config_->abTestedDataReady = true;
    config_->generalDictionary = *QRT::JSON::Json::Deserialize(
        count ? "{\"FrameplayUniqueAdsCount\": {\"_value\": \"" + std::to_string(*count) + "\"}}" : std::string("{}")).AsObject();
  }
  // Builds a manager that wants this many adverts in its pool. The object stays inactive while its
  // fields are filled, so the component wakes with its templates and its count in place.
  FrameplayManager* Manager(int32_t adverts, int32_t statics = 3) {
    engine::GameObject* go = engine::GameObject::Create("FrameplayManager");
    go->SetActive(false);
    auto* manager = go->AddComponent<FrameplayManager>();
    // The first three static templates are distinct and further ones repeat DynamicAd0: four
    // statics give StaticAd0, StaticAd1, StaticAd2 and DynamicAd0. A test that needs more than
    // three unique adverts has to ask for more statics, since their number caps the count.
    for (int32_t i = 0; i < statics; ++i)
      manager->staticAdSpaceTemplates.push_back(i < 3 ? "stage/frameplay/StaticAd" + std::to_string(i) : "stage/frameplay/DynamicAd0");
    for (int32_t i = 0; i < 3; ++i) manager->dynamicAdSpaceTemplates.push_back("stage/frameplay/DynamicAd" + std::to_string(i));
    manager->numOfADSpace = adverts;
    go->SetActive(true);
    return manager;
  }

  std::shared_ptr<platform::DesktopInStadiumAdsSdk> sdk_;
  ReroraABTests* tests_ = nullptr;
  ConfigurationManager* config_ = nullptr;
};

// Covers both bounds and the default with three static templates: a configured 5 is cut to 3, a 0
// is raised to 1, and a missing entry gives 2. The failure message prints -1 for the missing
// entry.
TEST_F(FrameplayTest, TheConfiguredUniqueAdvertsAreBoundByTheStaticTemplates) {
  const std::pair<std::optional<int32_t>, int32_t> cases[] = {{5, 3}, {0, 1}, {std::nullopt, 2}};
  for (const auto& [configured, unique] : cases) {
    Unique(configured);
    EXPECT_EQ(Manager(7)->UniqueAdsCount(), unique) << (configured ? *configured : -1);
  }
}

// The masters are there as soon as the session state arrives; the copies that bring the pool to
// seven follow while frames are stepped.
TEST_F(FrameplayTest, CopiesFillThePoolUpToTheWantedNumberOfAdverts) {
  Unique(3);
  Group("A");
  FrameplayManager* manager = Manager(7);
  manager->OnSessionStateReceived();
  EXPECT_TRUE(manager->isInitialized());
  EXPECT_EQ(manager->AbTestGroup(), "A");
  ASSERT_EQ(manager->adSpacesLeft().size(), 3u) << "the copies come on later scheduler passes";
  StepFrames(3);
  std::vector<std::string> names;
  std::vector<int32_t> indices;
  for (const FrameplayManager::Ad& entry : manager->adSpacesLeft()) {
    names.push_back(entry.adSpace()->gameObject()->name());
    indices.push_back(entry.fsAdID());
  }
  // Slot i carries index i % 3, so slots 3 to 6 hold the copies of 0, 1, 2 and again 0. The index
  // repeats across slots and is therefore no unique key into the pool.
  EXPECT_EQ(indices, (std::vector<int32_t>{0, 1, 2, 0, 1, 2, 0}));
  // The first three names are skipped because they belong to the masters. A copy is named after
  // its master's index, not its own slot, which is why "adSpaceSync(0)" comes twice.
  EXPECT_EQ(std::vector<std::string>(names.begin() + 3, names.end()),
            (std::vector<std::string>{"adSpaceSync(0)", "adSpaceSync(1)", "adSpaceSync(2)", "adSpaceSync(0)"}));
  EXPECT_EQ(manager->idConverter().at(1), "static-1");
  // Slot 4 has index 1 (4 % 3), so it must follow the master in slot 1.
  EXPECT_EQ(manager->adSpacesLeft()[4].adSpace()->master(), manager->adSpacesLeft()[1].adSpace());
}

// Id 7 means index 1. In a pool of seven, that index owns slots 1 and 4 only, so two requests
// succeed and the third gets null.
TEST_F(FrameplayTest, ASurfaceIdLendsItsIndexsMasterThenItsCopiesThenNothing) {
  Unique(3);
  Group("A");
  FrameplayManager* manager = Manager(7);
  manager->OnSessionStateReceived();
  StepFrames(3);
  const std::vector<FrameplayManager::Ad>& pool = manager->adSpacesLeft();
  // A synchronised request borrows nothing.
  EXPECT_EQ(manager->GetSpaceAd(7, true).first, nullptr);
  engine::GameObject* holder = engine::GameObject::Create("Board");
  std::vector<engine::Transform*> lent;
  for (int32_t i = 0; i < 2; ++i) {
    engine::Transform* ad = manager->GetSpaceAd(7, false).first;
    ASSERT_NE(ad, nullptr) << i;
    EXPECT_TRUE(ad->gameObject()->activeSelf());
    // The borrower does the parenting itself; the manager only hands out the transform. The
    // surfaces tested further down hold their adverts in the same way, as children of the board.
    ad->SetParent(holder->transform(), false);
    lent.push_back(ad);
  }
  // Index 1: its master, then its one copy.
  EXPECT_EQ(lent[0], pool[1].adSpace()->transform());
  EXPECT_EQ(lent[1], pool[4].adSpace()->transform());
  EXPECT_EQ(manager->GetSpaceAd(7, false).first, nullptr);
  // Given back, the master is free again and switched off between uses.
  manager->FreeSpaceAd(lent[0]);
  EXPECT_FALSE(lent[0]->gameObject()->activeSelf());
  // Id 1 shares index 1 with id 7, so it gets the very master that was just given back, while the
  // copy is still lent.
  EXPECT_EQ(manager->GetSpaceAd(1, false).first, lent[0]);
}

// Boards destroyed while they held adverts (their scene went first) took the
// adverts' objects along: the pool makes them again instead of walking into
// what is gone, and the copy made again follows its master's new object.
TEST_F(FrameplayTest, AdvertsDestroyedWithTheirBoardAreMadeAgainForTheNextBoards) {
  Unique(3);
  Group("A");
  // Five adverts over three indices give slots 0, 1, 2, 0, 1, so index 1 again has one master and
  // one copy, in slots 1 and 4.
  FrameplayManager* manager = Manager(5);
  manager->OnSessionStateReceived();
  StepFrames(3);
  ASSERT_EQ(manager->adSpacesLeft().size(), 5u);
  engine::GameObject* board = engine::GameObject::Create("Board");
  for (int32_t i = 0; i < 2; ++i) {
    engine::Transform* ad = manager->GetSpaceAd(1, false).first;
    ASSERT_NE(ad, nullptr) << i;
    ad->SetParent(board->transform(), false);
  }
  // Destroyed at once and not at the end of the frame, so the children are already gone when the
  // next lines ask the pool about them.
  engine::Object::DestroyImmediate(board);
  ASSERT_TRUE(manager->adSpacesLeft()[1].lost());
  ASSERT_TRUE(manager->adSpacesLeft()[4].lost());

  engine::GameObject* next = engine::GameObject::Create("Board");
  std::vector<engine::Transform*> lent;
  for (int32_t i = 0; i < 2; ++i) {
    // Id 4 also lands on index 1, so these requests meet exactly the two lost entries. The master
    // comes first and its copy second, as with objects that were never lost.
    lent.push_back(manager->GetSpaceAd(4, false).first);
    ASSERT_NE(lent.back(), nullptr) << i;
    lent.back()->SetParent(next->transform(), false);
  }
  const std::vector<FrameplayManager::Ad>& pool = manager->adSpacesLeft();
  // The entries are filled again in place. A pool that grew here would have kept the lost ones and
  // added new ones after them.
  ASSERT_EQ(pool.size(), 5u);
  ASSERT_NE(pool[1].adSpace(), nullptr);
  ASSERT_NE(pool[4].adSpace(), nullptr);
  EXPECT_EQ(lent, (std::vector<engine::Transform*>{pool[1].adSpace()->transform(), pool[4].adSpace()->transform()}));
  EXPECT_EQ(pool[1].internalId(), "static-1");
  EXPECT_EQ(pool[4].adSpace()->master(), pool[1].adSpace());
  EXPECT_EQ(pool[4].adSpace()->gameObject()->name(), "adSpaceSync(1)");
  // An access to a destroyed object would show up in the error log even where the pointers above
  // look right.
  EXPECT_EQ(log().At(engine::LogLevel::Error).size(), 0u);
  // The new objects load and say so, as the first ones did.
  StepSeconds(2.0);
  EXPECT_TRUE(pool[1].adSpace()->IsLoaded());
  EXPECT_TRUE(pool[4].adSpace()->IsLoaded());
}

// The memory size outranks the group: with 512 the manager reports "Control" although "A" was
// registered. It makes no adverts under itself, and a surface's request is answered with null and
// false, without an error.
TEST_F(FrameplayTest, ASmallDeviceShowsNoAdvertsWhateverItsGroup) {
  engine::SystemInfo::SetSystemMemorySize(512);
  Unique(3);
  Group("A");
  FrameplayManager* manager = Manager(7);
  manager->OnSessionStateReceived();
  StepFrames(3);
  EXPECT_EQ(manager->AbTestGroup(), "Control");
  EXPECT_FALSE(manager->isInitialized());
  EXPECT_EQ(manager->transform()->childCount(), 0);
  const auto [ad, loaded] = manager->GetSpaceAd(7, false);
  EXPECT_EQ(ad, nullptr);
  EXPECT_FALSE(loaded);
  EXPECT_EQ(log().At(engine::LogLevel::Error).size(), 0u);
}

// Load times are the end minus the start for each advert, with -1 for one that has no complete
// measurement.
TEST_F(FrameplayTest, LoadTimesAreKnownOnceAnAdvertHasLoaded) {
  Unique(3);
  Group("A");
  FrameplayManager* manager = Manager(3);
  manager->OnSessionStateReceived();
  // Before the first load the answer is two entries of -1, although the pool holds three adverts;
  // the list has one entry per advert only after a load.
  EXPECT_EQ(manager->LoadTimeAds(), (std::vector<float>{-1.0f, -1.0f}));
  StepSeconds(2.0);
  ASSERT_TRUE(manager->areAdsVisible());
  EXPECT_EQ(sdk_->Sessions().size(), 1u);
  // Static-0 runs from 12.5 to 14.0 and gives 1.5. Static-1 has an end of 0, which counts as not
  // finished, so it yields -1 and not the difference of -13.
  manager->SetLoadTime("static-0", 12.5f, 14.0f);
  manager->SetLoadTime("static-1", 13.0f, 0.0f);
  const std::vector<float> times = manager->LoadTimeAds();
  ASSERT_EQ(times.size(), 3u);
  EXPECT_FLOAT_EQ(times[0], 1.5f);
  EXPECT_FLOAT_EQ(times[1], -1.0f);
  // A new session state forgets them until an advert loads again.
  manager->OnSessionStateReceived();
  EXPECT_EQ(manager->LoadTimeAds(), (std::vector<float>{-1.0f, -1.0f}));
}

TEST_F(FrameplayTest, AGroupWhoseAdvertsNeverLoadFallsBackToControlAfterEightSeconds) {
  // With no load time the SDK's adverts never finish loading, so only the time limit can end the
  // wait.
  sdk_->SetDefaultLoadSeconds(std::nullopt);
  Unique(3);
  Group("C");
  FrameplayManager* manager = Manager(3);
  std::vector<bool> heard;
  manager->onCheckAdsAvailability.Subscribe([&](bool available) { heard.push_back(available); });
  manager->OnSessionStateReceived();
  // The two steps sit on either side of the limit: at 7.5 seconds nothing has been announced, and
  // at 8.5 listeners have heard one false and the group has changed.
  StepSeconds(7.5);
  EXPECT_TRUE(heard.empty());
  EXPECT_EQ(manager->AbTestGroup(), "C");
  StepSeconds(1.0);
  EXPECT_EQ(heard, (std::vector<bool>{false}));
  EXPECT_EQ(manager->AbTestGroup(), "Control");
}

// A running match holds the availability check and the session's restart
// back; each is tried again every three seconds until the player is off-game.
TEST_F(FrameplayTest, AMatchDefersTheCheckAndTheSessionRestart) {
  GameManager* game = CreateWith<GameManager>("GameManager");
  sdk_->SetDefaultLoadSeconds(std::nullopt);
  Unique(3);
  Group("C");
  FrameplayManager* manager = Manager(3);
  std::vector<bool> heard;
  manager->onCheckAdsAvailability.Subscribe([&](bool available) { heard.push_back(available); });
  manager->OnSessionStateReceived();
  StepSeconds(1.0);
  ASSERT_EQ(sdk_->Sessions().size(), 1u);
  EXPECT_FALSE(sdk_->Sessions()[0].player.allowDataCollection);

  game->IsOffgame = false;
  // Asked for during the match, so it has to wait. The first argument returns below as the second
  // session's permission to collect data.
  manager->ReinitializeSession(true, {});
  // Together with the first second this makes eleven, well past the eight-second limit. The check
  // has thus come due and been held back, rather than not being reached yet.
  StepSeconds(10.0);
  EXPECT_TRUE(heard.empty());
  EXPECT_EQ(sdk_->Shutdowns(), 0);
  EXPECT_EQ(manager->AbTestGroup(), "C");

  game->IsOffgame = true;
  // Just over one three-second retry, whatever the phase of the two waits, so both the check and
  // the restart must have run. One shutdown and two sessions show that the retries did not pile up
  // into several restarts.
  StepSeconds(3.1);
  EXPECT_EQ(heard, (std::vector<bool>{false}));
  EXPECT_EQ(manager->AbTestGroup(), "Control");
  EXPECT_EQ(sdk_->Shutdowns(), 1);
  ASSERT_EQ(sdk_->Sessions().size(), 2u);
  EXPECT_TRUE(sdk_->Sessions()[1].player.allowDataCollection);
  EXPECT_TRUE(manager->AllowDataCollection());
}

// The counterpart of the fallback: after the same 8.5 seconds, listeners hear a single true and
// the group stays "C".
TEST_F(FrameplayTest, AGroupWhoseAdvertsLoadKeepsItsGroupAndSaysSo) {
  Unique(3);
  Group("C");
  FrameplayManager* manager = Manager(3);
  std::vector<bool> heard;
  manager->onCheckAdsAvailability.Subscribe([&](bool available) { heard.push_back(available); });
  manager->OnSessionStateReceived();
  StepSeconds(8.5);
  EXPECT_EQ(heard, (std::vector<bool>{true}));
  EXPECT_EQ(manager->AbTestGroup(), "C");
}

// ---------------------------------------------------------------- surfaces

class FrameplaySurfaceTest : public FrameplayTest {
 protected:
  // Makes a board with its surface component. It is inactive until its id, materials and mesh are
  // set, because the id decides the placeholder and the name as soon as the surface wakes.
  FrameplayAdSpaceHandler* Surface(int32_t id, bool synched = false) {
    engine::GameObject* go = engine::GameObject::Create("Board");
    go->SetActive(false);
    auto* surface = go->AddComponent<FrameplayAdSpaceHandler>();
    surface->id = id;
    surface->forceSynchedAd = synched;
    // Three separate material objects, so comparing pointers tells which placeholder the surface
    // chose.
    for (int32_t i = 0; i < 3; ++i) surface->oldAdMaterials.push_back(std::make_shared<engine::Material>());
    surface->frameplayAdMaterial = std::make_shared<engine::Material>();
    surface->panelMesh = go->AddComponent<engine::MeshRenderer>();
    go->SetActive(true);
    return surface;
  }
};

// Placeholder and advert are chosen from different counts. Three placeholders give 7 % 3 = 1,
// hence the name "Board(1)", while this test raises the unique adverts to four, which takes a
// fourth static template.
TEST_F(FrameplaySurfaceTest, SurfaceSevenTakesPlaceholderOneAndItsLoadedAdvertQueuesAt3004) {
  Unique(4);
  Group("A");
  FrameplayManager* manager = Manager(4, 4);
  manager->OnSessionStateReceived();
  ASSERT_EQ(manager->UniqueAdsCount(), 4);
  FrameplayAdSpaceHandler* surface = Surface(7);
  EXPECT_EQ(surface->gameObject()->name(), "Board(1)");
  EXPECT_EQ(surface->OldAdMaterial(), surface->oldAdMaterials[1]);
  // The placeholder is known on waking, but the advert is borrowed only once the surface has had a
  // step.
  Step();
  ASSERT_NE(surface->ad(), nullptr);
  EXPECT_EQ(surface->panelMesh->sharedMaterial(), surface->oldAdMaterials[1]) << "the placeholder until it loads";
  EXPECT_TRUE(surface->panelMesh->enabled());
  StepSeconds(1.5);
  ASSERT_TRUE(surface->isAdLoaded());
  EXPECT_EQ(surface->panelMesh->sharedMaterial(), surface->frameplayAdMaterial);
  // Once the advert has loaded, the panel's own mesh is switched off as well as given the other
  // material.
  EXPECT_FALSE(surface->panelMesh->enabled());
  EXPECT_EQ(surface->renderer()->sharedMaterial()->renderQueue(), 3004);
}

TEST_F(FrameplaySurfaceTest, AStageUnloadGivesTheAdvertBackAndTheNextLoadTakesOneAgain) {
  Unique(3);
  Group("A");
  // Made before the surface, which has to react to this object's two events.
  auto* stages = CreateWith<StageGraphicManager>("Stages");
  FrameplayManager* manager = Manager(3);
  manager->OnSessionStateReceived();
  FrameplayAdSpaceHandler* surface = Surface(1);
  StepSeconds(1.5);
  ASSERT_NE(surface->ad(), nullptr);
  ASSERT_TRUE(surface->isAdLoaded());
  engine::Transform* held = surface->ad();
  stages->onStagePreUnload.Invoke();
  EXPECT_EQ(surface->ad(), nullptr);
  EXPECT_FALSE(surface->isAdLoaded());
  // Giving an advert back moves it under the manager, out of the stage's hierarchy, so unloading
  // the stage cannot destroy it.
  EXPECT_EQ(held->parent(), manager->transform());
  stages->onStageLoaded.Invoke();
  // A pool of three has no copies, so index 1 has its master only. Getting the same transform
  // again proves that the unload really freed it.
  EXPECT_EQ(surface->ad(), held);
  EXPECT_EQ(held->parent(), surface->transform());
}

// A synchronised surface never gets an advert of its own from the pool, so its panel starts
// switched off and follows the striker's position instead.
TEST_F(FrameplaySurfaceTest, ASynchronisedSurfaceWithoutAMatchStaysHidden) {
  Unique(3);
  Group("A");
  FrameplayManager* manager = Manager(3);
  manager->OnSessionStateReceived();
  FrameplayAdSpaceHandler* surface = Surface(0, true);
  Step();
  EXPECT_EQ(surface->ad(), nullptr) << "a synchronised request borrows nothing";
  EXPECT_FALSE(surface->panelMesh->enabled());
  // The striker's first position shows it, another one hides it again.
  surface->OnStrikerShotReady(0);
  EXPECT_TRUE(surface->panelMesh->enabled());
  surface->OnStrikerShotReady(2);
  EXPECT_FALSE(surface->panelMesh->enabled());
}

// The rule lists groups A and B with false: group B switches the target off, while D is not listed
// and leaves it active, as it was created.
TEST_F(FrameplayTest, TheAbTestRuleFollowsTheManagersGroupAndLeavesOthersAlone) {
  Unique(3);
  for (const auto& [group, shown] : std::vector<std::pair<std::string, bool>>{{"B", false}, {"D", true}}) {
    SCOPED_TRACE(group);
    Group(group);
    FrameplayManager* manager = Manager(3);
    // Called directly, without a session state, because the rule needs the manager's group and no
    // adverts.
    manager->Setup();
    engine::GameObject* go = engine::GameObject::Create("Rule");
    go->SetActive(false);
    auto* rule = go->AddComponent<FrameplayActivateWithABTest>();
    engine::GameObject* target = engine::GameObject::Create("Target");
    rule->go = target;
    rule->ABTestLogics.push_back({"frameplay", {"A", "B"}, false});
    go->SetActive(true);
    Step();
    EXPECT_EQ(target->activeSelf(), shown);
    // Removed before the next round, so the rule there cannot find the manager of the previous
    // group.
    engine::Object::DestroyImmediate(manager->gameObject());
  }
}

// Two starters share one camera. The first starts the session with it and the second finds the
// session running, so the list of registered cameras holds one entry and not two. The age of -1
// and the language 42 are the component's defaults.
TEST_F(FrameplayTest, ASecondStadiumCameraIsOnlyRegistered) {
  engine::GameObject* first = engine::GameObject::Create("Camera");
  auto* camera = first->AddComponent<engine::Camera>();
  for (int32_t i = 0; i < 2; ++i) {
    engine::GameObject* go = engine::GameObject::Create("Session");
    go->SetActive(false);
    go->AddComponent<FrameplaySDK::StartSession>()->Camera = camera;
    go->SetActive(true);
    Step();
  }
  ASSERT_EQ(sdk_->Sessions().size(), 1u);
  EXPECT_EQ(sdk_->Sessions()[0].player.age, -1);
  EXPECT_EQ(sdk_->Sessions()[0].player.language, 42);
  EXPECT_EQ(sdk_->RegisteredCameras(), (std::vector<int64_t>{camera->GetInstanceID()}));
}

}  // namespace frameplay_test
