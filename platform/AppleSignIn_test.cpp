#include "platform/AppleSignIn.h"

#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "testing/ManualMainThreadQueue.h"

namespace {

using platform::DesktopAppleSignIn;
using platform::SignInAnswer;

// What the plug-in's plain callbacks delivered.
struct Heard {
  std::string userId;
  std::string firstName;
  std::vector<uint8_t> identityToken;
  std::vector<uint8_t> authorizationCode;
  std::string scopes;
  int32_t detection = -1;
  int32_t errorCode = 0;
  std::thread::id thread;
};
// Globals, because the plug-in takes plain function pointers, which cannot carry a captured test
// object.
std::vector<Heard> gSignIns;
std::vector<std::pair<std::string, uint32_t>> gStates;
int gRevocations = 0;

void OnSignIn(const char* /*email*/, const char* firstName, const char* /*familyName*/, const char* userId,
              const char* /*userData*/, const uint8_t* token, uint32_t tokenSize, const uint8_t* code,
              uint32_t codeSize, const char* scopes, int32_t detection, int32_t errorCode, const char* /*message*/) {
  Heard h;
  h.userId = userId;
  h.firstName = firstName;
  // Copied at once, as the bytes live only for the call. A null pointer means no token, and the
  // vector then stays empty.
  if (token != nullptr) h.identityToken.assign(token, token + tokenSize);
  if (code != nullptr) h.authorizationCode.assign(code, code + codeSize);
  h.scopes = scopes;
  h.detection = detection;
  h.errorCode = errorCode;
  h.thread = std::this_thread::get_id();
  gSignIns.push_back(h);
}

void OnState(const char* userId, uint32_t signedIn, int32_t /*errorCode*/, const char* /*message*/) {
  gStates.emplace_back(userId, signedIn);
}

void OnRevoked() { ++gRevocations; }

class DesktopAppleSignInTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The globals outlive each fixture, so results of an earlier test would otherwise be counted
    // here.
    gSignIns.clear();
    gStates.clear();
    gRevocations = 0;
  }
  // Must be declared before apple: members are built in this order, and apple's initialiser takes
  // its post function from the queue.
  ManualMainThreadQueue queue;
  DesktopAppleSignIn apple{queue.Poster()};
};

TEST_F(DesktopAppleSignInTest, AnswersEachConfiguredOutcomeThroughTheQueue) {
  platform::AppleSignInIdentity identity;
  identity.userId = "001.abc.0001";
  identity.firstName = "Ana";
  identity.identityToken = {1, 2, 3};
  identity.authorizationCode = {'c', '1'};
  identity.authorizationScopes = "1|0";
  apple.SetIdentity(identity);
  // Queued answers are used in order, one per sign-in: the first call is cancelled, the second
  // fails, the third succeeds.
  apple.QueueAnswer(SignInAnswer::Cancelled);
  apple.QueueAnswer(SignInAnswer::Failed);
  apple.QueueAnswer(SignInAnswer::SignedIn);
  // Only the third call names a user, which is the value LastSignInUserId must report below.
  for (int i = 0; i < 3; ++i) apple.asi_signIn(i == 2 ? "001.abc.0001" : nullptr, OnSignIn);
  EXPECT_TRUE(gSignIns.empty());
  queue.Run();
  ASSERT_EQ(gSignIns.size(), 3u);
  EXPECT_EQ(gSignIns[0].errorCode, DesktopAppleSignIn::kErrorCancelled);
  EXPECT_EQ(gSignIns[1].errorCode, DesktopAppleSignIn::kErrorFailed);
  EXPECT_TRUE(gSignIns[1].authorizationCode.empty());
  EXPECT_EQ(gSignIns[2].errorCode, 0);
  EXPECT_EQ(gSignIns[2].firstName, "Ana");
  EXPECT_EQ(gSignIns[2].identityToken, (std::vector<uint8_t>{1, 2, 3}));
  EXPECT_EQ(gSignIns[2].authorizationCode, (std::vector<uint8_t>{'c', '1'}));
  EXPECT_EQ(gSignIns[2].scopes, "1|0");
  // The test did not set a status, so this is the default of AppleSignInIdentity.
  EXPECT_EQ(gSignIns[2].detection, 2);
  EXPECT_EQ(apple.LastSignInUserId(), "001.abc.0001");

  // The device remembers the consent of the user who signed in, not of others.
  apple.asi_getSignInState("001.abc.0001", OnState);
  apple.asi_getSignInState("someone.else", OnState);
  queue.Run();
  EXPECT_EQ(gStates, (std::vector<std::pair<std::string, uint32_t>>{{"001.abc.0001", 1u}, {"someone.else", 0u}}));
  EXPECT_EQ(apple.StatusCalls(), 2);
}

TEST_F(DesktopAppleSignInTest, UnsupportedDeviceFailsEveryRequest) {
  apple.SetSupported(false);
  // Scripts success on purpose: the missing support must win over the configured answer.
  apple.SetDefaultAnswer(SignInAnswer::SignedIn);
  apple.asi_signIn(nullptr, OnSignIn);
  queue.Run();
  EXPECT_EQ(apple.asi_isSupported(), 0u);
  ASSERT_EQ(gSignIns.size(), 1u);
  EXPECT_GT(gSignIns[0].errorCode, 0);
}

TEST_F(DesktopAppleSignInTest, HeldAttemptCompletedOffTheMainThreadRunsOnTheQueue) {
  apple.SetDefaultAnswer(SignInAnswer::Hold);
  apple.asi_signIn(nullptr, OnSignIn);
  EXPECT_TRUE(apple.HasPending());
  std::thread native([&] { apple.CompletePending(SignInAnswer::SignedIn); });
  // Joining first ensures CompletePending has finished, so the empty list below shows that it
  // posted the answer instead of calling back on its own thread.
  native.join();
  EXPECT_TRUE(gSignIns.empty());
  queue.Run();
  ASSERT_EQ(gSignIns.size(), 1u);
  // OnSignIn noted the thread it ran on, which must be the one that called queue.Run().
  EXPECT_EQ(gSignIns[0].thread, std::this_thread::get_id());
}

TEST_F(DesktopAppleSignInTest, RevocationReachesTheRegisteredCallbackAndForgetsTheConsent) {
  apple.Revoke();
  queue.Run();
  EXPECT_EQ(gRevocations, 0);  // nobody registered
  apple.asi_setCredentialRevokedCallback(OnRevoked);
  // Grants consent without a sign-in, so that the state query at the end has something to lose.
  apple.Authorize("u1");
  apple.Revoke();
  EXPECT_EQ(gRevocations, 0);
  queue.Run();
  EXPECT_EQ(gRevocations, 1);
  apple.asi_getSignInState("u1", OnState);
  queue.Run();
  ASSERT_EQ(gStates.size(), 1u);
  // Without the revocation, u1 would be reported as 1 here.
  EXPECT_EQ(gStates[0].second, 0u);
}

TEST(AppleSignInLibraryTest, LibrariesAreFoundByTheirName) {
  ManualMainThreadQueue queue;
  auto library = std::make_shared<DesktopAppleSignIn>(queue.Poster());
  platform::AppleSignIn::RegisterLibrary("lib-under-test", library);
  // The very same object comes back, not a copy.
  EXPECT_EQ(platform::AppleSignIn::FindLibrary("lib-under-test"), library);
  EXPECT_EQ(platform::AppleSignIn::FindLibrary("other"), nullptr);
  // Also cleans up: the registry is shared by the whole process, and an entry left behind would be
  // visible to other tests.
  platform::AppleSignIn::RegisterLibrary("lib-under-test", nullptr);
  EXPECT_EQ(platform::AppleSignIn::FindLibrary("lib-under-test"), nullptr);
}

}  // namespace
