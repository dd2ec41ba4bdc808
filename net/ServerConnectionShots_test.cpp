// A shot between the two devices as the connection carries it: the shot
// record's conversions and guards, the outcomes both ways, the walls and the
// referee's answers.

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "testing/net/MatchFlowFixture.h"

namespace {

using protocol::req;
using protocol::shot_outcome;
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// Holds the builders the tests share; the connection, the sent messages and switches such as bots,
// gameplay and page come from the fixture.
class ShotsTest : public MatchFlowFixture {
 protected:
  // The values are picked to hit the conversions: start.x and swipeLength are not a number,
  // lateralInput and lateralError are negative, while verticalError and the two signs should pass
  // through. A change here shifts what AShotGoesOutWithItsConversions expects.
  ServerConnection::ShotTakenInput Shot(int32_t distance = 0) {
    ServerConnection::ShotTakenInput s;
    s.distance = distance;
    s.start = {kNaN, 1.5f, -2.0f};
    s.finalTarget = {0.5f, 1.0f, 11.0f};
    s.lateralInput = -0.4f;
    s.lateralError = -0.2f;
    s.verticalError = 0.3f;
    s.swipeLength = kNaN;
    s.lateralSign = -1;
    s.verticalSign = 1;
    s.thunderBonus = true;
    return s;
  }
  shot_outcome Scored(const std::string& scoring, double fireball = 0) {
    shot_outcome o;
    o.set_type(shot_outcome::GameScored);
    o.set_scoring_player_id(scoring);
    o.set_fireball_percentage(fireball);
    protocol::RequiredFields::FillDefaults(o);
    return o;
  }
  shot_outcome Over(const std::string& winner, int32_t player, int32_t opponent) {
    shot_outcome o;
    o.set_type(shot_outcome::GameOver);
    o.set_winner_id(winner);
    o.set_final_player_points(player);
    o.set_final_opponent_points(opponent);
    protocol::RequiredFields::FillDefaults(o);
    return o;
  }
};

TEST_F(ShotsTest, AShotGoesOutWithItsConversions) {
  sc->SendShotTaken(Shot(), 12.5f, 0.05f, 1.0f, 3);
  const auto sent = Sent(req::ShotTaken, 1);
  ASSERT_EQ(sent.size(), 1u);
  const protocol::shot_taken& s = sent[0].shot_taken_data();
  EXPECT_EQ(s.player_id(), "me-1");
  // Not a number goes as 0, a negative clamped value as 0; the signs as they are.
  EXPECT_EQ(s.start().x(), 0.0);
  EXPECT_EQ(s.start().z(), -2.0);
  EXPECT_EQ(s.lateral_input(), 0.0);
  EXPECT_EQ(s.lateral_error(), 0.0);
  // 0.3f widened to a double is off by about 1e-8, so this one needs a tolerance; -2.0 and 12.5
  // are exact in both types and compare with EXPECT_EQ.
  EXPECT_NEAR(s.vertical_error(), 0.3, 1e-6);
  EXPECT_EQ(s.input_length(), 0.0);
  EXPECT_EQ(s.lateral_sign(), -1);
  EXPECT_EQ(s.vertical_sign(), 1);
  EXPECT_EQ(s.myresult().z(), s.final_target().z());
  EXPECT_TRUE(s.fireball_active());
  EXPECT_EQ(s.timestamp(), 12.5);
  EXPECT_EQ(s.animation_id(), 3);
  EXPECT_TRUE(sent[0].has_rtt_data());
}

TEST_F(ShotsTest, DistanceBandsTravelAsNearMidOrFar) {
  // Only 0, 1 and 2 are bands of their own. The last two pairs go past either end, and both 3 and
  // -1 fall back to Near instead of reaching the wire as an unknown value.
  const std::pair<int32_t, protocol::shot_taken::distance_enum> bands[] = {
      {0, protocol::shot_taken::Near}, {1, protocol::shot_taken::Mid}, {2, protocol::shot_taken::Far},
      {3, protocol::shot_taken::Near}, {-1, protocol::shot_taken::Near}};
  for (const auto& [band, wire] : bands) sc->SendShotTaken(Shot(band), 0, 0, 1, 0);
  const auto sent = Sent(req::ShotTaken, std::size(bands));
  ASSERT_EQ(sent.size(), std::size(bands));
  for (size_t i = 0; i < sent.size(); ++i) EXPECT_EQ(sent[i].shot_taken_data().distance(), bands[i].second) << i;
}

TEST_F(ShotsTest, NoShotGoesOnceResultsAreAwaitedOrOutsideAMatch) {
  sc->waitingForResults = true;
  sc->SendShotTaken(Shot(), 0, 0, 1, 0);
  // Cleared again so that from here on the stopped match is what holds the shot and its animation
  // back.
  sc->waitingForResults = false;
  sc->SetMultiplayerMatchPlaying(false);
  sc->SendShotTaken(Shot(), 0, 0, 1, 0);
  sc->SendStartShotAnimation();
  EXPECT_TRUE(Sent(req::ShotTaken).empty());
  EXPECT_TRUE(Sent(req::ShotAnim).empty());
}

// A match that ended without its results leaves the wait behind; the next
// session state ends it, so the next match's shots go out.
TEST_F(ShotsTest, ANewSessionEndsAWaitForResultsLeftByTheLastMatch) {
  Started();
  sc->OpponentShotOutcome(Over("me-1", 3, 2), 100);
  // Asserted first: without the wait in place, finding it false after the session state would
  // prove nothing.
  ASSERT_TRUE(sc->waitingForResults);
  req session;
  session.set_type(req::SessionState);
  session.mutable_session_state_data()->set_user_id("me-1");
  sc->SessionStateReceived(session);
  EXPECT_FALSE(sc->waitingForResults);

  // The match that just ended has to be put back into play by hand, since SendShotTaken also
  // refuses outside a match; a missing shot would then point to the wait.
  sc->SetCurrentState(ClientState::Playing);
  sc->SetMultiplayerMatchPlaying(true);
  sc->SendShotTaken(Shot(), 0, 0, 1, 0);
  EXPECT_EQ(Sent(req::ShotTaken, 1).size(), 1u);
}

TEST_F(ShotsTest, AnOwnOutcomeGoesOnlyDuringAMatchOrABotMatch) {
  sc->SendShotOutcome(Scored("1"), false);
  sc->SetMultiplayerMatchPlaying(false);
  sc->SendShotOutcome(Scored("0"), false);
  const auto sent = Sent(req::ShotOutcome, 1);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].shot_outcome_data().scoring_player_id(), "1");
  EXPECT_TRUE(sent[0].has_rtt_data());
  // The match flag stays false, so it is the bot match that lets this outcome through, and it ends
  // up with the fake server.
  bots = true;
  sc->SendShotOutcome(Scored("0"), true);
  ASSERT_EQ(toFake.size(), 1u);
  EXPECT_EQ(toFake[0].type(), req::ShotOutcome);
}

TEST_F(ShotsTest, TheOpponentsOutcomeEndsTheTurnAndCarriesItsRoundTripAndThunder) {
  std::vector<int32_t> thunder;
  std::vector<std::string> replayed;
  S::setOpponentThunderProgress = [&](int32_t p) { thunder.push_back(p); };
  S::opponentShotOutcome = [&](const shot_outcome& o) { replayed.push_back(o.scoring_player_id()); };
  // Each row pairs raw input with what must come of it. Thunder is the percentage cut to a whole
  // number and held within 0 to 100: 57.9 gives 57, 150 gives 100, -3 and not a number give 0. A
  // round trip of -5 or not a number is refused and the old value stays.
  struct Case {
    const char* scoring;
    double fireball;
    float rtt;
    int32_t thunder;
    protocol::turn_end::turn_end_type end;
    bool rttTaken;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const Case cases[] = {
      {"1", 57.9, 200, 57, protocol::turn_end::Score, true},
      {"0", 150, nan, 100, protocol::turn_end::NoScore, false},
      {"0", -3, -5, 0, protocol::turn_end::NoScore, false},
      {"1", std::numeric_limits<double>::quiet_NaN(), 100, 0, protocol::turn_end::Score, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.scoring) + " " + std::to_string(c.fireball));
    // SendEndTurn reports once per turn and no turn start clears the flag here, so each case has
    // to clear it or its turn end would be swallowed.
    sc->turnEndSent = false;
    const float before = sc->GetRawRTTOpponent();
    sc->OpponentShotOutcome(Scored(c.scoring, c.fireball), c.rtt);
    EXPECT_EQ(thunder.back(), c.thunder);
    EXPECT_FLOAT_EQ(sc->GetRawRTTOpponent(), c.rttTaken ? c.rtt : before);
    // c is a reference into the array, so the pointer difference is the row's index: the third row
    // gives 2 + 1 = 3 turn ends by then. Looping over copies would break this.
    const auto ends = Sent(req::TurnEnd, &c - cases + 1);
    ASSERT_FALSE(ends.empty());
    EXPECT_EQ(ends.back().turn_end_data().type(), c.end);
  }
  // Of the four outcomes just the two scored by "1" are handed on for replay; the ones with "0"
  // end the turn without it.
  EXPECT_EQ(replayed, (std::vector<std::string>{"1", "1"}));
  EXPECT_EQ(Sent(req::TurnEnd).size(), std::size(cases));
}

TEST_F(ShotsTest, TheFinalOutcomeRecordsTheResultAndLateOutcomesAreIgnored) {
  struct Case {
    const char* winner;
    ServerConnection::EndGameStatus status;
  };
  for (const Case& c : {Case{"me-1", ServerConnection::EndGameStatus::Winner},
                        Case{"draw", ServerConnection::EndGameStatus::Draw},
                        Case{"opp-2", ServerConnection::EndGameStatus::Looser}}) {
    SCOPED_TRACE(c.winner);
    // The previous pass left the match ended and the connection waiting for results, so each pass
    // begins with a fresh start.
    Started();
    std::optional<std::pair<int32_t, int32_t>> hits;
    S::setIngameHits = [&](int32_t p, int32_t o) { hits.emplace(p, o); };
    sc->OpponentShotOutcome(Over(c.winner, 3, 2), 100);
    EXPECT_EQ(sc->CurrentEndGameStatus.status, c.status);
    EXPECT_EQ(sc->CurrentEndGameStatus.playerScore, 3);
    EXPECT_EQ(sc->CurrentEndGameStatus.opponentScore, 2);
    EXPECT_EQ(hits, std::make_pair(3, 2));
    EXPECT_TRUE(sc->IsMatchEnded());
    EXPECT_TRUE(sc->waitingForResults);
  }
  // After it, a late relayed outcome changes neither the round trip nor the turn.
  const float rtt = sc->GetRawRTTOpponent();
  const size_t ends = Sent(req::TurnEnd).size();
  // With the flag cleared, a missing turn end cannot be put down to the once-per-turn guard; 900
  // is likewise a round trip that would be taken during a match.
  sc->turnEndSent = false;
  sc->OpponentShotOutcome(Scored("1"), 900);
  EXPECT_FLOAT_EQ(sc->GetRawRTTOpponent(), rtt);
  EXPECT_EQ(Sent(req::TurnEnd).size(), ends);
}

TEST_F(ShotsTest, ACareerDuelsStarsComeFromTheOpponentsPointsAndAFinalOutcomeOffTheMatchPagesIsIgnored) {
  S::isInCareerMode = [] { return true; };
  S::penaltyGameType = [] { return true; };
  std::vector<int32_t> stars;
  // Receives 1 for a 4 to 1 win: the points passed on are the opponent's, not the winner's.
  S::storeCareerStars = [&](int32_t points) { stars.push_back(points); };
  Started();
  sc->OpponentShotOutcome(Over("me-1", 4, 1), 0);
  EXPECT_EQ(stars, std::vector<int32_t>{1});

  Started();
  page = "MainPage";
  // Both values are set to a known state, as the first half of the test changed them; finding them
  // untouched afterwards shows that the outcome was ignored on this page.
  sc->CurrentEndGameStatus.status = ServerConnection::EndGameStatus::Invalid;
  sc->waitingForResults = false;
  sc->OpponentShotOutcome(Over("me-1", 4, 1), 0);
  EXPECT_EQ(sc->CurrentEndGameStatus.status, ServerConnection::EndGameStatus::Invalid);
  EXPECT_FALSE(sc->waitingForResults);
}

TEST_F(ShotsTest, WallsHideShowOrWaitForTheShotPosition) {
  int32_t hides = 0;
  std::vector<int32_t> shown;
  bool positionKnown = false;
  S::hideWall = [&] { ++hides; };
  S::showServerWall = [&](const S::WallData& w) { shown.push_back(w.position); };
  S::shotStartPositionKnown = [&] { return positionKnown; };
  struct Case {
    int32_t gameplay;
    int32_t position;
    std::vector<int32_t> configuration;
    int32_t hides;
  };
  // With no configuration a duel (gameplay 2) leaves the wall as it is, whereas a race (gameplay
  // 1) hides it. In a duel, position 3 with two entries and position 9 with one are hidden as
  // well. The shot position is unknown throughout, so none is shown.
  for (const Case& c : {Case{2, 3, {}, 0}, Case{2, 3, {1, 2}, 1}, Case{1, 3, {}, 1}, Case{2, 9, {1}, 1}}) {
    SCOPED_TRACE(std::to_string(c.gameplay) + "/" + std::to_string(c.position));
    hides = 0;
    gameplay = c.gameplay;
    protocol::wall_configuration walls;
    walls.set_position(c.position);
    for (int32_t v : c.configuration) walls.add_configuration(v);
    protocol::RequiredFields::FillDefaults(walls);
    sc->SetupWalls(ServerConnection::WallFrom(walls));
    EXPECT_EQ(hides, c.hides);
  }
  EXPECT_TRUE(shown.empty());
  // A wall before the shot position is kept and shown by the next set-up.
  gameplay = 2;
  sc->SetupWalls(ServerConnection::WallData{{1}, 1, 0, 0, 0});
  EXPECT_TRUE(shown.empty());
  positionKnown = true;
  // Called without a wall, it takes up the one kept from the call before, now that the position is
  // known.
  sc->SetupWalls();
  EXPECT_EQ(shown, std::vector<int32_t>{1});
}

TEST_F(ShotsTest, ADuelsStartBringsItsFirstWallWhichABotMatchOrARaceLeaveAlone) {
  std::vector<int32_t> shown;
  S::shotStartPositionKnown = [] { return true; };
  S::showServerWall = [&shown](const S::WallData& w) { shown.push_back(w.position); };
  // Each start below uses its own position, 2, 1 and then 0, so an unwanted entry in shown would
  // name the start that caused it. Play lets time run before the check, to catch walls placed with
  // a delay.
  auto start = [this](int32_t position) {
    protocol::game_started g;
    g.set_turn_timeout(10000);
    g.mutable_walls()->set_position(position);
    g.mutable_walls()->add_configuration(1);
    protocol::RequiredFields::FillDefaults(g);
    sc->GameStartedReceived(g);
    Play(0.6);
  };
  start(2);
  EXPECT_EQ(shown, std::vector<int32_t>{2});
  EXPECT_EQ(sc->wallData.position, 2);
  // The fake server's start: the bot match places its own walls.
  bots = true;
  start(1);
  // A race's walls come with its updates.
  bots = false;
  gameplay = 1;
  start(0);
  EXPECT_EQ(shown, std::vector<int32_t>{2});
}

TEST_F(ShotsTest, ARaceTakesTheFirstUpdatesWallsAndLaterOnlyOnAMove) {
  gameplay = 1;
  int32_t moves = 0, targetUpdates = 0;
  S::strikerNeedsToMove = [&] { ++moves; };
  // Packs two facts in one number: a forced update adds 1 and an unforced one 100. Three forced
  // updates make 3, while a single unforced one among them would make 102.
  S::updateTargets = [&](const std::vector<protocol::target>&, bool force) { targetUpdates += force ? 1 : 100; };
  auto update = [](bool move, int32_t position) {
    protocol::update_state u;
    u.set_move_player(move);
    u.mutable_walls()->set_position(position);
    protocol::RequiredFields::FillDefaults(u);
    return u;
  };
  sc->UpdateStateReceived(update(false, 0));
  EXPECT_EQ(sc->wallData.position, 0);
  // No move and no longer the first update, so position 2 is passed over; the same position is
  // accepted below once move_player is set.
  sc->UpdateStateReceived(update(false, 2));
  EXPECT_EQ(sc->wallData.position, 0);
  sc->UpdateStateReceived(update(true, 2));
  EXPECT_EQ(sc->wallData.position, 2);
  EXPECT_EQ(moves, 1);
  EXPECT_EQ(targetUpdates, 3);
  // Bot matches keep their own walls and targets.
  bots = true;
  sc->UpdateStateReceived(update(true, 1));
  EXPECT_EQ(sc->wallData.position, 2);
  EXPECT_EQ(targetUpdates, 3);
}

TEST_F(ShotsTest, RefereeAnswersNameTheJudgedOwnerAndNeverGoToTheFakeServer) {
  protocol::referee_request shot;
  shot.mutable_shot_taken()->set_player_id("opp-2");
  sc->RefereeRequestReceived(shot);
  sc->SendRefereeResponse(0.5f, 1.0f, 11.0f);
  // A recomputation that is not finite gives no answer.
  sc->SendRefereeResponse(0.5f, kNaN, 11.0f);
  sc->SendRefereeResponse(std::numeric_limits<float>::infinity(), 0, 0);
  protocol::referee_request_goalkeeper save;
  save.mutable_goalkeeper_outcome()->set_player_id("me-1");
  sc->RefereeRequestGoalkeeperReceived(save);
  // Bots are switched on just for the goalkeeper's answer, which must still go to the server:
  // toFake stays empty at the end.
  bots = true;
  sc->SendRefereeGolkeeperResponse(false);
  const auto answers = Sent(req::RefereeResponse, 2);
  ASSERT_EQ(answers.size(), 2u);
  EXPECT_EQ(answers[0].referee_response_data().player_id(), "opp-2");
  EXPECT_TRUE(answers[0].referee_response_data().has_result());
  EXPECT_FALSE(answers[0].referee_response_data().has_result_goalkeeper());
  EXPECT_EQ(answers[1].referee_response_data().player_id(), "me-1");
  EXPECT_TRUE(answers[1].referee_response_data().has_result_goalkeeper());
  EXPECT_FALSE(answers[1].referee_response_data().has_result());
  EXPECT_TRUE(toFake.empty());
  EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "not finite"));
}

}  // namespace
