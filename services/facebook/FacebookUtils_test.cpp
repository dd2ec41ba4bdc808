/*
 * Checks the sprite cache's eviction order, the addresses built from ids and options, and the
 * shape of a sprite made from a texture. The cache and address tests run tables of cases; the
 * fixture supplies the engine and a small picture.
 */
#include "services/facebook/FacebookUtils.h"

#include <gtest/gtest.h>

#include "testing/EngineFixture.h"

namespace facebook_utils_test {

using namespace Vel_Facebook::Utils;

class FacebookUtilsTest : public EngineFixture {
 protected:
  // Width and height differ (4 by 2), so a mix-up of the two would show.
  static std::shared_ptr<engine::Sprite> Picture() {
    return FacebookUtil::CreateSpriteFromTexture(std::make_shared<engine::Texture2D>(4, 2));
  }
};

TEST_F(FacebookUtilsTest, CacheEvictsTheLeastRecentlyUsedAndFreesItsPicture) {
  // In the second row a is added again before c arrives, which makes b the oldest. In the third,
  // cap 0 evicts nothing.
  struct Case {
    int32_t cap;
    std::vector<std::string> adds;
    std::vector<std::string> held;  // least recently used first
    std::vector<std::string> freed;
  } cases[] = {
      {2, {"a", "b", "c"}, {"b", "c"}, {"a"}},
      {2, {"a", "b", "a", "c"}, {"a", "c"}, {"b"}},
      {0, {"a", "b", "c", "d"}, {"a", "b", "c", "d"}, {}},
  };
  for (const Case& c : cases) {
    SpritesCache cache(c.cap);
    // Weak pointers watch the sprites without keeping them alive, so expiry proves that the cache
    // held the last reference.
    std::map<std::string, std::weak_ptr<engine::Sprite>> given;
    for (const std::string& id : c.adds) {
      auto picture = Picture();
      // Keeps the first sprite given for an id; a later one for the same id is not watched.
      if (!given.count(id)) given[id] = picture;
      cache.Add(id, picture);
    }
    EXPECT_EQ(std::vector<std::string>(cache.UseOrder().begin(), cache.UseOrder().end()), c.held) << c.cap;
    for (const std::string& id : c.held) EXPECT_TRUE(cache.SpriteIsCached(id)) << id;
    for (const std::string& id : c.freed) {
      EXPECT_FALSE(cache.SpriteIsCached(id)) << id;
      EXPECT_TRUE(given[id].expired()) << id;
    }
  }
}

TEST_F(FacebookUtilsTest, PictureAddressesEncodeTheIdAndTakeOnlyAnHttpsEndpoint) {
  EXPECT_FALSE(FacebookUtil::SetGraphEndpoint("http://graph.example.org/"));
  // The refused http address must not have been stored, so there is still nothing to build on.
  EXPECT_EQ(FacebookUtil::GetGraphApiPictureUrl("42", 128), std::nullopt) << "no endpoint yet";
  // Given without the closing slash, which the addresses expected below contain.
  ASSERT_TRUE(FacebookUtil::SetGraphEndpoint("https://graph.example.org"));
  // The ids with "/", "?" and "#" must stay one path segment: "1/2" becomes "1%2F2".
  struct Case {
    const char* id;
    std::optional<std::string> address;
  } cases[] = {
      {"", std::nullopt},
      {"42", "https://graph.example.org/42/picture?width=128&height=128"},
      {"1/2", "https://graph.example.org/1%2F2/picture?width=128&height=128"},
      {"7?x#y", "https://graph.example.org/7%3Fx%23y/picture?width=128&height=128"},
  };
  for (const Case& c : cases) EXPECT_EQ(FacebookUtil::GetGraphApiPictureUrl(c.id, 128), c.address) << c.id;
  EXPECT_EQ(FacebookUtil::GetPictureURL("me"), "/me/picture");
  EXPECT_EQ(FacebookUtil::GetPictureURL("me", 128, 128), "/me/picture?g&width=128&height=128");
  EXPECT_EQ(FacebookUtil::GetPictureURL("me", std::nullopt, std::nullopt, "large"), "/me/picture?g&type=large");
}

TEST_F(FacebookUtilsTest, ASpriteCoversTheWholeTextureAroundItsCentre) {
  EXPECT_EQ(FacebookUtil::CreateSpriteFromTexture(nullptr), nullptr);
  auto sprite = Picture();
  ASSERT_NE(sprite, nullptr);
  EXPECT_FLOAT_EQ(sprite->rect().width, 4.0f);
  EXPECT_FLOAT_EQ(sprite->rect().height, 2.0f);
  EXPECT_FLOAT_EQ(sprite->normalizedPivot().x, 0.5f);
  FacebookUser user("42", "Ann", "https://graph.example.org/42/picture");
  // A user starts without a picture; a download fills it in later.
  EXPECT_EQ(user.Sprite, nullptr);
}

}  // namespace facebook_utils_test
