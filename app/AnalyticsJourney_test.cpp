// The shipped client's analytics against an HTTPS collector on loopback: the
// start-up event leaves at sign-in, signed with the run's key, its reply is
// published on the main thread and noted in the journey, a pause keeps the
// queue in "Halvard.data" and the resume sends it. No key reaches the log.

#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "analytics/Halvard.h"
#include "analytics/events/HalvardCustom.h"
#include "core/EngineThreadDispatcher.h"
#include "core/EventDispatcher.h"
#include "testing/ClientFixture.h"
#include "testing/ManualCollectorScheduler.h"
#include "testing/CollectorAnswers.h"
#include "platform/ThreadPool.h"

namespace {

using freekick::testing::ClientFixture;
using freekick::testing::CollectorAnswers;
using freekick::testing::HttpTestHost;
using freekick::testing::RecordedHttpRequest;

// Starts the client with a settings file that points to a local HTTPS collector, and checks
// request headers, bodies, the saved queue and the log. The two keys below go into that file, and
// each checksum is computed again outside the client to compare with the header. SetUp writes the
// settings before any start, and a test changes a run by rewriting or dropping them before
// StartWithAnalytics. That method also subscribes to the published events, whose list is guarded
// by a mutex because a callback might come from another thread.
constexpr const char* kJourneyApiKey = "journey-api-5d2e71";
constexpr const char* kJourneyHmacKey = "journey-hmac-c04b98";

// Base64 of HMAC-SHA1 straight from OpenSSL, beside the client's own code path.
std::string AnalyticsJourneyChecksum(const std::string& key, const std::string& body) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  HMAC(EVP_sha1(), key.data(), static_cast<int>(key.size()), reinterpret_cast<const unsigned char*>(body.data()),
       body.size(), digest, &length);
  // A SHA-1 digest has 20 bytes, which gives 28 Base64 characters and the closing zero that
  // EVP_EncodeBlock adds. A longer digest needs a larger buffer: 64 bytes would take 89.
  unsigned char text[64];
  const int written = EVP_EncodeBlock(text, digest, static_cast<int>(length));
  return std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(written));
}

// Keeps the collector, the settings file and the scheduler in the test's hands, so that each run's
// address and sending times can be chosen.
class AnalyticsJourneyTest : public ClientFixture {
 protected:
  void SetUp() override {
    ClientFixture::SetUp();
    ReturningGuest("u-analytics", "analytics-token", 12,
                   [](protocol::session_state& data) { data.set_session_id(4242); });
    // Must come before WriteSettings, which needs the collector's address, and after the base
    // SetUp, which provides the certificates and the folder.
    collector_ = std::make_unique<HttpTestHost>(persistentPath(), certificates_->Good());
    collector_->SetPostResponder(&CollectorAnswers::Reply);
    settingsFile_ = std::filesystem::path(persistentPath()) / "analytics-settings.json";
    WriteSettings(collector_->BaseUrl());
    Quillon::Halvard::Instance().SetScheduler(scheduler_);
  }
  void WriteSettings(const std::string& collectorAddress) {
    // The stream is a temporary, so the file is complete and closed when the statement ends. The
    // development keys differ from the release pair, so signing with the wrong pair would show.
    std::ofstream(settingsFile_, std::ios::trunc)
        << "{\"domainSuffix\":\".collector.invalid\",\"collectorAddress\":\"" << collectorAddress
        << "\",\"collectorCa\":\"" << certificates_->CaFile().string() << "\",\"release\":{\"apiKey\":\""
        << kJourneyApiKey << "\",\"hmacKey\":\"" << kJourneyHmacKey
        << "\"},\"development\":{\"apiKey\":\"dev-a\",\"hmacKey\":\"dev-h\"}}";
    // The file holds keys, so only its owner may read or write it.
    std::filesystem::permissions(settingsFile_, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  }
  void TearDown() override {
    // The callbacks hold a pointer to this fixture, so they are removed before anything is taken
    // down. The collector goes last and is still there while the client shuts down.
    Quillon::Core::EventDispatcher<>::GlobalInstance().RemoveSubscriber("tessel", this);
    Quillon::Core::EventDispatcher<>::GlobalInstance().RemoveSubscriber("cms", this);
    Quillon::Core::EventDispatcher<>::GlobalInstance().RemoveSubscriber("client_init", this);
    ClientFixture::TearDown();
    collector_.reset();
  }

  bool StartWithAnalytics() {
    freekick::app::ClientOptions options;
    options.gameServer = ServerConnection::LaunchEndpoint{"localhost", GameServerPort(), certificates_->CaFile().string()};
    options.contentHost = contentHost_->BaseUrl();
    options.analyticsSettings = settingsFile_.string();
    if (!freekick::app::CompositionRoot::Start(options)) return false;
    for (const char* name : {"tessel", "cms", "client_init"}) {
      Quillon::Core::EventDispatcher<>::GlobalInstance().AddSubscriber(
          name,
          [this](const std::string& event, const Quillon::Core::ParameterArray&) {
            std::lock_guard lock(mutex_);
            // An event delivered on another thread is stored as, say, "cms off main", so the plain
            // comparison of names in the test also proves the thread.
            published_.push_back(event + (Quillon::Core::EngineThreadDispatcher::IsMainThread() ? "" : " off main"));
          },
          this);
    }
    return true;
  }

  // Returns whole requests, not just bodies, because the tests also need the headers. A batch with
  // several event types is found under each of them.
  std::vector<RecordedHttpRequest> Batches(const std::string& type) const {
    std::vector<RecordedHttpRequest> found;
    for (const RecordedHttpRequest& post : collector_->Posts()) {
      if (post.body.find("\"" + type + "\":[") != std::string::npos) found.push_back(post);
    }
    return found;
  }
  std::vector<std::string> Published() {
    // The copy is made under the lock, so the caller can compare it while callbacks may still add
    // names.
    std::lock_guard lock(mutex_);
    return published_;
  }

  // Shared with the analytics client, which gets it through SetScheduler, while the test keeps its
  // own hold to fire it.
  std::shared_ptr<freekick::testing::ManualCollectorScheduler> scheduler_ =
      std::make_shared<freekick::testing::ManualCollectorScheduler>();
  std::unique_ptr<HttpTestHost> collector_;
  std::filesystem::path settingsFile_;
  std::mutex mutex_;
  std::vector<std::string> published_;
};

TEST_F(AnalyticsJourneyTest, StartUpEventIsSignedRepliedOnTheMainThreadAndThePausedQueueIsSentOnResume) {
  ASSERT_TRUE(StartWithAnalytics());
  // This note follows the reply, not just the post, so the published names can be compared without
  // a further wait.
  ASSERT_TRUE(RunUntil([] { return Reached("analytics: client_init delivered, 1 A/B group assigned"); }));

  const auto startUp = Batches("client_init");
  ASSERT_EQ(startUp.size(), 1u);
  EXPECT_EQ(startUp[0].Header("apikey"), kJourneyApiKey);
  // The checksum covers the body byte for byte as it arrived, so even a change in spacing after
  // signing would fail.
  EXPECT_EQ(startUp[0].Header("checksum"), AnalyticsJourneyChecksum(kJourneyHmacKey, startUp[0].body));
  EXPECT_NE(startUp[0].body.find("\"user_id\":\"u-analytics\",\"session_id\":\"4242\""), std::string::npos);
  // The builder names only the phone platforms.
  EXPECT_NE(startUp[0].body.find("\"platform\":\"unknown\""), std::string::npos);
  EXPECT_EQ(Published(), (std::vector<std::string>{"tessel", "cms", "client_init"}));

  // An event waiting when the game pauses is kept on disk and leaves after the resume.
  Quillon::HalvardCustom::SpecialStadiumToggle toggle;
  toggle.Enabled(true);
  toggle.Queue();
  engine().ApplicationPause(true);
  const std::filesystem::path saved = std::filesystem::path(persistentPath()) / "Halvard.data";
  {
    // Read in a block of its own, so the file is closed again before the resume empties it.
    std::ifstream in(saved);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The line break in the searched text makes it match the full type name, not the start of a
    // longer one.
    EXPECT_NE(text.find("type special_stadium_toggle\n"), std::string::npos);
  }
  EXPECT_TRUE(Batches("special_stadium_toggle").empty());
  engine().ApplicationPause(false);
  // The resume empties the file but does not delete it; file_size would throw if it were gone.
  EXPECT_EQ(std::filesystem::file_size(saved), 0u);
  // Unlike the start-up event, this one waits for the scheduler, so the resume must have left
  // something to fire.
  ASSERT_TRUE(scheduler_->Fire());
  ASSERT_TRUE(RunUntil([this] { return !Batches("special_stadium_toggle").empty(); }));
  const auto resumed = Batches("special_stadium_toggle");
  EXPECT_NE(resumed[0].body.find("\"enabled\":true"), std::string::npos);
  EXPECT_EQ(resumed[0].Header("checksum"), AnalyticsJourneyChecksum(kJourneyHmacKey, resumed[0].body));

  for (const LogEntry& entry : log().entries()) {
    EXPECT_EQ(entry.message.find(kJourneyApiKey), std::string::npos) << entry.message;
    EXPECT_EQ(entry.message.find(kJourneyHmacKey), std::string::npos) << entry.message;
  }
}

// The first run can reach no collector and ends with a quit; the second must send what the first
// left, still under the first run's session id.
TEST_F(AnalyticsJourneyTest, EventsOfARunThatQuitsOfflineAreSentAtTheNextStart) {
  freekick::testing::ClosedPort offline;
  // Replaces the address from SetUp before the start, which is when the settings are handed over.
  WriteSettings("https://localhost:" + std::to_string(offline.Port()));
  ASSERT_TRUE(StartWithAnalytics());
  ASSERT_TRUE(RunUntil([] { return SessionOpen(); }));
  // The start-up event cannot leave: it goes back to the queue.
  ASSERT_TRUE(RunUntil([] { return !Quillon::Halvard::Instance().QueuedEvents().empty(); }));
  Quillon::HalvardCustom::SpecialStadiumToggle toggle;
  toggle.Enabled(true);
  toggle.Queue();
  engine().ApplicationQuit();
  Restart();

  std::string text;
  {
    std::ifstream in(std::filesystem::path(persistentPath()) / "Halvard.data", std::ios::binary);
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  int32_t dropped = 0;
  std::vector<std::string> saved;
  // The client's own reader parses the file, so the check does not depend on the saved layout.
  for (const Quillon::Halvard::Event& event : Quillon::Halvard::ParseSaved(text, dropped)) {
    saved.push_back(event.type + " " + event.sessionId);
  }
  EXPECT_EQ(dropped, 0);
  for (const char* kept : {"client_init 4242", "special_stadium_toggle 4242"}) {
    // Looks for each entry instead of comparing the whole list, as other events of the session may
    // be saved too.
    EXPECT_NE(std::find(saved.begin(), saved.end(), kept), saved.end()) << kept << " in " << ::testing::PrintToString(saved);
  }
  // The collector was running all along; nothing reached it because the first run's settings named
  // the closed port.
  EXPECT_TRUE(collector_->Posts().empty());

  // The next run is online, in a session of its own.
  WriteSettings(collector_->BaseUrl());
  // A session id other than 4242 lets the test tell the two runs apart in the posts.
  ReturningGuest("u-analytics", "analytics-token", 12, [](protocol::session_state& data) { data.set_session_id(4343); });
  Quillon::Halvard::Instance().SetScheduler(scheduler_);
  ASSERT_TRUE(StartWithAnalytics());
  auto earlierRun = [this] {
    for (const RecordedHttpRequest& post : Batches("special_stadium_toggle")) {
      if (post.body.find("\"session_id\":\"4242\"") != std::string::npos) return true;
    }
    return false;
  };
  // The comma expression fires and then yields false, so each pass checks first and fires only
  // while the batch is still missing.
  ASSERT_TRUE(RunUntil([&] { return earlierRun() || (scheduler_->Fire(), false); }));
  const auto sent = Batches("special_stadium_toggle");
  // One batch only: the saved events are not sent a second time.
  ASSERT_EQ(sent.size(), 1u);
  // The start-up event that could not leave earlier travels in the same body as the toggle.
  EXPECT_NE(sent[0].body.find("\"client_init\":["), std::string::npos);
  EXPECT_NE(sent[0].body.find("\"enabled\":true"), std::string::npos);
  EXPECT_EQ(sent[0].Header("checksum"), AnalyticsJourneyChecksum(kJourneyHmacKey, sent[0].body));
  // This run's own start-up event goes at once, as ever.
  ASSERT_TRUE(RunUntil([this] {
    // The batch of the earlier run also holds a client_init, so the type alone would be satisfied
    // too soon; the session id decides.
    for (const RecordedHttpRequest& post : Batches("client_init")) {
      if (post.body.find("\"session_id\":\"4343\"") != std::string::npos) return true;
    }
    return false;
  }));
}

TEST_F(AnalyticsJourneyTest, WithoutSettingsAnalyticsIsOffAndSaysSoOnce) {
  // Drops only the path, not the file on disk, so the client is started without being told of any
  // settings.
  settingsFile_.clear();
  ASSERT_TRUE(StartWithAnalytics());
  ASSERT_TRUE(RunUntil([] { return SessionOpen(); }));
  // Gives a stray post time to arrive before the list is expected to be empty.
  RunSeconds(1.0);
  EXPECT_TRUE(collector_->Posts().empty());
  EXPECT_EQ(log().Count(engine::LogLevel::Log, "analytics: no settings given, analytics is off"), 1u);
  EXPECT_FALSE(Quillon::Halvard::Instance().IsInitialized());
}

TEST_F(AnalyticsJourneyTest, UnusableSettingsLeaveAnalyticsOffWithoutQuotingThem) {
  // Overwriting keeps the file's permissions, so it is the address that is refused. The real key
  // is included so that a log line quoting the settings would be caught.
  std::ofstream(settingsFile_, std::ios::trunc) << "{\"collectorAddress\":\"http://plain\",\"release\":{\"apiKey\":\""
                                                << kJourneyApiKey << "\",\"hmacKey\":\"x\"}}";
  ASSERT_TRUE(StartWithAnalytics());
  ASSERT_TRUE(RunUntil([] { return SessionOpen(); }));
  EXPECT_EQ(log().Count(engine::LogLevel::Warning, "is not an https address"), 1u);
  // The session opened all the same: refused settings switch off analytics, not the game.
  EXPECT_FALSE(Quillon::Halvard::Instance().IsInitialized());
  for (const LogEntry& entry : log().entries()) EXPECT_EQ(entry.message.find(kJourneyApiKey), std::string::npos);
}

}  // namespace
