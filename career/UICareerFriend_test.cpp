// A friend's badge beside the career map: its avatar from the picture cache,
// the default one for guests, and late pictures of a friend shown before
// ignored.

#include "career/UICareerFriend.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "downloads/SpriteCacheManager.h"
#include "engine/GameObject.h"
#include "engine/SystemInfo.h"
#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"
#include "persistence/PlayerData.h"
#include "protocol/career.pb.h"
#include "social/PlayWithFriendsManager.h"
#include "testing/EngineFixture.h"

namespace {

// The name matters more than the other values: it decides whether Setup takes the guest branch.
protocol::friend_info Friend(const std::string& id, const std::string& name) {
  protocol::friend_info f;
  f.set_user_id(id);
  f.set_display_name(name);
  f.set_level(5);
  f.set_total_winnings(0);
  f.set_country_code("ES");
  return f;
}

protocol::friend_progress Progress(const std::string& id, int32_t stage) {
  protocol::friend_progress p;
  p.set_user_id(id);
  p.set_stage(stage);
  return p;
}

// Replaces the download with a list the test answers by hand, so each test chooses when, in which
// order and whether a picture arrives.
class UICareerFriendTest : public EngineFixture {
 protected:
  // One captured download: the URL asked for and the two callbacks, of which a test runs the one
  // it needs.
  struct Pending {
    std::string url;
    std::function<void(std::shared_ptr<engine::Texture2D>)> onTexture;
    std::function<void()> onFailure;
  };
  void SetUp() override {
    EngineFixture::SetUp();
    engine::SystemInfo::SetSystemMemorySize(4096);
    SpriteCacheManager::SetImageRequest([this](const std::string& url, int32_t,
                                               std::function<void(std::shared_ptr<engine::Texture2D>)> onTexture,
                                               std::function<void()> onFailure) {
      pending.push_back({url, std::move(onTexture), std::move(onFailure)});
    });
    cache = CreateWith<SpriteCacheManager>("Sprites");
    // Builds a URL from id and tier, so an expectation can tell whose picture was asked for: u-ana
    // at the Small tier ends in u-ana/128. It also writes the size back through the reference.
    PlayerData::avatarUrl = [](const std::string& id, int32_t& size, PlayerData::AvatarUrlSizeTier tier) {
      size = tier == PlayerData::AvatarUrlSizeTier::Small ? 128 : 320;
      return "http://pictures/" + id + "/" + std::to_string(size);
    };
    PlayerData::defaultAvatarUrl = [] { return std::string("http://pictures/default.png"); };
    // The friends must be known before Setup runs, as it takes the display name from this manager;
    // Guest_81 is the one that leads to the default picture.
    PlayWithFriendsManager::Instance().FriendsResponseReceived(
        {Friend("u-ana", "Ana"), Friend("u-bo", "Bo"), Friend("u-guest", "Guest_81")});

    label = CreateWith<UICareerFriend>("Ahead1");
    label->avatarImage = CreateWith<engine::ui::Image>("Avatar");
    label->loadingAvatar = CreateWith<engine::ui::Image>("Loading");
  }
  // These hooks are static and outlive the fixture, and the image request captures this; left in
  // place, it would push into a destroyed list.
  void TearDown() override {
    PlayerData::avatarUrl = {};
    PlayerData::defaultAvatarUrl = {};
    SpriteCacheManager::SetImageRequest({});
    EngineFixture::TearDown();
  }
  bool Shown() const { return label->gameObject()->activeSelf(); }
  // Reads the spinner's own flag, so the result does not depend on whether an object above it is
  // active.
  bool Spinning() const { return label->loadingAvatar->gameObject()->activeSelf(); }
  std::string Picture() const {
    const auto& sprite = label->avatarImage->sprite();
    return sprite ? sprite->name() : std::string("none");
  }
  // Answers request i in the order of asking; at() throws on an index that was never requested,
  // rather than reading past the list.
  void Answer(size_t i) { pending.at(i).onTexture(std::make_shared<engine::Texture2D>(16, 16)); }

  SpriteCacheManager* cache = nullptr;
  UICareerFriend* label = nullptr;
  std::vector<Pending> pending;
};

TEST_F(UICareerFriendTest, ALabelWaitsHiddenForItsAvatarAndShowsOnceItArrives) {
  label->Setup(Progress("u-ana", 7));
  ASSERT_EQ(pending.size(), 1u);
  EXPECT_EQ(pending[0].url, "http://pictures/u-ana/128");
  EXPECT_FALSE(Shown());
  EXPECT_TRUE(Spinning());
  EXPECT_EQ(label->GetFriendInfo().display_name(), "Ana");
  Answer(0);
  EXPECT_TRUE(Shown());
  EXPECT_FALSE(Spinning());
  EXPECT_NE(Picture(), "none");
  // Cached now: a second binding shows it at once.
  label->Setup(Progress("u-ana", 8));
  // Still one request: the second Setup was served from the cache and asked for no download.
  EXPECT_EQ(pending.size(), 1u);
  EXPECT_TRUE(Shown());
  EXPECT_FALSE(Spinning());
}

TEST_F(UICareerFriendTest, AGuestShowsTheDefaultPictureFromThePermanentCache) {
  label->Setup(Progress("u-guest", 3));
  ASSERT_EQ(pending.size(), 1u);
  EXPECT_EQ(pending[0].url, "http://pictures/default.png");
  Answer(0);
  // The category is part of the check: a guest's picture is filed under "p", a friend's own under
  // "t".
  EXPECT_TRUE(cache->SpriteIsCached("http://pictures/default.png", "p"));
  EXPECT_TRUE(Shown());
}

TEST_F(UICareerFriendTest, ALabelReboundBeforeItsFirstAvatarShowsOnlyTheSecondFriends) {
  label->Setup(Progress("u-ana", 7));
  label->Setup(Progress("u-bo", 9));
  ASSERT_EQ(pending.size(), 2u);
  Answer(0);  // Ana's, too late
  // Ana's answer carries her URL while avatarUrl already holds Bo's, so the handler returns before
  // it changes the badge or the spinner.
  EXPECT_FALSE(Shown());
  EXPECT_TRUE(Spinning());
  Answer(1);
  EXPECT_TRUE(Shown());
  EXPECT_EQ(label->avatarUrl, "http://pictures/u-bo/128");
}

TEST_F(UICareerFriendTest, AFailedAvatarStopsTheSpinnerAndLeavesTheLabelHidden) {
  label->Setup(Progress("u-ana", 7));
  ASSERT_EQ(pending.size(), 1u);
  pending[0].onFailure();
  EXPECT_FALSE(Spinning());
  EXPECT_FALSE(Shown());
}

TEST_F(UICareerFriendTest, ALabelDestroyedBeforeItsAvatarIgnoresTheAnswer) {
  label->Setup(Progress("u-ana", 7));
  ASSERT_EQ(pending.size(), 1u);
  // Destroys the label while its request is open; from here on the test must not touch the label
  // pointer.
  engine::Object::DestroyImmediate(label->gameObject());
  Answer(0);  // nothing to show it on
  // The cache keeps the sprite although its requester is gone, so the download is not lost.
  EXPECT_TRUE(cache->SpriteIsCached("http://pictures/u-ana/128", "t"));
}

}  // namespace
