/*
 * Checks how settings text is read and what a pause does when analytics was never configured. The
 * first test feeds texts to the static ReadSettings and compares both the result and the error, so
 * it needs no engine. The second runs on the engine fixture, which creates the component and keeps
 * the log whose warnings are counted.
 */
#include "analytics/ReroraHalvard.h"

#include <gtest/gtest.h>

#include "engine/Debug.h"
#include "testing/EngineFixture.h"

namespace {

TEST(ReroraHalvardSettingsTest, ReadsTheCollectorAndKeysAndRefusesWhatCannotBeUsed) {
  struct Case {
    const char* text;
    bool usable;
    const char* error;
  };
  const Case cases[] = {
      {R"({"domainSuffix":".c.test","release":{"apiKey":"a","hmacKey":"h"}})", true, ""},
      {R"({"collectorAddress":"https://localhost:9","queueLimit":5})", true, ""},
      {R"({"collectorAddress":"http://localhost:9"})", false, "\"collectorAddress\" is not an https address"},
      {R"({"release":{"apiKey":"a","hmacKey":"h"}})", false, "neither \"domainSuffix\" nor \"collectorAddress\" is set"},
      {R"({"domainSuffix":".c","release":{"apiKey":"secret-a"}})", false, "\"release\" needs the texts \"apiKey\" and \"hmacKey\""},
      {R"({"domainSuffix":7})", false, "\"domainSuffix\" is not a text"},
      {R"({"domainSuffix":".c","queueLimit":"many"})", false, "\"queueLimit\" is not a whole number"},
      {R"({"domainSuffix":".c","advertisingIdTimeoutSeconds":0})", false,
       "\"advertisingIdTimeoutSeconds\" is not between 0 and 600"},
      {"[1,2]", false, "the settings are not a JSON object"},
      {"", false, "the settings are not a JSON object"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::string error;
    const auto settings = ReroraHalvard::ReadSettings(c.text, error);
    EXPECT_EQ(settings.has_value(), c.usable);
    // Usable texts expect an empty error, so a message left beside valid settings fails too.
    EXPECT_EQ(error, c.error);
    // An error may name a key but must not quote its value: echoing the apiKey "secret-a" would
    // fail here.
    EXPECT_EQ(error.find("secret"), std::string::npos);
  }
  std::string error;
  const auto small = ReroraHalvard::ReadSettings(
      R"({"collectorAddress":"https://localhost:9","queueLimit":5,"advertisingIdTimeoutSeconds":2.5,)"
      R"("development":{"apiKey":"da","hmacKey":"dh"}})",
      error);
  ASSERT_TRUE(small);
  // The 5 in the text is expected to come out as the client's minimum, not to be refused.
  EXPECT_EQ(small->client.queueLimit, Quillon::Halvard::kMinimumQueueLimit);
  // 2.5 seconds times 1000 gives 2500, so the fraction must survive the conversion to whole
  // milliseconds.
  EXPECT_EQ(small->advertisingIdTimeoutMilliseconds, 2500);
  EXPECT_EQ(small->DevelopmentSettings.hmacKey, "dh");
  // The text has no "release" part, which leaves the production keys empty without making the
  // settings unusable.
  EXPECT_TRUE(small->ProductionSettings.ApiKey.empty());
}

class ReroraHalvardPauseTest : public EngineFixture {};

TEST_F(ReroraHalvardPauseTest, APauseOrResumeBeforeTheClientIsSetUpIsLoggedAndReachesNoClient) {
  // Configure is static and has to run before CreateWith builds the component.
  ReroraHalvard::Configure(std::nullopt);
  ReroraHalvard* halvard = CreateWith<ReroraHalvard>("analytics");
  halvard->OnApplicationPause(true);
  halvard->OnApplicationPause(false);
  // One warning for the pause and one for the resume.
  EXPECT_EQ(log().Count(engine::LogLevel::Warning, "Business Layer: cannot process OnApplicationPause"), 2u);
  EXPECT_FALSE(Quillon::Halvard::Instance().IsInitialized());
  EXPECT_FALSE(Quillon::Halvard::Instance().IsStarted());
}

}  // namespace
