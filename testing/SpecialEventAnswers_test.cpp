// The loopback server's special event played as a deployment plays it: the
// tiers it allows come from the packaged configuration, an entry stays
// played on its connection, and a match of an allowed tier moves it on.

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "protocol/events.pb.h"
#include "protocol/notices.pb.h"
#include "protocol/req.pb.h"
#include "protocol/session_state.pb.h"
#include "testing/PlayerWallets.h"
#include "testing/SpecialEventAnswers.h"

namespace {

using freekick::testing::SpecialEventAnswers;
using protocol::req;

req Request(req::type_enum type) {
  req r;
  r.set_type(type);
  return r;
}

// A tutorial report with the whole chain done.
protocol::tutorial_shown ChainOver() {
  protocol::tutorial_shown report;
  for (int32_t i = 0; i < SpecialEventAnswers::kChainStates; ++i) report.add_completed_states(i);
  return report;
}

// The status the answer to `type` carries on `connection`.
protocol::cup_event_status_data Ask(SpecialEventAnswers& answers, int32_t connection, req::type_enum type) {
  std::vector<req> replies;
  EXPECT_TRUE(answers.Answer(connection, Request(type), replies));
  EXPECT_EQ(replies.size(), 1u);
  return replies.empty() ? protocol::cup_event_status_data{} : replies.back().cup_event_status_update_data();
}

TEST(SpecialEventAnswersTest, TheCourseAllowsTheDuelAndRaceTiersWithoutADownloadAndTheEventsStagesInOrder) {
  const std::filesystem::path file = std::filesystem::temp_directory_path() / "special-event-course-test.json";
  std::ofstream(file) << R"({"gameConfig": {
      "playerMatchesList": [
        {"id": {"_value": 5}, "tierGameplay": {"_value": "Penaltykick"}, "package": {"_value": "External"}},
        {"id": {"_value": 1}, "tierGameplay": {"_value": "TargetRace"}},
        {"id": 7, "tierGameplay": "Penaltykick", "package": "Local"},
        {"id": 8, "tierGameplay": "Penaltykick", "packageName": "stadium_arena_2"},
        {"id": 20, "tierGameplay": "MiniGame"},
        {"tierGameplay": "TargetRace"}],
      "cupEventsStagesList": [
        {"chapterId": {"_value": 1}, "id": {"_value": 103}, "position": {"_value": 2}},
        {"chapterId": {"_value": 2}, "id": {"_value": 201}, "position": {"_value": 0}},
        {"chapterId": {"_value": 1}, "id": {"_value": 101}, "position": {"_value": 0}},
        {"chapterId": {"_value": 1}, "id": {"_value": 102}, "position": {"_value": 1}}]}})";
  const auto [tiers, stages] = SpecialEventAnswers::PackagedCourse(file.string());
  std::filesystem::remove(file);
  EXPECT_EQ(tiers, (std::vector<int32_t>{1, 7}));
  EXPECT_EQ(stages, (std::vector<int32_t>{101, 102, 103}));

  // A file that is not the configuration allows nothing.
  const std::filesystem::path broken = std::filesystem::temp_directory_path() / "special-event-course-broken.json";
  std::ofstream(broken) << R"({"gameConfig": [1, 2)";
  const auto [noTiers, noStages] = SpecialEventAnswers::PackagedCourse(broken.string());
  std::filesystem::remove(broken);
  EXPECT_TRUE(noTiers.empty());
  EXPECT_TRUE(noStages.empty());
}

TEST(SpecialEventAnswersTest, AnEntryStaysPlayedAndTheEventsMatchesMoveItOnUntilTheLastLifeGoes) {
  SpecialEventAnswers answers;
  answers.PlayAs({1}, {101, 102, 103});
  constexpr int32_t kPlayer = 4, kOther = 9;

  protocol::cup_event_status_data before = Ask(answers, kPlayer, req::CupEventStatusRequest);
  EXPECT_FALSE(before.is_playing());
  EXPECT_TRUE(before.free_ticket_available());
  EXPECT_EQ(std::vector<int32_t>(before.allowed_tier_ids().begin(), before.allowed_tier_ids().end()),
            std::vector<int32_t>{1});
  std::vector<req> replies;
  EXPECT_FALSE(answers.AfterMatch(kPlayer, 1, true, replies)) << "no event match before an entry";

  const protocol::cup_event_status_data entered = Ask(answers, kPlayer, req::CupEventTicketRequest);
  EXPECT_TRUE(entered.is_playing());
  EXPECT_FALSE(entered.free_ticket_available());
  EXPECT_EQ(entered.current_stage_id(), 101);
  // A later status request still finds the event played, on this connection only.
  EXPECT_TRUE(Ask(answers, kPlayer, req::CupEventStatusRequest).is_playing());
  EXPECT_FALSE(Ask(answers, kOther, req::CupEventStatusRequest).is_playing());

  EXPECT_FALSE(answers.EventMatch(kPlayer, 2)) << "a tier the event does not allow is the player's own match";
  EXPECT_FALSE(answers.AfterMatch(kPlayer, 2, true, replies));
  EXPECT_TRUE(replies.empty());

  struct Step {
    const char* what;
    bool won;
    int32_t stage, previous;
    uint32_t lives;
    bool playing;
  };
  const Step steps[] = {
      {"a win moves to the next stage", true, 102, 101, 3, true},
      {"a loss takes a life and keeps the stage", false, 102, 101, 2, true},
      {"another loss", false, 102, 101, 1, true},
      {"the last life lost ends the play", false, 102, 101, 0, false},
  };
  for (const Step& step : steps) {
    replies.clear();
    ASSERT_TRUE(answers.AfterMatch(kPlayer, 1, step.won, replies)) << step.what;
    ASSERT_EQ(replies.size(), 1u) << step.what;
    ASSERT_EQ(replies.back().type(), req::CupEventStatusUpdate) << step.what;
    const protocol::cup_event_status_data& s = replies.back().cup_event_status_update_data();
    EXPECT_EQ(s.current_stage_id(), step.stage) << step.what;
    EXPECT_EQ(s.previous_stage_id(), step.previous) << step.what;
    EXPECT_EQ(s.lives(), step.lives) << step.what;
    EXPECT_EQ(s.is_playing(), step.playing) << step.what;
  }
  EXPECT_FALSE(answers.EventMatch(kPlayer, 1)) << "the play is over";

  // A new entry starts over; winning the last stage ends the play as won.
  Ask(answers, kPlayer, req::CupEventTicketRequest);
  for (int32_t i = 0; i < 3; ++i) {
    replies.clear();
    ASSERT_TRUE(answers.AfterMatch(kPlayer, 1, true, replies));
  }
  EXPECT_FALSE(replies.back().cup_event_status_update_data().is_playing());
  EXPECT_EQ(replies.back().cup_event_status_update_data().current_stage_id(), 103);
  EXPECT_EQ(replies.back().cup_event_status_update_data().lives(), 3u);
}

// Once the connection's player is known the run is the player's: a later
// sign-in on another connection finds its lives, the coming-soon push of that
// connection carries them too, and another player's run is apart.
TEST(SpecialEventAnswersTest, AKnownPlayersRunIsKeptAcrossSignIns) {
  SpecialEventAnswers answers;
  answers.PlayAs({1}, {101, 102, 103});
  constexpr int32_t kFirst = 4, kAgain = 7, kOther = 9;
  answers.Identify(kFirst, "u-1");
  Ask(answers, kFirst, req::CupEventTicketRequest);
  std::vector<req> replies;
  ASSERT_TRUE(answers.AfterMatch(kFirst, 1, false, replies));
  ASSERT_EQ(answers.Lives(kFirst), 2u);

  answers.Identify(kAgain, "u-1");
  answers.Identify(kOther, "u-2");
  const protocol::cup_event_status_data again = Ask(answers, kAgain, req::CupEventStatusRequest);
  EXPECT_TRUE(again.is_playing());
  EXPECT_EQ(again.lives(), 2u);
  EXPECT_TRUE(answers.EventMatch(kAgain, 1));
  const protocol::tutorial_shown done = ChainOver();
  replies.clear();
  ASSERT_TRUE(answers.AfterTutorialReport(kAgain, done, replies));
  EXPECT_EQ(replies.back().cup_event_status_update_data().lives(), 2u);

  const protocol::cup_event_status_data other = Ask(answers, kOther, req::CupEventStatusRequest);
  EXPECT_FALSE(other.is_playing());
  EXPECT_EQ(other.lives(), SpecialEventAnswers::kLives);
}

// The next session of a player with a run carries the event as its status
// stands, so the client keeps it across the sign-in; a player this server
// never told of the event signs in without one.
TEST(SpecialEventAnswersTest, APlayersNextSessionCarriesTheEventAsItsStatusStands) {
  SpecialEventAnswers answers;
  answers.PlayAs({1}, {101, 102, 103});
  protocol::session_state before;
  before.set_user_id("u-1");
  EXPECT_FALSE(answers.IntoSession(before)) << "no run yet";
  EXPECT_EQ(before.cup_event_status_list_size(), 0);

  answers.Identify(4, "u-1");
  Ask(answers, 4, req::CupEventTicketRequest);
  std::vector<req> replies;
  ASSERT_TRUE(answers.AfterMatch(4, 1, true, replies));
  ASSERT_TRUE(answers.AfterMatch(4, 1, false, replies));
  const protocol::cup_event_status_data asked = Ask(answers, 4, req::CupEventStatusRequest);

  protocol::session_state again;
  again.set_user_id("u-1");
  ASSERT_TRUE(answers.IntoSession(again));
  ASSERT_EQ(again.cup_event_status_list_size(), 1);
  EXPECT_EQ(again.cup_event_status_list(0).cup_event_type(), "current");
  const protocol::cup_event_status_data& carried = again.cup_event_status_list(0).cup_event_status();
  EXPECT_EQ(carried.SerializeAsString(), asked.SerializeAsString()) << "the session's event is the status's";
  EXPECT_EQ(carried.current_chapter_id(), SpecialEventAnswers::kEventId);
  EXPECT_TRUE(carried.is_playing());
  EXPECT_EQ(carried.lives(), 2u);
  EXPECT_EQ(carried.current_stage_id(), 102);

  for (const std::string& user : {std::string("u-2"), std::string()}) {
    protocol::session_state other;
    other.set_user_id(user);
    EXPECT_FALSE(answers.IntoSession(other)) << user;
    EXPECT_EQ(other.cup_event_status_list_size(), 0);
  }
}

// An announced event starts once, at the moment its first announcement named:
// a sign-in, a status asked for or a later announcement within the wait finds
// it still coming, counted down on the server's clock; from then on, started.
TEST(SpecialEventAnswersTest, AnAnnouncedEventStaysComingUntilItsStartInEveryStatus) {
  SpecialEventAnswers answers;
  int64_t nowMs = 500000;
  answers.SetClock([&nowMs] { return nowMs; });
  answers.PlayAs({1}, {101, 102});
  answers.SetSecondsToStart(90);
  answers.Identify(1, "u-1");
  const protocol::tutorial_shown chainOver = ChainOver();
  std::vector<req> announced;
  ASSERT_TRUE(answers.AfterTutorialReport(1, chainOver, announced));
  ASSERT_EQ(announced.size(), 1u);
  EXPECT_EQ(announced[0].cup_event_status_update_data().secs_to_start(), 90);

  const auto carried = [&answers] {
    protocol::session_state session;
    session.set_user_id("u-1");
    EXPECT_TRUE(answers.IntoSession(session));
    return session.cup_event_status_list_size() == 1 ? session.cup_event_status_list(0).cup_event_status().secs_to_start()
                                                     : int64_t{-2};
  };
  nowMs += 30200;
  EXPECT_EQ(Ask(answers, 1, req::CupEventStatusRequest).secs_to_start(), 60) << "rounded up";
  EXPECT_EQ(carried(), 60) << "a sign-in within the wait";
  // The same player on a new connection, and another player's announcement, wait for the same start.
  answers.Identify(2, "u-1");
  EXPECT_EQ(Ask(answers, 2, req::CupEventStatusRequest).secs_to_start(), 60);
  std::vector<req> later;
  ASSERT_TRUE(answers.AfterTutorialReport(3, chainOver, later));
  ASSERT_EQ(later.size(), 1u);
  EXPECT_EQ(later[0].cup_event_status_update_data().secs_to_start(), 60);

  // The client's own countdown ends a moment early: that status already says started.
  nowMs += 59000;
  EXPECT_EQ(Ask(answers, 1, req::CupEventStatusRequest).secs_to_start(), -1);
  nowMs += 3600 * 1000;
  EXPECT_EQ(Ask(answers, 1, req::CupEventStatusRequest).secs_to_start(), -1);
  EXPECT_EQ(carried(), -1);
}

TEST(SpecialEventAnswersTest, WithoutACourseTheStatusAndEntryAnswersStayTheStandInsOwn) {
  SpecialEventAnswers answers;
  const protocol::cup_event_status_data entered = Ask(answers, 1, req::CupEventTicketRequest);
  EXPECT_TRUE(entered.is_playing());
  EXPECT_EQ(entered.allowed_tier_ids_size(), 0);
  EXPECT_FALSE(Ask(answers, 1, req::CupEventStatusRequest).is_playing());
  std::vector<req> replies;
  EXPECT_FALSE(answers.AfterMatch(1, 1, true, replies));
}

// The dev server's country competition: the packaged configuration's event 4,
// announced with a longer wait before it starts, played from its first stage
// on a tier it allows, and once its edition is over every status (a later
// session's too) says its interface and session have ended.
TEST(SpecialEventAnswersTest, TheCountryCompetitionRunsItsEditionThroughItsEnd) {
  std::vector<SpecialEventAnswers::StagePrize> prizes;
  const char* source = std::getenv("FREEKICK_SOURCE_DIR");
  auto [tiers, stages] = SpecialEventAnswers::PackagedCourse(
      std::string(source != nullptr ? source : ".") + "/data/config/GameConfiguration.json", 4, prizes);
  ASSERT_FALSE(tiers.empty());
  ASSERT_GE(stages.size(), 2u);
  EXPECT_EQ(stages[0], 401);
  EXPECT_EQ(stages[1], 402);
  SpecialEventAnswers answers;
  int64_t nowMs = 1000000;
  answers.SetClock([&nowMs] { return nowMs; });
  answers.PlayAs(tiers, stages, 4, prizes);
  answers.SetSecondsToStart(45);
  answers.Identify(2, "u-wc");
  const protocol::tutorial_shown chainOver = ChainOver();
  std::vector<req> announced;
  ASSERT_TRUE(answers.AfterTutorialReport(2, chainOver, announced));
  ASSERT_EQ(announced.size(), 1u);
  EXPECT_EQ(announced[0].cup_event_status_update_data().current_chapter_id(), 4);
  EXPECT_EQ(announced[0].cup_event_status_update_data().secs_to_start(), 45);

  const protocol::cup_event_status_data entered = Ask(answers, 2, req::CupEventTicketRequest);
  EXPECT_EQ(entered.current_chapter_id(), 4);
  EXPECT_EQ(entered.current_stage_id(), 401);
  EXPECT_EQ(std::vector<int32_t>(entered.allowed_tier_ids().begin(), entered.allowed_tier_ids().end()), tiers);
  EXPECT_GT(entered.secs_to_ui_end(), 0);
  EXPECT_GT(entered.secs_to_end_session(), 0);

  // The play over, the results a minute away: the interface has ended, the session has not.
  const req ended = answers.EndEdition(2, 60);
  EXPECT_EQ(ended.type(), req::CupEventStatusUpdate);
  EXPECT_EQ(ended.cup_event_status_update_data().current_chapter_id(), 4);
  EXPECT_EQ(ended.cup_event_status_update_data().secs_to_ui_end(), 0);
  EXPECT_EQ(ended.cup_event_status_update_data().secs_to_end_session(), 60);
  nowMs += 45500;
  const protocol::cup_event_status_data waiting = Ask(answers, 2, req::CupEventStatusRequest);
  EXPECT_EQ(waiting.secs_to_ui_end(), 0);
  EXPECT_EQ(waiting.secs_to_end_session(), 15) << "counted down on the server's clock, rounded up";
  EXPECT_EQ(waiting.current_stage_id(), 401) << "the run stands as it was played";
  protocol::session_state meanwhile;
  meanwhile.set_user_id("u-wc");
  ASSERT_TRUE(answers.IntoSession(meanwhile));
  EXPECT_EQ(meanwhile.cup_event_status_list(0).cup_event_status().secs_to_end_session(), 15);

  // The results out: the session is over too, in every status from then on.
  nowMs += 14500;
  EXPECT_EQ(answers.StatusPush(2).cup_event_status_update_data().secs_to_end_session(), 0);
  nowMs += 3600 * 1000;
  const protocol::cup_event_status_data asked = Ask(answers, 2, req::CupEventStatusRequest);
  EXPECT_EQ(asked.secs_to_ui_end(), 0);
  EXPECT_EQ(asked.secs_to_end_session(), 0);
  protocol::session_state later;
  later.set_user_id("u-wc");
  ASSERT_TRUE(answers.IntoSession(later));
  EXPECT_EQ(later.cup_event_status_list(0).cup_event_status().secs_to_ui_end(), 0);
  EXPECT_EQ(later.cup_event_status_list(0).cup_event_status().secs_to_end_session(), 0);

  // Without a wait (the call's default) both end at once.
  SpecialEventAnswers atOnce;
  atOnce.PlayAs(tiers, stages, 4, prizes);
  EXPECT_EQ(atOnce.EndEdition(2).cup_event_status_update_data().secs_to_end_session(), 0);
}

// The dev server's knockout cup: the packaged configuration's event 3, its
// stages with their first-attempt prizes, one life; a won stage is paid into
// the wallet and its reward goes before the status, a loss pays nothing.
TEST(SpecialEventAnswersTest, TheKnockoutCupPaysEachWonStageIntoTheWalletBeforeItsStatus) {
  std::vector<SpecialEventAnswers::StagePrize> prizes;
  const char* source = std::getenv("FREEKICK_SOURCE_DIR");
  auto [tiers, stages] = SpecialEventAnswers::PackagedCourse(
      std::string(source != nullptr ? source : ".") + "/data/config/GameConfiguration.json", 3, prizes);
  ASSERT_EQ(stages, (std::vector<int32_t>{301, 302, 303, 304}));
  ASSERT_EQ(prizes.size(), 4u);
  EXPECT_EQ(prizes[0].coins, 200);
  EXPECT_EQ(prizes[1].cash, 30);
  ASSERT_FALSE(tiers.empty());
  const int32_t tier = tiers.front();

  SpecialEventAnswers answers;
  answers.PlayAs(tiers, stages, 3, prizes, 1);
  constexpr int32_t kPlayer = 2;
  const protocol::cup_event_status_data entered = Ask(answers, kPlayer, req::CupEventTicketRequest);
  EXPECT_EQ(entered.current_chapter_id(), 3);
  EXPECT_EQ(entered.lives(), 1u);

  freekick::testing::Wallet wallet(1000, 50);
  std::vector<req> replies;
  ASSERT_TRUE(answers.AfterMatch(kPlayer, tier, true, replies, &wallet));
  ASSERT_EQ(replies.size(), 2u);
  ASSERT_EQ(replies[0].type(), req::CupEventReward);
  ASSERT_EQ(replies[0].bag_response_data().items_won_size(), 1);
  EXPECT_EQ(replies[0].bag_response_data().items_won(0).items_id(), 8000);
  EXPECT_EQ(replies[0].bag_response_data().items_won(0).quantity(), 200);
  EXPECT_EQ(replies[1].cup_event_status_update_data().current_stage_id(), 302);
  // The status counts the first stage's prize as won: the client shows that prize for it.
  const auto& counts = replies[1].cup_event_status_update_data().winnings_count();
  EXPECT_EQ(std::vector<int32_t>(counts.begin(), counts.end()), (std::vector<int32_t>{1, 0, 0, 0}));
  EXPECT_EQ(entered.winnings_count_size(), 4) << "every stage pays: one count each, none won yet";
  EXPECT_EQ(entered.winnings_count(0), 0);
  EXPECT_EQ(wallet.Coins(), 1200);

  replies.clear();
  ASSERT_TRUE(answers.AfterMatch(kPlayer, tier, false, replies, &wallet));
  ASSERT_EQ(replies.size(), 1u) << "a loss pays nothing";
  EXPECT_FALSE(replies[0].cup_event_status_update_data().is_playing()) << "its one life is gone";
  EXPECT_EQ(wallet.Coins(), 1200);
  EXPECT_EQ(wallet.Cash(), 50);
}

}  // namespace
