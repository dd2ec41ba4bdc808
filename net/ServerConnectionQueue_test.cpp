// Getting into a server match: the queue requests as they reach the server or
// the fake server, the queue's answer, the matchmaking time-out, leaving, the
// rematch negotiation, and the start's pairing and synchronisation.

#include <atomic>
#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "analytics/events/ReroraAnalyticsEvents.h"
#include "app/CompositionRoot.h"
#include "match/control/GameplayManager.h"
#include "match/level/LevelManager.h"
#include "match_ui/UIMatchMakingPage.h"
#include "persistence/PlayerData.h"
#include "platform/DateTime.h"
#include "protocol/RequiredFields.h"
#include "testing/net/OpenSessionFixture.h"

namespace {

using protocol::enter_game_queue_request;
using protocol::req;
using S = net::ServerConnectionServices;

// Replaces the pages, the feedback, the bot switch and the fake server with records in the
// fixture, so a test can read what the player saw and which server was addressed. Messages to the
// real server are read from the peer.
class QueueTest : public OpenSessionFixture {
 protected:
  void SetUp() override {
    OpenSessionFixture::SetUp();
    S::goToPage = [this](const std::string& page) {
      pages.push_back(page);
      // The active page follows each move, because the rematch handlers decide by it.
      activePage = page;
    };
    S::activePageName = [this] { return activePage; };
    S::showFeedbackNegativeMessage = [this](const std::string& text) { feedback.push_back(text); };
    S::botEnabled = [this] { return botEnabled; };
    S::setBotEnabled = [this](bool on) { botEnabled = on; };
    S::fakeServerReceive = [this](const req& r, bool) { toFake.push_back(r); };
    S::isInCareerMode = [this] { return career; };
    // Five seconds keep the time-out tests short. The counter shows how often the length is asked
    // for.
    S::maxWaitingForMatching = [this] {
      ++timerReads;
      return 5;
    };
    S::realOpponentId = [] { return std::string("opp-9"); };
  }

  // The queue requests that reached the server, once `count` have.
  std::vector<enter_game_queue_request> Queued(size_t count) {
    // A failed wait is recorded without ending the test here, since the fatal kind of check cannot
    // be used in a function that returns a value.
    EXPECT_TRUE(Reaches(req::EnterGameQueueRequest, count));
    std::vector<enter_game_queue_request> out;
    for (const req& r : peer_->Received())
      if (r.type() == req::EnterGameQueueRequest) out.push_back(r.enter_game_queue_request_data());
    return out;
  }
  // Calls the handler directly, so the effect is there on return, with no wait for the network.
  void Answer(protocol::enter_game_queue_result::result_enum result) {
    protocol::enter_game_queue_result answer;
    answer.set_result(result);
    sc->EnterGameQueueResultReceived(answer, "0");
  }
  // The kinds that arrived from index `from` on, in order. Pings are left out because they come at
  // their own times and would make an exact comparison unreliable.
  std::vector<req::type_enum> KindsAfter(size_t from) const {
    std::vector<req::type_enum> kinds;
    // One copy is taken for the whole loop, so the size and the elements belong together even if
    // more arrives meanwhile.
    const auto received = peer_->Received();
    for (size_t i = from; i < received.size(); ++i)
      if (received[i].type() != req::Ping) kinds.push_back(received[i].type());
    return kinds;
  }

  std::vector<std::string> pages;
  std::string activePage = "MainPage";
  std::vector<std::string> feedback;
  std::vector<req> toFake;
  bool botEnabled = false;
  bool career = false;
  int32_t timerReads = 0;
};

TEST_F(QueueTest, EachQueueRequestCarriesItsFieldsToItsServer) {
  // One row: the situation first, then the expected fields. The defaults describe a plain queue
  // request for tier 4, so a row names only what differs from it.
  struct Case {
    const char* name;
    bool forceBot = false;
    bool career = false;
    std::optional<int32_t> eventStage;
    bool challenge = false;
    bool rematchInBotMatch = false;
    // Expected.
    enter_game_queue_request::game_type_enum type = enter_game_queue_request::Normal;
    int32_t tier = 4;
    int32_t lastStage = -1;
    bool cash = true;
    std::string opponent;
  };
  // Starts from the defaults and applies the row's edit, so a new field with a default needs no
  // change in the existing rows.
  auto make = [](const char* name, const std::function<void(Case&)>& edit) {
    Case c;
    c.name = name;
    edit(c);
    return c;
  };
  const std::vector<Case> cases = {
      make("plain", [](Case&) {}),
      make("forced bot",
           [](Case& c) {
             c.forceBot = true;
             c.type = enter_game_queue_request::Bot;
           }),
      make("career stage even with an event",
           [](Case& c) {
             c.career = true;
             c.eventStage = 31;
             c.lastStage = 12;
           }),
      make("event stage outside career",
           [](Case& c) {
             c.eventStage = 31;
             c.lastStage = 31;
           }),
      make("challenge in career",
           [](Case& c) {
             // The career stage is 12 here too, yet the expected last stage stays at the default
             // of -1, because a challenge carries no stage.
             c.career = c.challenge = true;
             c.tier = 6;
             c.cash = false;
             c.opponent = "friend-1";
           }),
      make("rematch in a bot match",
           [](Case& c) {
             c.rematchInBotMatch = true;
             c.type = enter_game_queue_request::AllIn;
             c.tier = 8;
             c.cash = false;
             c.opponent = "opp-9";
           }),
  };
  // The peer keeps the requests of all rows, so the number to wait for grows along with them.
  size_t sent = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    career = c.career;
    bool leftCareer = false;
    // The hooks refer to this round's row and locals, so they are set anew in each round; those of
    // the last round would point at variables that are gone.
    S::forceBotEnabled = [&] { return c.forceBot; };
    S::currentCareerStageId = [&] { return career ? 12 : -1; };
    S::specialEventStage = [&] { return c.eventStage; };
    S::challengeActive = [&] { return c.challenge; };
    S::leaveCareerForChallenge = [&] { leftCareer = true; };
    S::currentFriendRequest = [] {
      protocol::match_request challenge;
      challenge.set_opponent_id("friend-1");
      challenge.set_tier_id(6);
      return std::optional(challenge);
    };
    S::currentTierId = [] { return 8; };
    toFake.clear();
    // With the bots on, a rematch goes to the fake server. It is checked there and the row ends
    // early, without raising the count of requests the real server should have.
    if (c.rematchInBotMatch) {
      botEnabled = true;
      sc->SendRematchRequest();
      EXPECT_EQ(sc->CurrentState(), ClientState::Rematching);
      ASSERT_EQ(toFake.size(), 1u);
      const enter_game_queue_request& q = toFake[0].enter_game_queue_request_data();
      EXPECT_TRUE(q.is_rematch());
      EXPECT_EQ(q.game_type(), c.type);
      EXPECT_EQ(q.tier_id(), c.tier);
      EXPECT_EQ(q.opponent_id(), c.opponent);
      EXPECT_FALSE(q.use_cash_conversion());
      botEnabled = false;
      continue;
    }
    botEnabled = true;  // a server queue request switches the bots off
    sc->StartMultiplayerSession(4);
    EXPECT_FALSE(botEnabled);
    EXPECT_EQ(sc->CurrentState(), ClientState::Matching);
    // Career mode is left only for a challenge, and only if the player was in it.
    EXPECT_EQ(leftCareer, c.challenge && c.career);
    EXPECT_TRUE(toFake.empty());
    const enter_game_queue_request q = Queued(++sent).back();
    EXPECT_EQ(q.game_type(), c.type);
    EXPECT_EQ(q.tier_id(), c.tier);
    EXPECT_EQ(q.last_career_stage(), c.lastStage);
    // The stage has to be present in the message even at -1; a missing field would read
    // differently on the other side.
    EXPECT_TRUE(q.has_last_career_stage());
    EXPECT_EQ(q.use_cash_conversion(), c.cash);
    EXPECT_EQ(q.is_challenge(), c.challenge);
    EXPECT_FALSE(q.is_rematch());
    EXPECT_EQ(q.opponent_id(), c.opponent);
    EXPECT_EQ(q.has_opponent_id(), !c.opponent.empty());
    EXPECT_EQ(pages.back(), "MatchMakingPage");
  }
  // The time-out's length was read once for all of them.
  EXPECT_EQ(timerReads, 1);
}

// A quit while queued ends the wait for an opponent with the other routines:
// nothing reads it as running afterwards, and its time-out never fires.
TEST_F(QueueTest, AQuitWhileQueuedEndsTheWaitForAnOpponent) {
  sc->StartMultiplayerSession(4);
  ASSERT_TRUE(Reaches(req::EnterGameQueueRequest, 1));
  ASSERT_TRUE(sc->MatchmakingTimeoutRunning());
  sc->EndGame();
  EXPECT_FALSE(sc->MatchmakingTimeoutRunning());
  // Longer than the five seconds set here and also than the 60 used without a hook, so a surviving
  // time-out would show whichever length it had.
  StepSeconds(70.0, 0.25);
  EXPECT_TRUE(feedback.empty());
}

TEST_F(QueueTest, SuccessStopsTheTimeOutForGoodAndARefusalLeavesWithItsError) {
  sc->StartMultiplayerSession(4);
  ASSERT_TRUE(Reaches(req::EnterGameQueueRequest, 1));
  ASSERT_TRUE(sc->MatchmakingTimeoutRunning());
  Answer(protocol::enter_game_queue_result::Success);
  EXPECT_FALSE(sc->MatchmakingTimeoutRunning());
  // Goes past the five seconds; a time-out still running would have sent its quit and shown its
  // message by now.
  StepSeconds(8.0, 0.25);
  EXPECT_TRUE(feedback.empty());
  EXPECT_EQ(CountOf(req::QuitGame), 0u);
  // Still Matching after the success, which is why the refusal below is acted on instead of being
  // dropped as late.
  EXPECT_EQ(sc->CurrentState(), ClientState::Matching);

  const size_t before = peer_->Received().size();
  ASSERT_TRUE(sc->IsConnected()) << sc->Motivation();
  Answer(protocol::enter_game_queue_result::InsufficientFunds);
  ASSERT_TRUE(Reaches(req::LeaveGameQueue, 1));
  EXPECT_EQ(feedback, std::vector<std::string>{"ERROR: InsufficientFunds"});
  EXPECT_EQ(pages.back(), "MainPage");
  EXPECT_EQ(sc->CurrentState(), ClientState::Offgame);
  // The refusal sends the leave request alone. The quit belongs to the time-out and to the
  // player's own leaving of matchmaking.
  EXPECT_EQ(KindsAfter(before), std::vector<req::type_enum>{req::LeaveGameQueue});
}

// A refusal that comes after the player left the queue (by the back button or
// the time-out) has nobody waiting: it neither shows its error nor moves him.
TEST_F(QueueTest, ARefusalAfterTheQueueWasLeftLeavesThePlayerWhereHeWent) {
  struct Case {
    const char* name;
    bool byTimeOut;
  };
  for (const Case& c : {Case{"left by the back button", false}, Case{"left by the time-out", true}}) {
    SCOPED_TRACE(c.name);
    // The peer's counts run on over both rounds, so each round waits for the old count plus one.
    const size_t queued = CountOf(req::EnterGameQueueRequest), left = CountOf(req::LeaveGameQueue);
    sc->StartMultiplayerSession(4);
    ASSERT_TRUE(Reaches(req::EnterGameQueueRequest, queued + 1));
    if (c.byTimeOut) {
      // One second beyond the time-out's five, so it has fired and left the queue by itself.
      StepSeconds(6.0, 0.25);
    } else {
      sc->LeaveGameQueue("MainPage", false);
    }
    ASSERT_EQ(sc->CurrentState(), ClientState::Offgame);
    // The leave request must have arrived before the list is measured below, or it would look like
    // a reaction to the late refusal. On a time-out the quit was sent ahead of it, so that is in
    // as well.
    ASSERT_TRUE(Reaches(req::LeaveGameQueue, left + 1));
    // Off to the shop, where the late answer finds him.
    S::goToPage("ShopPage");
    feedback.clear();
    const size_t before = peer_->Received().size();
    Answer(protocol::enter_game_queue_result::InsufficientFunds);
    // Longer than the one second the refusal's routine runs, so it would have had time to show its
    // effects.
    StepSeconds(1.5, 0.25);
    EXPECT_TRUE(feedback.empty());
    EXPECT_EQ(pages.back(), "ShopPage");
    EXPECT_EQ(sc->CurrentState(), ClientState::Offgame);
    EXPECT_EQ(KindsAfter(before), std::vector<req::type_enum>{});
  }
}

TEST_F(QueueTest, TheTimeOutTellsThePlayerQuitsAndLeavesToItsPage) {
  // The brackets show that a text went through the localizer and was not simply the bare key.
  S::localizedText = [](const std::string& key) { return "<" + key + ">"; };
  ReroraAnalyticsEvents* hub = CreateWith<ReroraAnalyticsEvents>("Hub");
  for (bool inCareer : {false, true}) {
    SCOPED_TRACE(inCareer ? "career" : "menus");
    career = inCareer;
    feedback.clear();
    hub->matchmaking.Clear();
    const size_t quits = CountOf(req::QuitGame);
    sc->StartMultiplayerSession(4);
    // Half a second short of the five: nothing may have happened yet. The next second takes the
    // clock to 5.5, past the limit.
    StepSeconds(4.5, 0.25);
    EXPECT_TRUE(feedback.empty());
    EXPECT_EQ(hub->matchmaking.result, "");
    StepSeconds(1.0, 0.25);
    EXPECT_EQ(feedback, std::vector<std::string>{"<feedback_no_opponents_available>"});
    // Analytics hear how the matchmaking ended, with no match to name.
    EXPECT_EQ(hub->matchmaking.result, "time_out");
    EXPECT_EQ(hub->matchmaking.matchId, "");
    ASSERT_TRUE(Reaches(req::QuitGame, quits + 1));
    // The time-out counts as the player's own quit, so a pairing that still arrives will not open
    // a match.
    EXPECT_TRUE(sc->justExitFromMatchMaking);
    EXPECT_EQ(pages.back(), inCareer ? "Career3DPage" : "MainPage");
    EXPECT_EQ(sc->CurrentState(), ClientState::Offgame);
  }
}

// A lost connection ends the wait for an opponent with it: the time-out
// never tells the player about opponents or leaves a queue afterwards.
TEST_F(QueueTest, TheErrorPathEndsTheWaitForAnOpponent) {
  S::localizedText = [](const std::string& key) { return "<" + key + ">"; };
  // Replaces the reaction to a lost connection, so that a page change or a message seen below
  // could only come from the time-out.
  S::onConnectionLost = [](bool, bool) {};
  sc->StartMultiplayerSession(4);
  ASSERT_TRUE(Reaches(req::EnterGameQueueRequest, 1));
  ASSERT_TRUE(sc->MatchmakingTimeoutRunning());
  const size_t quits = CountOf(req::QuitGame);
  sc->CatchExceptionEvent("PING : 11", "ping timeout");
  EXPECT_FALSE(sc->MatchmakingTimeoutRunning());
  StepSeconds(6.0, 0.25);
  EXPECT_TRUE(feedback.empty());
  EXPECT_EQ(CountOf(req::QuitGame), quits);
  // Still the page the session opened: the time-out did not run its way out of the queue.
  EXPECT_EQ(pages.back(), "MatchMakingPage");
}

TEST_F(QueueTest, RematchWishesCountOnlyOnTheRewardPageAndADeclineAlwaysSendsBoth) {
  int32_t offers = 0;
  S::onRematchOpponentRequested = [&] { ++offers; };
  sc->SetCurrentState(ClientState::Offgame);
  protocol::match_request wish;
  wish.set_opponent_id("opp-9");
  wish.set_is_rematch(true);
  // During a match the wish must leave everything as it is: no offer, no flag and no change of
  // state.
  activePage = "IngamePage";
  sc->MatchRequestReceived(wish);
  EXPECT_EQ(offers, 0);
  EXPECT_FALSE(sc->rematchNegotiationReceived);
  EXPECT_EQ(sc->CurrentState(), ClientState::Offgame);

  activePage = "RewardPage";
  sc->MatchRequestReceived(wish);
  EXPECT_EQ(offers, 1);
  EXPECT_EQ(sc->CurrentState(), ClientState::Rematching);
  // Answers the opponent's wish, which clears the received flag and takes the state back to
  // Offgame.
  sc->DeclineRematchRequest();
  EXPECT_FALSE(sc->rematchNegotiationReceived);
  EXPECT_EQ(sc->CurrentState(), ClientState::Offgame);

  // With no negotiation at all, both requests still go, in order.
  ASSERT_TRUE(Reaches(req::LeaveGameQueue, 1));
  // Measured after the first decline has arrived in full, so the comparison below sees the second
  // one alone.
  const size_t before = peer_->Received().size();
  sc->DeclineRematchRequest();
  ASSERT_TRUE(Reaches(req::LeaveGameQueue, 2));
  EXPECT_EQ(KindsAfter(before), (std::vector<req::type_enum>{req::DeclineMatchRequest, req::LeaveGameQueue}));
  const auto received = peer_->Received();
  for (const req& r : received) {
    if (r.type() != req::DeclineMatchRequest) continue;
    EXPECT_EQ(r.decline_match_request_data().opponent_id(), "opp-9");
    EXPECT_TRUE(r.decline_match_request_data().is_rematch());
  }

  // A refusal on the reward page ends the player's wish; elsewhere a rematch refusal is ignored.
  int32_t refusals = 0;
  S::onRematchOpponentRefused = [&] { ++refusals; };
  protocol::match_request_declined declined;
  declined.set_is_rematch(true);
  // Opens a wish of the player's own. The same refusal then comes twice, first on the main page,
  // where it must not touch the wish, and then on the reward page, where it ends it.
  sc->SendRematchRequest();
  activePage = "MainPage";
  sc->RematchDeclinedReceived(declined);
  EXPECT_EQ(refusals, 0);
  EXPECT_TRUE(sc->rematchNegotiationRequested);
  activePage = "RewardPage";
  sc->RematchDeclinedReceived(declined);
  EXPECT_EQ(refusals, 1);
  EXPECT_FALSE(sc->rematchNegotiationRequested);
  EXPECT_EQ(sc->CurrentState(), ClientState::Offgame);
}

// A friend declining an old challenge while the player is on the reward page
// is told as a challenge's refusal; the rematch asked of the last opponent
// goes on.
TEST_F(QueueTest, AChallengeDeclinedOnTheRewardPageLeavesTheRematchAlone) {
  int32_t refusals = 0;
  std::vector<std::string> challengeDeclines;
  S::onRematchOpponentRefused = [&] { ++refusals; };
  S::declineInviteReceived = [&](const protocol::match_request_declined& d) { challengeDeclines.push_back(d.opponent_id()); };
  activePage = "RewardPage";
  sc->SendRematchRequest();
  protocol::match_request_declined friendSaidNo;
  // Someone other than the last opponent, opp-9, and no rematch: both tell this refusal apart from
  // one that would end the negotiation.
  friendSaidNo.set_opponent_id("friend-3");
  friendSaidNo.set_is_rematch(false);
  sc->RematchDeclinedReceived(friendSaidNo);
  EXPECT_EQ(refusals, 0);
  EXPECT_EQ(challengeDeclines, std::vector<std::string>{"friend-3"});
  EXPECT_TRUE(sc->rematchNegotiationRequested);
  // Still Rematching, so the opponent's answer to the rematch will find the negotiation open.
  EXPECT_EQ(sc->CurrentState(), ClientState::Rematching);
}

// ---------------------------------------------------------------- the start

protocol::game_starting Pairing(int32_t seat, const std::string& name = "Ann_X_7", const std::string& version = "85") {
  // The seat travels as the user id; 0 and 1 are the seats accepted in these tests.
  protocol::game_starting s;
  s.set_user_id(seat);
  s.set_random_seed(1234);
  s.set_opponent_id("opp-9");
  s.set_opponent_display_name(name);
  s.set_opponent_client_version(version);
  s.set_match_id("m-1");
  // The scores and the empty sub-messages are set so that they are present in the message, though
  // nothing is in them.
  s.mutable_game_metadata()->set_player_score(0);
  s.mutable_game_metadata()->set_opponent_score(0);
  s.mutable_opponent_customization();
  s.mutable_opponent_back_writing();
  return s;
}

TEST_F(QueueTest, APairingPassesTheSeatAndTheCutNameOnAndRefusesAStrangeSeat) {
  // The setting lists separator characters. "Ann_X_7" is cut before its last "_" and becomes
  // "Ann_X".
  S::usernameLimitCharacters = [] { return std::string("_#"); };
  std::vector<int32_t> seats;
  std::vector<std::string> names;
  std::vector<int32_t> versions;
  S::onGameStarting = [&](const protocol::game_starting& d, bool) { seats.push_back(d.user_id()); };
  S::onOpponentChosen = [&](const S::OpponentChosen& chosen) {
    names.push_back(chosen.data.opponent_display_name());
    versions.push_back(chosen.opponentVersion);
  };
  sc->StartMultiplayerSession(4);
  sc->GameStartingReceived(Pairing(1), false);
  EXPECT_EQ(sc->CurrentState(), ClientState::Playing);
  EXPECT_EQ(seats, std::vector<int32_t>{1});
  EXPECT_EQ(names, std::vector<std::string>{"Ann_X"});
  EXPECT_EQ(versions, std::vector<int32_t>{85});

  // A version that is no number is kept as unknown; the set-up goes on.
  sc->GameStartingReceived(Pairing(0, "Guest_12", "8.5b"), false);
  // "8.5b" is not a whole number, so the version becomes -1 rather than the 8 at its start.
  EXPECT_EQ(versions.back(), -1);
  // Kept whole although it has a separator: in a generated guest name the part after it belongs to
  // the name.
  EXPECT_EQ(names.back(), "Guest_12");

  // The request of the session above has to be in before the list is measured, or it could turn up
  // among the kinds compared at the end.
  ASSERT_TRUE(Reaches(req::EnterGameQueueRequest, 1));
  const size_t before = peer_->Received().size();
  seats.clear();
  // Seat 2 does not exist. The pairing is refused before the shared values are set, and the player
  // is taken out of the queue with a message.
  sc->GameStartingReceived(Pairing(2), false);
  EXPECT_TRUE(seats.empty());
  EXPECT_EQ(sc->CurrentState(), ClientState::Offgame);
  EXPECT_EQ(pages.back(), "MainPage");
  EXPECT_FALSE(feedback.empty());
  ASSERT_TRUE(Reaches(req::LeaveGameQueue, 1));
  EXPECT_EQ(KindsAfter(before), std::vector<req::type_enum>{req::LeaveGameQueue});
}

TEST_F(QueueTest, AfterThePlayerQuitAPairingOnlySetsTheSharedValues) {
  int32_t shared = 0, chosen = 0;
  S::onGameStarting = [&](const protocol::game_starting&, bool) { ++shared; };
  S::onOpponentChosen = [&](const S::OpponentChosen&) { ++chosen; };
  sc->StartMultiplayerSession(4);
  // Quit first and then leave, the same order as in the time-out. The quit sets the mark that the
  // pairing below is judged by.
  sc->SendQuitGameFromMatchMaking();
  sc->LeaveGameQueue("MainPage", false);
  // The pairing crossed the quit on its way: the shared values are taken over, but no opponent is
  // presented and the state does not go to Playing.
  sc->GameStartingReceived(Pairing(0), false);
  EXPECT_EQ(shared, 1);
  EXPECT_EQ(chosen, 0);
  EXPECT_EQ(sc->CurrentState(), ClientState::Offgame);
}

// A pairing that arrives while the stadium is still loading waits for it, and
// what the server sent after it waits behind it, in order; a stadium that does
// not wake within the limit no longer holds the match up.
TEST_F(QueueTest, APairingWaitsForALoadingStadiumWithWhatFollowsIt) {
  S::maxWaitingForMatching = [] { return 60; };  // the queue's own time-out stays out of the wait
  for (const bool wakes : {true, false}) {
    SCOPED_TRACE(wakes ? "the stadium wakes" : "the stadium never wakes");
    bool coming = true;
    // The hooks hold references to this round's variables, so each round sets them again and the
    // check after the loop replaces those it still needs.
    S::matchStageComing = [&] { return coming; };
    std::vector<std::string> seen;
    S::onGameStarting = [&](const protocol::game_starting&, bool) { seen.push_back("pairing"); };
    S::onGameStarted = [&](const protocol::game_started&, float) { seen.push_back("start"); };
    sc->StartMultiplayerSession(4);
    req pairing;
    pairing.set_type(req::GameStarting);
    *pairing.mutable_game_starting_data() = Pairing(0);
    req start;
    start.set_type(req::GameStarted);
    start.mutable_game_started_data()->set_turn_timeout(10000);
    // Otherwise the second round would find the first round's lines about waiting and go on before
    // its own messages had arrived.
    log().Clear();
    ASSERT_TRUE(peer_->Push(peer_->Connections(), pairing));
    ASSERT_TRUE(peer_->Push(peer_->Connections(), start));
    // A ping's answer may come between them and wait as well.
    ASSERT_TRUE(StepUntil([&] {
      return log().Contains(engine::LogLevel::Log, "GameStarting waits for the stadium") &&
             log().Contains(engine::LogLevel::Log, "GameStarted waits for the stadium");
    }));
    // Thirty frames for a held message to slip through. Neither the pairing nor the start may have
    // been handled.
    StepFrames(30);
    EXPECT_TRUE(seen.empty());
    EXPECT_NE(sc->CurrentState(), ClientState::Playing);
    if (wakes) {
      coming = false;
      // One frame is enough to release both messages once the stadium is there, and no warning may
      // appear.
      Step();
      EXPECT_FALSE(log().Contains(engine::LogLevel::Warning, "still loading"));
    } else {
      StepSeconds(ServerConnection::kStageWaitLimitSeconds);
      EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "the stadium is still loading"));
    }
    // The start must not overtake the pairing, whether the wait ended by the stadium waking or by
    // the limit.
    EXPECT_EQ(seen, (std::vector<std::string>{"pairing", "start"}));
    EXPECT_EQ(sc->CurrentState(), ClientState::Playing);
    sc->LeaveGameQueue("MainPage", false);
  }
  // With no stadium on its way, a pairing is handled as it comes.
  S::matchStageComing = [] { return false; };
  int32_t pairings = 0;
  S::onGameStarting = [&](const protocol::game_starting&, bool) { ++pairings; };
  req pairing;
  pairing.set_type(req::GameStarting);
  *pairing.mutable_game_starting_data() = Pairing(1);
  ASSERT_TRUE(peer_->Push(peer_->Connections(), pairing));
  EXPECT_TRUE(StepUntil([&] { return pairings == 1; }));
}

// With the client's own bindings: a rematch's pairing shows the matchmaking
// page again as a rematch, its opponent still to be revealed, and the shots
// start from the first spot; the next pairing is a first match again.
TEST_F(QueueTest, ARematchPairingClearsTheNegotiation) {
  // Sent while the fixture's hooks are still in place. What matters later is the open wish it
  // leaves behind, which makes the next pairing a rematch.
  sc->SendRematchRequest();
  freekick::app::CompositionRoot::Bind();
  S::onConnectionLost = [](bool, bool) {};
  std::vector<bool> rematches;
  // The client's own hook is kept and called from the wrapper, so the test can record the rematch
  // flag without replacing the real behaviour. The check that it is set comes first, because
  // calling an empty function would throw.
  const auto shipped = S::onOpponentChosen;
  ASSERT_TRUE(shipped);
  S::onOpponentChosen = [&](const S::OpponentChosen& c) {
    rematches.push_back(c.rematch);
    shipped(c);
  };
  // The stadium of the last match is still loaded.
  CreateWith<Rerora::GameplayManager>("GameplayManager");
  auto* level = CreateWith<LevelManager>("LevelManager");
  // Moves all four values away from the first spot, so that a reset can be told from values that
  // were never touched.
  const auto moveOn = [level] {
    level->currentLateralIdx = 2;
    level->currentOppLateralIdx = 1;
    level->currentDistanceType = LevelManager::shotDistances::far;
    level->currentOppDistanceType = LevelManager::shotDistances::mid;
  };
  const auto atFirstSpot = [level] {
    return level->currentLateralIdx == 0 && level->currentOppLateralIdx == 0 &&
           level->currentDistanceType == LevelManager::shotDistances::close &&
           level->currentOppDistanceType == LevelManager::shotDistances::close;
  };
  moveOn();
  // Both page flags start at the opposite of what a rematch should leave, so the checks prove that
  // they were written.
  UIMatchMakingPage::isRematching = false;
  UIMatchMakingPage::matchedOpponent = true;
  sc->GameStartingReceived(Pairing(0), false);
  EXPECT_TRUE(UIMatchMakingPage::isRematching);
  EXPECT_FALSE(UIMatchMakingPage::matchedOpponent);
  EXPECT_TRUE(atFirstSpot());
  EXPECT_FALSE(sc->rematchNegotiationRequested);
  EXPECT_EQ(sc->CurrentState(), ClientState::Playing);

  // The first pairing used up the wish, so this one is a first match. The flags are set by hand
  // again and must stay as they are.
  UIMatchMakingPage::isRematching = false;
  UIMatchMakingPage::matchedOpponent = true;
  sc->GameStartingReceived(Pairing(0), false);
  EXPECT_EQ(rematches, (std::vector<bool>{true, false}));
  EXPECT_FALSE(UIMatchMakingPage::isRematching);
  EXPECT_TRUE(UIMatchMakingPage::matchedOpponent);
  // The flag is static and would carry over into later tests.
  UIMatchMakingPage::matchedOpponent = false;
}

TEST(DisplayNameTest, OtherPlayersNamesAreCutBeforeTheLastSeparator) {
  // One character of the setting is enough to cut at: "ann_b_c" becomes "ann_b" although it has no
  // "#". Names that begin with "Guest_" or "Player_" stay whole, and so does a name without a
  // separator or with an empty setting.
  struct Case {
    const char* name;
    const char* separator;
    const char* shown;
  };
  for (const Case& c : std::vector<Case>{{"Guest_123_4", "_#", "Guest_123_4"},
                                         {"Player_9_1", "_#", "Player_9_1"},
                                         {"ann_b_c", "_#", "ann_b"},
                                         {"ann", "_#", "ann"},
                                         {"ann#x", "#", "ann"},
                                         {"ann_b", "", "ann_b"}}) {
    EXPECT_EQ(ServerConnection::CutDisplayName(c.name, c.separator), c.shown) << c.name;
  }
}

// The start's wait against a connection whose own round trip is set by one ping.
class SyncWaitTest : public freekick::testing::LoopbackServerFixture<EngineFixture> {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    StartPeer();
    S::onConnectionLost = [](bool, bool) {};
    S::onGameStarted = [this](const protocol::game_started&, float d) { delay = d; };
    Connect();
  }
  // A fresh connection: no round trip measured yet.
  void Connect() {
    // The old connection goes first, and a frame of no length runs before the new one is made, so
    // a row of a table starts without the round trip of the row before.
    if (sc != nullptr) {
      engine::Object::DestroyImmediate(sc->gameObject());
      Step(0.0);
    }
    sc = AddConnection(peer_->Port());
    // The ping clock reads the fixture's `now`, in milliseconds, so a test sets the measured times
    // exactly by moving it.
    sc->SetPingClock([this] { return now; });
    sc->SetCurrentState(ClientState::Connecting);
  }
  // A smoothed own round trip of `ms` (the first answer counts half).
  void OwnRtt(float ms) {
    sc->SendPingToServer();
    const double sent = now;
    // Twice the wanted time passes, since the first answer counts half: for 100 the ping takes 200
    // and the smoothed value becomes 100.
    now += 2.0 * ms;
    // The next id less one is the ping just sent; the answer has to name it to be matched.
    sc->UpdateRTT({sc->NextPingId() - 1, -1.0, sent});
  }
  // Hands in the start signal and returns the wait that the hook received during the call.
  float Started(double opponentRtt) {
    protocol::game_started g;
    g.set_opponent_rtt(opponentRtt);
    g.set_turn_timeout(10000);
    sc->GameStartedReceived(g);
    return delay;
  }

  ServerConnection* sc = nullptr;
  double now = 10000.0;
  // A value no wait can have, so a hook that never ran fails the comparison.
  float delay = -100.0f;
};

TEST_F(SyncWaitTest, TheSlowerLinkSetsTheWaitLessHalfTheOwnRoundTrip) {
  // The wait is the longer round trip less half the own one: 1200 against 800 gives 1.2 - 0.6 =
  // 0.6 seconds. For the rows with an own time of 100 the result is 0.45, that is 0.5 - 0.05, so
  // half a second stands in when both links are faster than that.
  struct Case {
    float own;
    double opponent;
    float wait;
  };
  // No number, infinity and negative times must be ignored like a missing report. Taken into the
  // calculation, they would give a wait without end or without meaning.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  for (const Case& c : std::vector<Case>{{100, 300, 0.45f},
                                         {1200, 800, 0.6f},
                                         // Not reported: only the own time counts.
                                         {1200, -1, 0.6f},
                                         {1200, nan, 0.6f},
                                         {1200, -40, 0.6f},
                                         {1200, std::numeric_limits<double>::infinity(), 0.6f},
                                         {100, 0, 0.45f}}) {
    SCOPED_TRACE(std::to_string(c.own) + " / " + std::to_string(c.opponent));
    Connect();
    OwnRtt(c.own);
    ASSERT_FLOAT_EQ(sc->GetRTT(), c.own);
    EXPECT_NEAR(Started(c.opponent), c.wait, 1e-4);
  }
}

TEST_F(SyncWaitTest, TheWaitIsCappedBySetting) {
  // Without the cap the reported 60000 would make the player wait 60 - 0.05 = 59.95 seconds.
  sc->maxSyncWaitSeconds = 1.0f;
  OwnRtt(100);
  EXPECT_NEAR(Started(60000), 1.0f, 1e-4);
}

// The start signal is timed from its arrival: a main thread that handles it
// late neither shifts the server clock nor the moment play starts.
TEST_F(SyncWaitTest, AStartHandledLateIsTimedFromItsArrival) {
  PlayerData* player = CreateWith<PlayerData>("PlayerData");
  // The wall clock moves with the ping clock.
  PlayerData::utcNow = [this] { return platform::DateTime::FromUnixTimeMilliseconds(static_cast<int64_t>(now)); };
  OwnRtt(100);
  // Two moments worked back so that a prompt and a late handling can be compared: the server's
  // time when the message arrived, and the local time at which play starts.
  struct Seen {
    double serverAtArrival;
    double playStartsAt;
  };
  auto handle = [&](double lagMs) {
    req r;
    r.set_type(req::GameStarted);
    r.mutable_game_started_data()->set_server_timestamp(5'000'000);
    r.mutable_game_started_data()->set_turn_timeout(10000);
    protocol::RequiredFields::FillDefaults(*r.mutable_game_started_data());
    // The arrival is noted before the lag is added, as if the message had lain waiting for the
    // main thread.
    const double arrival = now;
    now += lagMs;
    sc->HandleIncoming(r, arrival);
    // The lag is taken off the server clock to get back to the arrival, and the delay is turned
    // from seconds into milliseconds. Handled 250 late, the delay has to be 0.25 seconds shorter
    // for play to start at the same moment.
    return Seen{player->currentServerUnixTimestamp() - lagMs, now + delay * 1000.0};
  };
  // With no lag the clock does not move, so both signals arrive at the same instant and their
  // results can be compared directly.
  const Seen atOnce = handle(0);
  const Seen late = handle(250);
  EXPECT_NEAR(late.serverAtArrival - atOnce.serverAtArrival, 0.0, 1.0);
  EXPECT_NEAR(late.playStartsAt, atOnce.playStartsAt, 1.0);
  // A handler called outside a message (the fake server) has no lag.
  EXPECT_EQ(sc->SecondsSinceArrival(), 0.0f);
  // This static function refers to the fixture and would be left pointing at a destroyed object
  // after the test.
  PlayerData::utcNow = nullptr;
}

TEST_F(QueueTest, ThePooledShotIsReplayedAtTheCountdownsEndOnlyWhenDefending) {
  std::vector<std::string> replayed;
  // Takes the place of the usual handler, so a replayed shot shows up as the player's id and does
  // nothing else.
  sc->SetMessageHandler(req::ShotTaken, [&](const req& r) { replayed.push_back(r.shot_taken_data().player_id()); });
  bool defends = false;
  S::playerDefends = [&] { return defends; };
  sc->GameStartingReceived(Pairing(0), false);
  // The opponent's early shot arrives before the delayed start.
  req shot;
  shot.set_type(req::ShotTaken);
  shot.mutable_shot_taken_data()->set_player_id("opp-9");
  protocol::RequiredFields::FillDefaults(*shot.mutable_shot_taken_data());
  // An atomic, so that the responder may run on another thread than the test. The exchange returns
  // the earlier value, so only the first ping is answered with the shot.
  std::atomic<bool> sent{false};
  peer_->SetResponder([shot, &sent](const req& r, std::vector<req>& replies) {
    if (r.type() == req::Ping && !sent.exchange(true)) replies.push_back(shot);
  });
  sc->SendPingToServer();
  // The shot has arrived but is held back, so the handler has not heard of it yet.
  ASSERT_TRUE(StepUntil([&] { return sc->HasPooledShot(); }));
  EXPECT_TRUE(replayed.empty());
  // The player is not defending, so nothing is replayed. The shot stays in the pool, which the
  // second countdown relies on.
  sc->OnCountdownFinish();
  EXPECT_TRUE(replayed.empty());
  defends = true;
  sc->OnCountdownFinish();
  EXPECT_EQ(replayed, std::vector<std::string>{"opp-9"});
}

}  // namespace
