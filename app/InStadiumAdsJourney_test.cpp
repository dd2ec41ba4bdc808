// The stadium's adverts through the client's own start-up, with only the
// outside world replaced (the loopback game server and the desktop
// in-stadium SDK): the player's A/B group decides the style, the session
// state builds the pool and starts the SDK's session, the stadium's boards
// borrow their adverts when the stage loads and show them once loaded.

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ads/stadium/FrameplayActivateWithABTest.h"
#include "ads/stadium/FrameplayAdSpaceHandler.h"
#include "ads/stadium/FrameplayManager.h"
#include "ads/stadium/StartSession.h"
#include "analytics/builders/MatchEvents.h"
#include "app/CompositionRoot.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "presentation/stage/StageGraphicManager.h"
#include "presentation/stage/StageTestSupport.h"
#include "platform/InStadiumAdsSdk.h"
#include "testing/ClientFixture.h"

namespace in_stadium_ads_journey {

using freekick::testing::ClientFixture;
using FrameplaySDK::FrameplayAdSpaceHandler;
using FrameplaySDK::FrameplayManager;

class InStadiumAdsJourneyTest : public ClientFixture {
 protected:
  void Join(const std::string& group) {
    CompleteSessionPlayer(5, [group](protocol::session_state& data) { JoinAbTest(data, "frameplay", group); }, {});
  }
  bool Start() {
    if (!StartClient()) return false;
    sdk_ = std::dynamic_pointer_cast<platform::DesktopInStadiumAdsSdk>(platform::InStadiumAdsSdk::Current());
    return sdk_ != nullptr;
  }
  static FrameplayAdSpaceHandler* Board(int32_t id) {
    for (FrameplayAdSpaceHandler* board : engine::FindObjectsOfType<FrameplayAdSpaceHandler>())
      if (board->id == id) return board;
    return nullptr;
  }
  static engine::GameObject* Partner() {
    auto* rule = engine::FindObjectOfType<FrameplaySDK::FrameplayActivateWithABTest>(true);
    return rule != nullptr ? rule->go.get() : nullptr;
  }

  std::shared_ptr<platform::DesktopInStadiumAdsSdk> sdk_;
};

TEST_F(InStadiumAdsJourneyTest, TheBoardsOfTheStadiumShowTheirAdvertsOnceLoaded) {
  Join("A");
  ASSERT_TRUE(Start());
  ASSERT_TRUE(RunUntil([] { return Reached("page MainPage"); }));
  FrameplayManager* manager = FrameplayManager::Get();
  ASSERT_NE(manager, nullptr);
  ASSERT_TRUE(RunUntil([&] { return manager->isInitialized() && sdk_->SessionStarted(); }, 600));
  EXPECT_EQ(manager->AbTestGroup(), "A");
  EXPECT_EQ(sdk_->Sessions().size(), 1u);
  // No stadium yet at sign-in: the session starts without a camera, quietly.
  EXPECT_EQ(sdk_->Sessions()[0].camera, 0);
  EXPECT_FALSE(log().Contains(engine::LogLevel::Error, "Camera is null"));
  const int32_t unique = manager->UniqueAdsCount();
  ASSERT_TRUE(RunUntil([&] { return static_cast<int32_t>(manager->adSpacesLeft().size()) == manager->numOfADSpace; }, 60));

  StageGraphicManager* stages = StageGraphicManager::Instance();
  ASSERT_NE(stages, nullptr);
  // The packaged stadium, as the configuration names it.
  StageGraphicManager::StageMap map;
  map["Stage_02"] = MakeStage("Stage_02", "");
  stages->OnConfigDataParsed(map);
  stages->LoadStage("Stage_02", true, false, nullptr);
  ASSERT_TRUE(RunUntil([&] { return stages->IsLoaded() && Board(0) != nullptr; }, 1200))
      << "loaded " << stages->IsLoaded() << " boards " << engine::FindObjectsOfType<FrameplayAdSpaceHandler>(true).size();
  ASSERT_TRUE(RunUntil([] { return Board(0)->ad() != nullptr; }, 600));
  // The stadium's camera is the one the session and the manager take up.
  auto* session = engine::FindObjectOfType<FrameplaySDK::StartSession>(true);
  ASSERT_NE(session, nullptr);
  engine::Camera* stadium = session->Camera.get();
  ASSERT_NE(stadium, nullptr);
  EXPECT_EQ(manager->Camera(), stadium);
  EXPECT_NE(std::find(sdk_->RegisteredCameras().begin(), sdk_->RegisteredCameras().end(), stadium->GetInstanceID()),
            sdk_->RegisteredCameras().end());
  EXPECT_FALSE(log().Contains(engine::LogLevel::Error, "Camera is null"));
  // Two boards of one index: the master and its copy.
  FrameplayAdSpaceHandler* first = Board(0);
  FrameplayAdSpaceHandler* sameIndex = Board(unique);
  ASSERT_NE(sameIndex, nullptr);
  ASSERT_NE(sameIndex->ad(), nullptr);
  EXPECT_NE(first->ad(), sameIndex->ad());
  EXPECT_EQ(first->ad()->parent(), first->transform());
  // The synchronised board borrows nothing and waits for the striker's first position.
  FrameplayAdSpaceHandler* synched = Board(3);
  ASSERT_NE(synched, nullptr);
  EXPECT_EQ(synched->ad(), nullptr);

  ASSERT_TRUE(RunUntil([&] { return first->isAdLoaded() && sameIndex->isAdLoaded(); }, 600));
  EXPECT_FALSE(first->panelMesh->enabled()) << "the advert replaces the placeholder";
  EXPECT_EQ(first->renderer()->sharedMaterial()->renderQueue(), FrameplayAdSpaceHandler::kBaseRenderQueue);
  EXPECT_EQ(sameIndex->renderer()->sharedMaterial()->renderQueue(), FrameplayAdSpaceHandler::kBaseRenderQueue + unique % unique);
  EXPECT_TRUE(manager->areAdsVisible());
  for (float took : manager->LoadTimeAds()) EXPECT_GE(took, 0.0f);
  ASSERT_NE(Partner(), nullptr);
  EXPECT_TRUE(Partner()->activeSelf());
}

// From one stadium to another and back: the boards of the stadium that comes
// take the adverts, those of the one that goes give theirs back for good, and
// no advert goes with a scene.
TEST_F(InStadiumAdsJourneyTest, EachStadiumSwitchedToShowsTheAdvertsOnItsOwnBoards) {
  Join("A");
  ASSERT_TRUE(Start());
  ASSERT_TRUE(RunUntil([] { return Reached("page MainPage"); }));
  FrameplayManager* manager = FrameplayManager::Get();
  ASSERT_NE(manager, nullptr);
  ASSERT_TRUE(RunUntil([&] { return manager->isInitialized() && sdk_->SessionStarted(); }, 600));
  ASSERT_TRUE(RunUntil([&] { return static_cast<int32_t>(manager->adSpacesLeft().size()) == manager->numOfADSpace; }, 60));

  StageGraphicManager* stages = StageGraphicManager::Instance();
  ASSERT_NE(stages, nullptr);
  // Two stadiums of the packaged scene, each loaded afresh when switched to.
  StageGraphicManager::StageMap map;
  map["Stage_02"] = MakeStage("Stage_02", "");
  map["Stage_02_night"] = MakeStage("Stage_02_night", "Stage_02");
  stages->OnConfigDataParsed(map);
  const auto boardsServed = [&] {
    int32_t served = 0;
    for (FrameplayAdSpaceHandler* board : engine::FindObjectsOfType<FrameplayAdSpaceHandler>(true)) {
      if (board->gameObject()->scene() != stages->StageScene() || board->forceSynchedAd) continue;
      if (board->ad() == nullptr) return -1;
      ++served;
    }
    return served;
  };
  for (const char* name : {"Stage_02", "Stage_02_night", "Stage_02", "Stage_02_night"}) {
    SCOPED_TRACE(name);
    const engine::GameObject* before = stages->LoadedStage();
    stages->LoadStage(name, true, false, nullptr);
    ASSERT_TRUE(RunUntil([&] { return stages->IsLoaded() && stages->LoadedStage() != before && boardsServed() == 3; }, 1200))
        << "loaded " << stages->IsLoaded() << " boards served " << boardsServed();
    // Once the stadium before is gone, every advert is still there to lend.
    ASSERT_TRUE(RunUntil([&] { return engine::FindObjectsOfType<FrameplayAdSpaceHandler>(true).size() == 4; }, 600));
    for (const FrameplayManager::Ad& entry : manager->adSpacesLeft()) EXPECT_FALSE(entry.lost()) << entry.internalId();
  }
  EXPECT_EQ(static_cast<int32_t>(manager->adSpacesLeft().size()), manager->numOfADSpace);
  EXPECT_FALSE(log().Contains(engine::LogLevel::Error, "FrameplayAd"));
  EXPECT_EQ(log().ErrorCount(), 0u);
}

TEST_F(InStadiumAdsJourneyTest, AdvertsThatNeverArriveTurnTheCheckedGroupIntoControl) {
  Join("C");
  ASSERT_TRUE(Start());
  sdk_->SetDefaultLoadSeconds(std::nullopt);
  ASSERT_TRUE(RunUntil([] { return Reached("page MainPage"); }));
  FrameplayManager* manager = FrameplayManager::Get();
  ASSERT_NE(manager, nullptr);
  ASSERT_TRUE(RunUntil([&] { return manager->isInitialized(); }, 600));
  EXPECT_EQ(manager->AbTestGroup(), "C");
  ASSERT_TRUE(RunUntil([&] { return manager->AbTestGroup() == "Control"; }, 60 * 12));
  EXPECT_FALSE(manager->areAdsVisible());
  EXPECT_EQ(manager->LoadTimeAds(), (std::vector<float>{-1.0f, -1.0f}));
  // Control hands out nothing, silently.
  EXPECT_EQ(manager->GetSpaceAd(0, false).first, nullptr);
}

// The match's adverts event reads the running manager: its group, whether the
// boards showed, their loading times and the test mode.
TEST_F(InStadiumAdsJourneyTest, TheMatchsAdvertsEventCarriesTheManagersGroupAndLoadingTimes) {
  using Services::Analytics::Events::FrameplayEvent;
  Join("C");
  ASSERT_TRUE(Start());
  sdk_->SetDefaultLoadSeconds(std::nullopt);
  ASSERT_TRUE(RunUntil([] { return Reached("page MainPage"); }));
  FrameplayManager* manager = FrameplayManager::Get();
  ASSERT_NE(manager, nullptr);
  ASSERT_TRUE(RunUntil([&] { return manager->isInitialized(); }, 600));
  EXPECT_EQ(FrameplayEvent::Build(2, FrameplayEvent::EventType::MATCH, "m-1").Serialize(),
            "\"ab_test_group\":\"C\",\"active_ads\":false,\"event_duration\":2,\"event_type\":\"match\","
            "\"is_test_mode\":false,\"loading_time\":[-1,-1],\"match_id\":\"m-1\"");
  ASSERT_TRUE(RunUntil([&] { return manager->AbTestGroup() == "Control"; }, 60 * 12));
  EXPECT_NE(FrameplayEvent::Build(2, FrameplayEvent::EventType::MATCH, "m-2").Serialize().find("\"ab_test_group\":\"Control\""),
            std::string::npos);
}

TEST_F(InStadiumAdsJourneyTest, TheStadiumManagerAndItsSessionStepAreNoLongerListedAsWaiting) {
  const freekick::app::UnwiredList waiting = freekick::app::CompositionRoot::Waiting();
  using Kind = freekick::app::UnwiredList::Kind;
  EXPECT_FALSE(waiting.Contains(Kind::StandIn, "FrameplayManager"));
  EXPECT_EQ(waiting.Format().find("step 97"), std::string::npos);
  EXPECT_FALSE(waiting.Contains(Kind::Step, "ServerConnectionServices::OnSession(Adverts)"));
}

}  // namespace in_stadium_ads_journey
