/*
 * Drives the avatar loading of PlayerData through SpriteCacheManager, with a fake image request
 * that answers synchronously and records what was asked for as address@size. The fixture replaces
 * the static address hooks, so a player's own picture and the default one get predictable
 * addresses. The tests call InitializeAvatar and compare the recorded requests with the avatar
 * state left on the player. Request function and hooks are static, so SetUp installs them and
 * TearDown clears them for whatever runs next.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/ProfileBindings.h"
#include "downloads/SpriteCacheManager.h"
#include "engine/render/Texture.h"
#include "persistence/PlayerData.h"
#include "testing/EngineFixture.h"

namespace {

using Tier = PlayerData::AvatarUrlSizeTier;
using Texture = std::shared_ptr<engine::Texture2D>;

// Image addresses answer at once: those in `working` with a picture, the rest fail.
class PlayerDataAvatarTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    freekick::app::UnwiredList waiting;
    freekick::app::BindProfileServices(waiting);
    // The function captures this and is held statically, so it would outlive the fixture if
    // TearDown did not replace it with nullptr.
    SpriteCacheManager::SetImageRequest(
        [this](const std::string& url, int32_t size, std::function<void(Texture)> onTexture, std::function<void()> onFailure) {
          requested.push_back(url + "@" + std::to_string(size));
          if (working.count(url) > 0) {
            onTexture(std::make_shared<engine::Texture2D>(16, 16));
          } else {
            onFailure();
          }
        });
    CreateWith<SpriteCacheManager>("Sprites");
    PlayerData::avatarUrl = [](const std::string& id, int32_t& size, Tier tier) {
      // The size goes back through the reference for every tier, but only Default leaves it out of
      // the address: Small gives own/u1/size/128 with size 128, Default gives own/u1 with size
      // 320.
      size = tier == Tier::Small ? 128 : 320;
      return "own/" + id + (tier == Tier::Default ? "" : "/size/" + std::to_string(size));
    };
    PlayerData::defaultAvatarUrl = [] { return std::string("default"); };
    player = CreateWith<PlayerData>("Player");
    player->userData.id = "u1";
    player->loginData.realm = PlayerData::Realm::Facebook;
  }
  void TearDown() override {
    SpriteCacheManager::SetImageRequest(nullptr);
    PlayerData::avatarUrl = nullptr;
    PlayerData::defaultAvatarUrl = nullptr;
    PlayerData::defaultAvatarSprite = nullptr;
    EngineFixture::TearDown();
  }

  std::set<std::string> working;
  std::vector<std::string> requested;
  PlayerData* player = nullptr;
};

TEST_F(PlayerDataAvatarTest, FallsBackFromTheOwnPictureToTheDefaultOneAndToTheInterfaceDefault) {
  const auto interfaceDefault = engine::Sprite::Create(std::make_shared<engine::Texture2D>(4, 4), engine::Rect(0, 0, 4, 4));
  struct Case {
    const char* name;
    PlayerData::Realm realm;
    std::set<std::string> working;
    bool interfaceData;
    std::vector<std::string> requested;
    bool received;
    // True only when the avatar is the very sprite made above, compared by pointer.
    bool gotInterfaceDefault;
  };
  const Case cases[] = {
      {"own picture", PlayerData::Realm::Facebook, {"own/u1"}, true, {"own/u1@320"}, true, false},
      {"own fails", PlayerData::Realm::Facebook, {"default"}, true, {"own/u1@320", "default@320"}, true, false},
      {"guest", PlayerData::Realm::Guest, {"own/u1", "default"}, true, {"default@320"}, true, false},
      {"both fail", PlayerData::Realm::Facebook, {}, true, {"own/u1@320", "default@320"}, true, true},
      // Without interface data the failing default address is not asked for again and again.
      {"both fail, no interface data", PlayerData::Realm::Facebook, {}, false, {"own/u1@320", "default@320"}, false,
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cache outlives a case. Without clearing it, own/u1 from the first case would still be
    // served in the second, where it has to fail, and the request list would come out short.
    SpriteCacheManager::Instance()->ClearCache(SpriteCacheManager::PERMANENT_CATEGORY);
    working = c.working;
    requested.clear();
    PlayerData::defaultAvatarSprite = c.interfaceData ? std::function<std::shared_ptr<engine::Sprite>()>(
                                                            [interfaceDefault] { return interfaceDefault; })
                                                      : nullptr;
    player->loginData.realm = c.realm;
    // Flag and sprite are reset too, since the last case expects neither to be set and would
    // otherwise see the values of the case before it.
    player->avatarReceived = false;
    player->userData.avatar.reset();
    player->InitializeAvatar();
    EXPECT_EQ(requested, c.requested);
    EXPECT_EQ(player->avatarReceived, c.received);
    EXPECT_EQ(player->userData.avatar != nullptr, c.received);
    EXPECT_EQ(player->userData.avatar == interfaceDefault, c.gotInterfaceDefault);
  }
}

TEST_F(PlayerDataAvatarTest, APlayerWithoutIdAsksForNoPicture) {
  player->userData.id.clear();
  player->InitializeAvatar();
  EXPECT_TRUE(requested.empty());
  EXPECT_FALSE(player->avatarReceived);
}

TEST_F(PlayerDataAvatarTest, RenewingDropsTheCachedSizesAndAsksAgain) {
  working = {"own/u1", "own/u1/size/128"};
  SpriteCacheManager* cache = SpriteCacheManager::Instance();
  // Caches the small size directly, with empty callbacks; InitializeAvatar then caches the default
  // size under its own address, own/u1.
  cache->GetSpriteFromCache("own/u1/size/128", SpriteCacheManager::PERMANENT_CATEGORY, 128, {}, {});
  player->InitializeAvatar();
  ASSERT_TRUE(cache->SpriteIsCached("own/u1/size/128", SpriteCacheManager::PERMANENT_CATEGORY));
  // Forgets the two loads so far, so that the check below sees only requests caused by the
  // removal.
  requested.clear();

  EXPECT_TRUE(player->RemoveUserAvatarSpriteFromCache());
  EXPECT_FALSE(cache->SpriteIsCached("own/u1/size/128", SpriteCacheManager::PERMANENT_CATEGORY));
  // The default size was not dropped, so the picture comes from the cache.
  EXPECT_TRUE(requested.empty());
  EXPECT_TRUE(player->avatarReceived);
}

}  // namespace
