/*
 * Checks how the start-up event is completed from device facts and when its callback runs. The
 * fixture replaces the delay with one that only records each wait and its expiry action, so a
 * time-out happens when a test calls the stored action and no test sleeps. The fill tests script
 * the advertising identifier first: to answer at once, on cue, not at all, or as unsupported. The
 * last test goes beyond the fill and follows a queued event into the HTTP body.
 */
#include "analytics/HalvardFill.h"

#include <mutex>

#include <gtest/gtest.h>

#include "analytics/Halvard.h"
#include "analytics/events/HalvardCustom.h"
#include "engine/Application.h"
#include "engine/Screen.h"
#include "engine/SystemInfo.h"
#include "platform/AdvertisingIdentifier.h"
#include "platform/HttpClient.h"
#include "platform/TimeSpan.h"
#include "testing/EngineFixture.h"

namespace {

using Quillon::HalvardFill;
using Quillon::HalvardCustom::ClientInit;
using platform::AdvertisingIdentifier;

class HalvardFillTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    Quillon::Logger::SetHandler([this](const std::string& line) {
      std::lock_guard lock(mutex_);
      lines_.push_back(line);
    });
    // Nothing runs here. Both vectors grow together, so expiries_[i] is the action whose wait is
    // delays_[i].
    HalvardFill::SetDelay([this](int32_t ms, std::function<void()> run) {
      delays_.push_back(ms);
      expiries_.push_back(std::move(run));
    });
    engine::Application::SetIdentifier("com.example.freekick");
    engine::Application::SetVersion("3.1.0");
    engine::Application::SetPlatform(engine::RuntimePlatform::Android);
    // 1080 x 2340 pixels at 400 dpi is 2.7 x 5.85 inches, a diagonal of about 6.4, which the tests
    // expect to be reported as a phone.
    engine::Screen::SetSize(1080, 2340);
    engine::Screen::SetDpi(400.0f);
  }
  void TearDown() override {
    // The handler captures this fixture, so it must be gone before lines_ and mutex_ are
    // destroyed.
    Quillon::Logger::SetHandler(nullptr);
    EngineFixture::TearDown();
  }

  // Fills a payload and says what reached the callback, if anything did.
  // A late answer comes after this returns: it writes only to the fixture.
  std::optional<ClientInit> Fill(const ClientInit& evt) {
    // Shared with the callback, which may outlive this call: a late answer still writes to a live
    // object, although the copy returned below was taken while it was empty.
    auto filled = std::make_shared<std::optional<ClientInit>>();
    calls_ = 0;
    HalvardFill::RequestFillClientInit(evt, [this, filled](ClientInit& done) {
      ++calls_;
      *filled = done;
      last_ = done;
    });
    return *filled;
  }
  size_t LinesWith(const std::string& text) {
    std::lock_guard lock(mutex_);
    size_t n = 0;
    for (const std::string& line : lines_) n += line.find(text) != std::string::npos ? 1 : 0;
    return n;
  }

  int32_t calls_ = 0;
  std::optional<ClientInit> last_;
  std::vector<int32_t> delays_;
  std::vector<std::function<void()>> expiries_;
  std::mutex mutex_;
  std::vector<std::string> lines_;
};

TEST(HalvardFillFactsTest, DeviceTypesTimeZonesLanguagesAndPlatforms) {
  EXPECT_EQ(HalvardFill::GetDeviceType("android", "Pixel", 1080, 2340, 400), "Phone");
  // 800 x 1280 at 160 dpi is 5 x 8 inches, about 9.4 on the diagonal.
  EXPECT_EQ(HalvardFill::GetDeviceType("android", "Tab", 800, 1280, 160), "Tablet");
  // The same pixels with a dpi of 0, from which no size in inches can be worked out, must still
  // give a tablet.
  EXPECT_EQ(HalvardFill::GetDeviceType("android", "Odd", 800, 1280, 0), "Tablet");
  // With all screen figures at 0, the model name alone tells an iPhone from an iPad.
  EXPECT_EQ(HalvardFill::GetDeviceType("ios", "iPhone12,1", 0, 0, 0), "Phone");
  EXPECT_EQ(HalvardFill::GetDeviceType("ios", "iPad8,1", 0, 0, 0), "Tablet");
  EXPECT_EQ(HalvardFill::GetDeviceType("ios", "Mac", 0, 0, 0), "Unknown (model=\"Mac\")");
  EXPECT_EQ(HalvardFill::GetDeviceType("linux", "pc", 0, 0, 0), "Unknown (platform=\"linux\")");

  using platform::TimeSpan;
  // -210 minutes is 3 h 30 min west: the sign is written once, in front, and the minutes must not
  // carry their own.
  EXPECT_EQ(HalvardFill::GetTimezoneOffset(TimeSpan::FromMinutes(-210)), "GMT-03:30");
  EXPECT_EQ(HalvardFill::GetTimezoneOffset(TimeSpan::FromMinutes(0)), "GMT+00:00");
  EXPECT_EQ(HalvardFill::GetTimezoneOffset(TimeSpan::FromMinutes(60)), "GMT+01:00");

  EXPECT_EQ(HalvardFill::GetSystemLanguage("German"), "de");
  EXPECT_EQ(HalvardFill::GetSystemLanguage("ChineseTraditional"), "zh");
  EXPECT_EQ(HalvardFill::GetSystemLanguage(""), "--");
  EXPECT_EQ(HalvardFill::GetSystemLanguage("Klingon"), "??");
  EXPECT_EQ(HalvardFill::LanguageNameForCode("pt"), "Portuguese");
}

TEST_F(HalvardFillTest, FillsWhatTheGameLeftUnsetAndKeepsWhatItSet) {
  AdvertisingIdentifier::Script(AdvertisingIdentifier::Behaviour::AnswerAtOnce, "ad-id-1", true);
  ClientInit evt;
  evt.Platform("ios");  // the game's own value wins
  const auto filled = Fill(evt);
  ASSERT_TRUE(filled);
  EXPECT_EQ(filled->Get(ClientInit::kPlatform).As<std::string>(), "ios");
  EXPECT_EQ(filled->Get(ClientInit::kBundleId).As<std::string>(), "com.example.freekick");
  EXPECT_EQ(filled->Get(ClientInit::kDeviceDisplayWidth).As<double>(), 1080.0);
  EXPECT_EQ(filled->Get(ClientInit::kDeviceRam).Is<int64_t>(), true);
  EXPECT_EQ(filled->Get(ClientInit::kDeviceId).As<std::string>(), "ad-id-1");
  EXPECT_EQ(filled->Get(ClientInit::kClientModuleVersion).As<std::string>(), "1.4.11.0-headless");
  EXPECT_EQ(LinesWith("was already set"), 0u);
  const std::string json = filled->Serialize();
  // Searching backwards from position 0 makes this a prefix test, so it pins the first two
  // properties and their order.
  EXPECT_EQ(json.rfind("\"advertising_tracking_enabled\":true,\"bundle_id\":", 0), 0u) << json;
  EXPECT_TRUE(filled->Validate());
}

TEST_F(HalvardFillTest, AnAndroidPhoneScreenReportsPhoneAndAnUnsupportedRequestQueuesAnEmptyDeviceId) {
  AdvertisingIdentifier::Script(AdvertisingIdentifier::Behaviour::NotSupported);
  const auto filled = Fill(ClientInit());
  ASSERT_TRUE(filled);
  EXPECT_EQ(calls_, 1);
  EXPECT_EQ(filled->Get(ClientInit::kDeviceType).As<std::string>(), "Phone");
  EXPECT_EQ(filled->Get(ClientInit::kPlatform).As<std::string>(), "android");
  EXPECT_TRUE(filled->IsDeviceIdSet());
  EXPECT_EQ(filled->Get(ClientInit::kDeviceId).As<std::string>(), "");
  // An unsupported request still sets the device id, but leaves the tracking flag unset, and the
  // event validates all the same.
  EXPECT_FALSE(filled->IsAdvertisingTrackingEnabledSet());
  EXPECT_EQ(LinesWith("[WARN ] The advertising identifier request is not supported"), 1u);
  EXPECT_TRUE(filled->Validate());
}

TEST_F(HalvardFillTest, ALateAnswerFillsOnceAndASilentRequestEndsAtTheTimeOut) {
  AdvertisingIdentifier::Script(AdvertisingIdentifier::Behaviour::AnswerOnCue, "late-id", false);
  EXPECT_FALSE(Fill(ClientInit()));
  ASSERT_EQ(delays_, (std::vector<int32_t>{5000}));
  EXPECT_EQ(AdvertisingIdentifier::AnswerWaiting(), 1u);
  ASSERT_TRUE(last_);
  EXPECT_EQ(last_->Get(ClientInit::kDeviceId).As<std::string>(), "late-id");
  expiries_[0]();  // the time-out after the answer changes nothing
  EXPECT_EQ(calls_, 1);

  AdvertisingIdentifier::Script(AdvertisingIdentifier::Behaviour::Silent);
  // The accessor returns a reference to shared state, so this changes the wait of the fills that
  // follow.
  HalvardFill::advertisingIdTimeoutMilliseconds() = 2500;
  last_.reset();
  EXPECT_FALSE(Fill(ClientInit()));
  ASSERT_EQ(delays_.back(), 2500);
  expiries_.back()();
  ASSERT_TRUE(last_);
  // Fill set the counter back to 0, so this counts the time-out's callback alone.
  EXPECT_EQ(calls_, 1);
  EXPECT_FALSE(last_->IsDeviceIdSet());
  EXPECT_EQ(LinesWith("[WARN ] The advertising identifier did not answer within 2500 ms"), 1u);
  AdvertisingIdentifier::AnswerWaiting();  // too late: nothing more is queued
  EXPECT_EQ(calls_, 1);
}

TEST_F(HalvardFillTest, ClientInitQueueSendsTheFilledEventAtOnce) {
  Quillon::Halvard& client = Quillon::Halvard::Instance();
  std::vector<std::string> bodies;
  client.SetTransport([&bodies](const platform::HttpRequest& request) {
    bodies.push_back(request.body);
    platform::HttpResponse ok;
    ok.statusCode = 200;
    return ok;
  });
  struct InlineScheduler : Quillon::Halvard::Scheduler {
    // The timer never fires, so the request can come only from the immediate task.
    void Arm(int32_t, std::function<void()>) override {}
    void Disarm() override {}
    // Running the task in place means the body has been captured by the time Queue returns.
    void RunTask(std::function<void()> task) override { task(); }
  };
  client.SetScheduler(std::make_shared<InlineScheduler>());
  client.Init("k", "h");
  // Queue refuses events until both ids are set.
  client.UserId("u");
  client.SessionId("s");
  ClientInit evt;
  evt.DeviceId("dev");
  evt.Queue();
  ASSERT_EQ(bodies.size(), 1u);
  EXPECT_NE(bodies[0].find("\"client_init\":[{\"timestamp\":"), std::string::npos);
  EXPECT_NE(bodies[0].find("\"device_id\":\"dev\""), std::string::npos);
}

}  // namespace
