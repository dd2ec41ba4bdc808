// The configured rules through the client's own start-up, with only the
// outside world replaced (loopback game server, desktop attribution SDK): the
// packaged rows are read (a faulty row is dropped: see the rule tests), the session
// state starts the player's counters, the first counted matches report
// the one-time attribution event once, and the reward page, the main page and
// a link to the social network reach the rules and the attribution milestones.

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "ads/ReroraVideoAds.h"
#include "analytics/ReroraAdjust.h"
#include "analytics/attribution/AdjustManager.h"
#include "app/JourneyLog.h"
#include "controller/GameManager.h"
#include "lobby/UIMainPage.h"
#include "login/ReroraLoginServices.h"
#include "engine/PlayerPrefs.h"
#include "net/ServerConnection.h"
#include "persistence/PlayerPrefWrapper.h"
#include "match_ui/UIRewardPage.h"
#include "ui/shell/UIManager.h"
#include "services/ReroraRuledActions.h"
#include "testing/ClientFixture.h"

namespace ruled_actions_journey_test {

using freekick::testing::ClientFixture;
using Vel_AdJust::Implementations::DesktopAdjustImplementation;
using Vel_RuledActions::GameUtility::RuledActionData;
using Prefs = RYPlayerPref::PlayerPrefWrapper;

// Fired compares whole steps with this text, so a reworded journey step makes the count 0 instead
// of breaking the build.
constexpr const char* kFired = "rule fired on match_ended: SendAdjustEventOneTimeAction";

// The helpers read the running client rather than keeping counts of their own: rule firings come
// from the journey log, attribution reports from the desktop SDK's list of calls.
class RuledActionsJourneyTest : public ClientFixture {
 protected:
  void SetUp() override {
    ClientFixture::SetUp();
    // This only sets up the session. Each test starts the client itself, so it can first set up
    // another session, as the link test does.
    ReturningGuest("u-rules", "rules-token", 5);
  }
  // Counts over the whole journey, not since the last call. A missing log also gives 0, so a 0
  // alone does not prove that the rules ran.
  static int32_t Fired() {
    const auto* journey = engine::FindObjectOfType<freekick::app::JourneyLog>();
    if (journey == nullptr) return 0;
    int32_t count = 0;
    for (const std::string& step : journey->Steps()) count += step == kFired ? 1 : 0;
    return count;
  }
  // Reports with this token so far.
  static int32_t Reported(const std::string& token) {
    const DesktopAdjustImplementation* sdk = Sdk();
    if (sdk == nullptr) return 0;
    int32_t count = 0;
    for (const auto& call : sdk->calls) count += call.eventToken == token ? 1 : 0;
    return count;
  }
  // Null when the current implementation is not the desktop one; Reported turns that into 0, and a
  // test that reads the SDK's fields asserts the pointer first.
  static DesktopAdjustImplementation* Sdk() {
    return dynamic_cast<DesktopAdjustImplementation*>(ReroraAdjust::Instance().Implementation());
  }
  // Waits for both conditions, because the arrival of the session state alone does not show that
  // the rules' data already carries this player's id.
  bool SignedIn() {
    return RunUntil([] {
      const ServerConnection* connection = ServerConnection::Instance();
      return connection != nullptr && connection->SessionStateArrived() && RuledActionData::CurrentUserId() == "u-rules";
    });
  }
  // The result has to be in the status before GameResults runs, as that call takes no argument to
  // tell a win from a loss. The rules fire within the call, so the tests check counts right after
  // it without waiting.
  static void MatchEnds(bool won) {
    ServerConnection* connection = ServerConnection::Instance();
    if (won)
      connection->CurrentEndGameStatus.SetMatchWon(3, 1);
    else
      connection->CurrentEndGameStatus.SetMatchLost(1, 3);
    connection->GameResults();
  }
};

TEST_F(RuledActionsJourneyTest, ThePackagedRowsAreReadAndNoneIsDropped) {
  ASSERT_TRUE(StartClient());
  ASSERT_TRUE(SignedIn());
  ASSERT_NE(ReroraRuledActions::Instance(), nullptr);
  // Asserted rather than expected, since the next line indexes the first definition.
  ASSERT_EQ(ReroraRuledActions::Instance()->RuleDefinitions().size(), 1u);
  EXPECT_EQ(ReroraRuledActions::Instance()->RuleDefinitions()[0]->eventName, "match_ended");
  // A single rule could also be what is left of several rows; the absence of this warning shows
  // that none was lost.
  EXPECT_EQ(log().Count(engine::LogLevel::Warning, "is dropped"), 0u);
  ASSERT_NE(Sdk(), nullptr);
  EXPECT_TRUE(Sdk()->started);
  EXPECT_FALSE(Sdk()->isInProduction) << "a launch-chosen server is not the live one";
  // The player's own user info (level 5) reaches the level milestone once.
  EXPECT_TRUE(RunUntil([] { return Prefs::GetSharedInt(ReroraAdjust::pprefsKey_lastTrackedLevel, 0) == 5; }));
  // Gives a repeated report time to appear, so that the count of one below also rules out a late
  // second one.
  RunSeconds(1);
  EXPECT_EQ(Reported(""), 1) << "a milestone the editor table has no token for goes out as it is";
}

TEST_F(RuledActionsJourneyTest, TheFirstCountedMatchesReportTheAttributionEventOnce) {
  ASSERT_TRUE(StartClient());
  ASSERT_TRUE(SignedIn());
  // The results run lost, won, won, lost. The played count goes 1, 2, 3, 4 and the rule fires on
  // the first three, while its one-time action reports only on the first.
  MatchEnds(false);
  EXPECT_EQ(Fired(), 1);
  EXPECT_EQ(Reported("g7h8i9"), 1) << "the configuration's token of the event id";
  MatchEnds(true);
  MatchEnds(true);
  EXPECT_EQ(Fired(), 3) << "the rule holds for the first three matches";
  EXPECT_EQ(Reported("g7h8i9"), 1) << "but the event goes out once";
  MatchEnds(false);
  EXPECT_EQ(Fired(), 3) << "the fourth match is out of the range";
  EXPECT_EQ(RuledActionData::GetCounter(RuledActionData::CounterType::PlayedMatches, true), 4);
  // Two of the four matches were lost, so 1 shows that the wins between them ended the first
  // streak; a plain count of losses would be 2.
  EXPECT_EQ(RuledActionData::GetCounter(RuledActionData::CounterType::LoseStreak, true), 1);
  // Runs after the event has been sent, so it covers the messages logged around the report, at
  // whatever level.
  for (const auto& entry : log().entries()) EXPECT_EQ(entry.message.find("g7h8i9"), std::string::npos) << entry.message;

  // The next run on the same device goes on from the stored counts.
  ASSERT_TRUE(RestartClient());
  ASSERT_TRUE(SignedIn());
  EXPECT_EQ(RuledActionData::GetCounter(RuledActionData::CounterType::PlayedMatches, false), 4);
  EXPECT_EQ(RuledActionData::GetCounter(RuledActionData::CounterType::LoseStreak, true), 1);
}

TEST_F(RuledActionsJourneyTest, EachRewardPageCountsOneMatchAndAWonOneOutsideEventsRaisesMatchWon) {
  ASSERT_TRUE(StartClient());
  ASSERT_TRUE(SignedIn());
  GameManager::Instance()->CurrentTierId = 7;
  // Calls the notice hook directly, so no reward page has to be opened and no match result goes
  // through the connection.
  const auto rewardPage = [](bool won) { UIRewardPage::hooks().matchFinishedNotices(won); };
  const auto counted = [] { return Prefs::GetSharedInt(ReroraAdjust::pprefsKey_numPlayedMatched, 0); };
  rewardPage(false);
  EXPECT_EQ(counted(), 1);
  // A lost match is counted but leaves the tier at -1, the value before a win is recorded.
  EXPECT_EQ(ReroraRuledActions::Instance()->TierOfLastWonMatch(), -1);
  rewardPage(true);
  EXPECT_EQ(counted(), 2);
  EXPECT_EQ(ReroraRuledActions::Instance()->TierOfLastWonMatch(), 7);
  GameManager::isInSpecialEventMode = true;
  // A tier other than 7, so a win wrongly recorded during the special event would show up as 9.
  GameManager::Instance()->CurrentTierId = 9;
  rewardPage(true);
  // The flag is static and belongs to no single client, so it is put back before the later wins.
  GameManager::isInSpecialEventMode = false;
  EXPECT_EQ(ReroraRuledActions::Instance()->TierOfLastWonMatch(), 7) << "a special event's win is not one";
  // The adverts' count still runs beside it.
  EXPECT_EQ(ReroraVideoAds::Instance()->MatchesPlayedInThisSession(), 3);

  // A second start binds the notices again: still one count per page.
  RunSeconds(1);
  ASSERT_TRUE(RestartClient());
  ASSERT_TRUE(SignedIn());
  ASSERT_TRUE(RunUntil([&] { return counted() == 3; })) << "the device's count, once its store is read";
  rewardPage(true);
  // Three stored and one new page make 4; a notice bound twice would make 5.
  EXPECT_EQ(counted(), 4);
  // Unlike the device's count, this one covers a session only, so it starts again after the
  // restart and reads 1, not 4.
  EXPECT_EQ(ReroraVideoAds::Instance()->MatchesPlayedInThisSession(), 1);
}

TEST_F(RuledActionsJourneyTest, TheMainPageAddsThePlayTimeSinceTheLastUpdate) {
  ASSERT_TRUE(StartClient());
  ASSERT_TRUE(SignedIn());
  using C = RuledActionData::CounterType;
  ASSERT_TRUE(RunUntil([] { return UIManager::ActivePageName() == "MainPage"; }));
  // The first positive value shows that the main page has made its first update, which gives the
  // comparison below a settled starting point.
  ASSERT_TRUE(RunUntil([] { return RuledActionData::GetCounter(C::TotalPlaytimeSeconds, true) > 0; }, 5));
  const auto before = RuledActionData::GetCounter(C::TotalPlaytimeSeconds, true);
  // Time passing on the page must not change the counter by itself; these three seconds are added
  // only when the page is shown again.
  RunSeconds(3);
  EXPECT_EQ(RuledActionData::GetCounter(C::TotalPlaytimeSeconds, true), before);
  UIMainPage* mainPage = engine::FindObjectOfType<UIMainPage>();
  ASSERT_NE(mainPage, nullptr);
  // Called directly in place of leaving the page and coming back.
  mainPage->OnShow();
  EXPECT_GT(RuledActionData::GetCounter(C::TotalPlaytimeSeconds, true), before);
}

TEST_F(RuledActionsJourneyTest, OnlyALinkToTheSocialNetworkReportsItsMilestoneOnce) {
  ReturningGuest("u-rules", "rules-token", 5, {}, [](const protocol::req& request, std::vector<protocol::req>& replies) {
    if (request.type() != protocol::req::UpgradeGuestRequest) return false;
    protocol::req reply;
    reply.set_type(protocol::req::UpgradeGuestResponse);
    reply.mutable_upgrade_guest_response_data()->set_result(protocol::upgrade_guest_result::Success);
    replies.push_back(reply);
    return true;
  });
  ASSERT_TRUE(StartClient());
  ASSERT_TRUE(SignedIn());
  // Lets the level milestone go out first. It is counted under the same token as the link's
  // milestone, so a late one would spoil the difference taken at the end.
  RunSeconds(1);
  using L = ReroraRyLoginFlow::LoginServices;
  ASSERT_TRUE(L::sendUpgradeGuestRequest);
  int32_t answers = 0;
  const auto link = [&](L::IdSource target) {
    // Taken before sending, so an answer that arrives during the call itself still ends the wait.
    const int32_t before = answers;
    L::sendUpgradeGuestRequest(target, "link-token", "", [&answers](const protocol::upgrade_guest_result&) { ++answers; });
    return RunUntil([&] { return answers > before; });
  };
  const int32_t reportsBefore = Reported("");
  // Apple goes first, while the flag is still 0, so a milestone sent for the wrong network cannot
  // hide behind an earlier correct one.
  ASSERT_TRUE(link(L::IdSource::Apple));
  EXPECT_EQ(Prefs::GetSharedInt(ReroraAdjust::pprefsKey_hasSentFBLogin, 0), 0);
  ASSERT_TRUE(link(L::IdSource::Facebook));
  EXPECT_EQ(Prefs::GetSharedInt(ReroraAdjust::pprefsKey_hasSentFBLogin, 0), 1);
  ASSERT_TRUE(link(L::IdSource::Facebook));
  // Three links succeeded, two of them to Facebook, yet only one report was added: Apple gives
  // none and the repeat gives none.
  EXPECT_EQ(Reported("") - reportsBefore, 1);
}

}  // namespace ruled_actions_journey_test
