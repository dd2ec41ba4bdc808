#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "analytics/builders/Seconds.h"
#include "analytics/records/MatchData.h"
#include "analytics/records/MatchMakingData.h"
#include "analytics/records/ProgressionRecords.h"
#include "analytics/records/RecordFacts.h"
#include "analytics/records/SocialRecords.h"
#include "analytics/records/VisitData.h"
#include "testing/EngineFixture.h"

namespace analytics_records_test {

using namespace ReroraAnalytics::EventsData;
using Rerora::GameType;

ShotFacts Shot(float strength, float x, float y) { return ShotFacts{strength, x, y}; }

class AnalyticsRecordsTest : public EngineFixture {
 protected:
  void TearDown() override {
    facts() = RecordFacts();
    EngineFixture::TearDown();
  }
};

TEST_F(AnalyticsRecordsTest, AverageShotPowerIsZeroWithoutALocalShot) {
  MatchData match;
  EXPECT_EQ(match.AvgShotPower(), 0.0f);
  match.OnGameStart(GameType::PenaltyKicks, false);
  match.OnShot(true, Shot(0.5f, 0, 1));
  match.OnShot(true, Shot(0.7f, 0, 1));
  EXPECT_FLOAT_EQ(match.AvgShotPower(), 0.6f);
}

TEST_F(AnalyticsRecordsTest, TheGoalAreaAndTheVeryOutTestDecideWhatIsCounted) {
  struct Case {
    float x, y;
    bool inside;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  for (const Case& c : {Case{-7.32f, 2.44f, true}, Case{7.33f, 1.0f, false}, Case{0.0f, 2.45f, false},
                        Case{nan, 1.0f, false}}) {
    EXPECT_EQ(MatchData::ShotIsInsideGoalArea(Shot(0.5f, c.x, c.y)), c.inside) << c.x << "," << c.y;
  }
  // An opponent's shot far out in a free-kick match is not counted at all; the
  // player's own is.
  MatchData match;
  match.OnGameStart(GameType::PenaltyKicks, false);
  match.OnShot(false, Shot(0.9f, 4.0f, 1.0f));
  EXPECT_EQ(match.totalReceivedShots, 0);
  EXPECT_EQ(match.totalReceivedShots_HiPower, 0);
  match.OnShot(true, Shot(0.9f, 4.0f, 1.0f));
  EXPECT_EQ(match.totalShots, 1);
  EXPECT_EQ(match.totalShots_InsideGoalArea, 1);
}

TEST_F(AnalyticsRecordsTest, StrengthsSortReceivedShotsAndSavesWithTheStoredMove) {
  MatchData match;
  match.OnGameStart(GameType::PenaltyKicks, false);
  match.OnKicksSpecialMove(MatchData::rabona);
  match.OnKicksSpecialMove(MatchData::strong_shot);  // a plain move keeps the special one
  match.OnShot(false, Shot(0.85f, 0, 1));
  match.OnShot(false, Shot(0.2f, 0, 1));
  match.OnShot(false, Shot(0.5f, 0, 1));
  EXPECT_EQ(match.totalReceivedShots, 3);
  EXPECT_EQ(match.totalReceivedShots_HiPower, 1);
  EXPECT_EQ(match.totalReceivedShots_LowPower, 1);
  EXPECT_EQ(match.GetReceivedShotsByMove(MatchData::rabona), 3);
  match.OnShotSaved(true, 0.85f);
  EXPECT_EQ(match.savedShots_HiPower, 1);
  EXPECT_EQ(match.GetSavedShotsByMove(MatchData::rabona), 1);
  EXPECT_EQ(match.lastSpecialMove, -1);
  EXPECT_EQ(match.GetSavedShotsByMove(MatchData::panenka), 0);

  // A save by the opponent, or in a shooting race, changes nothing.
  match.OnKicksSpecialMove(MatchData::panenka);
  match.OnShotSaved(false, 0.5f);
  EXPECT_EQ(match.savedShots, 1);
  EXPECT_EQ(match.lastSpecialMove, MatchData::panenka);
  MatchData race;
  race.OnGameStart(GameType::Targets, false);
  race.OnShotSaved(true, 0.5f);
  race.OnTargetHit();
  EXPECT_EQ(race.savedShots, 0);
  EXPECT_EQ(race.targetHits, 1);
}

TEST_F(AnalyticsRecordsTest, SpecialMatchesAndDurationsAndClearKeepsTheFlagsSetBeforeMatchmaking) {
  MatchData match;
  EXPECT_TRUE(match.IsSpecialMatch());  // start never recorded
  match.OnGameStart(GameType::MiniGame, false);
  EXPECT_TRUE(match.IsSpecialMatch());
  match.OnGameStart(GameType::Targets, true);
  EXPECT_FALSE(match.IsSpecialMatch());
  EXPECT_TRUE(match.isBotMatch);
  match.timeAtStart = 100.0f;
  match.timeAtEnd = 112.9f;
  EXPECT_EQ(match.MatchDurationSeconds(), 12);
  match.OnMatchMakingEnd("m-1");
  match.OnMatchMakingEnd("m-2");
  EXPECT_EQ(match.matchId, "m-1");
  match.playedWithFriend = true;
  match.IsSpecialStadium = true;
  match.Clear();
  EXPECT_EQ(match.type, -1);
  EXPECT_TRUE(match.matchId.empty());
  EXPECT_TRUE(match.playedWithFriend);
  EXPECT_TRUE(match.IsSpecialStadium);
}

TEST_F(AnalyticsRecordsTest, ARematchKeepsModeAndTierAndMatchmakingKeepsTheFirstId) {
  MatchMakingData attempt;
  attempt.OnMatchMakingStart(true, 7, "TiersPage");
  attempt.OnMatchMakingEnd("success", "m-1");
  attempt.OnMatchMakingRematch("RewardPage");
  EXPECT_TRUE(attempt.isRematch);
  EXPECT_TRUE(attempt.isFreeKicks);
  EXPECT_EQ(attempt.tierId, 7);
  EXPECT_TRUE(attempt.matchId.empty());
  EXPECT_EQ(attempt.placement, "RewardPage");
  attempt.OnBotMatchStart("bot-1");
  attempt.OnMatchMakingEnd("success", "m-2");
  EXPECT_EQ(attempt.matchId, "bot-1");
  EXPECT_EQ(attempt.result, "success");
}

TEST_F(AnalyticsRecordsTest, WholeSecondsRoundHalvesToEven) {
  struct Case {
    float seconds;
    int64_t whole;
  };
  for (const Case& c : {Case{2.5f, 2}, Case{3.5f, 4}, Case{12.4f, 12}, Case{0.5f, 0}, Case{-1.5f, -2}}) {
    EXPECT_EQ(Services::Analytics::Events::WholeSeconds(c.seconds), c.whole) << c.seconds;
  }
  EXPECT_EQ(Services::Analytics::Events::WholeSeconds(std::numeric_limits<float>::infinity()), 0);
}

TEST_F(AnalyticsRecordsTest, AVisitLeavesItsPausesOut) {
  LeaderboardData visit;
  StepSeconds(10.0);
  visit.PauseVisit();  // idle: nothing
  visit.ResumeVisit();
  EXPECT_FALSE(visit.IsVisitStarted());
  visit.StartVisit();
  StepSeconds(5.0);
  visit.PauseVisit();
  StepSeconds(25.0);
  visit.ResumeVisit();
  StepSeconds(10.0);
  visit.EndVisit();
  EXPECT_EQ(visit.VisitTimeSeconds(), 15);

  // Ending a paused stay counts the pause up to the end as paused.
  visit.StartVisit();
  StepSeconds(4.0);
  visit.PauseVisit();
  StepSeconds(6.0);
  visit.EndVisit();
  EXPECT_EQ(visit.VisitTimeSeconds(), 4);
  EXPECT_FALSE(visit.IsVisitPaused());
}

TEST_F(AnalyticsRecordsTest, FriendCountsAreSendableOnceBothAreKnown) {
  FacebookDetailsData details;
  details.OnFacebookFriendsUpdate(0);
  EXPECT_FALSE(details.CanSend);
  details.OnFacebookInvitableUpdate(-1);
  EXPECT_FALSE(details.CanSend);
  details.OnFacebookInvitableUpdate(0);
  EXPECT_TRUE(details.CanSend);
  details.Clear();
  EXPECT_FALSE(details.CanSend);
  EXPECT_EQ(details.friendsCount, -1);
}

TEST_F(AnalyticsRecordsTest, GiftActionsCountSpontaneousSendsAndKeepTheInboxWithoutTheManager) {
  GiftingData gifts;
  gifts.StartingInboxSize = 5;
  gifts.Clear();  // no gifts manager: the inbox counts stay
  EXPECT_EQ(gifts.StartingInboxSize, 5);
  facts().giftInbox = [] { return RecordFacts::Inbox{2, 3, 1}; };
  gifts.Clear();
  EXPECT_EQ(gifts.StartingInboxSize, 6);
  EXPECT_EQ(gifts.StartingNumSuggestionsInInbox, 1);

  gifts.OnSendingGifts(3);
  gifts.OnAcceptingRequests(2);
  EXPECT_EQ(gifts.NumGiftsSentSpontaneously(), 1);
  EXPECT_TRUE(gifts.HasAction_Sending());
  gifts.Clear();
  gifts.OnSendingGifts(2);
  gifts.OnAcceptingRequests(2);
  EXPECT_FALSE(gifts.HasAction_Sending());
  EXPECT_TRUE(gifts.HasAction_AcceptingRequests());
  gifts.Clear();
  gifts.OnSendingSuggestedGifts(4);
  EXPECT_TRUE(gifts.HasNoAction());
}

TEST_F(AnalyticsRecordsTest, ChallengesAndNoticesTakeTheirWords) {
  FacebookChallengeData challenge;
  challenge.OnChallengeClick("MainPage");
  challenge.OnChallengeReceived(false, 3, true, false, "accepted");
  EXPECT_TRUE(challenge.isSender);  // a click before a received challenge reads as a sender's
  EXPECT_EQ(challenge.action, "accepted");
  challenge.Clear();
  EXPECT_EQ(challenge.tier_id, -1);
  FacebookFriendStatusData notice;
  notice.OnFacebookFriendStatusNotificationExpire();
  EXPECT_EQ(notice.action, "see_notification");
}

TEST_F(AnalyticsRecordsTest, SpinsCountBeforeTheCurrentOneAndASkipReportsNoPrize) {
  SpinWinData spin;
  spin.OnSpinAndWinReceived(false, "coins", 100);
  EXPECT_EQ(spin.previousFreeSpin, 0);
  spin.OnSpinAndWinDone();
  spin.OnSpinAndWinReceived(false, "cash", 5);
  EXPECT_EQ(spin.previousFreeSpin, 1);
  EXPECT_EQ(spin.previousGoldSpin, 0);
  spin.OnSpinAndWinDismissed();
  EXPECT_TRUE(spin.spinSkipped);
  EXPECT_TRUE(spin.prizeType.empty());
  EXPECT_EQ(spin.prizeAmount, 0);
}

TEST_F(AnalyticsRecordsTest, BagCardsAreListedUnderWhatTheyUpgrade) {
  facts().skillIdForCard = [](int32_t card) -> std::optional<int32_t> {
    if (card == 9600) return 9100;
    return std::nullopt;
  };
  SportBagData bag;
  bag.OnOpened("common", {{9600, 3, 1}, {1, 250, 4}});
  ASSERT_EQ(bag.items.size(), 2u);
  EXPECT_EQ(bag.GetItemIds(), (std::vector<int32_t>{9100, 1}));
  EXPECT_EQ(bag.items[1].type, "softCurr");
  EXPECT_EQ(bag.items[0].ToString(), "3 9100 skill");
  EXPECT_EQ(SportBagData::TypeName(42), "none");
}

TEST_F(AnalyticsRecordsTest, EmotesAreSeenOnceAndTheEquipmentIsReadAtExit) {
  std::vector<int32_t> victory = {35010};
  facts().equippedEmotes = [&victory](int32_t kind) {
    return kind == 0 ? std::vector<int32_t>{35001} : victory;
  };
  EmotesData emotes;
  emotes.OnPreviewEnter("HubPage");
  for (int i = 0; i < 3; ++i) emotes.OnEmotesSeen(35002);
  EXPECT_EQ(emotes.emotesSeen, (std::vector<int32_t>{35002}));
  victory.push_back(35011);
  emotes.OnPreviewExit();
  EXPECT_EQ(emotes.emotesEquipped, (std::vector<int32_t>{35001, 35010, 35011}));
  emotes.Clear();
  EXPECT_EQ(emotes.placement, "HubPage");
}

TEST_F(AnalyticsRecordsTest, TutorialStepsAndAchievementsTakeTheirWords) {
  TutorialData tutorial;
  EXPECT_EQ(tutorial.result, "none");
  tutorial.State = "OpenTimedBagsTutorial";
  EXPECT_TRUE(tutorial.IsBagOpenedTutorialStep());
  EXPECT_FALSE(tutorial.IsShootingRaceTutorialStep());
  tutorial.OnMatchDisconnected();
  EXPECT_EQ(tutorial.result, "connection_lost");
  AchievementData achievement;
  achievement.OnCollect("ACH_GOALS", 50, true);
  EXPECT_EQ(achievement.action, "collected");
  EXPECT_TRUE(achievement.isHardCurrency);
}

}  // namespace analytics_records_test
