/*
 * Runs the picture download routine against a local HTTPS host and checks which users end up with
 * a sprite, which callbacks fire and what the cache holds. Pictures are written as files under the
 * host's root, and users point at them by address. Downloads progress on their own threads in real
 * time while the engine clock moves only as the tests step it, so a test can wait for the network
 * without using up the routine's time budget.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/render/Texture.h"
#include "services/facebook/LoamSdkFacebookImplementation.h"
#include "testing/EngineFixture.h"
#include "testing/HttpTestHost.h"
#include "testing/TestCertificates.h"

namespace facebook_pictures_test {

using Vel_Facebook::Implementations::FacebookUsersById;
using Vel_Facebook::Implementations::LoamSdkFacebookImplementation;
using Vel_Facebook::Utils::FacebookUser;
using Vel_Facebook::Utils::SpritesCache;

// Runs the download routine on a host component, as the implementation does.
class PictureHost : public engine::MonoBehaviour {};

class FacebookPicturesTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    // The host serves from this folder with a test certificate; the matching CA file in the
    // settings is what lets the client accept it.
    root = std::filesystem::path(persistentPath()) / "pictures";
    host = std::make_unique<freekick::testing::HttpTestHost>(root, certificates.Good());
    settings.extraCaFile = certificates.CaFile().string();
    runner = CreateWith<PictureHost>("Pictures");
  }
  void TearDown() override {
    // The host serves files below the fixture's persistent path, so it goes before the base class
    // tears down.
    host.reset();
    EngineFixture::TearDown();
  }

  // A square PNG of `side` pixels at /<id>/picture.
  void Picture(const std::string& id, int32_t side) {
    engine::Texture2D texture(side, side);
    // Noise, so that a large picture stays large once compressed.
    std::vector<engine::Color32> pixels(static_cast<size_t>(side * side));
    // A fixed seed gives the same picture in each run. The 32-bit product wraps: 7 becomes
    // 3429651764, whose top three bytes make the first pixel 204, 108, 85.
    uint32_t seed = 7;
    for (engine::Color32& p : pixels) {
      seed = seed * 1103515245u + 12345u;
      p = engine::Color32(static_cast<uint8_t>(seed >> 24), static_cast<uint8_t>(seed >> 16),
                          static_cast<uint8_t>(seed >> 8), 255);
    }
    texture.SetPixels32(pixels);
    texture.Apply();
    const std::vector<uint8_t> png = texture.EncodeToPNG();
    std::filesystem::create_directories(root / id);
    // The temporary stream closes at the end of the statement, so the file is complete before a
    // request can ask for it.
    std::ofstream(root / id / "picture", std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  }
  // FacebookUser has no default constructor, so operator[] could not add one; the id also serves
  // as the name.
  void User(const std::string& id, const std::string& url) { users.insert_or_assign(id, FacebookUser(id, id, url)); }
  std::string Url(const std::string& id) { return host->BaseUrl() + "/" + id + "/picture?width=128&height=128"; }

  void Run() {
    // The routine keeps plain pointers to the table and the cache, so both are members that stay
    // in place while it runs.
    runner->StartRoutine(LoamSdkFacebookImplementation::DownloadPictures(
        &users, &cache, settings, [this] { events.push_back("done"); }, [this] { events.push_back("timed out"); }));
  }
  // Frames without time: the downloads run on their threads meanwhile.
  bool SpinUntil(const std::function<bool()>& condition) {
    // Gives up after 10000 rounds of at least 1 ms each, so a condition that never holds fails the
    // test instead of hanging it.
    for (int i = 0; i < 10000 && !condition(); ++i) {
      Step(0.0);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return condition();
  }

  freekick::testing::TestCertificates certificates;
  std::filesystem::path root;
  std::unique_ptr<freekick::testing::HttpTestHost> host;
  LoamSdkFacebookImplementation::PictureSettings settings;
  PictureHost* runner = nullptr;
  FacebookUsersById users;
  SpritesCache cache{0};
  std::vector<std::string> events;
};

TEST_F(FacebookPicturesTest, EachUserGetsItsPictureAndSkippedOrOversizedOnesDoNotStopTheRun) {
  Picture("1", 16);
  Picture("2", 128);  // about 50 KB of noise, far above the cap below
  Picture("4", 16);
  // A picture of 16 by 16 noise pixels is about 1 KB and passes; the one of 128 by 128 does not.
  settings.sizeCapBytes = 4096;
  User("1", Url("1"));
  User("2", Url("2"));
  User("3", "");
  User("4", "http://127.0.0.1:1/4/picture");  // not https: never fetched
  User("5", Url("5"));                        // the host has none
  // User 6 borrows the file of user 4, which shows that sprites are stored under the user's id and
  // not under the address.
  User("6", Url("4"));
  Run();
  ASSERT_TRUE(SpinUntil([&] { return !events.empty(); }));
  EXPECT_EQ(events, (std::vector<std::string>{"done"}));
  ASSERT_NE(users.at("1").Sprite, nullptr);
  EXPECT_EQ(users.at("1").Sprite->rect().width, 16.0f);
  EXPECT_EQ(users.at("2").Sprite, nullptr);
  EXPECT_EQ(users.at("4").Sprite, nullptr);
  EXPECT_EQ(users.at("5").Sprite, nullptr);
  EXPECT_NE(users.at("6").Sprite, nullptr);
  EXPECT_EQ(cache.UseOrder(), (std::deque<std::string>{"1", "6"}));
  EXPECT_EQ(log().Count(engine::LogLevel::Warning, "above the size cap"), 1u);
}

TEST_F(FacebookPicturesTest, ADownloadThatNeverEndsStopsTheRunAtOneSecondPerUser) {
  Picture("1", 16);
  Picture("3", 16);
  host->SetDelay(std::chrono::seconds(60), "/2/");
  User("1", Url("1"));
  User("2", Url("2"));
  User("3", Url("3"));
  Run();
  ASSERT_TRUE(SpinUntil([&] { return users.at("1").Sprite != nullptr; }));
  // The second request must have reached the slow host before time moves, or the budget could run
  // out before that download began.
  ASSERT_TRUE(SpinUntil([&] { return host->Requests().size() >= 2; }));
  // Three users give three seconds: 2.9 s is inside the budget, 2.9 + 0.2 = 3.1 s is past it.
  StepSeconds(2.9, 0.1);
  EXPECT_TRUE(events.empty());
  StepSeconds(0.2, 0.1);
  // A run that times out still reports its end, after the time-out.
  EXPECT_EQ(events, (std::vector<std::string>{"timed out", "done"}));
  EXPECT_EQ(users.at("3").Sprite, nullptr);
  for (const auto& request : host->Requests()) EXPECT_NE(request.target.rfind("/3/", 0), 0u) << "user 3 is not fetched";
}

TEST_F(FacebookPicturesTest, NoUsersEndsAtOnceWithoutCallbacks) {
  // An empty table ends the routine before it reaches either callback, so a caller must not wait
  // for "done" here.
  Run();
  Step();
  EXPECT_TRUE(events.empty());
}

}  // namespace facebook_pictures_test
