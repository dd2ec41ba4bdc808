/*
 * Runs the friends manager's challenges against a fixture whose hooks replace the clocks, the
 * match state, the stadium and the server. Tests change plain fields, call the manager and step
 * time with Pass, which runs its per-frame update. Results are read from the recorded requests,
 * the started matches, the exits from matchmaking and the queued notices. Accepting with a ready
 * stadium replies within the call, so those checks need no Pass.
 */
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "protocol/req.pb.h"
#include "services/notifications/NotificationsManager.h"
#include "social/PlayWithFriendsManager.h"
#include "social/friends/FriendNotices.h"
#include "social/friends/PendingChallengesManager.h"
#include "testing/EngineFixture.h"

namespace friend_challenges_test {

using Friends = PlayWithFriendsManager;
using ReroraNotification::FriendChallangeNotifData;
using ReroraNotification::NotificationsManager;
using protocol::req;

protocol::friend_info Friend(const std::string& userId) {
  protocol::friend_info f;
  f.set_user_id(userId);
  f.set_display_name(userId + "_name");
  f.set_level(5);
  f.set_total_winnings(0);
  f.set_country_code("ES");
  return f;
}

protocol::match_request Challenge(const std::string& from, int32_t tier) {
  protocol::match_request r;
  r.set_opponent_id(from);
  r.set_opponent_name(from + "_name");
  r.set_tier_id(tier);
  r.set_is_rematch(false);
  r.set_is_all_in(false);
  return r;
}

protocol::match_request_declined Declined(const std::string& from) {
  protocol::match_request_declined d;
  d.set_opponent_id(from);
  d.set_opponent_display_name(from + "_name");
  d.set_is_rematch(false);
  return d;
}

// The hooks capture the fixture and read its fields when called, so a changed field counts from
// the manager's next question.
class FriendChallengesTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    Friends::Hooks& h = Friends::hooks();
    h.gameTime = [this] { return gameTime; };
    h.serverTimeMs = [this] { return serverMs; };
    h.isOffgame = [this] { return offgame; };
    // Only tiers 1 and 2 exist here; the tests use 9 as an unknown one.
    h.tierKnown = [](int32_t tier) { return tier == 1 || tier == 2; };
    h.canAffordTier = [this](int32_t tier) { return tier <= affordableTier; };
    h.matchOpponentId = [this] { return matchOpponent; };
    h.sendRequest = [this](const req& r) {
      sent.push_back(r);
      return true;
    };
    h.stadiumState = [this](int32_t) { return stadium; };
    h.startChallengeMatch = [this](int32_t tier) { started.push_back(tier); };
    h.playingMatch = [this] { return playing; };
    h.botMatch = [this] { return bot; };
    h.endBotMatch = [this] { ++botMatchesEnded; };
    h.leaveMatchmaking = [this](bool timedOut) { left.push_back(timedOut); };
    queue = CreateWith<NotificationsManager>("Notices");
    // These two are the friends; any other id is a stranger to the manager.
    M().FriendsResponseReceived({Friend("u-a"), Friend("u-b")});
  }

  Friends& M() { return Friends::Instance(); }
  // Moves both clocks by the same time, seconds for the game and milliseconds for the server,
  // before the update. Tests that change serverMs alone age a challenge without running a pass.
  void Pass(float seconds = 1.0f) {
    gameTime += seconds;
    serverMs += seconds * 1000.0;
    M().Update();
  }
  // Names of the sent requests in order, so one comparison checks both what went out and its
  // sequence.
  std::vector<std::string> Kinds() const {
    std::vector<std::string> out;
    for (const req& r : sent) out.push_back(req::type_enum_Name(r.type()));
    return out;
  }
  // Opponents of the challenge notices in the queue. Earlier notices stay listed across passes, so
  // later expectations include them.
  std::vector<std::string> ShownFrom() const {
    std::vector<std::string> out;
    for (const auto& n : queue->Queued())
      if (const auto* c = dynamic_cast<const FriendChallangeNotifData*>(n.get())) out.push_back(c->data->OpponentId());
    return out;
  }

  float gameTime = 50.0f;
  // A double holds whole milliseconds of this size exactly, so a step of 1 ms counts at the
  // validity limit.
  double serverMs = 1.0e12;
  bool offgame = true;
  bool playing = false;
  bool bot = false;
  int32_t affordableTier = 2;
  int32_t botMatchesEnded = 0;
  std::string matchOpponent;
  Friends::StadiumState stadium = Friends::StadiumState::Ready;
  std::vector<req> sent;
  std::vector<int32_t> started;
  std::vector<bool> left;
  NotificationsManager* queue = nullptr;
};

TEST_F(FriendChallengesTest, AnAnswerToTheSentChallengeAtItsTierIsAnAcceptanceAndIsNotPending) {
  M().SendMatchWithFriendsRequest("u-a", 1);
  ASSERT_EQ(Kinds(), std::vector<std::string>{"RequestMatch"});
  EXPECT_EQ(sent[0].request_match_data().opponent_id(), "u-a");

  M().PlayWithFriendReceived(Challenge("u-a", 2));  // another tier: a new challenge
  M().PlayWithFriendReceived(Challenge("u-a", 1));  // the answer
  M().PlayWithFriendReceived(Challenge("u-stranger", 1));
  M().PlayWithFriendReceived(Challenge("u-b", 9));  // an unknown tier
  // Four came in and two are queued: the stranger and the unknown tier were refused before the
  // queue.
  ASSERT_EQ(M().ChallengesQueue().size(), 2u);
  EXPECT_FALSE(M().ChallengesQueue()[0]->accepting);
  EXPECT_TRUE(M().ChallengesQueue()[1]->accepting);
  // The answer used up the sent record.
  EXPECT_TRUE(M().RequestsSent().empty());
  // The pending one is the challenge at tier 2, not the acceptance.
  EXPECT_TRUE(PendingChallengesManager::Instance().HasPendingChallenge("u-a"));
  // Refused for its tier before it could reach the pending store.
  EXPECT_FALSE(PendingChallengesManager::Instance().HasPendingChallenge("u-b"));
}

TEST_F(FriendChallengesTest, PendingChallengesLastSixtySecondsOfServerTime) {
  M().PlayWithFriendReceived(Challenge("u-a", 1));
  PendingChallengesManager& pending = PendingChallengesManager::Instance();
  // An age of exactly 60000 ms still counts; the next millisecond ends it.
  serverMs += 60000.0;
  EXPECT_TRUE(pending.HasPendingChallenge("u-a"));
  serverMs += 1.0;
  EXPECT_FALSE(pending.HasPendingChallenge("u-a"));
  // The age is back at 60000 ms, which passed above, so a false here shows that the late check
  // erased the entry.
  serverMs -= 1.0;
  EXPECT_FALSE(pending.HasPendingChallenge("u-a"));  // gone for good

  // One from the activity is pending, never queued; accepting it replies.
  protocol::friend_challenge away;
  away.set_user_id("u-b");
  away.set_display_name("Bo");
  away.set_tier_id(2);
  M().PlayWithFriendReceived(away);
  EXPECT_EQ(M().ChallengesQueue().size(), 1u);  // only the first, which came live
  EXPECT_TRUE(pending.AcceptPendingChallenge("u-b"));
  // Only the reply went out. No update has run, so the aged challenge from u-a still sits in the
  // queue without a decline.
  EXPECT_EQ(Kinds(), std::vector<std::string>{"MatchRequest"});
  EXPECT_FALSE(pending.HasPendingChallenge("u-b"));
  EXPECT_EQ(started, std::vector<int32_t>{2});
}

TEST_F(FriendChallengesTest, AChallengeQueuedTooLongIsDeclinedAtTheNextPass) {
  // Notices are held (a waiting interface), so the entry waits in the queue.
  Friends::hooks().interfaceHoldsNotices = [] { return true; };
  M().PlayWithFriendReceived(Challenge("u-a", 1));
  // Brings the age to 61 s, past the limit, while the hold keeps the queue from being looked at.
  for (int32_t i = 0; i < 61; ++i) Pass();
  Friends::hooks().interfaceHoldsNotices = nullptr;
  // Half a second is enough, as held passes do not set the one-second timer.
  Pass(0.5f);
  EXPECT_TRUE(M().ChallengesQueue().empty());
  EXPECT_TRUE(ShownFrom().empty());
  ASSERT_EQ(Kinds(), std::vector<std::string>{"DeclineMatchRequest"});
  EXPECT_EQ(sent[0].decline_match_request_data().opponent_id(), "u-a");
  EXPECT_FALSE(sent[0].decline_match_request_data().is_rematch());
}

TEST_F(FriendChallengesTest, InAMatchTheOpponentsChallengeWaitsAndAnotherShowsOnlyWhenAffordable) {
  offgame = false;
  matchOpponent = "u-a";
  affordableTier = 1;
  M().PlayWithFriendReceived(Challenge("u-a", 1));
  M().PlayWithFriendReceived(Challenge("u-b", 2));
  // Neither may show: u-a is the current opponent, and u-b's tier 2 is above the affordable tier
  // 1. Both are marked to wait for off-game.
  Pass();
  EXPECT_TRUE(ShownFrom().empty());
  ASSERT_EQ(M().ChallengesQueue().size(), 2u);
  EXPECT_TRUE(M().ChallengesQueue()[0]->onlyOffgame);
  EXPECT_TRUE(M().ChallengesQueue()[1]->onlyOffgame);

  // The same friend at an affordable tier is shown, past the two waiting entries ahead of it.
  M().PlayWithFriendReceived(Challenge("u-b", 1));
  Pass();
  EXPECT_EQ(ShownFrom(), std::vector<std::string>{"u-b"});
  // A decline from the current opponent is dropped in the match.
  M().SendMatchWithFriendsRequest("u-a", 2);
  M().DeclineInviteReceived(Declined("u-a"));
  // The two left are u-b's tier 2 and the decline.
  EXPECT_EQ(M().ChallengesQueue().size(), 2u);  // u-a's challenge went, the decline came
  Pass();
  EXPECT_EQ(ShownFrom().size(), 1u);

  offgame = true;
  // One pass shows one entry, the front one: u-b's challenge at tier 2, put off during the match.
  // The decline remains behind it.
  Pass();
  EXPECT_EQ(ShownFrom(), (std::vector<std::string>{"u-b", "u-b"}));
}

TEST_F(FriendChallengesTest, AFriendsDeclineDropsTheirQueuedChallengesAndWaitsForOffGame) {
  M().PlayWithFriendReceived(Challenge("u-a", 1));
  // The first challenge becomes a notice and leaves the queue, so the counts below concern only
  // the later ones.
  Pass();
  ASSERT_EQ(ShownFrom(), std::vector<std::string>{"u-a"});
  M().PlayWithFriendReceived(Challenge("u-a", 2));
  M().PlayWithFriendReceived(Challenge("u-b", 2));
  M().DeclineInviteReceived(Declined("u-a"));
  // u-a's tier 2 was replaced by their decline, which stands behind u-b's challenge.
  ASSERT_EQ(M().ChallengesQueue().size(), 2u);
  EXPECT_EQ(M().ChallengesQueue()[0]->OpponentId(), "u-b");
  EXPECT_TRUE(M().ChallengesQueue()[1]->declinedData.has_value());
  EXPECT_TRUE(M().ChallengesQueue()[1]->onlyOffgame);
  // A decline from a stranger is ignored before anything is queued.
  M().DeclineInviteReceived(Declined("u-stranger"));
  EXPECT_EQ(M().ChallengesQueue().size(), 2u);
}

// One row: the state at the moment of accepting, then the requests expected in order and the
// number of computer matches ended locally.
struct AcceptCase {
  const char* name;
  bool playing;
  bool bot;
  Friends::StadiumState stadium;
  std::vector<std::string> kinds;
  int32_t botMatchesEnded;
};

// Goes through the ways a match can be ended before the reply. Against a player QuitGame comes
// first; against the computer the hook ends the match and no QuitGame is sent.
TEST_F(FriendChallengesTest, AcceptingEndsARunningMatchThenRepliesOnceTheStadiumIsThere) {
  const AcceptCase cases[] = {
      {"off-game", false, false, Friends::StadiumState::Ready, {"MatchRequest"}, 0},
      {"against a player", true, false, Friends::StadiumState::Ready, {"QuitGame", "MatchRequest"}, 0},
      {"against the computer", true, true, Friends::StadiumState::Ready, {"MatchRequest"}, 1},
      {"a stadium that fails", false, false, Friends::StadiumState::Failed, {"DeclineMatchRequest"}, 0},
  };
  for (const AcceptCase& c : cases) {
    SCOPED_TRACE(c.name);
    sent.clear();
    started.clear();
    botMatchesEnded = 0;
    playing = c.playing;
    bot = c.bot;
    stadium = c.stadium;
    // A reply in the row before leaves this true, which would spoil the check for the failing
    // stadium.
    M().ChallengeActive = false;
    M().AcceptInviteFromFriend(Challenge("u-a", 1));
    EXPECT_EQ(Kinds(), c.kinds);
    EXPECT_EQ(botMatchesEnded, c.botMatchesEnded);
    const bool replied = c.stadium == Friends::StadiumState::Ready;
    EXPECT_EQ(M().ChallengeActive, replied);
    EXPECT_EQ(started.size(), replied ? 1u : 0u);
    // Holds for the failed stadium too, because the id is stored before the wait begins.
    EXPECT_EQ(M().acceptInviteFromOpponentId, "u-a");
    M().OnMatchAcceptedOrDeclined();
  }
}

TEST_F(FriendChallengesTest, TheStadiumAndTheMatchmakingWaitsEndWithADecline) {
  stadium = Friends::StadiumState::Loading;
  Friends::hooks().stadiumWaitSeconds = [] { return 30.0f; };
  M().AcceptInviteFromFriend(Challenge("u-a", 1));
  // The wait starts at 50 and ends at 80. After 29 passes the clock shows 79 and nothing is sent;
  // the next pass reaches 80, which already counts as too late.
  for (int32_t i = 0; i < 29; ++i) Pass();
  EXPECT_TRUE(M().WaitingForStadium());
  EXPECT_TRUE(sent.empty());
  Pass();
  EXPECT_FALSE(M().WaitingForStadium());
  EXPECT_EQ(Kinds(), std::vector<std::string>{"DeclineMatchRequest"});
  EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "did not come in time"));

  // No pairing within the limit: the friend is told no and the queue is left.
  sent.clear();
  stadium = Friends::StadiumState::Ready;
  M().AcceptInviteFromFriend(Challenge("u-a", 1));
  ASSERT_TRUE(M().ChallengeActive);
  // The reply at 80 allows 60 s for a pairing, so the last of these passes, at 140, ends the wait.
  for (int32_t i = 0; i < 60; ++i) Pass();
  EXPECT_FALSE(M().ChallengeActive);
  EXPECT_EQ(Kinds(), (std::vector<std::string>{"MatchRequest", "DeclineMatchRequest"}));
  EXPECT_EQ(left, std::vector<bool>{true});

  // A tier the configuration does not know is neither answered nor declined.
  sent.clear();
  left.clear();
  M().AcceptInviteFromFriend(Challenge("u-b", 9));
  EXPECT_FALSE(M().WaitingForStadium());
  // Longer than both the 30 s stadium wait and the 60 s matchmaking wait, so either of them, if
  // running, would have shown itself.
  for (int32_t i = 0; i < 70; ++i) Pass();
  EXPECT_TRUE(sent.empty());
  EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "tier 9 is unknown"));

  // A pairing in time stops that wait.
  sent.clear();
  M().AcceptInviteFromFriend(Challenge("u-b", 1));
  M().OnMatchAcceptedOrDeclined();
  // Past the 60 s limit again: without the call above a DeclineMatchRequest would follow and the
  // challenge would no longer be active.
  for (int32_t i = 0; i < 70; ++i) Pass();
  EXPECT_TRUE(M().ChallengeActive);
  EXPECT_EQ(Kinds(), std::vector<std::string>{"MatchRequest"});
}

}  // namespace friend_challenges_test
