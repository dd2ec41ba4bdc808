#include "platform/AppleSignIn.h"

#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "testing/ManualMainThreadQueue.h"

namespace {

using platform::AppleSignInAnswer;
using platform::DesktopAppleSignIn;
using platform::SignInAnswer;

TEST(DesktopAppleSignInTest, AnswersEachConfiguredOutcomeThroughTheQueue) {
  ManualMainThreadQueue queue;
  DesktopAppleSignIn apple(queue.Poster());
  platform::AppleSignInCredentials identity;
  identity.userId = "001.abc.0001";
  identity.firstName = "Ana";
  identity.authorizationCode = "code-1";
  identity.refreshToken = "refresh-1";
  apple.SetIdentity(identity);
  apple.QueueAnswer(SignInAnswer::Cancelled);
  apple.QueueAnswer(SignInAnswer::Failed);
  apple.QueueAnswer(SignInAnswer::SignedIn);
  std::vector<AppleSignInAnswer> answers;
  for (int i = 0; i < 3; ++i) apple.SignIn([&](const AppleSignInAnswer& a) { answers.push_back(a); });
  EXPECT_TRUE(answers.empty());
  queue.Run();
  ASSERT_EQ(answers.size(), 3u);
  EXPECT_FALSE(answers[0].successful);
  EXPECT_EQ(answers[0].errorCode, DesktopAppleSignIn::kErrorCancelled);
  EXPECT_FALSE(answers[1].successful);
  EXPECT_EQ(answers[1].errorCode, DesktopAppleSignIn::kErrorFailed);
  EXPECT_TRUE(answers[1].credentials.authorizationCode.empty());
  EXPECT_TRUE(answers[2].successful);
  EXPECT_EQ(answers[2].credentials.firstName, "Ana");
  EXPECT_EQ(answers[2].credentials.authorizationCode, "code-1");
  EXPECT_EQ(answers[2].credentials.refreshToken, "refresh-1");

  bool signedIn = false;
  std::string user;
  apple.GetSignInStatus([&](bool s, const std::string& u) { signedIn = s, user = u; });
  queue.Run();
  EXPECT_TRUE(signedIn);
  EXPECT_EQ(user, "001.abc.0001");
  apple.SignOut();
  apple.GetSignInStatus([&](bool s, const std::string& u) { signedIn = s, user = u; });
  queue.Run();
  EXPECT_FALSE(signedIn);
  EXPECT_EQ(user, "");
}

TEST(DesktopAppleSignInTest, UnsupportedDeviceFailsEveryRequest) {
  ManualMainThreadQueue queue;
  DesktopAppleSignIn apple(queue.Poster());
  apple.SetSupported(false);
  apple.SetDefaultAnswer(SignInAnswer::SignedIn);
  bool successful = true;
  apple.SignIn([&](const AppleSignInAnswer& a) { successful = a.successful; });
  queue.Run();
  EXPECT_FALSE(apple.IsSupported());
  EXPECT_FALSE(successful);
}

TEST(DesktopAppleSignInTest, HeldAttemptCompletedOffTheMainThreadRunsOnTheQueue) {
  ManualMainThreadQueue queue;
  DesktopAppleSignIn apple(queue.Poster());
  apple.SetDefaultAnswer(SignInAnswer::Hold);
  std::thread::id ranOn;
  apple.SignIn([&](const AppleSignInAnswer&) { ranOn = std::this_thread::get_id(); });
  EXPECT_TRUE(apple.HasPending());
  std::thread native([&] { apple.CompletePending(SignInAnswer::Cancelled); });
  native.join();
  EXPECT_EQ(ranOn, std::thread::id{});
  queue.Run();
  EXPECT_EQ(ranOn, std::this_thread::get_id());
}

}  // namespace
