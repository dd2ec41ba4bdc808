// The hub's progression handlers, read back as the JSON the client posts.

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "analytics/builders/BuilderFacts.h"
#include "analytics/events/ReroraAnalyticsEvents.h"
#include "analytics/records/RecordFacts.h"
#include "config/records/Achievement.h"
#include "testing/EngineFixture.h"
#include "testing/PostedAnalyticsEvents.h"

namespace progression_handlers_test {

namespace E = Services::Analytics::Events;
namespace R = ReroraAnalytics::EventsData;

// Gives the hub a small fixed catalogue and player, then compares everything it posts, in order.
// The stubs are shared objects, so TearDown puts back the defaults for whichever test runs next.
class ProgressionHandlersTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    posted.Listen();
    // Emote 7 is a victory emote, 3 a matchmaking one; the catalogue has no other.
    E::builderFacts().emoteTypeName = [](int32_t id) -> std::optional<std::string> {
      if (id == 7) return "Victory";
      if (id == 3) return "MatchMaking";
      return std::nullopt;
    };
    E::builderFacts().playerLevel = [] { return 12; };
    E::builderFacts().careerStars = [] { return 31; };
    // Kind 0 is the matchmaking set, matching the catalogue above, in which 3 is a matchmaking
    // emote and 7 a victory one.
    R::facts().equippedEmotes = [](int32_t kind) { return kind == 0 ? std::vector<int32_t>{3} : std::vector<int32_t>{7}; };
    hub = CreateWith<ReroraAnalyticsEvents>("Hub");
    Step();
  }
  void TearDown() override {
    posted.Stop();
    E::builderFacts() = E::BuilderFacts();
    R::facts() = R::RecordFacts();
    EngineFixture::TearDown();
  }
  // Each entry is the event's name, a space and its JSON, so one comparison checks names, contents
  // and order, and also that nothing else was sent.
  std::vector<std::string> Posted() { return posted.All(); }

  ReroraAnalyticsEvents* hub = nullptr;
  freekick::testing::PostedAnalyticsEvents posted;
};

// Three of the calls must stay silent: an unknown level, an event without an achievement and a
// null pointer.
TEST_F(ProgressionHandlersTest, AnAchievementIsReportedWithTheRewardOfItsLevelAndAnUnknownLevelSendsNothing) {
  Achievement achievement;
  achievement.TagTitle = "goals_scored";
  achievement.LevelIds = {401, 402, 403};
  // Each row is an amount and whether it is hard currency: true is sent as "cash", false as
  // "coins".
  achievement.AchiRewards = {{50, false}, {5, true}, {200, false}};
  const AchievementEventArgs second{&achievement, 402};
  const AchievementEventArgs third{&achievement, 403};
  const AchievementEventArgs unknown{&achievement, 499};
  const AchievementEventArgs none{nullptr, 401};
  hub->OnAchievementCompleted(&second);
  hub->OnAchievementCollected(&third);
  hub->OnAchievementCompleted(&unknown);
  hub->OnAchievementCollected(&none);
  hub->OnAchievementCollected(nullptr);
  // A level past the reward rows reports no reward instead of reading beyond them.
  achievement.LevelIds.push_back(404);
  const AchievementEventArgs unrewarded{&achievement, 404};
  hub->OnAchievementCompleted(&unrewarded);
  EXPECT_EQ(Posted(), (std::vector<std::string>{
                          "achievement {\"achievement_id\":\"goals_scored\",\"action\":\"completed\",\"reward_amount\":5,"
                          "\"reward_type\":\"cash\"}",
                          "achievement {\"achievement_id\":\"goals_scored\",\"action\":\"collected\",\"reward_amount\":200,"
                          "\"reward_type\":\"coins\"}",
                          "achievement {\"achievement_id\":\"goals_scored\",\"action\":\"completed\",\"reward_amount\":0,"
                          "\"reward_type\":\"coins\"}"}));
  // The record is empty again after the last report.
  EXPECT_TRUE(hub->achievementData.achievementId.empty());
}

// Of the four calls, two send: 15 has another type and -1 is no valid id, while 0 is accepted.
TEST_F(ProgressionHandlersTest, OnlyTrailsAreReportedAsUnlocked) {
  hub->OnBallCustomizationAcquired(14, 0);
  hub->OnBallCustomizationAcquired(15, 1);
  hub->OnBallCustomizationAcquired(-1, 0);
  hub->OnBallCustomizationAcquired(0, 0);
  EXPECT_EQ(Posted(), (std::vector<std::string>{"trail_unlocked {\"trail_id\":14}", "trail_unlocked {\"trail_id\":0}"}));
}

// Emote 99 is not in the catalogue, yet the event is sent with its id and an empty type.
TEST_F(ProgressionHandlersTest, EmotesCarryTheirCatalogueTypeAndAnUnknownOneAnEmptyType) {
  hub->OnEmoteCollected("OpenBagPage", 7);
  hub->OnEmoteCollected("SeasonPage", 99);
  EXPECT_EQ(Posted(),
            (std::vector<std::string>{"emotes_collected {\"emotes_id\":7,\"placement\":\"OpenBagPage\",\"type\":\"Victory\"}",
                                      "emotes_collected {\"emotes_id\":99,\"placement\":\"SeasonPage\",\"type\":\"\"}"}));
}

// The preview is opened by entering the customisation page, not by a direct call. Emotes are seen
// in the order 7, 3, 7 and listed as 7, 3: the first sight sets the place and the repeat is
// dropped.
TEST_F(ProgressionHandlersTest, TheEmotesPageIsAPreviewThatListsTheEmotesEquippedAndSeenOnceEach) {
  hub->OnUIMainPageEnter();
  hub->OnUICustomizationEnter("EmotesPage");
  hub->OnEmoteSeen(7);
  hub->OnEmoteSeen(3);
  hub->OnEmoteSeen(7);
  hub->OnEmotesPreviewExit();
  EXPECT_EQ(Posted(), (std::vector<std::string>{
                          "emotes_preview_page {\"emotes_equipped\":[{\"3\":\"MatchMaking\"},{\"7\":\"Victory\"}],"
                          "\"emotes_seen\":[{\"7\":\"Victory\"},{\"3\":\"MatchMaking\"}],\"placement\":\"EmotesPage\"}"}));
  // Leaving the preview empties the list, so the next visit starts with none seen.
  EXPECT_TRUE(hub->emotesData.emotesSeen.empty());
}

TEST_F(ProgressionHandlersTest, RanksLevelsAndTheStadiumSwitchSendTheirFacts) {
  // Stored in the career record, from which the level-up event takes its `match_id`.
  hub->OnReceiveMatchId("m-55");
  hub->OnCareerLevelUp(6);
  hub->OnCareerRankUp(4, "free", 1);
  hub->OnSeasonRankUp("season_9", 17);
  hub->OnSpecialStatiumTogglePressed(false);
  // The 31 stars from the stub go out as `number_medals`; the rank events carry just their own
  // arguments.
  EXPECT_EQ(Posted(), (std::vector<std::string>{
                          "career_level_up {\"career_level\":6,\"match_id\":\"m-55\",\"number_medals\":31,\"player_level\":12}",
                          "career_rank_up {\"current_rank\":4,\"prize_rank\":1,\"prize_type\":\"free\"}",
                          "season_rank_up {\"current_rank\":17,\"season_id\":\"season_9\"}",
                          "special_stadium_toggle {\"enabled\":false}"}));
}

// Three ways to a time left: no stub set gives 0, a positive 90.25 passes with its fraction, and
// -4 for an offer already over is raised to 0.
TEST_F(ProgressionHandlersTest, ARedeemedPrizeSendsTheOffersTimeLeftAndNoneWhenItIsOverOrThereIsNoEngine) {
  // Sent before the stub below is installed, so there is nobody to ask for the remaining time.
  hub->OnPomRewardRedeemed("pom_1");
  E::builderFacts().offerRemainingSeconds = [](const std::string& id) -> std::optional<double> {
    return id == "pom_2" ? 90.25 : -4.0;
  };
  hub->OnPomRewardRedeemed("pom_2");
  hub->OnPomRewardRedeemed("pom_3");
  EXPECT_EQ(Posted(), (std::vector<std::string>{
                          "prize_redeemed {\"prize_id\":\"pom_1\",\"prize_reason\":\"POM\",\"time_left\":0}",
                          "prize_redeemed {\"prize_id\":\"pom_2\",\"prize_reason\":\"POM\",\"time_left\":90.25}",
                          "prize_redeemed {\"prize_id\":\"pom_3\",\"prize_reason\":\"POM\",\"time_left\":0}"}));
}

}  // namespace progression_handlers_test
