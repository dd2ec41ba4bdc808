// The Apple wrapper over the native implementation, the bindings and the
// plug-in's desktop stand-in, as the shipped client runs it; the stub and the
// fake on their own.

#include "login/AppleSignInWrapper.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "login/AppleSignInBindingsC.h"
#include "login/FakeAppleSignInImplementation.h"
#include "login/IosAppleSignInImplementation.h"
#include "testing/LoginTestSupport.h"
#include "login/RYPlayerPrefAppleSignInPersistence.h"
#include "login/StubAppleSignInImplementation.h"
#include "platform/Base64.h"

namespace {

using ::AppleSignIn::AppleSignInBindingsC;
using ::AppleSignIn::AuthorizationScope;
using Quillon::AppleSignInFlowWrapper::AppleSignInWrapper;
using Quillon::AppleSignInFlowWrapper::Data::AppleCredentials;
using Quillon::AppleSignInFlowWrapper::Data::AppleSignInResponse;
using Quillon::AppleSignInFlowWrapper::Data::BytesToString;
using Quillon::AppleSignInFlowWrapper::Implementations::FakeAppleSignInImplementation;
using Quillon::AppleSignInFlowWrapper::Implementations::IosAppleSignInImplementation;
using Quillon::AppleSignInFlowWrapper::Persistence::RYPlayerPrefAppleSignInPersistence;
using platform::SignInAnswer;
using RYPlayerPref::PlayerPrefWrapper;

constexpr const char* kServerRefresh = "server-refresh-91c2";

class AppleSignInWrapperTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    CreateWith<TaskExecutorScript>("TaskExecutor")->SetStopwatchClock([] { return int64_t{0}; });
    CreateWith<PersistentDataInitializer>("PersistentData");
    ASSERT_TRUE(login_test::PumpPreferences([] { return PlayerPrefWrapper::IsInitialized(); }));
    login_test::InstallDesktopApple();
    wrapper = CreateWith<AppleSignInWrapper>("AppleSignInWrapper");
    Step();
  }

  platform::DesktopAppleSignIn& Device() {
    return *dynamic_cast<platform::DesktopAppleSignIn*>(AppleSignInBindingsC::Library());
  }
  IosAppleSignInImplementation& Native() { return *dynamic_cast<IosAppleSignInImplementation*>(wrapper->Implementation()); }

  // Signs in and returns the answers the caller got.
  std::vector<AppleSignInResponse> SignIn(int frames = 2) {
    wrapper->SignIn([this](const AppleSignInResponse& r) { heard.push_back(r); });
    StepFrames(frames);
    return heard;
  }

  // A new run of the game on the same device: the device keeps its consent.
  void RestartKeepingTheDevice() {
    std::shared_ptr<platform::AppleSignIn> device = platform::AppleSignIn::FindLibrary(AppleSignInBindingsC::dll::name);
    Restart();
    CreateWith<TaskExecutorScript>("TaskExecutor")->SetStopwatchClock([] { return int64_t{0}; });
    CreateWith<PersistentDataInitializer>("PersistentData");
    ASSERT_TRUE(login_test::PumpPreferences([] { return PlayerPrefWrapper::IsInitialized(); }));
    login_test::InstallDesktopApple();
    platform::AppleSignIn::RegisterLibrary(AppleSignInBindingsC::dll::name, device);
    heard.clear();
    wrapper = CreateWith<AppleSignInWrapper>("AppleSignInWrapper");
  }

  AppleSignInWrapper* wrapper = nullptr;
  std::vector<AppleSignInResponse> heard;
};

TEST_F(AppleSignInWrapperTest, SignInRefreshTokenAndRestartRoundTrip) {
  const platform::AppleSignInIdentity identity = Device().Identity();
  ASSERT_TRUE(wrapper->IsInitialized());
  ASSERT_TRUE(wrapper->IsSupported());
  EXPECT_TRUE(Device().RevocationRegistered());

  // The plug-in answers on the main thread; the wrapper takes it a frame later.
  wrapper->SignIn([this](const AppleSignInResponse& r) { heard.push_back(r); });
  Step();
  EXPECT_TRUE(heard.empty());
  EXPECT_FALSE(wrapper->IsLoggedIn());
  Step();
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_TRUE(heard[0].IsSuccessful);
  EXPECT_TRUE(wrapper->IsLoggedIn());
  EXPECT_EQ(Device().LastSignInUserId(), std::nullopt);
  EXPECT_EQ(wrapper->AuthorizationCodeString(), BytesToString(identity.authorizationCode));
  EXPECT_EQ(wrapper->FirstName(), identity.firstName);
  EXPECT_EQ(heard[0].Credentials.AuthorizedScopes,
            (std::vector<AuthorizationScope>{AuthorizationScope::FullName, AuthorizationScope::Email}));
  EXPECT_TRUE(heard[0].Credentials.IsRealUser);
  ASSERT_EQ(Native().CredentialsCache().count(identity.userId), 1u);
  EXPECT_FALSE(Native().CredentialsCache().at(identity.userId).RefreshTokenIsValid());

  // The server's refresh token reaches the cache and the stored record.
  wrapper->UpdateCredentials(kServerRefresh);
  EXPECT_EQ(BytesToString(Native().CredentialsCache().at(identity.userId).RefreshToken), kServerRefresh);
  RYPlayerPrefAppleSignInPersistence store;
  EXPECT_EQ(store.LoadCurrentUserId(), identity.userId);
  EXPECT_EQ(BytesToString(store.LoadCredentials(identity.userId).RefreshToken), kServerRefresh);

  // Signed in with a refresh token: no sign-in sheet again.
  const int sheets = Device().SignInCalls();
  heard.clear();
  SignIn();
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_TRUE(heard[0].IsSuccessful);
  EXPECT_EQ(Device().SignInCalls(), sheets);

  // After a restart the first status query finds the stored record, refresh token included.
  PlayerPrefWrapper::SaveSharedData();
  ASSERT_TRUE(login_test::PumpPreferences(
      [] { return !PlayerPrefWrapper::isSavingSharedData() && PlayerPrefWrapper::QueueCount() == 0; }));
  RestartKeepingTheDevice();
  EXPECT_FALSE(wrapper->IsLoggedIn());
  Step();
  EXPECT_TRUE(wrapper->IsLoggedIn());
  EXPECT_EQ(wrapper->RefreshTokenString(), kServerRefresh);
  EXPECT_EQ(wrapper->AuthorizationCodeString(), BytesToString(identity.authorizationCode));

  // No secret in the log or in a file outside the protected store.
  const std::string secrets[] = {kServerRefresh, BytesToString(identity.authorizationCode),
                                 BytesToString(identity.identityToken),
                                 platform::Base64::Encode(std::span<const uint8_t>(identity.identityToken)),
                                 platform::Base64::Encode(std::string_view(kServerRefresh))};
  for (const std::string& secret : secrets) {
    SCOPED_TRACE(secret);
    EXPECT_FALSE(login_test::InFilesOutsideProtectedStore(persistentPath(), secret));
    for (const auto& entry : log().entries()) EXPECT_EQ(entry.message.find(secret), std::string::npos) << entry.message;
  }
}

TEST_F(AppleSignInWrapperTest, SignedInWithoutRefreshTokenShowsTheSheetForTheStoredUser) {
  SignIn();
  ASSERT_TRUE(wrapper->IsLoggedIn());
  const std::string userId = Device().Identity().userId;
  heard.clear();
  SignIn(3);
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_TRUE(heard[0].IsSuccessful);
  EXPECT_EQ(Device().SignInCalls(), 2);
  EXPECT_EQ(Device().LastSignInUserId(), userId);
}

TEST_F(AppleSignInWrapperTest, SecondSignInWhileOneIsPendingGetsTheNullResponse) {
  Device().QueueAnswer(SignInAnswer::Hold);
  std::vector<AppleSignInResponse> first;
  wrapper->SignIn([&](const AppleSignInResponse& r) { first.push_back(r); });
  Step();
  ASSERT_TRUE(Device().HasPending());
  SignIn();
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_FALSE(heard[0].IsSuccessful);
  EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "while a previous Sign In operation is sill in progress"));
  EXPECT_TRUE(Device().CompletePending(SignInAnswer::SignedIn));
  StepFrames(2);
  ASSERT_EQ(first.size(), 1u);
  EXPECT_TRUE(first[0].IsSuccessful);
  EXPECT_EQ(Device().SignInCalls(), 1);
}

TEST_F(AppleSignInWrapperTest, PluginAnswersAreReadAsThePluginSendsThem) {
  struct Case {
    const char* name;
    const char* scopes;
    int32_t detection;
    int32_t errorCode;
    bool successful;
    std::vector<AuthorizationScope> granted;
    bool realUser;
  };
  const Case cases[] = {
      {"scopes 1|0", "1|0", 2, 0, true, {AuthorizationScope::Email, AuthorizationScope::FullName}, true},
      {"scope not a number", "x", 2, 0, true, {AuthorizationScope::FullName}, true},
      {"no scope", "", 1, 0, true, {}, false},
      {"error -1 is success", "1", 0, -1, true, {AuthorizationScope::Email}, false},
      {"error 1001", "1", 2, 1001, false, {}, false},
  };
  const uint8_t token[] = {'t', 'o', 'k'};
  const uint8_t code[] = {'c', 'o', 'd', 'e'};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Device().QueueAnswer(SignInAnswer::Hold);
    heard.clear();
    wrapper->SignIn([this](const AppleSignInResponse& r) { heard.push_back(r); });
    Step();
    // The plug-in's own callback, as the native side calls it.
    AppleSignInBindingsC::OnSignIn("e@x.test", "Eva", "Ng", "apple.user.1", "", token, 3, code, 4, c.scopes,
                                   c.detection, c.errorCode, "message");
    StepFrames(2);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].IsSuccessful, c.successful);
    EXPECT_EQ(wrapper->IsLoggedIn(), c.successful);
    if (c.successful) {
      EXPECT_EQ(heard[0].Credentials.AuthorizedScopes, c.granted);
      EXPECT_EQ(heard[0].Credentials.IsRealUser, c.realUser);
      EXPECT_EQ(wrapper->AuthorizationCodeString(), "code");
    } else {
      EXPECT_EQ(heard[0].Credentials, AppleCredentials::NullCredentials());
    }
    Device().CompletePending(SignInAnswer::Cancelled);  // the held sheet closes unheard
    Step();
    wrapper->SignOut();
  }
  EXPECT_EQ(AppleSignInBindingsC::ParseScopes(""), std::nullopt);
  EXPECT_EQ(AppleSignInBindingsC::ParseScopes(nullptr), std::nullopt);
}

TEST_F(AppleSignInWrapperTest, RevocationSignsOutOnlyWhenCredentialsAreCurrent) {
  AppleSignInBindingsC::OnCredentialRevoked();
  EXPECT_FALSE(wrapper->IsLoggedIn());
  SignIn();
  ASSERT_TRUE(wrapper->IsLoggedIn());
  Device().Revoke();
  Step();
  EXPECT_FALSE(wrapper->IsLoggedIn());
  EXPECT_EQ(wrapper->AuthorizationCodeString(), "");
}

TEST_F(AppleSignInWrapperTest, FailedSheetChangesNoStoredOrCachedCredentials) {
  Device().QueueAnswer(SignInAnswer::Cancelled);
  SignIn();
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_FALSE(heard[0].IsSuccessful);
  EXPECT_FALSE(wrapper->IsLoggedIn());
  EXPECT_TRUE(Native().CredentialsCache().empty());
  EXPECT_EQ(RYPlayerPrefAppleSignInPersistence().LoadCurrentUserId(), "");
}

// Without the device's plug-in (or before the shared store loads) nothing signs in.
class AppleSignInWithoutDeviceTest : public EngineFixture {};

TEST_F(AppleSignInWithoutDeviceTest, StubAndUnloadedStoreAnswerAtOnceWithTheNullResponse) {
  CreateWith<TaskExecutorScript>("TaskExecutor");
  AppleSignInWrapper* wrapper = CreateWith<AppleSignInWrapper>("AppleSignInWrapper");
  EXPECT_FALSE(wrapper->IsInitialized());
  std::vector<AppleSignInResponse> heard;
  wrapper->SignIn([&](const AppleSignInResponse& r) { heard.push_back(r); });
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_FALSE(heard[0].IsSuccessful);
  wrapper->UpdateCredentials("r");
  EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "without the system being initialized"));

  // The store loads: the wrapper starts over the stub (no factory bound).
  CreateWith<PersistentDataInitializer>("PersistentData");
  ASSERT_TRUE(login_test::PumpPreferences([&] { return wrapper->IsInitialized(); }));
  EXPECT_FALSE(wrapper->IsSupported());
  heard.clear();
  wrapper->SignIn([&](const AppleSignInResponse& r) { heard.push_back(r); });
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_FALSE(heard[0].IsSuccessful);
  EXPECT_EQ(heard[0].Credentials, AppleCredentials::NullCredentials());
  EXPECT_FALSE(wrapper->IsLoggedIn());
  EXPECT_EQ(wrapper->AuthorizationCodeString(), "");
  EXPECT_EQ(wrapper->RefreshTokenString(), "");
  EXPECT_EQ(wrapper->FirstName(), "");
  wrapper->SignOut();
  EXPECT_FALSE(wrapper->IsLoggedIn());
}

TEST(FakeAppleSignInTest, SignsInAtOnceWithTheSyntheticTestSet) {
  FakeAppleSignInImplementation fake;
  EXPECT_TRUE(fake.IsSupported());
  bool signedIn = true;
  fake.GetSignInStatus([&](const auto& status) { signedIn = status.IsSignedIn; });
  EXPECT_FALSE(signedIn);
  AppleCredentials got;
  fake.SignIn([&](const AppleSignInResponse& r) { got = r.Credentials; });
  EXPECT_TRUE(got.AreValid());
  EXPECT_EQ(got.FirstName, "Testfirstname");
  EXPECT_EQ(got.Email->size(), 19u);
  EXPECT_EQ(got.UserId->size(), 44u);
  EXPECT_EQ(got.IdentityToken->size(), 832u);
  EXPECT_EQ(got.AuthorizationCode->size(), 63u);
  EXPECT_EQ(got.RefreshToken->size(), 264u);
  const std::string token = BytesToString(got.IdentityToken);
  EXPECT_EQ(std::count(token.begin(), token.end(), '.'), 2);
  fake.GetSignInStatus([&](const auto& status) { signedIn = status.IsSignedIn; });
  EXPECT_TRUE(signedIn);
  fake.SignOut();
  fake.GetSignInStatus([&](const auto& status) { signedIn = status.IsSignedIn; });
  EXPECT_FALSE(signedIn);
}

}  // namespace
