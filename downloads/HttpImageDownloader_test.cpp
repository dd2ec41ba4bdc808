/*
 * Runs the static HttpImageDownloader against a test HTTP host that serves files from a folder the
 * tests fill. The downloader posts its outcomes to queue_, and they run only when WaitForOutcomes
 * runs that queue on the test's own thread. Record turns each callback into a short text in
 * outcomes_, so a test can compare results and their order at once. The host's request log shows
 * what was really fetched. The downloader's settings are static and outlive a test, so the fixture
 * sets them up and puts them back.
 */
#include "downloads/HttpImageDownloader.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include <gtest/gtest.h>

#include "testing/EngineFixture.h"
#include "testing/HttpTestHost.h"
#include "testing/ManualMainThreadQueue.h"

namespace {

namespace fs = std::filesystem;

class HttpImageDownloaderTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    root_ = fs::path(persistentPath()) / "images";
    fs::create_directories(root_);
    host_ = std::make_unique<freekick::testing::HttpTestHost>(root_);
    // Set before a test starts the downloader, so that its outcomes land in the queue the test
    // runs by hand.
    HttpImageDownloader::SetMainThreadPoster(queue_.Poster());
  }
  void TearDown() override {
    // The cap is static, and one test lowers it to 1000; without this the next test would inherit
    // that value.
    HttpImageDownloader::maxBodyBytes = 8 * 1024 * 1024;
    EngineFixture::TearDown();  // stops the downloader's thread before the host goes
    host_.reset();
  }
  // The temporary stream closes at the end of the statement, so the file is complete before a
  // later request can ask for it. Serving a name again replaces its content.
  void Serve(const std::string& name, const std::string& bytes) { std::ofstream(root_ / name, std::ios::binary) << bytes; }
  std::string Url(const std::string& name) const { return host_->BaseUrl() + "/" + name; }
  // Runs what the downloader posts until `count` outcomes arrived (bounded in real time).
  void WaitForOutcomes(size_t count) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (outcomes_.size() < count && std::chrono::steady_clock::now() < giveUp) {
      queue_.Run();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // The count must match exactly: a surplus outcome delivered by the same queue run fails as
    // well.
    ASSERT_EQ(outcomes_.size(), count);
  }
  HttpImageDownloader::ResponseCallback Record(const std::string& name) {
    return [this, name](bool success, const std::vector<uint8_t>& bytes) {
      // Gives "a ok AAAA" for a success with its body, or "a failed"; the bytes of a failure are
      // left out.
      outcomes_.push_back(name + (success ? " ok " + std::string(bytes.begin(), bytes.end()) : " failed"));
    };
  }

  fs::path root_;
  std::unique_ptr<freekick::testing::HttpTestHost> host_;
  ManualMainThreadQueue queue_;
  std::vector<std::string> outcomes_;
};

TEST_F(HttpImageDownloaderTest, ServesRequestsOneAfterAnotherOnTheMainThread) {
  Serve("a.png", "AAAA");
  Serve("b.png", "BB");
  Serve("empty.png", "");
  HttpImageDownloader::AddRequest(Url("a.png"), 128, Record("a"));  // waits for the thread
  HttpImageDownloader::Initialize();
  // A second start must change nothing: the outcomes below still arrive once each and in order.
  HttpImageDownloader::Initialize();
  EXPECT_TRUE(HttpImageDownloader::IsInitialized());
  HttpImageDownloader::AddRequest(Url("b.png"), 128, Record("b"));
  HttpImageDownloader::AddRequest(Url("missing.png"), 128, Record("missing"));
  HttpImageDownloader::AddRequest(Url("empty.png"), 128, Record("empty"));
  HttpImageDownloader::AddRequest(Url("a.png"), 128, nullptr);  // fetched, outcome dropped
  HttpImageDownloader::AddRequest(Url("b.png"), 128, Record("b again"));
  // Nothing reaches the game until the main thread runs its queue.
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  // The pause gives the thread time to fetch and post, so an outcome delivered off the main thread
  // would show here.
  EXPECT_TRUE(outcomes_.empty());
  WaitForOutcomes(5);
  // The order is that of the AddRequest calls, including the one made before the start. An empty
  // body counts as a failure.
  EXPECT_EQ(outcomes_, (std::vector<std::string>{"a ok AAAA", "b ok BB", "missing failed", "empty failed", "b again ok BB"}));
  // Five requests with a callback and one without. a.png and b.png are each fetched twice, so a
  // repeated address goes to the host again.
  EXPECT_EQ(host_->Requests().size(), 6u);
}

TEST_F(HttpImageDownloaderTest, ABodyOverTheCapIsRefused) {
  // The cap is inclusive: 5000 bytes are refused, exactly 1000 pass.
  HttpImageDownloader::maxBodyBytes = 1000;
  Serve("big.png", std::string(5000, 'x'));
  Serve("fits.png", std::string(1000, 'y'));
  HttpImageDownloader::Initialize();
  HttpImageDownloader::AddRequest(Url("big.png"), 0, Record("big"));
  HttpImageDownloader::AddRequest(Url("fits.png"), 0, Record("fits"));
  WaitForOutcomes(2);
  EXPECT_EQ(outcomes_[0], "big failed");
  // Only the start is compared, as the 1000 body bytes follow it.
  EXPECT_EQ(outcomes_[1].substr(0, 7), "fits ok");
  // A stopped downloader leaves later requests queued until it runs again.
  HttpImageDownloader::Shutdown();
  EXPECT_FALSE(HttpImageDownloader::IsInitialized());
  HttpImageDownloader::AddRequest(Url("fits.png"), 0, Record("later"));
  HttpImageDownloader::Initialize();
  // Three, because outcomes_ still holds the first two.
  WaitForOutcomes(3);
}

// An address the host refused is not asked again in the run; one that only came back empty is.
TEST_F(HttpImageDownloaderTest, AnAddressTheHostRefusedFailsAtOnceForTheRestOfTheRun) {
  Serve("empty.png", "");
  HttpImageDownloader::Initialize();
  for (const char* name : {"missing.png", "empty.png", "missing.png", "empty.png"})
    HttpImageDownloader::AddRequest(Url(name), 0, Record(name));
  WaitForOutcomes(4);
  EXPECT_EQ(outcomes_, (std::vector<std::string>{"missing.png failed", "empty.png failed", "missing.png failed",
                                                 "empty.png failed"}));
  size_t missing = 0, empty = 0;
  for (const auto& request : host_->Requests()) {
    // Each comparison adds 0 or 1; the target carries the leading slash.
    missing += request.target == "/missing.png";
    empty += request.target == "/empty.png";
  }
  // Both requests for missing.png failed, yet the host saw one: the second was answered without
  // asking it.
  EXPECT_EQ(missing, 1u);
  EXPECT_EQ(empty, 2u);
  EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "not asked again in this run"));
  // Served later in the run, it stays refused: a new run asks again.
  Serve("missing.png", "MM");
  HttpImageDownloader::AddRequest(Url("missing.png"), 0, Record("later"));
  WaitForOutcomes(5);
  EXPECT_EQ(outcomes_.back(), "later failed");
}

// Server trouble is not the address's fault: once the host is well again the picture comes.
TEST_F(HttpImageDownloaderTest, AnAddressTheHostCouldNotServeIsAskedAgain) {
  Serve("a.png", "AAAA");
  HttpImageDownloader::Initialize();
  for (const int32_t status : {503, 500, 429, 408}) {
    SCOPED_TRACE(status);
    // Cleared so that the counts 1 and 2 below hold for each status in turn.
    outcomes_.clear();
    host_->SetFailureStatus(status);
    HttpImageDownloader::AddRequest(Url("a.png"), 0, Record("a"));
    WaitForOutcomes(1);
    // Zero ends the forced failure, and the host serves the file again.
    host_->SetFailureStatus(0);
    HttpImageDownloader::AddRequest(Url("a.png"), 0, Record("a"));
    WaitForOutcomes(2);
    EXPECT_EQ(outcomes_, (std::vector<std::string>{"a failed", "a ok AAAA"}));
  }
}

// A start while the previous thread is still finishing its transfer gives a thread that serves.
TEST_F(HttpImageDownloaderTest, AStartDuringAShutdownStillServes) {
  Serve("held.png", "HH");
  Serve("b.png", "BB");
  // The delay applies to held.png and leaves b.png quick, so the shutdown has time to overlap the
  // transfer.
  host_->SetDelay(std::chrono::milliseconds(2000), "/held");
  HttpImageDownloader::Initialize();
  HttpImageDownloader::AddRequest(Url("held.png"), 0, Record("held"));
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  // Shutdown must meet a transfer in progress, so wait until the host has seen the request.
  while (host_->Requests().empty() && std::chrono::steady_clock::now() < giveUp)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  ASSERT_EQ(host_->Requests().size(), 1u);
  std::thread stopping([] { HttpImageDownloader::Shutdown(); });  // waits for the held transfer
  // IsInitialized turns false while the other thread is still in Shutdown; starting before that
  // would meet a downloader that still counts as running.
  while (HttpImageDownloader::IsInitialized() && std::chrono::steady_clock::now() < giveUp)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  HttpImageDownloader::Initialize();
  HttpImageDownloader::AddRequest(Url("b.png"), 0, Record("after"));
  // A std::thread must be joined before it is destroyed, or the program terminates.
  stopping.join();
  WaitForOutcomes(2);
  // The old and the new thread may post in either order, so the outcomes are sorted before the
  // comparison.
  std::sort(outcomes_.begin(), outcomes_.end());
  EXPECT_EQ(outcomes_, (std::vector<std::string>{"after ok BB", "held ok HH"}));
  EXPECT_TRUE(HttpImageDownloader::IsInitialized());
}

}  // namespace
