/*
 * Runs the web side of ServerConnection against a local HTTPS host: avatar addresses, image
 * downloads, and the form posts behind grants and advert tests. The fixture writes PNG files into
 * a directory the host serves; tests queue requests and step frames until callbacks or the host's
 * recorded posts show the outcome. Images and grants share one queue with a single running
 * request, seen through CurrentWebUrl and QueuedWebRequests. Where a test must decide when a
 * download ends, it replaces F::downloadImage and keeps the callback. The grant switch and the
 * image size limit are static, so they are put back after use.
 */
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "core/TaskExecutorScript.h"
#include "downloads/HttpImageDownloader.h"
#include "engine/render/Texture.h"
#include "net/FeatureServices.h"
#include "net/ServerConnection.h"
#include "persistence/PlayerData.h"
#include "testing/ConnectionTestSupport.h"
#include "testing/EngineFixture.h"
#include "testing/HttpTestHost.h"

namespace {

using freekick::testing::HttpTestHost;
using F = net::FeatureServices;
using S = net::ServerConnectionServices;
using Tier = ServerConnection::AvatarUrlSizeTier;

class WebRequestsTest : public freekick::testing::LoopbackServerFixture<EngineFixture> {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    CreateWith<TaskExecutorScript>("TaskExecutor");
    // The process id in the name keeps test processes that run side by side from serving or
    // deleting each other's files.
    root = std::filesystem::path(::testing::TempDir()) / ("web_" + std::to_string(::getpid()));
    std::filesystem::create_directories(root);
    host = std::make_unique<HttpTestHost>(root, certificates_->Good());
    // Images go through the downloader, which has its own CA setting apart from the connection's;
    // both need the test CA or the host's certificate is refused.
    HttpImageDownloader::extraCaFile = certificates_->CaFile().string();
    player = CreateWith<PlayerData>("PlayerData");
    // This id returns in the addresses and forms of the posts, as in /v1/user/coins/me/100.
    player->userData.id = "me";
    sc = Connection(host->Port());
    ServerConnection::developerGrantsEnabled = true;
  }
  void TearDown() override {
    ServerConnection::developerGrantsEnabled = false;
    // The downloader stops before the host it may still be reading from, and the directory goes
    // last, when nothing serves files from it.
    HttpImageDownloader::Shutdown();
    host->Stop();
    EngineFixture::TearDown();
    std::filesystem::remove_all(root);
  }
  ServerConnection* Connection(int32_t localPort) {
    engine::GameObject* go = CreateObject("ServerConnection");
    // The object stays inactive while the component is filled in, so that its start-up, run by the
    // activation below, already finds the server list and the CA file.
    go->SetActive(false);
    auto* connection = go->AddComponent<ServerConnection>();
    connection->serverDataList = freekick::testing::ServersAt(1, "localhost");
    for (ServerData& entry : connection->serverDataList) entry.local_port = localPort;
    connection->extraCaFile = certificates_->CaFile().string();
    go->SetActive(true);
    return connection;
  }
  // Writes a square PNG under the served directory. The side comes back as the texture's width,
  // which lets a test tell the pictures apart.
  void Picture(const std::string& name, int32_t side) {
    engine::Texture2D texture(side, side);
    const std::vector<uint8_t> png = texture.EncodeToPNG();
    std::ofstream(root / name, std::ios::binary).write(reinterpret_cast<const char*>(png.data()), png.size());
  }
  std::string Url(const std::string& name) const { return host->BaseUrl() + "/" + name; }

  std::filesystem::path root;
  std::unique_ptr<HttpTestHost> host;
  PlayerData* player = nullptr;
  ServerConnection* sc = nullptr;
};

TEST_F(WebRequestsTest, AvatarAddressesCarryTheTierAndAnEncodedId) {
  const std::string base = "https://localhost:" + std::to_string(host->Port()) + "/v1/user/";
  int32_t size = 0;
  EXPECT_EQ(sc->GetAvatarUrl("p1", size, Tier::Default), base + "avatar/p1");
  EXPECT_EQ(size, 320);
  EXPECT_EQ(sc->GetAvatarUrl("p1", size, Tier::Small), base + "avatar/p1/size/128");
  EXPECT_EQ(size, 128);
  EXPECT_EQ(sc->GetAvatarUrl("p1", size, Tier::Large), base + "avatar/p1/size/480");
  // An id must stay one path segment: the slash, question mark and space become %2F, %3F and %20,
  // since a bare slash would split the id and a bare question mark would start a query.
  EXPECT_EQ(sc->GetAvatarUrl("a/b?c d", size, Tier::Normal), base + "avatar/a%2Fb%3Fc%20d/size/320");

  // A local port of 0 means the address carries no port at all, rather than ":0".
  ServerConnection* noPort = Connection(0);
  EXPECT_EQ(noPort->BaseWebUrl(), "https://localhost/v1/user/");
}

TEST_F(WebRequestsTest, ImagesComeOneAtATimeAndASecondWaitsForTheFirst) {
  Picture("a.png", 4);
  Picture("b.png", 8);
  std::vector<std::string> heard;
  std::vector<int32_t> widths;
  auto ok = [&](std::shared_ptr<engine::Texture2D> t, const std::string& url) {
    heard.push_back("ok " + url.substr(url.rfind('/') + 1));
    widths.push_back(t->width());
  };
  auto failed = [&](const std::string& url) { heard.push_back("failed " + url.substr(url.rfind('/') + 1)); };
  // The delay keeps a.png running while the other two are queued, so the counts below are steady:
  // one running, two waiting.
  host->SetDelay(std::chrono::milliseconds(200), "/a.png");
  sc->RequestImage(Url("a.png"), 128, ok, failed);
  sc->RequestImage(Url("b.png"), 128, ok, failed);
  sc->RequestImage(Url("missing.png"), 128, ok, failed);
  EXPECT_EQ(sc->CurrentWebUrl(), Url("a.png"));
  EXPECT_EQ(sc->QueuedWebRequests(), 2u);
  // Whichever integer setting is asked for now reads 4, the image limit included, so the two
  // waiting images are within it when the first one ends.
  S::generalParameterInt = [](const std::string&, int32_t) { return 4; };
  ASSERT_TRUE(StepUntil([&] { return heard.size() == 3; }));
  EXPECT_EQ(heard, (std::vector<std::string>{"ok a.png", "ok b.png", "failed missing.png"}));
  EXPECT_EQ(widths, (std::vector<int32_t>{4, 8}));
  EXPECT_FALSE(sc->CurrentWebUrl());
  // The host saw the second picture asked for only after the first one.
  const auto requests = host->Requests();
  ASSERT_GE(requests.size(), 2u);
  EXPECT_EQ(requests[0].target, "/a.png");
  EXPECT_EQ(requests[1].target, "/b.png");
}

TEST_F(WebRequestsTest, OversizedAndUndecodableImagesFail) {
  std::ofstream(root / "junk.png") << "not a picture";
  Picture("big.png", 64);
  // The junk file has 13 bytes, so it passes a limit of 16 and fails in decoding, while a PNG's
  // fixed header alone is longer than 16, so big.png fails by its size.
  ServerConnection::maxImageBytes = 16;
  std::vector<std::string> failed;
  // An unexpected success lands in the same list with an "ok " prefix, so it shows up in the
  // comparison instead of leaving the wait hanging.
  auto ok = [&](std::shared_ptr<engine::Texture2D>, const std::string& url) { failed.push_back("ok " + url); };
  auto no = [&](const std::string& url) { failed.push_back(url.substr(url.rfind('/') + 1)); };
  S::generalParameterInt = [](const std::string&, int32_t) { return 4; };
  sc->RequestImage(Url("junk.png"), 128, ok, no);
  sc->RequestImage(Url("big.png"), 128, ok, no);
  ASSERT_TRUE(StepUntil([&] { return failed.size() == 2; }));
  ServerConnection::maxImageBytes = 2 * 1024 * 1024;
  EXPECT_EQ(failed, (std::vector<std::string>{"junk.png", "big.png"}));
}

TEST_F(WebRequestsTest, BeyondTheLimitTheOldestWaitingImagesFailAndTheGrantRuns) {
  // The running image is held until the test finishes it.
  F::BytesCallback finishFirst;
  // The first download's callback is kept and later ones are dropped, so a later download that
  // starts never ends by itself.
  F::downloadImage = [&](const std::string&, int32_t, F::BytesCallback done) {
    if (!finishFirst) finishFirst = std::move(done);
  };
  S::generalParameterInt = [](const std::string& name, int32_t d) { return name == "maxConcurrentImageRequests" ? 2 : d; };
  std::vector<std::string> failed;
  auto no = [&](const std::string& url) { failed.push_back(url); };
  sc->RequestImage("first", 128, {}, no);
  sc->RequestImage("A", 128, {}, no);
  sc->PurchaseProductTest("coins", 5, false);  // B
  sc->RequestImage("C", 128, {}, no);
  sc->RequestImage("D", 128, {}, no);
  sc->RequestImage("E", 128, {}, no);
  ASSERT_EQ(sc->QueuedWebRequests(), 5u);

  // Waiting are A, coins, C, D and E. Four of them are images and the limit is 2, so the two
  // oldest, A and C, fail, C being reported first. The grant is no image: it stays and runs next,
  // leaving D and E, hence the 2 below.
  finishFirst(false, {});
  EXPECT_EQ(failed, (std::vector<std::string>{"first", "C", "A"}));
  ASSERT_TRUE(sc->CurrentWebUrl());
  EXPECT_NE(sc->CurrentWebUrl()->find("/v1/user/coins/me/5"), std::string::npos);
  EXPECT_EQ(sc->QueuedWebRequests(), 2u);
  // Images alone were replaced above; the grant is a real post, so the host has to see it.
  ASSERT_TRUE(StepUntil([&] { return !host->Posts().empty(); }));
}

// A disconnect closes the game server's stream and drops what that connection
// still had waiting in the main-thread queue; an image's outcome, posted there
// by the downloader, is not the connection's: it still ends the running image,
// and the images waiting behind it go on.
TEST_F(WebRequestsTest, AnImageOutcomeWaitingInTheQueueOutlivesADisconnect) {
  F::BytesCallback finishFirst;
  F::downloadImage = [&](const std::string&, int32_t, F::BytesCallback done) {
    if (!finishFirst) finishFirst = std::move(done);
  };
  S::generalParameterInt = [](const std::string& name, int32_t d) { return name == "maxConcurrentImageRequests" ? 2 : d; };
  std::vector<std::string> failed;
  auto no = [&](const std::string& url) { failed.push_back(url); };
  sc->RequestImage("first", 128, {}, no);
  sc->RequestImage("next", 128, {}, no);
  ASSERT_TRUE(finishFirst);
  // Scheduled before the stream is closed, so the outcome is already waiting in the queue when the
  // disconnect clears it.
  TaskExecutorScript::Instance()->ScheduleTask([done = finishFirst] { done(false, {}); });
  sc->CloseSSLStream();
  for (int32_t i = 0; i < 5; ++i) Step();
  EXPECT_EQ(failed, std::vector<std::string>{"first"});
  // The next image has moved up and stays the running one, because its callback was not kept.
  EXPECT_EQ(sc->CurrentWebUrl(), std::optional<std::string>("next"));
}

TEST_F(WebRequestsTest, ACoinsGrantAppliesTheAnswersNumberAndAnythingElseLeavesTheBalance) {
  host->SetPostAnswer("/v1/user/coins/", "1234");
  host->SetPostAnswer("/v1/user/cash/", "lots");
  player->userData.softCurrency = 10;
  player->userData.hardCurrency = 3;
  sc->PurchaseProductTest("coins", 100, true);
  sc->PurchaseProductTest("cash", 5, true);
  sc->PurchaseProductTest("timed_bag", "3100", 1, false);
  // The host's count shows that the posts arrived; the empty current address shows that the last
  // answer has been handled too. The count alone could let the balances be read too early.
  ASSERT_TRUE(StepUntil([&] { return host->Posts().size() == 3 && !sc->CurrentWebUrl(); }));
  // The answer replaces the balance instead of adding to it: 10 becomes 1234, not 1244. The cash
  // answer "lots" is no number, so 3 stays.
  EXPECT_EQ(player->userData.softCurrency, 1234u);
  EXPECT_EQ(player->userData.hardCurrency, 3u);
  const auto posts = host->Posts();
  EXPECT_EQ(posts[0].target, "/v1/user/coins/me/100");
  EXPECT_EQ(posts[0].body, "UserId=me&Amount=100");
  EXPECT_EQ(posts[2].target, "/v1/user/timed_bag/me/3100/1");
  EXPECT_EQ(posts[2].body, "UserId=me&ItemId=3100&Amount=1");
}

// The posts whose answer nobody reads still go out whole, one per call, with the user first.
TEST_F(WebRequestsTest, PostsWithoutAnAnswerReachTheirAddressWithTheirForm) {
  sc->ShowRewardedVideoTest("progressiveReward", 2);
  // A value of -1 stands for no parameter: the post goes to video_ads and its address ends with
  // the placement, without a number.
  sc->ShowRewardedVideoTest("bonus", -1);
  sc->GeneratePostRequestWithExtra("report", {{"Kind", "goal"}}, "/x");
  ASSERT_TRUE(StepUntil([&] { return host->Posts().size() == 3; }));
  std::vector<std::pair<std::string, std::string>> got;
  for (const auto& post : host->Posts()) got.emplace_back(post.target, post.body);
  // Sorted on both sides, so the check does not depend on the order in which the posts arrive.
  std::sort(got.begin(), got.end());
  const std::vector<std::pair<std::string, std::string>> want{
      {"/v1/user/report/me/x", "UserId=me&Kind=goal"},
      {"/v1/user/video_ads/me/bonus", "UserId=me&Placement=bonus"},
      {"/v1/user/video_ads_params/me/progressiveReward/2", "UserId=me&Placement=progressiveReward"},
  };
  EXPECT_EQ(got, want);
}

TEST_F(WebRequestsTest, TheShippedClientAsksForNoGrantOrAdvertTest) {
  ServerConnection::developerGrantsEnabled = false;
  sc->PurchaseProductTest("coins", 100, true);
  sc->AskForTimedBag();
  sc->ShowRewardedVideoTest("progressiveReward", -1);
  EXPECT_FALSE(sc->CurrentWebUrl());
  // The extra frames give a request that was wrongly queued time to reach the host before its
  // posts are checked.
  for (int32_t i = 0; i < 20; ++i) Step();
  EXPECT_TRUE(host->Posts().empty());
}

}  // namespace
