#include "login/ReroraIdSources.h"

#include <thread>

#include "testing/LoginTestSupport.h"
#include "platform/MainThread.h"

namespace {

using namespace login_test;
using platform::SignInAnswer;

class ReroraIdSourcesTest : public LoginFixture {};

TEST_F(ReroraIdSourcesTest, SocialSourcesReportEachDeviceAnswerOnTheMainThread) {
  const SignInAnswer answers[] = {SignInAnswer::SignedIn, SignInAnswer::Cancelled, SignInAnswer::Failed};
  platform::AppleSignInIdentity identity = platform::SyntheticAppleIdentity();
  identity.firstName = "Ana";
  identity.authorizationCode = {'a', 'p', 'p', 'l', 'e', '-', 'c', 'o', 'd', 'e'};
  AppleDevice().SetIdentity(identity);
  FacebookDevice().SetIdentity("fb-user", "fb-tok");
  for (SignInAnswer answer : answers) {
    SCOPED_TRACE(static_cast<int>(answer));
    const bool signsIn = answer == SignInAnswer::SignedIn;
    ReroraRyLoginFlow::IdSources::Facebook fb;
    ReroraRyLoginFlow::IdSources::Apple ap;
    fb.LogOut();
    ap.LogOut();
    ASSERT_TRUE(fb.IsInitialized());
    ASSERT_TRUE(ap.IsInitialized());

    // The device answers from a thread of its own.
    FacebookDevice().QueueAnswer(SignInAnswer::Hold);
    AppleDevice().QueueAnswer(SignInAnswer::Hold);
    int32_t calls = 0;
    bool onMain = true;
    auto done = [&] {
      ++calls;
      onMain = onMain && platform::MainThread::IsMainThread();
    };
    fb.LogIn(done);
    ap.LogIn(done);
    std::thread native([&] {
      FacebookDevice().CompletePending(answer);
      AppleDevice().CompletePending(answer);
    });
    native.join();
    EXPECT_EQ(calls, 0);
    // Apple's answer reaches the caller one frame after the plug-in's; a
    // Facebook login also waits for the account's data and permissions.
    StepFrames(3);
    EXPECT_EQ(calls, 2);
    EXPECT_TRUE(onMain);
    EXPECT_EQ(fb.IsLoggedIn(), signsIn);
    EXPECT_EQ(ap.IsLoggedIn(), signsIn);
    EXPECT_EQ(fb.AuthenticationToken(), signsIn ? "fb-tok" : "");
    EXPECT_EQ(ap.AuthenticationToken(), signsIn ? "apple-code" : "");
  }
}

TEST_F(ReroraIdSourcesTest, AppleRefreshTokenOnlyReplacedByANonEmptyOne) {
  AppleDevice().QueueAnswer(SignInAnswer::SignedIn);
  ReroraRyLoginFlow::IdSources::Apple ap;
  ap.LogIn({});
  Step();
  Step();
  ASSERT_TRUE(ap.IsLoggedIn());
  ap.UpdateRefreshToken("newer");
  EXPECT_EQ(apple->RefreshTokenString(), "newer");
  ap.UpdateRefreshToken("");
  EXPECT_EQ(apple->RefreshTokenString(), "newer");
  ap.LogOut();
  EXPECT_FALSE(ap.IsLoggedIn());
  EXPECT_EQ(apple->RefreshTokenString(), "");
}

TEST_F(ReroraIdSourcesTest, GuestFollowsTheCredentialStore) {
  MemoryPersistence::ready = false;
  MemoryPersistence store;
  ReroraRyLoginFlow::IdSources::Guest guest(&store);
  store.Initialize();
  EXPECT_FALSE(guest.IsInitialized());
  EXPECT_TRUE(guest.IsLoggedIn());

  MemoryPersistence::ready = true;
  MemoryPersistence::stored = PersistedData{IdSource::Guest, "g-tok", ""};
  MemoryPersistence ready;
  ready.Initialize();
  ReroraRyLoginFlow::IdSources::Guest known(&ready);
  EXPECT_TRUE(known.IsInitialized());
  EXPECT_EQ(known.AuthenticationToken(), "g-tok");
  bool called = false;
  known.LogIn([&] { called = true; });
  EXPECT_TRUE(called);  // nothing to wait for
}

TEST_F(ReroraIdSourcesTest, SourcesWithoutTheirServiceAnswerAtOnceAndUnsigned) {
  engine::Object::DestroyImmediate(facebook->gameObject());
  engine::Object::DestroyImmediate(apple->gameObject());
  ReroraRyLoginFlow::IdSources::Facebook fb;
  ReroraRyLoginFlow::IdSources::Apple ap;
  EXPECT_FALSE(fb.IsInitialized());
  EXPECT_FALSE(ap.IsInitialized());
  int32_t calls = 0;
  fb.LogIn([&] { ++calls; });
  ap.LogIn([&] { ++calls; });
  EXPECT_EQ(calls, 2);
  EXPECT_FALSE(fb.IsLoggedIn());
  EXPECT_FALSE(ap.IsLoggedIn());
}

TEST_F(ReroraIdSourcesTest, AnswerAfterTheServiceWentAwayReachesNobody) {
  auto device = std::make_shared<platform::DesktopSocialSignIn>(
      [](std::function<void()> task) { TaskExecutorScript::Instance()->ScheduleTask(std::move(task)); });
  facebook->SetSignIn(device);
  facebook->Initialize();
  Step();
  device->QueueAnswer(SignInAnswer::Hold);
  ReroraRyLoginFlow::IdSources::Facebook fb;
  bool called = false;
  fb.LogIn([&] { called = true; });
  engine::Object::DestroyImmediate(facebook->gameObject());
  device->CompletePending(SignInAnswer::SignedIn);
  Step();
  EXPECT_FALSE(called);
}

}  // namespace
