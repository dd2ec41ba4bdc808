// The rating prompt in the shipped client, against the loopback game server:
// five won matches, back on the main page the question, yes, and the rate
// library's popup; the counters are kept per application version.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "controller/TutorialManager.h"
#include "lobby/UIRateIntermediatePopup.h"
#include "match_ui/UIIngamePage.h"
#include "persistence/PlayerPrefWrapper.h"
#include "platform/DesktopRateLibrary.h"
#include "platform/NativeLibrary.h"
#include "protocol/session_state.pb.h"
#include "match_ui/UIRewardPage.h"
#include "services/PluginsUtils.h"
#include "services/rate/ReroraRateIt.h"
#include "testing/ClientFixture.h"
#include "testing/PageDriver.h"
#include "ui/UIRoot.h"
#include "ui/shell/UIDynamicManager.h"
#include "ui/shell/UIManager.h"

namespace rate_prompt_journey {

using freekick::testing::ClientFixture;
using Prefs = RYPlayerPref::PlayerPrefWrapper;

// Full scene path of the main page, from the interface root down.
constexpr const char* kMainPage = "Interface/Canvas/UIRoot/Pages/MainPage";

class RatePromptJourneyTest : public ClientFixture {
 protected:
  void SetUp() override {
    ClientFixture::SetUp();
    // Comes before the client starts, because the test later compares the numbers of native calls
    // exactly.
    platform::NativeLibrary::Reset();
    // The switch has to be on in the session state itself, since that is where
    // RateItOnSessionState reads it from.
    ReturningGuest("u-rate", "rate-guest-token", 6, [](protocol::session_state& data) { data.set_rate_it_enabled(true); });
  }

  // Waits for both steps, the page reached and the wait panel hidden, then clears the acquisition
  // feedback and checks that the main page is still the active one.
  void EnterLobby() {
    ASSERT_TRUE(RunUntil([] { return Reached("page MainPage") && Reached("wait panel hidden"); }))
        << ::testing::PrintToString(Journey()->Steps());
    RunSeconds(1.5);
    UIRoot::RemoveAcquisitionFeedback();
    RunSeconds(1.0);
    ASSERT_EQ(UIManager::ActivePageName(), "MainPage");
  }

  // A match as the in-match page and the reward page report it.
  static void MatchPlayed(bool wonWithoutDisconnection) {
    // Calls the hooks that BindRate installed, in the order of a real match: the start first, then
    // the result.
    UIIngamePage::hooks().rateItOnNewMatchStarted();
    UIRewardPage::hooks().rateItMatchFinished(wonWithoutDisconnection);
  }

  static UIRateIntermediatePopup* Question() {
    UIDynamic::UIDynamicManager* dynamic = UIDynamic::UIDynamicManager::Instance();
    UIRateIntermediatePopup* popup = dynamic != nullptr ? dynamic->GetElement<UIRateIntermediatePopup>() : nullptr;
    // A popup object that exists but is hidden, or has an inactive parent, counts as no question.
    // Null therefore means that nothing is on show, and the waits below can use it for both
    // appearing and closing.
    return popup != nullptr && popup->IsShown() && popup->gameObject()->activeInHierarchy() ? popup : nullptr;
  }

  // Compares whole entries, so a longer entry that merely contains the text is not counted.
  static size_t CountOfCall(const std::string& call) {
    size_t n = 0;
    for (const std::string& c : platform::NativeLibrary::Calls()) n += c == call ? 1 : 0;
    return n;
  }
};

TEST_F(RatePromptJourneyTest, FiveWonMatchesBringTheQuestionAndYesOpensTheRatePopup) {
  ASSERT_TRUE(StartClient());
  EnterLobby();
  ReroraRateIt* rate = ReroraRateIt::Instance();
  ASSERT_NE(rate, nullptr);
  ASSERT_TRUE(rate->Initialized()) << "the data was ready on the way to the lobby";
  ASSERT_TRUE(TutorialManager::GetStateDone("OpenTimedBagsTutorial"));
  EXPECT_EQ(CountOfCall("zo_rate_startWithDelegate"), 1u);
  ASSERT_TRUE(platform::DesktopRateLibrary::LastStart().has_value());
  EXPECT_FALSE(platform::DesktopRateLibrary::LastStart()->hasCustomPopup)
      << "the packaged configuration asks its question first, so the library draws its own popup";

  // Four wins and a loss: no question yet.
  for (int32_t i = 0; i < 4; ++i) MatchPlayed(true);
  MatchPlayed(false);
  // A question needs time to appear; checked at once, its absence would prove nothing.
  RunSeconds(3.0);
  EXPECT_EQ(Question(), nullptr);
  // The loss neither adds to the count nor clears it: 4 wins and 1 loss leave 4.
  EXPECT_EQ(rate->VictoriesCounter(), 4);

  // The fifth win takes the counter from 4 to 5, and this time the question must come.
  MatchPlayed(true);
  ASSERT_TRUE(RunUntil([] { return Question() != nullptr; }, 600));
  const std::string version = PluginsUtils::GetVersionString();
  // The fallback of -1 tells a key that was never written from a popup recorded on day 0. The
  // version is part of the key, so another version starts with no record.
  EXPECT_EQ(Prefs::GetSharedInt(std::string("rate_day_of_game_last_popup") + version, -1), 0);
  EXPECT_TRUE(rate->HasEverSeenOnePopup());
  RunSeconds(0.6);

  PageDriver driver(harness());
  ASSERT_TRUE(driver.Tap("UIRateIntermediatePopup/Panel/YesButton")) << driver.lastError() << driver.DumpVisible();
  ASSERT_TRUE(RunUntil([] { return Question() == nullptr; }, 120));
  RunSeconds(0.5);
  EXPECT_EQ(CountOfCall("zo_rate_showRatePopup"), 1u);
  EXPECT_EQ(CountOfCall("native rate popup: rate"), 1u);
  // Again -1 would mean never written; the stored 1 is the trace of the yes.
  EXPECT_EQ(Prefs::GetSharedInt(std::string("rate_can_skip_intermediate") + version, -1), 1);
  EXPECT_EQ(Prefs::GetSharedInt(std::string("rate_num_shown_version_") + version, 0), 1);
  // The count starts over once the rate popup has been shown, so the five wins cannot bring a
  // second question.
  EXPECT_EQ(rate->VictoriesCounter(), 0);
  EXPECT_FALSE(rate->IsShowingPopup());

  // Back on the idle main page nothing more is asked.
  RunSeconds(3.0);
  EXPECT_EQ(Question(), nullptr);
  // Still one call in total, so the idle time opened no second popup.
  EXPECT_EQ(CountOfCall("zo_rate_showRatePopup"), 1u);
}

}  // namespace rate_prompt_journey
