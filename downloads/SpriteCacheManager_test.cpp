/*
 * Checks the sprite cache's sharing, eviction, size limits and low-memory clearing on a running
 * engine fixture. SetUp binds an image request that fetches nothing and stores its callbacks in
 * pending_, so a test decides when a download ends, with what picture, and in which order. Got and
 * Lost build callbacks that append a line to heard_, which lets a test compare who was told what
 * and in what sequence. The last test takes that request away and lets real bytes travel from a
 * local HTTP host through the image downloader.
 */
#include "downloads/SpriteCacheManager.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include <gtest/gtest.h>

#include "core/TaskExecutorScript.h"
#include "downloads/ResourcesUnloaderManager.h"
#include "engine/Application.h"
#include "engine/SystemInfo.h"
#include "testing/EngineFixture.h"
#include "testing/HttpTestHost.h"

namespace {

using Texture = std::shared_ptr<engine::Texture2D>;

class SpriteCacheManagerTest : public EngineFixture {
 protected:
  struct Pending {
    std::string url;
    std::function<void(Texture)> onTexture;
    std::function<void()> onFailure;
  };
  void SetUp() override {
    EngineFixture::SetUp();
    // The memory size has to be set before the manager is created, because the cache limits follow
    // from it: with 4096 the permanent cache reports -1, with 1024 it reports 25.
    engine::SystemInfo::SetSystemMemorySize(4096);
    SpriteCacheManager::SetImageRequest([this](const std::string& url, int32_t, std::function<void(Texture)> onTexture,
                                               std::function<void()> onFailure) {
      // A request is only noted here. Nothing completes until a test calls one of the stored
      // callbacks, so several callers can pile up on one image first.
      pending_.push_back({url, std::move(onTexture), std::move(onFailure)});
    });
    cache_ = CreateWith<SpriteCacheManager>("Sprites");
  }
  SpriteCacheManager::ReceivedCallback Got(const std::string& who) {
    return [this, who](const std::shared_ptr<engine::Sprite>& sprite, const std::string& id) {
      // A callback with an empty sprite leaves the mark "(none)" and so fails the comparison,
      // instead of passing for a success.
      heard_.push_back(who + " got " + id + (sprite ? "" : " (none)"));
    };
  }
  SpriteCacheManager::FailedCallback Lost(const std::string& who) {
    return [this, who](const std::string& id) { heard_.push_back(who + " lost " + id); };
  }
  // The index counts requests that reached the fetcher, not calls to the cache; hits and joined
  // requests add no entry. An index out of range throws through at().
  void Answer(size_t index, int32_t w, int32_t h) { pending_.at(index).onTexture(std::make_shared<engine::Texture2D>(w, h)); }

  SpriteCacheManager* cache_ = nullptr;
  std::vector<Pending> pending_;
  std::vector<std::string> heard_;
};

TEST_F(SpriteCacheManagerTest, CallersOfOneImageShareItsDownload) {
  for (const char* who : {"A", "B", "C"}) {
    EXPECT_EQ(cache_->GetSpriteFromCache("http://img/1", "t", 64, Got(who), Lost(who)), nullptr);
  }
  // Three calls, one fetch: B and C joined A's request. The single answer then reaches them in the
  // order they asked.
  ASSERT_EQ(pending_.size(), 1u);
  Answer(0, 16, 16);
  EXPECT_EQ(heard_, (std::vector<std::string>{"A got http://img/1", "B got http://img/1", "C got http://img/1"}));
  EXPECT_TRUE(cache_->SpriteIsCached("http://img/1", "t"));
  EXPECT_FALSE(cache_->SpriteIsCached("http://img/1", "p"));

  // Cached: the callback runs before the call returns, and nothing is fetched.
  heard_.clear();
  const auto sprite = cache_->GetSpriteFromCache("http://img/1", "t", 64, Got("D"), Lost("D"));
  ASSERT_TRUE(sprite);
  EXPECT_EQ(heard_, std::vector<std::string>{"D got http://img/1"});
  EXPECT_EQ(sprite->rect().width, 16.0f);
  // The pivot is the middle of the picture horizontally, given as a fraction of its width and not
  // in pixels.
  EXPECT_EQ(sprite->normalizedPivot().x, 0.5f);
  EXPECT_EQ(pending_.size(), 1u);
}

TEST_F(SpriteCacheManagerTest, TinyOrMissingPicturesAreFailures) {
  struct Case {
    int32_t w, h;
    bool accepted;
  };
  // A picture passes when at least one side is longer than 8 pixels: 9x8 and 8x9 are accepted,
  // while 8x8 is reported as lost and is not cached.
  const Case cases[] = {{8, 8, false}, {9, 8, true}, {8, 9, true}, {1, 1, false}};
  for (size_t i = 0; i < std::size(cases); ++i) {
    const std::string url = "http://img/" + std::to_string(i);
    cache_->GetSpriteFromCache(url, "p", 0, Got("A"), Lost("A"));
    // Each URL is new, so round i adds exactly one request and i is also its index in pending_.
    Answer(i, cases[i].w, cases[i].h);
    EXPECT_EQ(heard_.back(), (cases[i].accepted ? "A got " : "A lost ") + url);
    EXPECT_EQ(cache_->SpriteIsCached(url, "p"), cases[i].accepted);
  }
  cache_->GetSpriteFromCache("http://img/x", "p", 0, Got("A"), Lost("A"));
  // A successful answer without a texture takes the same way out as onFailure: the caller hears
  // "lost".
  pending_.back().onTexture(nullptr);
  EXPECT_EQ(heard_.back(), "A lost http://img/x");
  cache_->GetSpriteFromCache("http://img/y", "p", 0, Got("A"), Lost("A"));
  pending_.back().onFailure();
  EXPECT_EQ(heard_.back(), "A lost http://img/y");
}

TEST_F(SpriteCacheManagerTest, ALimitedCacheEvictsTheLeastRecentlyUsed) {
  cache_->SetCacheSize("t", 10);
  std::vector<std::shared_ptr<engine::Sprite>> sprites;
  for (int32_t i = 0; i < 10; ++i) {
    cache_->GetSpriteFromCache("u" + std::to_string(i), "t", 0, nullptr, nullptr);
    Answer(static_cast<size_t>(i), 16, 16);
    // The second call is a hit, so it adds no request and returns the sprite. Holding it here
    // allows IsDestroyed to be asked after the cache has let go of it.
    sprites.push_back(cache_->GetSpriteFromCache("u" + std::to_string(i), "t", 0, nullptr, nullptr));
  }
  // "u0" is read again: "u1" is now the least recently used.
  cache_->GetSpriteFromCache("u0", "t", 0, nullptr, nullptr);
  // With ten sprites held, the eleventh forces one out. The order is then u1, u2 and so on to u9,
  // u0, so u1 goes and is destroyed. The hits made no requests, which is why u10's request has
  // index 10.
  cache_->GetSpriteFromCache("u10", "t", 0, nullptr, nullptr);
  Answer(10, 16, 16);
  EXPECT_TRUE(cache_->SpriteIsCached("u0", "t"));
  EXPECT_FALSE(cache_->SpriteIsCached("u1", "t"));
  EXPECT_TRUE(sprites[1]->IsDestroyed());
  EXPECT_FALSE(sprites[0]->IsDestroyed());
  // Removed without being destroyed.
  cache_->RemoveSpriteFromCache("u2");
  EXPECT_FALSE(cache_->SpriteIsCached("u2", "t"));
  EXPECT_FALSE(sprites[2]->IsDestroyed());
  // The standard device's sizes.
  EXPECT_EQ(cache_->GetCacheSize("p"), -1);
}

TEST_F(SpriteCacheManagerTest, ARemovedSpriteCachedAgainCountsAsJustUsed) {
  // With room for two, the order runs a, b; then b after the removal; then b, a after the second
  // fetch. The arrival of "c" pushes out the front, "b". A leftover entry for "a" in the order
  // would upset this.
  cache_->SetCacheSize("t", 2);
  for (const char* url : {"a", "b"}) {
    cache_->GetSpriteFromCache(url, "t", 0, nullptr, nullptr);
    Answer(pending_.size() - 1, 16, 16);
  }
  // "a" is removed and fetched again: "b" is now the least recently used, and goes for "c".
  cache_->RemoveSpriteFromCache("a");
  cache_->GetSpriteFromCache("a", "t", 0, nullptr, nullptr);
  Answer(pending_.size() - 1, 16, 16);
  cache_->GetSpriteFromCache("c", "t", 0, nullptr, nullptr);
  Answer(pending_.size() - 1, 16, 16);
  EXPECT_TRUE(cache_->SpriteIsCached("c", "t"));
  EXPECT_TRUE(cache_->SpriteIsCached("a", "t"));
  EXPECT_FALSE(cache_->SpriteIsCached("b", "t"));
}

TEST_F(SpriteCacheManagerTest, SmallDevicesKeepFewerSprites) {
  // The first manager already exists with its own limits; the new memory size counts for the one
  // created next, which also becomes the instance.
  engine::SystemInfo::SetSystemMemorySize(1024);
  auto* small = CreateWith<SpriteCacheManager>("Small");
  EXPECT_EQ(small->GetCacheSize("p"), 25);
  EXPECT_EQ(small->GetCacheSize("t"), 10);
  EXPECT_EQ(SpriteCacheManager::Instance(), small);
}

TEST_F(SpriteCacheManagerTest, LowMemoryClearsBothCachesAtMostEveryFiveSeconds) {
  int32_t unloads = 0;
  // Stands in for the engine's unloading and counts the calls, so the test sees whether a report
  // was handled even when the caches alone would not show it.
  ResourcesUnloaderManager::unloadUnusedAssets = [&unloads] {
    ++unloads;
    return std::shared_ptr<engine::AsyncOperation>();
  };
  CreateWith<ResourcesUnloaderManager>("Unloader");
  const auto cacheOne = [this](const std::string& url, const std::string& category) {
    cache_->GetSpriteFromCache(url, category, 0, nullptr, nullptr);
    pending_.back().onTexture(std::make_shared<engine::Texture2D>(16, 16));
  };
  // Starts beyond the five-second interval, since the time of the last handled report begins at 0.
  StepSeconds(6.0);
  cacheOne("a", "p");
  cacheOne("b", "t");
  engine::Application::NotifyLowMemory();
  EXPECT_FALSE(cache_->SpriteIsCached("a", "p"));
  EXPECT_FALSE(cache_->SpriteIsCached("b", "t"));
  EXPECT_EQ(unloads, 1);
  StepSeconds(3.0);
  cacheOne("c", "p");
  engine::Application::NotifyLowMemory();
  EXPECT_TRUE(cache_->SpriteIsCached("c", "p"));
  EXPECT_EQ(unloads, 1);
  // 3 + 2.5 = 5.5 seconds have passed since the handled report, so this one counts. The ignored
  // report in between did not restart the interval, or 2.5 seconds would be too few.
  StepSeconds(2.5);
  engine::Application::NotifyLowMemory();
  EXPECT_FALSE(cache_->SpriteIsCached("c", "p"));
  EXPECT_EQ(unloads, 2);
}

// Without a server connection bound, images come through the image downloader.
TEST_F(SpriteCacheManagerTest, TheImageDownloaderFetchesWhenNothingElseIsBound) {
  const auto root = std::filesystem::path(persistentPath()) / "images";
  std::filesystem::create_directories(root);
  // 12x10 is above the size at which a picture is refused as too small, so a failure here would
  // come from the download or the decoding.
  engine::Texture2D picture(12, 10);
  const auto png = picture.EncodeToPNG();
  std::ofstream(root / "me.png", std::ios::binary).write(reinterpret_cast<const char*>(png.data()),
                                                          static_cast<std::streamsize>(png.size()));
  auto host = std::make_unique<freekick::testing::HttpTestHost>(root);
  CreateWith<TaskExecutorScript>("Tasks");
  // Takes away the request bound in SetUp; with none bound, the manager falls back to the image
  // downloader.
  SpriteCacheManager::SetImageRequest(nullptr);
  cache_->GetSpriteFromCache(host->BaseUrl() + "/me.png", "p", 0, Got("A"), Lost("A"));
  cache_->GetSpriteFromCache(host->BaseUrl() + "/none.png", "p", 0, Got("B"), Lost("B"));
  // The download takes real time while its callbacks arrive during engine steps, so the loop does
  // both: it steps and sleeps. After 20 seconds it gives up and the comparison below fails instead
  // of hanging.
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (heard_.size() < 2 && std::chrono::steady_clock::now() < giveUp) {
    Step();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_EQ(heard_, (std::vector<std::string>{"A got " + host->BaseUrl() + "/me.png", "B lost " + host->BaseUrl() + "/none.png"}));
  ASSERT_TRUE(cache_->SpriteIsCached(host->BaseUrl() + "/me.png", "p"));
  Restart();  // the downloader's thread stops with the engine, before the host goes
}

}  // namespace
