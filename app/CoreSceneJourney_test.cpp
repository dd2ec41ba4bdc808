// The application core's scene parts in the shipped client, through the
// app's own start-up: the player's picture with its fallbacks, the asset
// databases behind the dynamic interface, and the canvas camera finder.
#include <gtest/gtest.h>

#include <memory>

#include "core/UICameraFinder.h"
#include "core/database/DatabaseHandler.h"
#include "core/database/SpriteDatabase.h"
#include "core/database/UIElementsDatabase.h"
#include "core/scene/SceneObjectTracer.h"
#include "downloads/SpriteCacheManager.h"
#include "engine/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "net/ServerConnection.h"
#include "persistence/PlayerData.h"
#include "presentation/effects/RenderHelpers.h"
#include "testing/ClientFixture.h"
#include "ui/shell/UIDynamicManager.h"
#include "ui/widgets/InfoBalloonShower.h"

namespace {

using freekick::testing::ClientFixture;

class CoreSceneJourneyTest : public ClientFixture {
 protected:
  void SetUp() override {
    ClientFixture::SetUp();
    protocol::req session;
    session.set_type(protocol::req::SessionState);
    session.mutable_session_state_data()->set_user_id("guest-7");
    peer_->SetSessionState(session);
    ASSERT_TRUE(StartClient());
    ASSERT_TRUE(RunUntil([] { return SessionOpen() && PlayerData::Instance() != nullptr; }));
  }
};

TEST_F(CoreSceneJourneyTest, AGuestWhoseDefaultPictureIsMissingShowsTheSharedDefaultImage) {
  PlayerData* player = PlayerData::Instance();
  ASSERT_EQ(player->loginData.realm, PlayerData::Realm::Guest);
  // The content host has no default picture: the interface's own default stands in.
  ASSERT_TRUE(RunUntil([player] { return player->avatarReceived; }, 3000));
  std::shared_ptr<SpriteDatabase> images = DatabaseHandler::GetDatabaseOfType<SpriteDatabase>();
  ASSERT_NE(images, nullptr);
  EXPECT_EQ(player->userData.avatar, images->Get("DEFAULT"));
  bool asked = false;
  for (const auto& request : contentHost_->Requests()) asked = asked || request.target == "/gfx/Match_Screen_Default_Image.png";
  EXPECT_TRUE(asked) << "a guest's picture is the content host's default picture";
}

// Every page that shows a player without a picture asks for the same default: once the host has
// refused it, the later pages hear of the failure without a new request.
TEST_F(CoreSceneJourneyTest, TheDefaultPictureTheHostRefusedIsAskedForOnce) {
  PlayerData* player = PlayerData::Instance();
  ASSERT_TRUE(RunUntil([player] { return player->avatarReceived; }, 3000));
  const auto asked = [this] {
    size_t count = 0;
    for (const auto& request : contentHost_->Requests()) count += request.target == "/gfx/Match_Screen_Default_Image.png";
    return count;
  };
  ASSERT_EQ(asked(), 1u);
  SpriteCacheManager* cache = SpriteCacheManager::Instance();
  ASSERT_NE(cache, nullptr);
  const std::string url = ServerConnection::Instance()->GetDefaultAvatarUrl();
  int failed = 0;
  for (const std::string& category : {SpriteCacheManager::TEMPORARY_CATEGORY, SpriteCacheManager::PERMANENT_CATEGORY}) {
    EXPECT_EQ(cache->GetSpriteFromCache(url, category, 128, nullptr, [&failed](const std::string&) { ++failed; }), nullptr);
  }
  ASSERT_TRUE(RunUntil([&failed] { return failed == 2; }, 600));
  RunSeconds(1.0);
  EXPECT_EQ(asked(), 1u);
}

TEST_F(CoreSceneJourneyTest, TheInterfaceTakesItsPartsFromTheSceneDatabasesAndFindsItsCamera) {
  ASSERT_TRUE(RunUntil([] { return UIDynamic::UIDynamicManager::Instance() != nullptr && InfoBalloonShower::Get() != nullptr; }));
  std::shared_ptr<UIElementsDatabase> elements = DatabaseHandler::GetDatabaseOfType<UIElementsDatabase>();
  ASSERT_NE(elements, nullptr);
  ASSERT_TRUE(elements->IsInitialized());
  EXPECT_TRUE(UIDynamic::UIDynamicManager::Instance()->ElementExists("UIWaitingPanel"));
  UIDynamic::UIDynamicManager::Instance()->ShowElement("UIWaitingPanel");
  ASSERT_TRUE(UIDynamic::UIDynamicManager::Instance()->IsElementInitialised("UIWaitingPanel"));

  engine::GameObject* background = engine::GameObject::Find("MenuBackground");
  ASSERT_NE(background, nullptr);
  ASSERT_NE(background->GetComponent<Quillon::Core::UICameraFinder>(), nullptr);
  // The background draws through its own camera, which goes off with it in a match.
  ASSERT_NE(UIBackgroundCamera::Get(), nullptr);
  engine::Camera* backgroundCamera = UIBackgroundCamera::Get()->GetComponent<engine::Camera>();
  const engine::ui::Canvas* canvas = background->GetComponent<engine::ui::Canvas>();
  EXPECT_EQ(canvas->worldCamera(), backgroundCamera);
  EXPECT_FALSE(canvas->drawsAsOverlay()) << "under the 3D menu camera, not over it";
  ASSERT_NE(background->GetComponent<SceneObjectTracer>(), nullptr);
  EXPECT_EQ(background->GetComponent<SceneObjectTracer>()->sb, "<color=#000000FF>MenuBackground:OnEnable</color>");

  // The 3D hint balloon comes from the interface's pool.
  InfoBalloonSprite* balloon = InfoBalloonShower::Get()->ShowSpriteInfoBalloon("hint", engine::Vector3(0, 1, 5), false);
  ASSERT_NE(balloon, nullptr);
  EXPECT_EQ(balloon->textMesh->text, "hint");
}

}  // namespace
