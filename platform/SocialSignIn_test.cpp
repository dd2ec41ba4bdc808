/*
 * Exercises the desktop sign-in class with a queue the test runs by hand. Calls such as LogIn and
 * AppInvite only post their answers, so the tests compare state before and after queue.Run() to
 * show when callbacks and session changes take effect. Outcomes are scripted beforehand with
 * QueueAnswer, SetDefaultAnswer or SetPickedInvitees, and an attempt scripted as Hold waits for
 * CompletePending.
 */
#include "platform/SocialSignIn.h"

#include <stdexcept>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "testing/ManualMainThreadQueue.h"

namespace {

using platform::DesktopSocialSignIn;
using platform::SignInAnswer;
using Status = platform::SocialSignInResult::Status;

TEST(DesktopSocialSignInTest, RefusesToExistWithoutAPostFunction) {
  EXPECT_THROW(DesktopSocialSignIn(platform::PostToMainThread{}), std::invalid_argument);
}

TEST(DesktopSocialSignInTest, AnswersOnlyThroughTheQueueAndChangesTheSessionThen) {
  ManualMainThreadQueue queue;
  DesktopSocialSignIn fb(queue.Poster());
  fb.SetIdentity("u-7", "tok-7");
  bool initialised = false;
  fb.Initialize([&] { initialised = true; });
  // The initialised state must change with the queued answer, not inside the call, so this check
  // has to come before Run.
  EXPECT_FALSE(fb.IsInitialized());
  queue.Run();
  EXPECT_TRUE(initialised);
  EXPECT_TRUE(fb.IsInitialized());

  std::vector<platform::SocialSignInResult> results;
  fb.LogIn({}, [&](const platform::SocialSignInResult& r) { results.push_back(r); });
  EXPECT_TRUE(results.empty());
  EXPECT_FALSE(fb.IsLoggedIn());
  queue.Run();
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0].status, Status::SignedIn);
  EXPECT_EQ(results[0].userId, "u-7");
  EXPECT_TRUE(fb.IsLoggedIn());
  EXPECT_EQ(fb.AccessToken(), "tok-7");

  // Logging out takes effect at once: no Run separates it from the checks below, and the token is
  // already empty.
  fb.LogOut();
  EXPECT_FALSE(fb.IsLoggedIn());
  EXPECT_EQ(fb.AccessToken(), "");
}

TEST(DesktopSocialSignInTest, QueuedAnswersApplyPerCallThenTheDefault) {
  ManualMainThreadQueue queue;
  DesktopSocialSignIn fb(queue.Poster());
  fb.SetDefaultAnswer(SignInAnswer::Failed);
  fb.QueueAnswer(SignInAnswer::Cancelled);
  fb.QueueAnswer(SignInAnswer::SignedIn);
  std::vector<Status> seen;
  // All three attempts start before the queue runs. The first two take the scripted answers in
  // order, and the third finds none left and falls back to the default, Failed.
  for (int i = 0; i < 3; ++i) fb.LogIn({}, [&](const platform::SocialSignInResult& r) { seen.push_back(r.status); });
  queue.Run();
  EXPECT_EQ(seen, (std::vector<Status>{Status::Cancelled, Status::SignedIn, Status::Failed}));
  EXPECT_EQ(fb.LogInCalls(), 3);
  // A failed attempt after a success leaves the earlier session alone.
  EXPECT_TRUE(fb.IsLoggedIn());
}

TEST(DesktopSocialSignInTest, HeldAttemptCompletedOnAnotherThreadStillArrivesThroughTheQueue) {
  ManualMainThreadQueue queue;
  DesktopSocialSignIn fb(queue.Poster());
  fb.QueueAnswer(SignInAnswer::Hold);
  std::thread::id ranOn;
  fb.LogIn({}, [&](const platform::SocialSignInResult&) { ranOn = std::this_thread::get_id(); });
  queue.Run();
  EXPECT_TRUE(fb.HasPending());
  // Hold is no final answer, so it is refused and the attempt stays pending for the real
  // completion below.
  EXPECT_FALSE(fb.CompletePending(SignInAnswer::Hold));
  bool completed = false;
  std::thread native([&] { completed = fb.CompletePending(SignInAnswer::SignedIn); });
  // Joining first makes it safe to read completed here and puts the completion before the checks
  // on ranOn.
  native.join();
  EXPECT_TRUE(completed);
  // A default-constructed id stands for no thread, so this shows that the callback did not run on
  // the completing thread.
  EXPECT_EQ(ranOn, std::thread::id{});
  EXPECT_EQ(queue.Run(), 1u);
  EXPECT_EQ(ranOn, std::this_thread::get_id());
  EXPECT_FALSE(fb.CompletePending(SignInAnswer::SignedIn));
}

TEST(DesktopSocialSignInTest, AnSdkThatNeverComesUpNeverCallsBackAndAnAnswerOutlivesTheStandIn) {
  ManualMainThreadQueue queue;
  {
    DesktopSocialSignIn fb(queue.Poster());
    fb.SetInitializes(false);
    fb.Initialize([] { FAIL() << "must not initialise"; });
    fb.LogIn({}, [](const platform::SocialSignInResult&) {});
  }
  // The one posted entry runs after fb is destroyed, so it must not depend on the object still
  // existing.
  EXPECT_EQ(queue.Run(), 1u);
}

TEST(DesktopSocialSignInTest, InvitationsGoOutOnlyWhileSignedInAndThePickerSendsToThePickedContacts) {
  ManualMainThreadQueue queue;
  DesktopSocialSignIn fb(queue.Poster());
  fb.Initialize([] {});
  queue.Run();
  std::vector<platform::SocialInviteAnswer> answers;
  const auto record = [&](const platform::SocialInviteAnswer& a) { answers.push_back(a); };
  // The invitation is made before the sign-in, and both are answered in the same Run; the later
  // sign-in must not turn it into a sent one.
  fb.AppInvite("T", "M", std::vector<std::string>{"1"}, record);
  fb.LogIn({}, [](const platform::SocialSignInResult&) {});
  queue.Run();
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_FALSE(answers[0].sent) << "signed out";

  fb.AppInvite("T", "M", std::vector<std::string>{"1", "2"}, record);
  fb.AppInvite("T", "M", std::nullopt, record);  // the picker, closed without a choice
  EXPECT_EQ(answers.size(), 1u) << "answers come through the queue";
  queue.Run();
  // The empty id is kept rather than filtered out, as the two-element list expected below shows.
  fb.SetPickedInvitees({"3", ""});
  fb.AppInvite("T", "M", std::nullopt, record);
  queue.Run();
  ASSERT_EQ(answers.size(), 4u);
  EXPECT_TRUE(answers[1].sent);
  EXPECT_EQ(answers[1].ids, (std::vector<std::string>{"1", "2"}));
  EXPECT_FALSE(answers[2].sent);
  EXPECT_TRUE(answers[3].sent);
  EXPECT_EQ(answers[3].ids, (std::vector<std::string>{"3", ""}));
  EXPECT_FALSE(answers[1].requestId.empty());
  EXPECT_NE(answers[1].requestId, answers[3].requestId);
  // The log holds all four calls, including the refused one and the closed picker. It records the
  // ids passed in, so both picker calls end with an empty last column, even the one that was sent.
  EXPECT_EQ(fb.Invitations(), (std::vector<std::string>{"T | M | 1", "T | M | 1 2", "T | M |", "T | M |"}));
}

}  // namespace
