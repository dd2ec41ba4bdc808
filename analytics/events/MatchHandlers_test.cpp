// The hub's match handlers with the builders behind them: scripted matches
// through the records, read back as the JSON the client posts.

#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "analytics/Halvard.h"
#include "analytics/builders/BuilderFacts.h"
#include "analytics/builders/MatchEvents.h"
#include "analytics/events/CupEventData.h"
#include "analytics/events/ReroraAnalyticsEvents.h"
#include "analytics/records/RecordFacts.h"
#include "testing/EngineFixture.h"
#include "testing/PostedAnalyticsEvents.h"

namespace match_handlers_test {

namespace E = Services::Analytics::Events;
using ReroraAnalytics::EventsData::ShotFacts;
using Rerora::GameType;

// Runs the hub's match handlers as a game session would call them and compares the JSON that comes
// out. The facts the builders and records ask for are stubbed with functions that read this
// fixture's members, so a test can change `careerMode` or `cup` between two calls and the next
// event sees the new value. The stubs sit in shared objects outside the fixture, which is why
// SetUp and TearDown both reset them.
class MatchHandlersTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    posted.Listen();
    // The hooks outlive a single test, and a tutorial test installs one that refers to its own
    // local string, so they go back to their defaults before a new hub is made.
    ReroraAnalyticsEvents::hooks() = ReroraAnalyticsEvents::Hooks();
    E::BuilderFacts& f = E::builderFacts();
    // `f` refers to the shared object, so this assignment replaces its contents in place and drops
    // stubs from an earlier test; the lines after it then fill the fresh object.
    f = E::BuilderFacts();
    // The lambda captures the fixture, not the flag's present value, so a test may switch modes
    // after SetUp.
    f.inCareerMode = [this] { return careerMode; };
    f.inSpecialEventMode = [this] { return specialMode; };
    f.playerLevel = [] { return 14; };
    // The cup record asks its own facts object, not the builders' one, so the same flag has to be
    // fed to both.
    CupEventData::facts().inSpecialEventMode = [this] { return specialMode; };
    CupEventData::facts().activeEvent = [this] { return cup; };
    // The two roles give different skins, so an event built for the wrong role would show in the
    // JSON.
    f.equippedSkin = [](bool striker) { return std::string(striker ? "skin_striker_7" : "skin_keeper_2"); };
    f.equippedTrail = [] { return 30004; };
    // After the id come accuracy 5, curve 6 and power 4, as the expected JSON shows; the values
    // differ so that swapped fields would be caught.
    f.currentBall = [] { return E::BallStats{"1003", 5, 6, 4}; };
    // In order: accuracy 2, curve 3, power 4 and goalkeeping 5, again all different so that a
    // mix-up shows.
    f.skillLevels = [] { return E::SkillLevels{2, 3, 4, 5}; };
    f.opponentDifficulty = [this] { return difficulty; };
    // Sent as `c_points` in bot matches; it comes from this stub and not from hits reported to the
    // hub.
    f.opponentHits = [] { return 4; };
    f.currentCareerStage = [this] { return stage; };
    // Type 0 asks for the matchmaking emotes and any other type gets the victory ones, which gives
    // 5 and 9, then 12, in `emotes_equipped`.
    ReroraAnalytics::EventsData::facts().equippedEmotes = [this](int32_t type) {
      return type == 0 ? matchMakingEmotes : victoryEmotes;
    };
    ReroraAnalytics::EventsData::facts().activeGenderIsMale = [] { return true; };
    // The hub is created after the listener and the stubs are in place, so whatever it reads or
    // posts from its creation on already meets them.
    hub = CreateWith<ReroraAnalyticsEvents>("Hub");
    Step();
  }
  // The shared facts hold lambdas that capture this fixture, so they must be replaced before it is
  // destroyed, or a later call would reach a dead object. Listening stops first, so nothing from
  // the teardown is recorded.
  void TearDown() override {
    posted.Stop();
    E::builderFacts() = E::BuilderFacts();
    CupEventData::facts() = CupEventData::Facts();
    ReroraAnalytics::EventsData::facts() = ReroraAnalytics::EventsData::RecordFacts();
    EngineFixture::TearDown();
  }
  std::vector<std::string> PostedOf(const std::string& type) { return posted.OfType(type); }
  std::vector<std::string> Types() { return posted.Types(); }

  // A free-kicks match of two turns each way: a goal and a received power
  // shot saved, a too-early dive and a replay.
  void PlayFreeKicks() {
    hub->OnGameStart(GameType::PenaltyKicks, false);
    // These 2.5 seconds reach the adverts event as a duration of 2.
    StepSeconds(2.5);
    // The first value is the shot's power. The player's own two shots have 0.5 and 0.7, so the
    // average sent is 0.6, printed with the digits of a float; the received shots stay out of it.
    hub->OnMatchShot(true, ShotFacts{0.5f, 1.0f, 1.0f});
    hub->OnKicksGoal(true, 0.5f);
    // Move 4 is counted as a rabona. It is prepared before the opponent's shot and applies to that
    // shot alone: the second received shot leaves `shots_received_rabona` at 1.
    hub->OnKicksSpecialMovePrepared(4);
    // Power 0.9 counts as a high-power shot and the later 0.1 as a low-power one, so each counter
    // ends at 1.
    hub->OnMatchShot(false, ShotFacts{0.9f, 1.0f, 1.0f});
    // One save raises three counters: all saves, the high-power ones and the rabona ones, the last
    // because of the move prepared above.
    hub->OnMatchShotSaved(true, 0.9f);
    hub->OnMatchShot(true, ShotFacts{0.7f, 9.0f, 1.0f});
    hub->OnKicksMiss(true, ShotFacts{0.7f, 9.0f, 1.0f});
    hub->OnMatchShot(false, ShotFacts{0.1f, 1.0f, 1.0f});
    // The early dive is reported between the shot and the goal it lets in. It adds to
    // `too_early_saves`, while the opponent's goal leaves `shots_successful` at 1.
    hub->OnKicksTooEarly();
    hub->OnKicksGoal(false, 0.1f);
    hub->OnMatchReplay();
  }

  // A cup event of three stages (ids 3, 5, 7); the last gives gold, the
  // second names silver but gives no prize.
  static CupEventData::ActiveEventFacts CupAtStage(int32_t stageId, int32_t lives) {
    CupEventData::ActiveEventFacts active;
    active.nameId = "summer_cup";
    active.attemptCount = 2;
    // A match set up while this is false gets stage 0, so tests that expect a stage number rely on
    // it being true.
    active.isPlaying = true;
    active.currentStageId = stageId;
    active.livesRemaining = lives;
    // Each row holds the stage's index, its id, the cup it names and whether it gives a prize.
    // Events send the index plus one: id 7 is index 2 and goes out as `current_stage` 3.
    active.stages = {{0, 3, CupEventData::Cup::None, false},
                     {1, 5, CupEventData::Cup::Silver, false},
                     {2, 7, CupEventData::Cup::Gold, true}};
    return active;
  }

  ReroraAnalyticsEvents* hub = nullptr;
  bool careerMode = false;
  bool specialMode = false;
  // Empty means that no cup event is active; a status update then sends nothing.
  std::optional<CupEventData::ActiveEventFacts> cup;
  // Left empty, a bot match sends "NULL" as its `c_difficulty`.
  std::optional<std::string> difficulty;
  // Set by the career test; the builders use it when `careerMode` is on.
  std::optional<E::CareerStageFacts> stage;
  std::vector<int32_t> matchMakingEmotes{5, 9};
  std::vector<int32_t> victoryEmotes{12};
  freekick::testing::PostedAnalyticsEvents posted;
};

// Compares the whole JSON, so a key added, dropped or renamed fails here. `shots_total` and
// `shots_received` are both 2 because each side shoots twice, and no bot keys such as `c_points`
// appear.
TEST_F(MatchHandlersTest, AFreeKicksMatchAgainstAPersonSendsItsCountersAndContextThenTheAdvertsEvent) {
  // True stands for free kicks and false for the shooting race, as `match_type` shows; the number
  // goes out as text in `tier_id`.
  hub->OnMatchMakingStart(true, 3);
  // The id given here is what both the match event and the adverts event carry later.
  hub->OnMatchMakingEnd("success", "m-1");
  PlayFreeKicks();
  hub->OnMatchEnded(0);

  // Stops the test when the event is missing, as the index below would otherwise read an empty
  // vector.
  ASSERT_EQ(PostedOf("client_match_free_kicks").size(), 1u);
  EXPECT_EQ(PostedOf("client_match_free_kicks")[0],
            "{\"avg_shot_power\":0.60000002384185791,\"ball_accuracy\":5,\"ball_curve\":6,\"ball_id\":\"1003\","
            "\"ball_power\":4,\"character_gender\":\"male\","
            "\"emotes_equipped\":[{\"5\":\"MatchMaking\"},{\"9\":\"MatchMaking\"},{\"12\":\"Victory\"}],"
            "\"is_career_match\":false,\"is_cup_event_match\":false,\"is_c_match\":\"no\",\"is_fa_match\":false,"
            "\"match_id\":\"m-1\",\"played_with_friend\":false,\"player_accuracy\":2,\"player_curve\":3,"
            "\"player_goal_keeping\":5,\"player_power\":4,\"shots_inside_barrier\":1,\"shots_received\":2,"
            "\"shots_received_fake_left\":0,\"shots_received_fake_shot\":0,\"shots_received_high_power\":1,"
            "\"shots_received_low_power\":1,\"shots_received_panenka\":0,\"shots_received_rabona\":1,"
            "\"shots_successful\":1,\"shots_total\":2,\"skin_id\":\"skin_striker_7\",\"successful_saves\":1,"
            "\"successful_saves_fake_left\":0,\"successful_saves_fake_shot\":0,\"successful_saves_high_power\":1,"
            "\"successful_saves_low_power\":0,\"successful_saves_panenka\":0,\"successful_saves_rabona\":1,"
            "\"too_early_saves\":1,\"too_late_saves\":0,\"trail_id\":30004,\"triggered_replays\":1,"
            "\"wrong_altitude_saves\":0,\"wrong_direction_saves\":0}");
  // The client match event first, then the adverts' frame time of the match.
  EXPECT_EQ(Types(), (std::vector<std::string>{"match_making_result", "client_match_free_kicks", "frameplay_ads"}));
  EXPECT_EQ(PostedOf("frameplay_ads")[0],
            "{\"ab_test_group\":\"\",\"active_ads\":false,\"event_duration\":2,\"event_type\":\"match\","
            "\"is_test_mode\":false,\"loading_time\":[],\"match_id\":\"m-1\"}");
  // The placement is empty because no page was entered, and the duration is 0 because no time
  // passes between start and end.
  EXPECT_EQ(PostedOf("match_making_result")[0],
            "{\"duration\":0,\"is_career_match\":false,\"is_rematch\":false,\"match_id\":\"m-1\","
            "\"match_type\":\"free_kicks\",\"placement\":\"\",\"result\":\"success\",\"tier_id\":\"3\"}");
  // The match record is cleared once its events are sent, so the next match cannot inherit this
  // id.
  EXPECT_EQ(hub->matchData.matchId, "");
}

// The race has its own event with `wall_shots` and the opponent's points, but without the keys for
// received shots and saves.
TEST_F(MatchHandlersTest, ABotShootingRaceSendsTheServersMotivationAndTheOpponentWithoutSaveCounters) {
  // With both lists empty the key stays and holds `[]`.
  matchMakingEmotes.clear();
  victoryEmotes.clear();
  hub->OnMatchMakingStart(false, 2);
  // The motivation text passes unchanged into `is_c_match`, spaces and hyphen included; a match
  // against a person sends "no" there.
  hub->OnBotMatchStart("Motivation_Lose-Streak 3", "b-1");
  hub->OnGameStart(GameType::Targets, true);
  hub->OnMatchTargetHit(true);
  // The opponent's hit does not count for the player: `shots_successful` stays at 1. `c_points` is
  // 4 from the stub, whatever is reported here.
  hub->OnMatchTargetHit(false);
  hub->OnMatchWallHit(true);
  // `shots_total` is 0 although a target was hit, since that counter follows OnMatchShot, which
  // this test does not call.
  hub->OnBotMatchEnded();

  ASSERT_EQ(PostedOf("client_match_shooting_race").size(), 1u);
  const std::string sent = PostedOf("client_match_shooting_race")[0];
  EXPECT_EQ(sent,
            "{\"ball_accuracy\":5,\"ball_curve\":6,\"ball_id\":\"1003\",\"ball_power\":4,"
            "\"character_gender\":\"male\",\"c_difficulty\":\"NULL\",\"c_points\":4,\"emotes_equipped\":[],"
            "\"is_career_match\":false,\"is_cup_event_match\":false,\"is_c_match\":\"Motivation_Lose-Streak 3\","
            "\"is_fa_match\":false,\"match_id\":\"b-1\",\"played_with_friend\":false,\"player_accuracy\":2,"
            "\"player_curve\":3,\"player_goal_keeping\":5,\"player_power\":4,\"shots_successful\":1,"
            "\"shots_total\":0,\"skin_id\":\"skin_striker_7\",\"trail_id\":30004,\"wall_shots\":1}");
  // No time passed: the adverts' event stays back.
  EXPECT_TRUE(PostedOf("frameplay_ads").empty());
  EXPECT_TRUE(PostedOf("client_match_free_kicks").empty());
}

// The opponent's facts must be read before the match record is cleared at the end; if the order
// were reversed, the level name would be lost.
TEST_F(MatchHandlersTest, TheBotsLevelNameIsSentWhileItsOpponentRecordLasts) {
  // Takes the place of the "NULL" that the race test gets when no level is set.
  difficulty = "very_hard";
  hub->OnBotMatchStart("m", "b-2");
  hub->OnGameStart(GameType::PenaltyKicks, true);
  hub->OnMatchEnded(0);
  ASSERT_EQ(PostedOf("client_match_free_kicks").size(), 1u);
  EXPECT_NE(PostedOf("client_match_free_kicks")[0].find("\"c_difficulty\":\"very_hard\",\"c_points\":4,"),
            std::string::npos);
}

// Each round plays a whole match that is then aborted, which shows that an aborted match still
// sends its event.
TEST_F(MatchHandlersTest, ACareerMatchSendsTheStagesMedalByStarsWon) {
  careerMode = true;
  // Zero to three stars map to a medal name. Values on either side of that range, 4 and -1, give
  // an empty medal, but the key is still sent.
  const std::vector<std::pair<int32_t, std::string>> cases = {
      {0, "none"}, {1, "bronze"}, {2, "silver"}, {3, "gold"}, {4, ""}, {-1, ""}};
  for (const auto& [stars, medal] : cases) {
    stage = E::CareerStageFacts{12, stars};
    hub->OnMatchMakingStart(true, 1);
    hub->OnGameStart(GameType::PenaltyKicks, true);
    hub->OnMatchAborted();
    // Each round adds one more event of this type, so the newest is at the back.
    const std::string sent = PostedOf("client_match_free_kicks").back();
    // No shot was taken, and the average power is then a plain 0 rather than the result of a
    // division by zero.
    EXPECT_NE(sent.find("{\"avg_shot_power\":0,\"ball_accuracy\":5,\"ball_curve\":6,\"ball_id\":\"1003\","
                        "\"ball_power\":4,\"career_medal\":\"" + medal + "\",\"career_stage\":12,"),
              std::string::npos)
        << stars << ": " << sent;
    EXPECT_NE(sent.find("\"is_career_match\":true"), std::string::npos);
  }
  // Outside career mode neither key is there.
  careerMode = false;
  // `stage` still holds the last round's facts, so it is the mode flag alone that keeps the two
  // career keys out.
  hub->OnGameStart(GameType::PenaltyKicks, false);
  hub->OnMatchEnded(0);
  EXPECT_EQ(PostedOf("client_match_free_kicks").back().find("career_medal"), std::string::npos);
  EXPECT_EQ(PostedOf("client_match_free_kicks").back().find("career_stage"), std::string::npos);
}

TEST_F(MatchHandlersTest, TheSpecialStadiumAndAFriendChallengeReachTheMatchEvent) {
  // The stadium is chosen before matchmaking and the match start, and it has to survive both to
  // reach the event.
  hub->OnGamePreStart(true);
  hub->SetPlayWithFriend(true);
  hub->OnMatchMakingStart(true, 1);
  hub->OnGameStart(GameType::PenaltyKicks, false);
  hub->OnMatchEnded(0);
  const std::string sent = PostedOf("client_match_free_kicks").back();
  EXPECT_NE(sent.find("\"played_with_friend\":true"), std::string::npos);
  EXPECT_NE(sent.find("\"special_stadium\":\"summer_stadium\""), std::string::npos);
  // Switching it off removes the key altogether instead of sending it empty, and nothing of the
  // former match's stadium remains.
  hub->OnGamePreStart(false);
  hub->OnGameStart(GameType::PenaltyKicks, false);
  hub->OnMatchEnded(0);
  EXPECT_EQ(PostedOf("client_match_free_kicks").back().find("special_stadium"), std::string::npos);
}

// Covers the career record's id in both directions: an abandoned search leaves it alone, a
// successful one replaces it.
TEST_F(MatchHandlersTest, MatchmakingLeftWithTheBackButtonSendsOnlyItsResultAndKeepsTheCareerMatchId) {
  hub->careerData.MatchId = "career-9";
  // Entering this page is what fills `placement` with "MainPage" in the result below.
  hub->OnUIMainPageEnter();
  hub->OnMatchMakingStart(false, 4);
  // Sent as a duration of 3 whole seconds.
  StepSeconds(3.2);
  // The empty id is sent in the result but is not copied over "career-9".
  hub->OnMatchMakingEnd("back_button", "");
  EXPECT_EQ(Types(), std::vector<std::string>{"match_making_result"});
  EXPECT_EQ(PostedOf("match_making_result")[0],
            "{\"duration\":3,\"is_career_match\":false,\"is_rematch\":false,\"match_id\":\"\","
            "\"match_type\":\"shooting_race\",\"placement\":\"MainPage\",\"result\":\"back_button\","
            "\"tier_id\":\"4\"}");
  EXPECT_EQ(hub->careerData.MatchId, "career-9");
  // Success stores the new id even though no second search was started.
  hub->OnMatchMakingEnd("success", "m-5");
  EXPECT_EQ(hub->careerData.MatchId, "m-5");
}

// Ending a match that never began, or aborting a mini-game, posts nothing, yet the record is still
// put back to its idle state.
TEST_F(MatchHandlersTest, AMiniGameOrAMatchNeverStartedIsOnlyCleared) {
  hub->OnMatchEnded(0);
  hub->OnGameStart(GameType::MiniGame, false);
  // Gives the record a chance to change before the abort, so the zero checked below means
  // something.
  hub->OnMatchReplay();
  hub->OnMatchAborted();
  EXPECT_TRUE(Types().empty());
  EXPECT_EQ(hub->matchData.triggeredReplays, 0);
  // A type of -1 marks a record that holds no match.
  EXPECT_EQ(hub->matchData.type, -1);
}

// No match is started here: the id comes from the career record, where OnReceiveMatchId puts it.
// The event describes the player's equipment and skills and has no match counters.
TEST_F(MatchHandlersTest, TheSinglePlayerMatchSendsItsMetaInfoFromTheCareerRecord) {
  hub->OnReceiveMatchId("sp-1");
  hub->OnSinglePlayerMatchPlayed();
  ASSERT_EQ(PostedOf("match_single_player_meta_info").size(), 1u);
  EXPECT_EQ(PostedOf("match_single_player_meta_info")[0],
            "{\"ball_accuracy\":5,\"ball_curve\":6,\"ball_id\":\"1003\",\"ball_power\":4,"
            "\"character_gender\":\"male\","
            "\"emotes_equipped\":[{\"5\":\"MatchMaking\"},{\"9\":\"MatchMaking\"},{\"12\":\"Victory\"}],"
            "\"match_id\":\"sp-1\",\"player_accuracy\":2,\"player_curve\":3,\"player_goal_keeping\":5,"
            "\"player_power\":4,\"skin_id\":\"skin_striker_7\",\"trail_id\":30004}");
}

// Calls the sender directly to reach its limits. Durations 0 and -3 are dropped, and 1 is the
// smallest one tried that goes out.
TEST_F(MatchHandlersTest, TheAdvertsEventNeedsAPositiveDurationAndSendsAnAbsentMatchIdEmpty) {
  E::FrameplayEvent::Send(0, E::FrameplayEvent::EventType::TUTORIAL, "x");
  E::FrameplayEvent::Send(-3, E::FrameplayEvent::EventType::MATCH, "x");
  EXPECT_TRUE(Types().empty());
  E::FrameplayEvent::Send(1, E::FrameplayEvent::EventType::TUTORIAL, "");
  // A value outside the known types still sends the event, with an empty `event_type`.
  E::FrameplayEvent::Send(1, static_cast<E::FrameplayEvent::EventType>(9), "y");
  ASSERT_EQ(PostedOf("frameplay_ads").size(), 2u);
  EXPECT_NE(PostedOf("frameplay_ads")[0].find("\"event_type\":\"tutorial\""), std::string::npos);
  EXPECT_NE(PostedOf("frameplay_ads")[0].find("\"match_id\":\"\""), std::string::npos);
  EXPECT_NE(PostedOf("frameplay_ads")[1].find("\"event_type\":\"\""), std::string::npos);
}

// The 3.6 seconds are sent as 4, unlike the street tricks run further down, whose 90.9 seconds
// become 90.
TEST_F(MatchHandlersTest, PracticeIsSentOnceWhenLeftWithItsWholeSecondsAndStrikersSkin) {
  hub->OnPracticeBegin();
  EXPECT_EQ(hub->LastPage(), "Ingame_Practice");
  StepSeconds(3.6);
  hub->OnPracticeEnd();
  ASSERT_EQ(PostedOf("match_practice").size(), 1u);
  EXPECT_EQ(PostedOf("match_practice")[0], "{\"duration\":4,\"skin_id\":\"skin_striker_7\"}");
  // The record is reset after sending, so the next practice counts from zero.
  EXPECT_EQ(hub->practiceData.Duration(), 0.0f);
}

// All cases run on one hub, so they also show that facts do not leak from step to step: two wrong
// shots give "2", and the same step straight after gives "0".
TEST_F(MatchHandlersTest, ATutorialStepIsSentWithItsStepNameResultAndTheExtraDataOfItsKind) {
  std::string state;
  // The hook refers to the local `state`, so changing that string in the loop changes the step
  // name the hub reads.
  ReroraAnalyticsEvents::hooks().tutorialStateName = [&state] { return state; };
  struct Case {
    std::string state;
    // Called just before the step ends, to report what happened during it.
    std::function<void(ReroraAnalyticsEvents&)> facts;
    std::string sent;
  };
  const std::vector<Case> cases = {
      {"ShootingRaceTutorial",
       [](ReroraAnalyticsEvents& h) {
         h.OnTutorialShootingRaceWrongShot();
         h.OnTutorialShootingRaceWrongShot();
       },
       "{\"extra_data\":\"2\",\"result\":\"none\",\"tutorial_step\":\"ShootingRaceTutorial\"}"},
      {"ShootingRaceTutorial", [](ReroraAnalyticsEvents&) {},
       "{\"extra_data\":\"0\",\"result\":\"none\",\"tutorial_step\":\"ShootingRaceTutorial\"}"},
      {"OpenTimedBagsTutorial", [](ReroraAnalyticsEvents& h) { h.OnTutorialTimedBagPayToOpen(); },
       "{\"extra_data\":\"user_paid\",\"result\":\"none\",\"tutorial_step\":\"OpenTimedBagsTutorial\"}"},
      {"OpenTimedBagsTutorial", [](ReroraAnalyticsEvents&) {},
       "{\"extra_data\":\"waited\",\"result\":\"none\",\"tutorial_step\":\"OpenTimedBagsTutorial\"}"},
      // Facts of other steps reach no extra data.
      {"MatchWithBotFreeKicks",
       [](ReroraAnalyticsEvents& h) {
         h.OnTutorialShootingRaceWrongShot();
         h.OnTutorialTimedBagPayToOpen();
         // The win sets `result`; a step that reports neither a win nor a loss sends "none".
         h.OnTutorialMatchWin();
       },
       "{\"result\":\"win\",\"tutorial_step\":\"MatchWithBotFreeKicks\"}"},
      {"MatchWithBotShootingRace", [](ReroraAnalyticsEvents& h) { h.OnTutorialMatchLost(); },
       "{\"result\":\"lost\",\"tutorial_step\":\"MatchWithBotShootingRace\"}"},
  };
  for (const Case& c : cases) {
    state = c.state;
    c.facts(*hub);
    // Sends the step's event and clears its facts, so they must be reported before this call.
    hub->OnTutorialStateDone();
    EXPECT_EQ(PostedOf("tutorial").back(), c.sent);
  }
  // One event per case; the reported facts alone send nothing.
  EXPECT_EQ(PostedOf("tutorial").size(), cases.size());
}

// Neither call is followed by OnTutorialStateDone: quitting and losing the connection each send
// the step's event themselves.
TEST_F(MatchHandlersTest, ATutorialMatchQuitOrDisconnectedIsItsStepsEnd) {
  ReroraAnalyticsEvents::hooks().tutorialStateName = [] { return std::string("MatchWithBotFreeKicks"); };
  hub->OnTutorialMatchQuit();
  hub->OnTutorialMatchDisconnected();
  EXPECT_EQ(PostedOf("tutorial"),
            (std::vector<std::string>{"{\"result\":\"quit\",\"tutorial_step\":\"MatchWithBotFreeKicks\"}",
                                      "{\"result\":\"connection_lost\",\"tutorial_step\":\"MatchWithBotFreeKicks\"}"}));
}

// A lesson of 0 seconds sends nothing. The other two share the type "tutorial", so here only their
// durations, 41 and 17, tell them apart.
TEST_F(MatchHandlersTest, ALessonsEndSendsItsTimeToTheAdvertsEventWithoutAMatchId) {
  hub->OnTutorialShootingRaceEnd(0);
  hub->OnTutorialShootingRaceEnd(41);
  hub->OnTutorialGoalkeepingEnd(17);
  EXPECT_EQ(PostedOf("frameplay_ads"),
            (std::vector<std::string>{
                "{\"ab_test_group\":\"\",\"active_ads\":false,\"event_duration\":41,\"event_type\":\"tutorial\","
                "\"is_test_mode\":false,\"loading_time\":[],\"match_id\":\"\"}",
                "{\"ab_test_group\":\"\",\"active_ads\":false,\"event_duration\":17,\"event_type\":\"tutorial\","
                "\"is_test_mode\":false,\"loading_time\":[],\"match_id\":\"\"}"}));
}

// Starting an entry merely marks it as waiting; the event goes out with the next status that
// describes the cup. Two updates after one purchase therefore give one event.
TEST_F(MatchHandlersTest, ACupEntrySendsOneStartEventAtTheNextStatusFreeOrWithItsPurchase) {
  cup = CupAtStage(3, 3);
  // A status alone sends nothing while no entry is waiting.
  hub->OnCupEventServerUpdate();
  EXPECT_TRUE(PostedOf("cup_event_progress").empty());

  // The 42 becomes `ref_event_id` as text with the type "entry_fee"; a free entry has no such key.
  hub->OnCupEventStart_VirtualPurchase(42);
  hub->OnCupEventServerUpdate();
  hub->OnCupEventServerUpdate();
  hub->OnCupEventStart_Free();
  hub->OnCupEventServerUpdate();
  EXPECT_EQ(PostedOf("cup_event_progress"),
            (std::vector<std::string>{
                "{\"action\":\"start\",\"attempt_count\":2,\"cup_event_id\":\"summer_cup\",\"player_level\":14,"
                "\"ref_event_id\":\"42\",\"type\":\"entry_fee\"}",
                "{\"action\":\"start\",\"attempt_count\":2,\"cup_event_id\":\"summer_cup\",\"player_level\":14,"
                "\"type\":\"free\"}"}));

  // A status without a description, or with no active event, neither sends nor consumes the entry.
  hub->OnCupEventStart_Free();
  cup->nameId.reset();
  hub->OnCupEventServerUpdate();
  cup.reset();
  hub->OnCupEventServerUpdate();
  EXPECT_EQ(PostedOf("cup_event_progress").size(), 2u);
  // The entry is still waiting after the two unusable statuses, so a later complete one can send
  // it.
  EXPECT_TRUE(hub->cupEventData.IsWaitingToBeStarted());
}

// One abort closes both records: the match's own events come first, then the cup's. The cup id is
// empty and the attempt count 0 because no server update is delivered in this test.
TEST_F(MatchHandlersTest, AnAbandonedCupMatchSendsTheMatchEventsThenALostCupMatchAndTheEndWithoutLives) {
  specialMode = true;
  cup = CupAtStage(7, 1);
  hub->OnMatchMakingStart(true, 1);
  // By now the cup match is set up with the id "cup-m" and stage id 7, which is sent as stage 3.
  hub->OnMatchMakingEnd("success", "cup-m");
  hub->OnGameStart(GameType::PenaltyKicks, false);
  StepSeconds(2.0);
  // The last life goes after the match was set up. The count is read when the match finishes, and
  // 0 adds the "end" event to the "match" one.
  cup->livesRemaining = 0;
  hub->OnMatchAborted();
  EXPECT_EQ(Types(), (std::vector<std::string>{"match_making_result", "client_match_free_kicks", "frameplay_ads",
                                               "cup_event_progress", "cup_event_progress"}));
  EXPECT_EQ(PostedOf("cup_event_progress"),
            (std::vector<std::string>{
                "{\"action\":\"match\",\"attempt_count\":0,\"cup_event_id\":\"\",\"current_stage\":3,"
                "\"player_level\":14,\"ref_event_id\":\"cup-m\",\"result\":\"lost\",\"type\":\"free_kicks\"}",
                "{\"action\":\"end\",\"attempt_count\":0,\"cup_event_id\":\"\",\"current_stage\":3,"
                "\"player_level\":14,\"result\":\"lost\"}"}));
  EXPECT_FALSE(hub->cupEventData.IsPlayingMatch());
  // The server's later word on the same match counts nothing more.
  hub->OnCupEventMatchFinished(false);
  EXPECT_EQ(PostedOf("cup_event_progress").size(), 2u);
}

// Covers three wins: a stage with a prize, one without, and one that completes the event. Two
// lives remain in each, so it is completion that brings the "end" event.
TEST_F(MatchHandlersTest, AWonCupMatchBringsTheStagesCupOnlyWhereTheStageGivesAPrize) {
  specialMode = true;
  struct Case {
    int32_t stageId;
    bool completed;
    std::vector<std::string> sent;
  };
  const std::vector<Case> cases = {
      {7, false,
       {"{\"action\":\"match\",\"attempt_count\":2,\"cup_event_id\":\"summer_cup\",\"cup_won\":\"gold\","
        "\"current_stage\":3,\"player_level\":14,\"ref_event_id\":\"b-7\",\"result\":\"won\","
        "\"type\":\"shooting_race\"}"}},
      // Silver is named, but the stage gives no prize.
      {5, false,
       {"{\"action\":\"match\",\"attempt_count\":2,\"cup_event_id\":\"summer_cup\",\"current_stage\":2,"
        "\"player_level\":14,\"ref_event_id\":\"b-7\",\"result\":\"won\",\"type\":\"shooting_race\"}"}},
      {7, true,
       {"{\"action\":\"match\",\"attempt_count\":2,\"cup_event_id\":\"summer_cup\",\"cup_won\":\"gold\","
        "\"current_stage\":3,\"player_level\":14,\"ref_event_id\":\"b-7\",\"result\":\"won\","
        "\"type\":\"shooting_race\"}",
        "{\"action\":\"end\",\"attempt_count\":2,\"cup_event_id\":\"summer_cup\",\"current_stage\":3,"
        "\"player_level\":14,\"result\":\"won\"}"}},
  };
  for (const Case& c : cases) {
    cup = CupAtStage(c.stageId, 2);
    // Hands the cup's name and attempt count to the record, so these events carry "summer_cup" and
    // 2.
    hub->OnCupEventServerUpdate();
    // Drops what was posted so far, including the previous case's events, so the comparison below
    // covers this case alone.
    posted.Clear();
    // A bot match: the matchmaking end that follows keeps the bot start's match id.
    hub->OnMatchMakingStart(false, 1);
    hub->OnBotMatchStart("m", "b-7");
    hub->OnMatchMakingEnd("success", "other");
    // Set after the match has begun, since completion is read when the match finishes.
    cup->completed = c.completed;
    hub->OnCupEventMatchFinished(true);
    EXPECT_EQ(PostedOf("cup_event_progress"), c.sent) << c.stageId << (c.completed ? " completed" : "");
  }
}

// An active cup is not enough. Outside the event mode the end of matchmaking sets up no cup match,
// so neither the win nor the abort reports one.
TEST_F(MatchHandlersTest, ACupMatchOutsideTheEventModeOrBeforeTheStateIsPlayingRecordsNoStage) {
  cup = CupAtStage(7, 2);
  hub->OnMatchMakingStart(true, 1);
  hub->OnMatchMakingEnd("success", "m-1");
  EXPECT_FALSE(hub->cupEventData.IsPlayingMatch());
  hub->OnCupEventMatchFinished(true);
  hub->OnMatchAborted();
  EXPECT_TRUE(PostedOf("cup_event_progress").empty());

  // Back from matchmaking in the event mode: set up with an empty id, at no stage while not playing.
  specialMode = true;
  cup->isPlaying = false;
  hub->OnMatchMakingStart(true, 1);
  // An abandoned search still sets up the cup match, here with an empty id.
  hub->OnMatchMakingEnd("back_button", "");
  EXPECT_TRUE(hub->cupEventData.IsPlayingMatch());
  EXPECT_EQ(hub->cupEventData.matchData.MatchId, "");
  // Stage 0 means none recorded; real stages are sent from 1 upwards.
  EXPECT_EQ(hub->cupEventData.matchData.CurrentStageId, 0);
  EXPECT_EQ(hub->cupEventData.matchData.CurrentStage, 0);
}

// Each judged step posts at once, while the run's result waits for its end and lists the tricks
// played.
TEST_F(MatchHandlersTest, StreetTricksReportEachJudgedStepOfATrickAndTheRunWithTheTricksPlayed) {
  using ReroraAnalytics::EventsData::StreetTrickFacts;
  const StreetTrickFacts juggle{14, "rainbow", 1.5f};
  hub->OnTrickshotsPageEnter();
  hub->OnTrickshotsStart();
  // Outcomes: Early 0, Late 1, Ok 2, Perfect 3, SwipeWrongDirection 4, None 5.
  struct Step {
    int32_t outcome, points;
    const char* result;
  };
  // Ok gives "good", Perfect gives "perfect" and the other four give "fail". The points are passed
  // on as given, not worked out from the outcome.
  const std::vector<Step> table = {{2, 30, "good"}, {3, 50, "perfect"}, {0, 0, "fail"},
                                   {1, 0, "fail"},  {4, 0, "fail"},     {5, 0, "fail"}};
  // The row number doubles as the step's id and comes back as `qte_trick_id`.
  for (size_t i = 0; i < table.size(); ++i)
    hub->OnTrickshotQTEResult(juggle, static_cast<int32_t>(i), table[i].outcome, table[i].points);
  hub->OnTrickshotQTEResult(std::nullopt, 7, 3, 50);  // no trick being played
  // The two finished tricks, 14 and 3, appear in this order as `[[14,3]]`.
  hub->OnTrickshotResult(14);
  hub->OnTrickshotResult(3);
  // In order: the type, the street level, the street cred and the run's total points.
  hub->OnTrickshotsEnd({"gold", 4, 1250, 250});
  const std::string trick = ",\"stadium\":\"Street_Stadium\",\"street_trick_id\":14,\"trick_name\":\"rainbow\"}";
  std::vector<std::string> expected;
  for (size_t i = 0; i < table.size(); ++i)
    expected.push_back("{\"difficulty\":1.5,\"points\":" + std::to_string(table[i].points) + ",\"qte_trick_id\":" +
                       std::to_string(i) + ",\"result\":\"" + table[i].result + "\"" + trick);
  EXPECT_EQ(PostedOf("street_trick"), expected);
  const std::vector<std::string> result = PostedOf("street_tricks_result");
  ASSERT_EQ(result.size(), 1u);
  // The duration runs on the wall clock: only its key is read here.
  EXPECT_NE(result[0].find("\"street_cred\":1250,\"street_level\":4,\"street_trick_ids\":[[14,3]],"
                           "\"tot_points\":250,\"type\":\"gold\"}"),
            std::string::npos)
      << result[0];
  // The page's count survives the end of the run, whereas the run's own list of tricks is emptied.
  EXPECT_EQ(hub->trickshotPageSessionData.PlayedTrickshots, 2);
  EXPECT_TRUE(hub->trickshotData.executedTrickshotsIds.empty());
}

// Fills the record by hand with fixed times, so the duration can be checked exactly, which the
// test above cannot do.
TEST_F(MatchHandlersTest, AStreetTricksRunLastsItsWholeSecondsTruncated) {
  ReroraAnalytics::EventsData::TrickshotData run;
  run.startTime = platform::DateTime(2026, 12, 31, 1, 0, 0);
  run.endTime = run.startTime.AddSeconds(90.9);
  // Build posts nothing, and the serialized text has no outer braces. A run without tricks still
  // sends the inner list, as `[[]]`.
  EXPECT_EQ(E::TrickshotsResultEvent::Build(run, {"free", 1, 1, 0}).Serialize(),
            "\"duration\":90,\"street_cred\":1,\"street_level\":1,\"street_trick_ids\":[[]],\"tot_points\":0,"
            "\"type\":\"free\"");
}

}  // namespace match_handlers_test

