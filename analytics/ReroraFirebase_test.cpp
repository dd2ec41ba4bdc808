#include "analytics/ReroraFirebase.h"

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "core/TaskExecutorScript.h"
#include "engine/PlayerPrefs.h"
#include "persistence/PlayerData.h"
#include "platform/DesktopMobileAnalyticsSdk.h"
#include "services/PluginsUtils.h"
#include "services/ServicesEnvironments.h"
#include "testing/EngineFixture.h"

namespace rerora_firebase_test {

using platform::DesktopMobileAnalyticsSdk;
using platform::MobileAnalyticsDependencyStatus;
using Sdk = Vel_Firebase::Implementations::LoamSdkFirebaseImplementation;

class ReroraFirebaseTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    sdk = std::make_shared<DesktopMobileAnalyticsSdk>();
    // Must be installed before the manager starts, since Start() takes the current SDK and keeps
    // it.
    platform::MobileAnalyticsSdk::SetCurrent(sdk);
    engine::PlayerPrefs::DeleteAll();
    CreateWith<TaskExecutorScript>("Tasks");
    CreateWith<PlayerData>("Player")->userData.id = "u-7";
  }
  void TearDown() override {
    // The development flag and the current SDK are not part of the engine, so they are put back by
    // hand to keep them from leaking into the next test.
    PluginsUtils::SetDevelopmentBuild(false);
    EngineFixture::TearDown();
    platform::MobileAnalyticsSdk::SetCurrent(nullptr);
  }
  // The device's choice for the service, then the manager as a scene holds it.
  ReroraFirebase* StartManager(bool development) {
    PluginsUtils::SetDevelopmentBuild(development);
    if (!development) engine::PlayerPrefs::SetString("firebase_ppk_env", "Live");
    CreateWith<ServicesEnvironments>("ServicesEnvironments");
    ReroraFirebase* manager = CreateWith<ReroraFirebase>("ReroraFirebase");
    // This step runs the manager's Start(), so the preference and the environments component have
    // to be in place before it.
    Step();
    return manager;
  }
  // The dependency answer comes on the SDK's thread and is handled on the main one.
  bool Initialized(ReroraFirebase* manager) {
    // With the fake implementation the cast gives null, the loop is skipped and the result is
    // false.
    auto* real = dynamic_cast<Sdk*>(manager->implementation());
    // Up to 2000 rounds of at least one millisecond: the sleep gives the SDK's thread time to
    // answer, and the step runs the queued task.
    for (int i = 0; i < 2000 && real != nullptr && !real->IsInitialized(); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      Step();
    }
    return real != nullptr && real->IsInitialized();
  }

  std::shared_ptr<DesktopMobileAnalyticsSdk> sdk;
};

TEST_F(ReroraFirebaseTest, TwoSessionStatesAfterOneLaunchGiveOneAppOpenAndTwoConnections) {
  ReroraFirebase* manager = StartManager(false);
  ASSERT_EQ(ReroraFirebase::Instance(), manager);
  ASSERT_TRUE(Initialized(manager));
  manager->OnSessionStateReceived();
  manager->OnSessionStateReceived();
  manager->TrackPurchase("cash_3", 4.99, "EUR");
  // The wait for Initialized() fixes the order: the four setup calls come first, with the timeout
  // as 30 * 60 = 1800 seconds. The user id is sent again with each session state, app_open only
  // with the first.
  EXPECT_EQ(sdk->Calls(), (std::vector<std::string>{"check dependencies", "log level errors", "collection on",
                                                    "session timeout 1800", "user u-7", "event app_open",
                                                    "event game_server_connection", "user u-7",
                                                    "event game_server_connection",
                                                    "event purchase transaction_id=cash_3 value=4.99 currency=EUR"}));
}

TEST_F(ReroraFirebaseTest, ADevelopmentEnvironmentTellsTheSdkNothing) {
  ReroraFirebase* manager = StartManager(true);
  manager->OnSessionStateReceived();
  manager->TrackPurchase("cash_3", 4.99, "EUR");
  // A few extra frames let any queued work run before the list is checked for being empty.
  StepFrames(3);
  EXPECT_TRUE(sdk->Calls().empty());
}

TEST_F(ReroraFirebaseTest, UnresolvedDependenciesAreLoggedAndTheLaterCallsStillReachTheSdk) {
  sdk->SetDependencyStatus(MobileAnalyticsDependencyStatus::UnavailableMissing);
  ReroraFirebase* manager = StartManager(false);
  // The flag never turns true after a failed check, so the wait watches for the logged error
  // instead.
  for (int i = 0; i < 2000 && !log().Contains(engine::LogLevel::Error, "Could not resolve"); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    Step();
  }
  EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "Could not resolve all Firebase dependencies: UnavailableMissing"));
  manager->OnSessionStateReceived();
  EXPECT_EQ(sdk->Events(), (std::vector<std::string>{"app_open", "game_server_connection"}));
  EXPECT_EQ(sdk->Calls().front(), "check dependencies");
  // The four are the dependency check, the user id, app_open and game_server_connection.
  EXPECT_EQ(sdk->Calls().size(), 4u);  // no settings after the failed check
}

TEST_F(ReroraFirebaseTest, WithoutTheEnvironmentsComponentNothingReachesTheSdk) {
  // ServicesEnvironments is left out, so its Instance() gives null and the manager falls back to
  // the fake.
  ReroraFirebase* manager = CreateWith<ReroraFirebase>("ReroraFirebase");
  Step();
  EXPECT_FALSE(manager->IsInLiveEnvironment());
  manager->OnSessionStateReceived();
  EXPECT_TRUE(sdk->Calls().empty());
}

}  // namespace rerora_firebase_test
