/*
 * Runs the social platform manager against a scripted desktop games platform and checks the calls
 * that reach the device, the answers callers get and the stored skip preference. Device answers
 * arrive over later frames, so the tests step frames before they look at them.
 */
#include "login/ReroraSocialPlatformManager.h"

#include <gtest/gtest.h>

#include "engine/PlayerPrefs.h"
#include "platform/DesktopGamesPlatform.h"
#include "services/GooglePlayServicesManager.h"
#include "testing/EngineFixture.h"

namespace social_platform_manager_test {

using Device = platform::DesktopGamesPlatform;
using Vel_GameSocialPlatform::ReroraSocialPlatformManager;

class ReroraSocialPlatformManagerTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    Device::Reset();
    // The games services object has to exist as well, since the implementation forwards to it and
    // answers false without it.
    CreateWith<Vel_GooglePlayServices::GooglePlayServicesManager>("GooglePlayServices");
    manager = CreateWith<ReroraSocialPlatformManager>("SocialPlatform");
    Step();
  }
  void TearDown() override {
    Device::Reset();
    EngineFixture::TearDown();
  }
  // The default of -1 tells a preference never written from a stored 0 or 1.
  static int SkipFlag() { return engine::PlayerPrefs::GetInt(ReroraSocialPlatformManager::skipGooglePlayLogin, -1); }
  ReroraSocialPlatformManager* manager = nullptr;
};

TEST_F(ReroraSocialPlatformManagerTest, InitializesOnceAndRecordsEachSignInOutcome) {
  manager->Initialize();
  manager->Initialize();
  EXPECT_EQ(Device::Calls(), (std::vector<std::string>{"SetLogsEnabled(false)", "CreateGoogleSignInClient"}));
  Device::ScriptSignIn(false, false);
  manager->PreloaderLogin();
  StepFrames(3);
  EXPECT_EQ(SkipFlag(), 1);
  const size_t calls = Device::Calls().size();
  manager->PreloaderLogin();  // declined before: not asked again
  StepFrames(3);
  EXPECT_EQ(Device::Calls().size(), calls);
}

TEST_F(ReroraSocialPlatformManagerTest, ProgressGoesInWholeStepsAndSignedOutReportsAreFalse) {
  std::vector<bool> told;
  manager->UnlockAchievement("a", [&](bool ok) { told.push_back(ok); });
  EXPECT_EQ(told, (std::vector<bool>{false}));
  Device::SetConnected(true);
  manager->ProgressAchievement("b", 2.7f, [&](bool ok) { told.push_back(ok); });
  manager->ProgressAchievement("c", 0.5f, [&](bool ok) { told.push_back(ok); });
  // Only one of the two progress reports has answered before a frame passes; the other waits for
  // the device. Rounding down turns 2.7 into 2 and 0.5 into 0, and only the 2 shows up among the
  // device calls.
  EXPECT_EQ(told, (std::vector<bool>{false, false}));
  StepFrames(2);
  EXPECT_EQ(told, (std::vector<bool>{false, false, true}));
  EXPECT_EQ(Device::Calls(), (std::vector<std::string>{"ProgressAchievement(b,2)"}));
}

TEST_F(ReroraSocialPlatformManagerTest, ClosingTheAchievementsScreenStoresTheFlagFromTheSignInState) {
  Device::SetConnected(true);
  engine::PlayerPrefs::SetInt(ReroraSocialPlatformManager::skipGooglePlayLogin, 1);
  manager->ShowAchievementsUI();
  StepFrames(2);
  // The 1 stored above turns into 0 although no sign-in call was made, so the value comes from the
  // dismissal callback.
  EXPECT_EQ(SkipFlag(), 0);
  EXPECT_EQ(Device::Calls(), (std::vector<std::string>{"ShowAchievementsUI"}));
}

}  // namespace social_platform_manager_test
