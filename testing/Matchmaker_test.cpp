// The loopback matchmaking: who is paired with whom, what each side hears,
// and how every wait ends.

#include "testing/Matchmaker.h"

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <string>
#include <vector>

namespace {

using freekick::testing::Matchmaker;
using protocol::req;
using namespace std::chrono_literals;

// Each test drives one matchmaker by hand: messages go in through Answer, time moves only through
// the time points given, and what comes out lands in two maps by connection. Pushes are recorded
// by themselves, while answers count only once a test passes them to Keep.
class MatchmakerTest : public ::testing::Test {
 protected:
  // The seed callback returns 77 each time, so the starting seat is the same on every run. The
  // push callback writes into `pushed`, which is declared before `matchmaker` and must stay so:
  // members are built in order of declaration and destroyed in reverse.
  MatchmakerTest() : matchmaker(Options(), [this](int32_t to, req m) { pushed[to].push_back(std::move(m)); }, [] { return 77; }) {
    // The numbers differ per connection so that mixed-up sides show: connection 2 is "u2",
    // "Name2", level 12, client version 82, and its opponent must be told just these.
    for (int32_t id = 1; id <= 4; ++id)
      matchmaker.Identify(id, {"u" + std::to_string(id), "Name" + std::to_string(id), 10 + id, 80 + id});
  }
  // The tick tests are built on these waits: 10 s for a partner and 5 s for the second field.
  // Change one and the offsets from `start` in those tests must change with it.
  static Matchmaker::Options Options() {
    Matchmaker::Options o;
    o.partnerWait = 10s;
    o.fieldReadyWait = 5s;
    o.turnTimeoutMs = 12000;
    o.pointsToWin = 3;
    return o;
  }
  // A default `at` (the clock's epoch) stands for `start`. The tier is written only into a queue
  // request; other types ignore it. The replies are only returned, so a caller that wants Heard to
  // see them has to wrap the call in Keep.
  std::vector<req> Send(int32_t from, req::type_enum type, int32_t tier = 1, Matchmaker::Clock::time_point at = {}) {
    req r;
    r.set_type(type);
    if (type == req::EnterGameQueueRequest) r.mutable_enter_game_queue_request_data()->set_tier_id(tier);
    std::vector<req> replies;
    matchmaker.Answer(from, r, replies, at == Matchmaker::Clock::time_point{} ? start : at);
    return replies;
  }
  // Answer returns false for a ping although it takes note of the round trip time: the values sent
  // here come back later as opponent_rtt in GameStarted.
  void Ping(int32_t from, double rtt) {
    req r;
    r.set_type(req::Ping);
    r.mutable_ping_data()->set_id(0);
    r.mutable_ping_data()->set_player_rtt(rtt);
    std::vector<req> replies;
    EXPECT_FALSE(matchmaker.Answer(from, r, replies));
  }
  // Every message a connection heard, answers and pushes, of one kind.
  std::vector<req> Heard(int32_t id, req::type_enum type) {
    // Pushes come first and answers after them, so the result is not in order of arrival across
    // the two. Tests therefore check counts, or take element 0 where a single message is expected.
    // Looking up an unknown id adds an empty list, which does no harm here.
    std::vector<req> out;
    for (const req& r : pushed[id])
      if (r.type() == type) out.push_back(r);
    for (const req& r : answered[id])
      if (r.type() == type) out.push_back(r);
    return out;
  }
  void Keep(int32_t id, const std::vector<req>& replies) { answered[id].insert(answered[id].end(), replies.begin(), replies.end()); }

  // One base time for the whole test. Deadlines are checked as exact offsets from it, so how long
  // the test really takes does not matter.
  Matchmaker::Clock::time_point start = Matchmaker::Clock::now();
  std::map<int32_t, std::vector<req>> pushed, answered;
  Matchmaker matchmaker;
};

TEST_F(MatchmakerTest, TheFirstTwoOfATierArePairedAndStartTogetherOnceBothFieldsAreReady) {
  // The two round trip times differ so that the test can tell them apart when they are handed over
  // crosswise.
  Ping(1, 40);
  Ping(2, 120);
  Keep(1, Send(1, req::EnterGameQueueRequest, 1));
  Keep(3, Send(3, req::EnterGameQueueRequest, 2));  // another tier waits on
  Keep(2, Send(2, req::EnterGameQueueRequest, 1));
  for (int32_t id : {1, 2, 3}) {
    ASSERT_EQ(Heard(id, req::EnterGameQueueResponse).size(), 1u) << id;
    EXPECT_EQ(Heard(id, req::EnterGameQueueResponse)[0].enter_game_queue_response_data().result(),
              protocol::enter_game_queue_result::Success);
  }
  EXPECT_TRUE(Heard(3, req::GameStarting).empty());
  EXPECT_TRUE(matchmaker.Queued(3));

  // Connection 1 was already waiting when its partner came, so its GameStarting can only be a
  // push. Connection 2's may be an answer or a push; Heard covers both.
  const auto a = Heard(1, req::GameStarting), b = Heard(2, req::GameStarting);
  ASSERT_EQ(a.size(), 1u);
  ASSERT_EQ(b.size(), 1u);
  const protocol::game_starting& sa = a[0].game_starting_data();
  const protocol::game_starting& sb = b[0].game_starting_data();
  EXPECT_EQ(sa.random_seed(), 77);
  EXPECT_EQ(sb.random_seed(), 77);
  EXPECT_EQ(sa.match_id(), sb.match_id());
  // user_id is the seat in this match, not the connection: whoever queued first gets 0 and the
  // second gets 1.
  EXPECT_EQ(sa.user_id(), 0);
  EXPECT_EQ(sb.user_id(), 1);
  EXPECT_EQ(sa.opponent_id(), "u2");
  EXPECT_EQ(sa.opponent_display_name(), "Name2");
  EXPECT_EQ(sa.opponent_level(), 12);
  EXPECT_EQ(sa.opponent_client_version(), "82");
  EXPECT_EQ(sb.opponent_id(), "u1");
  // In protobuf this is true only when every required field is set, nested messages included, so
  // it catches a field the checks above do not name.
  EXPECT_TRUE(a[0].IsInitialized());

  Keep(1, Send(1, req::FieldReady));
  // One ready field alone must start nothing; the start waits for the second report.
  EXPECT_TRUE(Heard(1, req::GameStarted).empty());
  Keep(2, Send(2, req::FieldReady));
  const auto ga = Heard(1, req::GameStarted), gb = Heard(2, req::GameStarted);
  ASSERT_EQ(ga.size(), 1u);
  ASSERT_EQ(gb.size(), 1u);
  // Both devices must be told the same starter, or both would shoot or both would keep. The test
  // compares the two messages and leaves the choice itself to the seed.
  EXPECT_EQ(ga[0].game_started_data().starting_player_id(), gb[0].game_started_data().starting_player_id());
  EXPECT_EQ(ga[0].game_started_data().turn_timeout(), 12000);
  // Each side hears the other's round trip time: connection 1 is told the 120 that connection 2
  // sent, and connection 2 is told 40.
  EXPECT_EQ(ga[0].game_started_data().opponent_rtt(), 120);
  EXPECT_EQ(gb[0].game_started_data().opponent_rtt(), 40);
  EXPECT_NE(ga[0].game_started_data().server_timestamp(), 0u);
  // A late second report starts nothing more.
  Keep(2, Send(2, req::FieldReady));
  EXPECT_EQ(Heard(1, req::GameStarted).size(), 1u);
  ASSERT_EQ(matchmaker.Pairings().size(), 1u);
  EXPECT_TRUE(matchmaker.Pairings()[0].started);
}

TEST_F(MatchmakerTest, FriendChallengesAreRelayedAndPairOnlyTheTwoFriends) {
  // Like Send, but for a message the test has filled in itself, and it insists that the matchmaker
  // handles it (Answer returns true).
  auto relay = [this](int32_t from, req r) {
    std::vector<req> replies;
    EXPECT_TRUE(matchmaker.Answer(from, r, replies, start));
    return replies;
  };
  req challenge;
  challenge.set_type(req::RequestMatch);
  challenge.mutable_request_match_data()->set_opponent_id("u2");
  challenge.mutable_request_match_data()->set_tier_id(3);
  challenge.mutable_request_match_data()->set_is_all_in(false);
  relay(1, challenge);
  ASSERT_EQ(Heard(2, req::MatchRequest).size(), 1u);
  // Copied by value on purpose: Heard returns a temporary vector, and a reference into it would
  // dangle after this statement.
  const protocol::match_request heard = Heard(2, req::MatchRequest)[0].match_request_data();
  EXPECT_EQ(heard.opponent_id(), "u1");
  EXPECT_EQ(heard.opponent_name(), "Name1");
  EXPECT_EQ(heard.tier_id(), 3);

  // Accepting sends the same kind of message back with its contents unchanged. Its opponent_id
  // "u1" says whom it is for; on the way the matchmaker puts the sender there, so connection 1
  // reads "u2".
  req accept;
  accept.set_type(req::MatchRequest);
  *accept.mutable_match_request_data() = heard;
  relay(2, accept);
  ASSERT_EQ(Heard(1, req::MatchRequest).size(), 1u);
  EXPECT_EQ(Heard(1, req::MatchRequest)[0].match_request_data().opponent_id(), "u2");

  // A stranger queued at the tier is passed over; the two friends meet.
  auto queueFor = [&](int32_t from, const std::string& friendId) {
    req r;
    r.set_type(req::EnterGameQueueRequest);
    r.mutable_enter_game_queue_request_data()->set_tier_id(3);
    // An empty friend id gives a plain queue entry, open to anyone at the tier. A challenge needs
    // both the flag and the friend's id.
    if (!friendId.empty()) {
      r.mutable_enter_game_queue_request_data()->set_is_challenge(true);
      r.mutable_enter_game_queue_request_data()->set_opponent_id(friendId);
    }
    Keep(from, relay(from, r));
  };
  // The stranger queues first on purpose: pairing by order of arrival alone would join 3 with 1 at
  // the next line.
  queueFor(3, "");
  queueFor(1, "u2");
  EXPECT_TRUE(matchmaker.Pairings().empty());
  queueFor(2, "u1");
  ASSERT_EQ(matchmaker.Pairings().size(), 1u);
  EXPECT_EQ(matchmaker.Pairings()[0].first, 1);
  EXPECT_EQ(matchmaker.Pairings()[0].second, 2);
  EXPECT_TRUE(matchmaker.Queued(3));
  // A challenge waiting alone is never given a computer opponent.
  queueFor(4, "u3");
  matchmaker.Tick(start + 11s);
  EXPECT_TRUE(Heard(4, req::BotMatchStart).empty());

  // The decline names the challenger it is meant for, "u4". What connection 4 hears names the one
  // who declined, "u3".
  req decline;
  decline.set_type(req::DeclineMatchRequest);
  decline.mutable_decline_match_request_data()->set_opponent_id("u4");
  decline.mutable_decline_match_request_data()->set_is_rematch(false);
  relay(3, decline);
  ASSERT_EQ(Heard(4, req::MatchRequestDeclined).size(), 1u);
  EXPECT_EQ(Heard(4, req::MatchRequestDeclined)[0].match_request_declined_data().opponent_id(), "u3");
}

TEST_F(MatchmakerTest, LeavingQuittingOrDroppingOutUnqueuesAndEndsThePairing) {
  // All entries here use the default tier 1. Had connection 1 stayed in the queue after leaving,
  // connection 2 would be paired with it at once.
  Keep(1, Send(1, req::EnterGameQueueRequest));
  Keep(1, Send(1, req::LeaveGameQueue));
  Keep(2, Send(2, req::EnterGameQueueRequest));
  EXPECT_TRUE(Heard(2, req::GameStarting).empty());
  Keep(3, Send(3, req::EnterGameQueueRequest));
  ASSERT_EQ(Heard(3, req::GameStarting).size(), 1u);
  EXPECT_EQ(Heard(3, req::GameStarting)[0].game_starting_data().opponent_id(), "u2");

  // One side quits before the start: the other hears its opponent left; nothing starts.
  Keep(3, Send(3, req::QuitGame));
  ASSERT_EQ(Heard(2, req::GameEnded).size(), 1u);
  EXPECT_EQ(Heard(2, req::GameEnded)[0].game_ended_data().type(), protocol::game_ended::OpponentDisconnected);
  EXPECT_TRUE(Heard(3, req::GameEnded).empty());
  // The side that stayed may still report its field. The pairing is gone by then, so the report
  // must not start a duel.
  Keep(2, Send(2, req::FieldReady));
  EXPECT_TRUE(Heard(2, req::GameStarted).empty());

  // A client that drops out of the queue is never paired.
  Keep(4, Send(4, req::EnterGameQueueRequest));
  matchmaker.Disconnected(4);
  // Connection 1 queues at the same tier right after the drop, so an entry left over from
  // connection 4 would show as a pairing.
  Keep(1, Send(1, req::EnterGameQueueRequest));
  EXPECT_TRUE(Heard(1, req::GameStarting).empty());
}

TEST_F(MatchmakerTest, TheWaitsForAPartnerAndForTheSecondFieldAreBounded) {
  // Queued at `start` with a 10 s wait: at 9 s the client still waits, and at exactly 10 s it is
  // out, so the limit itself counts as expired.
  Keep(1, Send(1, req::EnterGameQueueRequest));
  matchmaker.Tick(start + 9s);
  EXPECT_TRUE(matchmaker.Queued(1));
  matchmaker.Tick(start + 10s);
  EXPECT_FALSE(matchmaker.Queued(1));
  EXPECT_TRUE(Heard(1, req::BotMatchStart).empty());  // dropped: no computer opponent offered

  // The field wait runs from the pairing. Connection 3 completes it at 12 s, so the 5 s end at 17
  // s: nothing at 16 s, the end at 17 s. Connection 2's ready report carries the time `start` and
  // does not move that deadline.
  Keep(2, Send(2, req::EnterGameQueueRequest, 1, start + 11s));
  Keep(3, Send(3, req::EnterGameQueueRequest, 1, start + 12s));
  ASSERT_EQ(Heard(3, req::GameStarting).size(), 1u);
  Keep(2, Send(2, req::FieldReady));
  matchmaker.Tick(start + 16s);
  EXPECT_TRUE(Heard(2, req::GameEnded).empty());
  matchmaker.Tick(start + 17s);
  EXPECT_EQ(Heard(2, req::GameEnded).size(), 1u);
  // Both sides hear the end, the one that was ready and the one that never reported.
  EXPECT_EQ(Heard(3, req::GameEnded).size(), 1u);
  Keep(3, Send(3, req::FieldReady));
  EXPECT_TRUE(Heard(3, req::GameStarted).empty());
}

// Needs its own matchmaker because the options are given at construction. The client is never
// identified here and can still queue and be given a match.
TEST(MatchmakerBotTest, AClientAloneIsGivenAComputerOpponentWhenAllowed) {
  std::vector<req> pushed;
  Matchmaker::Options options;
  options.partnerWait = 3s;
  options.botAfterPartnerWait = true;
  Matchmaker matchmaker(options, [&](int32_t, req m) { pushed.push_back(std::move(m)); });
  const auto start = Matchmaker::Clock::now();
  req queue;
  queue.set_type(req::EnterGameQueueRequest);
  queue.mutable_enter_game_queue_request_data()->set_tier_id(1);
  std::vector<req> replies;
  ASSERT_TRUE(matchmaker.Answer(1, queue, replies, start));
  matchmaker.Tick(start + 3s);
  ASSERT_EQ(pushed.size(), 1u);
  EXPECT_EQ(pushed[0].type(), req::BotMatchStart);
  EXPECT_FALSE(pushed[0].bot_match_start_data().match_id().empty());
  // The offer takes the client out of the wait: a tick long after the deadline must not send a
  // second one.
  matchmaker.Tick(start + 30s);
  EXPECT_EQ(pushed.size(), 1u);
}

}  // namespace

// ---------------------------------------------------------------- the relayed duel

class MatchRelayTest : public MatchmakerTest {
 protected:
  // Connections 1 (seat 0) and 2 (seat 1, the seed's starter) in a started duel.
  void SetUp() override {
    // The order of these calls sets the seats: connection 1 queues first and takes seat 0. If the
    // duel does not start, the ASSERT at the end fails the set-up and GoogleTest skips the test
    // body.
    Keep(1, Send(1, req::EnterGameQueueRequest, 1));
    Keep(2, Send(2, req::EnterGameQueueRequest, 1));
    Keep(1, Send(1, req::FieldReady));
    Keep(2, Send(2, req::FieldReady));
    ASSERT_EQ(Heard(1, req::GameStarted).size(), 1u);
  }
  // Takes a filled-in message, expects it to be handled, and keeps the replies, so that a message
  // wrongly returned to its sender shows up in Heard.
  void Relay(int32_t from, req r, Matchmaker::Clock::time_point at = {}) {
    std::vector<req> replies;
    EXPECT_TRUE(matchmaker.Answer(from, r, replies, at == Matchmaker::Clock::time_point{} ? start : at));
    Keep(from, replies);
  }
  static req TurnEnd(protocol::turn_end::turn_end_type type) {
    req r;
    r.set_type(req::TurnEnd);
    r.mutable_turn_end_data()->set_type(type);
    return r;
  }
  // The scoring id acts as a flag, not a seat: "1" means a goal whichever seat shot, "0" a miss,
  // and the type is GameScored in both cases. The 55 is there to show that the relay passes
  // rtt_data on untouched.
  static req Outcome(bool goal) {
    req outcome;
    outcome.set_type(req::ShotOutcome);
    outcome.mutable_shot_outcome_data()->set_type(protocol::shot_outcome::GameScored);
    outcome.mutable_shot_outcome_data()->set_scoring_player_id(goal ? "1" : "0");
    outcome.set_rtt_data(55);
    return outcome;
  }
  // One turn as both devices report it: the shooter's outcome and turn end, then the keeper's.
  void Turn(int32_t shooter, bool goal) {
    const auto end = goal ? protocol::turn_end::Score : protocol::turn_end::NoScore;
    Relay(shooter, Outcome(goal));
    Relay(shooter, TurnEnd(end));
    // The ids are 1 and 2, so `3 - shooter` is the other connection.
    Relay(3 - shooter, TurnEnd(end));
  }
};

TEST_F(MatchRelayTest, ShotsDivesAndTheShootersOutcomeReachTheOtherDevice) {
  req shot;
  shot.set_type(req::ShotTaken);
  shot.mutable_shot_taken_data()->set_player_id("u2");
  Relay(2, shot);
  req dive;
  dive.set_type(req::GoalkeeperOutcome);
  Relay(1, dive);
  Turn(2, true);
  ASSERT_EQ(Heard(1, req::ShotTaken).size(), 1u);
  EXPECT_EQ(Heard(2, req::GoalkeeperOutcome).size(), 1u);
  const auto relayed = Heard(1, req::ShotOutcome);
  ASSERT_EQ(relayed.size(), 1u);
  EXPECT_EQ(relayed[0].shot_outcome_data().type(), protocol::shot_outcome::GameScored);
  EXPECT_EQ(relayed[0].rtt_data(), 55);
  // Nothing comes back to the sender.
  EXPECT_TRUE(Heard(2, req::ShotTaken).empty());
  // A finished duel also sends each device a ShotOutcome, of type GameOver. One turn does not
  // decide the duel, so the shooter must hear none at all.
  EXPECT_TRUE(Heard(2, req::ShotOutcome).empty());
}

TEST_F(MatchRelayTest, BothTurnEndsStartTheNextTurnWithSwappedRolesAndScoresInEachView) {
  Turn(2, true);
  const auto a = Heard(1, req::TurnStart), b = Heard(2, req::TurnStart);
  ASSERT_EQ(a.size(), 1u);
  ASSERT_EQ(b.size(), 1u);
  EXPECT_TRUE(a[0].turn_start_data().swap_roles());
  EXPECT_EQ(a[0].turn_start_data().role(), protocol::turn_start::Attacker);
  EXPECT_EQ(b[0].turn_start_data().role(), protocol::turn_start::Defender);
  // Connection 2 has just scored. The same 1-0 reads 0 and 1 on connection 1's device, and 1 and 0
  // on connection 2's.
  EXPECT_EQ(a[0].turn_start_data().player_points(), 0);
  EXPECT_EQ(a[0].turn_start_data().opponent_points(), 1);
  EXPECT_EQ(b[0].turn_start_data().player_points(), 1);
  EXPECT_EQ(a[0].turn_start_data().turn_timeout(), 12000);
}

// The shooter's outcome decides the goal; its turn end only stands in when no outcome came.
TEST_F(MatchRelayTest, TheShootersOutcomeDecidesTheGoalAndItsTurnEndOnlyWithoutOne) {
  struct Case {
    const char* name;
    int32_t outcome;  // -1: none sent, else 1 for "1" and 0 for "0"
    protocol::turn_end::turn_end_type shooterEnd, keeperEnd;
    bool scored;
  };
  // Each row sets the reports against each other so that only one source gives the expected
  // result. The rows share one duel and depend on their order: seat 1 scores in the first and
  // third, seat 0 misses in the second and fourth, which makes the running total 1, 1, 2, 2.
  const Case cases[] = {
      // Seat 1 (connection 2) shoots first, then the seats alternate.
      {"goal reported, ends disagree", 1, protocol::turn_end::NoScore, protocol::turn_end::NoScore, true},
      {"miss reported, turn end says goal", 0, protocol::turn_end::Score, protocol::turn_end::Score, false},
      {"no report, turn end says goal", -1, protocol::turn_end::Score, protocol::turn_end::NoScore, true},
      {"miss reported", 0, protocol::turn_end::NoScore, protocol::turn_end::NoScore, false},
  };
  int32_t shooter = 2;
  int32_t goals = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.outcome >= 0) Relay(shooter, Outcome(c.outcome == 1));
    Relay(shooter, TurnEnd(c.shooterEnd));
    Relay(3 - shooter, TurnEnd(c.keeperEnd));
    const auto log = matchmaker.Matches();
    ASSERT_EQ(log.size(), 1u);
    ASSERT_FALSE(log[0].outcomes.empty());
    // An entry pairs the shooter's seat with whether it scored, so connection 1 maps to seat 0 and
    // connection 2 to seat 1.
    EXPECT_EQ(log[0].outcomes.back(), std::make_pair(shooter == 1 ? 0 : 1, c.scored));
    goals += c.scored ? 1 : 0;
    EXPECT_EQ(log[0].score[0] + log[0].score[1], goals);
    shooter = 3 - shooter;
  }
  const auto log = matchmaker.Matches();
  EXPECT_EQ(log[0].score[1], 2);
  EXPECT_EQ(log[0].score[0], 0);
  // 2-0 with two shots each: decided, and both devices hear it.
  EXPECT_TRUE(log[0].over);
}

TEST_F(MatchRelayTest, OneTurnEndStartsTheNextTurnAfterTheBoundedWaitAndATimeOutReachesTheKeeper) {
  Relay(2, TurnEnd(protocol::turn_end::Timeout));
  ASSERT_EQ(Heard(1, req::TurnTimeout).size(), 1u);
  EXPECT_EQ(Heard(1, req::TurnTimeout)[0].turn_timeout_data().player(), "u2");
  // Only the shooter has reported, at `start`. The next turn waits 3 s for the keeper's report:
  // still nothing at 2900 ms, and the turn starts at exactly 3000 ms.
  matchmaker.Tick(start + 2900ms);
  EXPECT_TRUE(Heard(1, req::TurnStart).empty());
  matchmaker.Tick(start + 3000ms);
  EXPECT_EQ(Heard(1, req::TurnStart).size(), 1u);
  const auto log = matchmaker.Matches();
  ASSERT_EQ(log.size(), 1u);
  // A timed-out turn uses up the shot, yet adds neither a goal nor an entry to the outcomes.
  EXPECT_EQ(log[0].shots[1], 1);
  EXPECT_EQ(log[0].score[1], 0);
  EXPECT_TRUE(log[0].outcomes.empty());
}

TEST_F(MatchRelayTest, TheDecidedDuelEndsWithEachDevicesOwnViewAndTheWinner) {
  // Seat 1 scores, seat 0 misses: at 2-0 with two shots each, one shot left cannot catch up.
  for (int32_t turn = 0; turn < 4; ++turn) Turn(turn % 2 == 0 ? 2 : 1, turn % 2 == 0);
  const auto a = Heard(1, req::ShotOutcome), b = Heard(2, req::ShotOutcome);
  // Picks the final GameOver message out from among the relayed shot outcomes. The pointer leads
  // into the vector passed in, so callers must give it a named one, as `a` and `b` are; a
  // temporary from Heard would leave it dangling.
  auto over = [](const std::vector<req>& heard) -> const protocol::shot_outcome* {
    for (const req& r : heard)
      if (r.shot_outcome_data().type() == protocol::shot_outcome::GameOver) return &r.shot_outcome_data();
    return nullptr;
  };
  ASSERT_NE(over(a), nullptr);
  ASSERT_NE(over(b), nullptr);
  EXPECT_EQ(over(a)->winner_id(), "u2");
  EXPECT_EQ(over(a)->final_player_points(), 0);
  EXPECT_EQ(over(a)->final_opponent_points(), 2);
  EXPECT_EQ(over(b)->final_player_points(), 2);
  EXPECT_EQ(Heard(1, req::GameEnded).size(), 1u);
  EXPECT_EQ(Heard(2, req::GameEnded).size(), 1u);
  EXPECT_EQ(Heard(1, req::GameEnded)[0].game_ended_data().type(), protocol::game_ended::Normal);
  // Over: a late report starts nothing, and a quit tells no one the opponent left.
  const size_t starts = Heard(1, req::TurnStart).size();
  // Relay still expects these late messages to be handled. They are accepted, but no further turn
  // may come of them, hence the comparison with the count taken before.
  Turn(1, true);
  EXPECT_EQ(Heard(1, req::TurnStart).size(), starts);
  Send(1, req::QuitGame);
  EXPECT_EQ(Heard(2, req::GameEnded).size(), 1u);
}

TEST_F(MatchRelayTest, OnCueTheKeepersDeviceIsAskedToRefereeEachShot) {
  Matchmaker::Options o = Options();
  o.refereeEveryShot = true;
  std::map<int32_t, std::vector<req>> heard;
  // A second matchmaker, because the fixture's was built without this option. It writes to its own
  // map and leaves the duel from SetUp alone.
  Matchmaker cued(o, [&](int32_t to, req m) { heard[to].push_back(std::move(m)); }, [] { return 77; });
  for (int32_t id : {1, 2}) cued.Identify(id, {"u" + std::to_string(id), "N", 1, 1});
  std::vector<req> replies;
  // Types on the outside, connections on the inside: both must have queued before either field is
  // ready. Connection 1 goes first and so takes seat 0, which with seed 77 leaves the first shot
  // to connection 2.
  for (req::type_enum type : {req::EnterGameQueueRequest, req::FieldReady}) {
    for (int32_t id : {1, 2}) {
      req r;
      r.set_type(type);
      if (type == req::EnterGameQueueRequest) r.mutable_enter_game_queue_request_data()->set_tier_id(1);
      cued.Answer(id, r, replies, start);
    }
  }
  req shot;
  shot.set_type(req::ShotTaken);
  shot.mutable_shot_taken_data()->set_player_id("u2");
  // As a device sends it: every required vector present.
  shot.mutable_shot_taken_data()->mutable_start();
  // In protobuf, taking the mutable pointer is enough to mark a nested message as present, even
  // when none of its members is set.
  shot.mutable_shot_taken_data()->mutable_target();
  shot.mutable_shot_taken_data()->mutable_final_target();
  shot.mutable_shot_taken_data()->mutable_lateral_force();
  protocol::RequiredFields::FillDefaults(*shot.mutable_shot_taken_data());
  // The shot's context, which the referee computes from.
  shot.mutable_shot_taken_data()->set_game_type(1);
  shot.mutable_shot_taken_data()->set_adjust_y_val(-0.8);
  shot.mutable_shot_taken_data()->set_ball_level(4);
  shot.mutable_shot_taken_data()->set_distance(protocol::shot_taken::Mid);
  shot.mutable_shot_taken_data()->mutable_last_destination()->set_x(1.5);
  shot.mutable_shot_taken_data()->mutable_auto_aim_offset()->set_y(0.25);
  cued.Answer(2, shot, replies, start);
  std::vector<req> asks;
  for (const req& r : heard[1])
    if (r.type() == req::RefereeRequest) asks.push_back(r);
  // The ask goes to connection 1, the keeper for this shot, and exactly once.
  ASSERT_EQ(asks.size(), 1u);
  EXPECT_EQ(asks[0].referee_request_data().shot_taken().player_id(), "u2");
  EXPECT_TRUE(asks[0].referee_request_data().IsInitialized()) << asks[0].referee_request_data().InitializationErrorString();
  const protocol::referee_request& ask = asks[0].referee_request_data();
  EXPECT_EQ(ask.game_type(), 1);
  // -0.8 has no exact binary form, so this equality holds only if the value is carried over
  // without being narrowed to a float on the way.
  EXPECT_EQ(ask.adjust_y_val(), -0.8);
  EXPECT_EQ(ask.ball_level(), 4);
  // The shot and the request each have their own distance enum, so the value has to be carried
  // from one type to the other.
  EXPECT_EQ(ask.distance(), protocol::referee_request::Mid);
  // No skills known here: the first level of each.
  EXPECT_EQ(ask.skill_power(), 1);
  EXPECT_EQ(ask.skill_accuracy(), 1);
  EXPECT_EQ(ask.skill_curve(), 1);
  EXPECT_EQ(ask.last_destination().x(), 1.5);
  EXPECT_EQ(ask.auto_aim_offset().y(), 0.25);
}
