/*
 * Drives the manager against the desktop's games platform and checks both the device calls made
 * and what the callbacks are told. The fixture gives each test a cleared device and a new manager.
 * Tests script or post an answer and then step frames, because answers are delivered only by the
 * implementation's Update.
 */
#include "services/GooglePlayServicesManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/DesktopGamesPlatform.h"
#include "testing/EngineFixture.h"

namespace google_play_test {

using Device = platform::DesktopGamesPlatform;
using Vel_GooglePlayServices::GooglePlayServicesManager;

class GooglePlayServicesTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    // The device's state is static and outlives a test, so it is cleared on both sides; otherwise
    // a connection or recorded calls could reach the next test.
    Device::Reset();
    manager = CreateWith<GooglePlayServicesManager>("GooglePlayServices");
    Step();
  }
  void TearDown() override {
    Device::Reset();
    EngineFixture::TearDown();
  }
  GooglePlayServicesManager* manager = nullptr;
};

TEST_F(GooglePlayServicesTest, AFailedSilentSignInIsFollowedByOneInteractiveAttempt) {
  Device::ScriptSignIn(false, true);
  std::vector<bool> told;
  manager->LogIn([&](bool ok) { told.push_back(ok); });
  EXPECT_TRUE(told.empty()) << "answers come as messages, a frame later";
  // The interactive attempt starts only while the failed silent answer is being delivered, so the
  // frames have to cover two answers, one after the other.
  StepFrames(3);
  EXPECT_EQ(told, (std::vector<bool>{true}));
  EXPECT_EQ(Device::Calls(), (std::vector<std::string>{"ConnectSilently", "Connect"}));
  EXPECT_TRUE(manager->IsLoggedIn());
}

TEST_F(GooglePlayServicesTest, SigningInWhileConnectedAnswersAtOnceWithoutADeviceCall) {
  Device::SetConnected(true);
  std::vector<bool> told;
  manager->LogIn([&](bool ok) { told.push_back(ok); });
  EXPECT_EQ(told, (std::vector<bool>{true}));
  EXPECT_TRUE(Device::Calls().empty());
}

TEST_F(GooglePlayServicesTest, AchievementAnswersGoToTheLatestRequestOfTheirId) {
  Device::SetConnected(true);
  Device::HoldAchievementAnswers(true);
  std::vector<std::string> told;
  manager->UnlockAchievement("a", [&](bool ok) { told.push_back(std::string("first:") + (ok ? "1" : "0")); });
  manager->UnlockAchievement("a", [&](bool ok) { told.push_back(std::string("second:") + (ok ? "1" : "0")); });
  manager->ProgressAchievement("b", 3, [&](bool ok) { told.push_back(std::string("steps:") + (ok ? "1" : "0")); });
  manager->ProgressAchievement("c", 0, [&](bool ok) { told.push_back(std::string("zero:") + (ok ? "1" : "0")); });
  // The progress of 0 is refused by the manager itself, so it is answered before any frame passes
  // and "c" is absent from the device calls below.
  EXPECT_EQ(told, (std::vector<std::string>{"zero:0"}));
  // Both unlocks reached the device, but the second replaced the first one's callback, so "first"
  // never appears in the results.
  Device::Post({"OnGooglePlayUnlockAchievementDone", "a|1"});
  Device::Post({"OnGooglePlayUnlockAchievementDone", "a|1"});  // its entry is spent
  Device::Post({"OnGooglePlaySetstepsAchievementDone", "b"});  // the id alone: a failure
  Device::Post({"OnGooglePlayUnlockAchievementDone", "unknown|1"});
  Step();
  EXPECT_EQ(told, (std::vector<std::string>{"zero:0", "second:1", "steps:0"}));
  EXPECT_EQ(Device::Calls(), (std::vector<std::string>{"UnlockAchievement(a)", "UnlockAchievement(a)",
                                                       "ProgressAchievement(b,3)"}));
}

TEST_F(GooglePlayServicesTest, AnAnswerSucceedsOnlyWhenThePartAfterTheIdIsOne) {
  struct Case {
    const char* text;
    bool success;
  };
  // The whole part between the bars has to equal "1": "a|10" fails although it starts with 1, and
  // "a||1" fails because the part right after the id is empty.
  const Case cases[] = {{"a|1", true}, {"a|1|later", true}, {"a|0", false}, {"a|10", false},
                        {"a|", false}, {"a||1", false}, {"a", false}};
  Device::SetConnected(true);
  Device::HoldAchievementAnswers(true);
  for (const Case& c : cases) {
    std::vector<bool> told;
    // Each pass requests "a" again, which refills the entry that the previous answer emptied.
    manager->UnlockAchievement("a", [&](bool ok) { told.push_back(ok); });
    Device::Post({"OnGooglePlayUnlockAchievementDone", c.text});
    Step();
    EXPECT_EQ(told, (std::vector<bool>{c.success})) << c.text;
  }
}

TEST_F(GooglePlayServicesTest, SignedOutRequestsAreAnsweredAtOnce) {
  // Starts as true, so the check for false passes only if the callback really ran.
  bool unlocked = true;
  bool dismissed = false;
  manager->UnlockAchievement("a", [&](bool ok) { unlocked = ok; });
  manager->ShowAchievementsUI([&] { dismissed = true; });
  EXPECT_FALSE(unlocked);
  EXPECT_TRUE(dismissed);
  EXPECT_TRUE(Device::Calls().empty());
}

}  // namespace google_play_test
