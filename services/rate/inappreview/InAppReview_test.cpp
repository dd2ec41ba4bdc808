/*
 * Runs the rate manager over a desktop review component with a clock that the tests move by hand.
 * Each prompt test launches the manager, returns from the background to begin a second session,
 * lets 20 seconds pass and then asks for a prompt. The tests check the session, day and version
 * limits, a component that is not ready, and the timestamp's text form under another number
 * format.
 */
#include <locale>
#include <string>

#include <gtest/gtest.h>

#include "engine/Application.h"
#include "platform/DesktopInAppReview.h"
#include "services/PluginsUtils.h"
#include "services/rate/AndroidInAppReviewImplementation.h"
#include "services/rate/ReroraInAppReviewPersistenceImpl.h"
#include "services/rate/ReroraRateIt.h"
#include "services/rate/inappreview/InAppReviewManager.h"
#include "testing/persistence/PreferenceStoreFixture.h"

namespace {

using Plugins::Services::InAppReview::Attributes;
using Plugins::Services::InAppReview::InAppReviewFlow;
using Plugins::Services::InAppReview::InAppReviewPersistence;
using Plugins::Services::InAppReview::InAppReviewPersistenceImpl;
using Prefs = RYPlayerPref::PlayerPrefWrapper;
using Review = Vel_ZoServices::Rate::Implementations::AndroidInAppReviewImplementation;
using platform::DateTime;
using platform::TimeSpan;

// The rate manager over the in-app review, as an Android 21 device runs it:
// the game's settings (2 sessions, 20 seconds, 3 prompts, no positive experiences).
class InAppReviewTest : public PreferenceStoreFixture {
 protected:
  // The version, API level, clock and hooks are set before any Launch, so the flow made there
  // already sees version 1.2 and the test's time.
  void SetUp() override {
    PreferenceStoreFixture::SetUp();
    engine::Application::SetVersion("1.2");
    PluginsUtils::SetAndroidApiLevel(21);
    InAppReviewFlow::now() = [this] { return now_; };
    ReroraRateIt::hooks().tutorialStateDone = [](const std::string&) { return true; };
    ReroraRateIt::hooks().disableConnectionTimeout = [this] { suspended_ = true; };
    ReroraRateIt::hooks().enableConnectionTimeout = [this] { suspended_ = false; };
    StartShared();
  }

  // A launch of the app: the rate manager wakes and starts its bridge.
  void Launch() {
    // A second launch in the same test must not leave two rate managers alive.
    if (rate_ != nullptr) engine::Object::DestroyImmediate(rate_->gameObject());
    rate_ = CreateObject("rate")->AddComponent<ReroraRateIt>();
    rate_->Initialize();
  }
  // A prompt as the manager asks for it; the notifications come at the next frame.
  bool Prompt() {
    const bool asked = rate_->Implementation()->ShowRatePopup();
    Step();
    return asked;
  }
  void ReturnFromBackground() {
    // A pause and a resume begin a new session and restart its active time: after Launch this
    // makes session 2.
    rate_->gameObject()->GetComponent<Review>()->OnApplicationPause(true);
    rate_->gameObject()->GetComponent<Review>()->OnApplicationPause(false);
  }
  static const Attributes& Counters() { return InAppReviewFlow::CurrentAttributes(); }

  // Time moves only when a test assigns it, so the limits can be checked to the second.
  DateTime now_{2025, 5, 1, 12, 0, 0, platform::DateTimeKind::Local};
  ReroraRateIt* rate_ = nullptr;
  bool suspended_ = false;
};

// The 60 seconds of session 1 do not carry over. After the return, 19 seconds is refused and 20 is
// allowed, so the minimum itself counts as enough.
TEST_F(InAppReviewTest, TheSecondSessionMayPromptAfterTwentySecondsAndOnlyOncePerSession) {
  Launch();
  now_ = now_.Add(TimeSpan::FromSeconds(60));
  EXPECT_FALSE(rate_->Implementation()->CanShowRatePopup()) << "the first session never prompts";
  ReturnFromBackground();
  now_ = now_.Add(TimeSpan::FromSeconds(19));
  EXPECT_FALSE(rate_->Implementation()->CanShowRatePopup());
  now_ = now_.Add(TimeSpan::FromSeconds(1));
  ASSERT_TRUE(rate_->Implementation()->CanShowRatePopup());

  // Holds the review open so that the state during the prompt can be checked before it ends.
  platform::DesktopInAppReview::SetHoldCompletion(true);
  ASSERT_TRUE(Prompt());
  EXPECT_TRUE(rate_->IsShowingPopup());
  EXPECT_TRUE(suspended_) << "the review covers the game: the server's time-out waits";
  EXPECT_EQ(rate_->NumPopupsShownInCurrentVersion(), 1);
  ASSERT_TRUE(platform::DesktopInAppReview::CompleteHeldReview());
  // The completion reaches the rate manager at the next frame, so the checks below need this step.
  Step();
  EXPECT_FALSE(rate_->IsShowingPopup());
  EXPECT_FALSE(suspended_);
  EXPECT_EQ(Counters().CurrentShownPopUps, 1.0f);
  EXPECT_TRUE(InAppReviewFlow::ShownPopUpInSession());
  // Thirty days is past the wait between prompts, which leaves the session's own prompt as the
  // reason for the refusal.
  now_ = now_.Add(TimeSpan::FromDays(30));
  EXPECT_FALSE(rate_->Implementation()->CanShowRatePopup()) << "one prompt per session";
}

// Makes three prompts, each in a session of its own and at least seven days apart, then shows that
// a fourth is refused.
TEST_F(InAppReviewTest, PromptsWaitTheirDaysAndStopAtThreeUntilTheVersionChanges) {
  Launch();
  ReturnFromBackground();
  now_ = now_.Add(TimeSpan::FromSeconds(20));
  ASSERT_TRUE(Prompt());
  // Kept as the base for both cases below, so that 6 and 7 days are measured from the same prompt.
  const double first = Counters().LastPopUpTimestamp;
  // Seven whole days of 86400 seconds, not of 1440.
  for (const auto& [elapsed, allowed] : {std::pair{TimeSpan::FromDays(6), false}, std::pair{TimeSpan::FromDays(7), true}}) {
    ReturnFromBackground();
    // The timestamp counts seconds of the local clock, so the result is labelled Local without
    // shifting the hour.
    now_ = DateTime::SpecifyKind(DateTime::FromUnixTimeSeconds(static_cast<int64_t>(first)).Add(elapsed),
                                 platform::DateTimeKind::Local);
    // This return comes after the clock is set, so the session's active time starts at the new
    // moment and the next 20 seconds satisfy it.
    ReturnFromBackground();
    now_ = now_.Add(TimeSpan::FromSeconds(20));
    EXPECT_EQ(rate_->Implementation()->CanShowRatePopup(), allowed) << elapsed.TotalDays();
  }
  ASSERT_TRUE(Prompt());
  // Eight days is more than the seven required, so the third prompt is allowed.
  for (int32_t day = 0; day < 8; ++day) now_ = now_.Add(TimeSpan::FromDays(1));
  ReturnFromBackground();
  now_ = now_.Add(TimeSpan::FromSeconds(20));
  ASSERT_TRUE(Prompt());
  EXPECT_EQ(Counters().CurrentShownPopUps, 3.0f);
  // The days, the session and the active time are all satisfied again, so the limit of three
  // prompts alone refuses.
  now_ = now_.Add(TimeSpan::FromDays(30));
  ReturnFromBackground();
  now_ = now_.Add(TimeSpan::FromSeconds(20));
  EXPECT_FALSE(rate_->Implementation()->CanShowRatePopup());

  // A new version starts over, and its first launch is session 1.
  engine::Application::SetVersion("1.3");
  // Building a flow is enough to compare the stored version with the running one; the counters are
  // static and can be read without the object.
  const Plugins::Services::InAppReview::InAppReviewFlow next(
      Plugins::Services::InAppReview::Thresholds(0.0f, 2.0f, 20.0f, 3.0f, 7.0f), nullptr);
  EXPECT_EQ(Counters().Version, "1.3");
  EXPECT_EQ(Counters().CurrentSessionStarts, 1.0f);
  EXPECT_EQ(Counters().CurrentShownPopUps, 0.0f);
  EXPECT_EQ(Counters().LastPopUpTimestamp, 0.0);
}

// Session 2 with 20 active seconds would normally prompt, so the refusal comes from the component.
// The time-out must stay on, because no completion would arrive to restore it.
TEST_F(InAppReviewTest, AReviewComponentThatIsNotReadyPromptsNothingAndCountsNothing) {
  platform::DesktopInAppReview::SetInitialized(false);
  Launch();
  ReturnFromBackground();
  now_ = now_.Add(TimeSpan::FromSeconds(20));
  EXPECT_FALSE(Prompt());
  EXPECT_FALSE(rate_->IsShowingPopup());
  EXPECT_FALSE(suspended_);
  EXPECT_EQ(rate_->NumPopupsShownInCurrentVersion(), 0);
  EXPECT_EQ(platform::DesktopInAppReview::PromptsShown(), 0);
}

TEST_F(InAppReviewTest, TheTimestampReadsBackUnchangedWhateverTheNumberFormat) {
  // A device whose numbers use a decimal comma.
  struct DecimalComma : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
  };
  // The locale owns the facet and deletes it, so the test does not.
  const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new DecimalComma));
  Services::InAppReview::ReroraInAppReviewPersistenceImpl store;
  // The fraction .375 is exact in binary, so comparing with == is sound and a lost fraction would
  // show.
  const Attributes written(0.0f, 2.0f, 1.0f, 1746093600.375, "1.2");
  store.SaveAttributes(written);
  EXPECT_EQ(Prefs::GetSharedString("InAppReview_LastPopUpTimestamp", ""), "1746093600.375");
  const Attributes read = store.LoadAttributes();
  EXPECT_EQ(read.LastPopUpTimestamp, 1746093600.375);
  EXPECT_EQ(read.CurrentSessionStarts, 2.0f);
  EXPECT_EQ(read.Version, "1.2");
  // The global locale affects the whole process, so it is put back before the test ends.
  std::locale::global(previous);
  // These are no text, a decimal comma, letters, an overflow and a trailing space; SCOPED_TRACE
  // names the failing one.
  for (const char* bad : {"", "12,5", "abc", "1e999", "7 "}) {
    SCOPED_TRACE(bad);
    EXPECT_EQ(InAppReviewPersistenceImpl::ParseTimestamp(bad), 0.0);
  }
}

}  // namespace
