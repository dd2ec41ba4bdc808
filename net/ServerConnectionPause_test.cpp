/*
 * Checks what a pause, a resume and the opponent's own pause do to the session and which messages
 * they send. The clock is a plain number that the tests move forward, so minutes away cost no real
 * time. Most tests call the connection directly, while the first goes through the engine's
 * application events. Requests are checked by what reaches the other end of the open session.
 */
#include <gtest/gtest.h>

#include "testing/net/OpenSessionFixture.h"

namespace {

using protocol::req;
using Services = net::ServerConnectionServices;

// The page passed to leaveGameQueue is recorded, so an empty list means the queue was not left.
class PauseTest : public OpenSessionFixture {
 protected:
  void SetUp() override {
    OpenSessionFixture::SetUp();
    sc->SetNativeClock([this] { return now; });
    Services::leaveGameQueue = [this](const std::string& page, bool) { left.push_back(page); };
  }
  double now = 100.0;
  std::vector<std::string> left;
};

// From the engine's own application events, as the device sends them.
TEST_F(PauseTest, PausingWhileMatchingLeavesTheQueueAndQuits) {
  sc->SetCurrentState(ClientState::Matching);
  sc->SetMultiplayerMatchPlaying(true);
  engine().ApplicationPause(true);
  EXPECT_EQ(left, std::vector<std::string>{"MainPage"});
  // Leaving the queue also clears the match flag, which was set above so that the change can be
  // seen.
  EXPECT_FALSE(sc->IsMultiplayerMatchPlaying());
  EXPECT_TRUE(Reaches(req::QuitGame, 1));
  EXPECT_FALSE(sc->resumeArrived);
  engine().ApplicationPause(false);
  EXPECT_TRUE(sc->resumeArrived);
  // Focus back after the first session: the client asks for the server's time.
  engine().ApplicationFocus(true);
  EXPECT_TRUE(Reaches(req::ServerTimeRequest, 1));
}

TEST_F(PauseTest, PausingOffgameSendsNothing) {
  sc->SetCurrentState(ClientState::Offgame);
  sc->OnApplicationPause(true);
  sc->OnApplicationPause(false);
  // A message sent by mistake needs time to arrive, so the zero counts are read only after twenty
  // steps.
  for (int i = 0; i < 20; ++i) Step(0.0);
  EXPECT_EQ(CountOf(req::QuitGame), 0u);
  EXPECT_EQ(CountOf(req::MinimizeGame), 0u);
  EXPECT_TRUE(left.empty());
}

TEST_F(PauseTest, AMatchHearsOfTheMinimizeBothWays) {
  sc->SetCurrentState(ClientState::Playing);
  sc->OnApplicationPause(true);
  // A short absence: had it passed the limit, the resume would renew the session and the second
  // message would not be sent.
  now += 2.0;
  sc->OnApplicationPause(false);
  ASSERT_TRUE(Reaches(req::MinimizeGame, 2));
  std::vector<bool> pauses;
  for (const req& r : peer_->Received()) {
    if (r.type() == req::MinimizeGame) pauses.push_back(r.minimize_game_data().pause());
  }
  // The order matters as much as the number: the pause is announced first, then its end.
  EXPECT_EQ(pauses, (std::vector<bool>{true, false}));
}

// The limit is the whole ping limit plus one, against the exact time away.
TEST_F(PauseTest, ElevenSecondsAwayKeepTheSessionAndALittleMoreRenewsIt) {
  Services::maxPingInactivityTime = [] { return 10; };
  struct Case {
    double away;
    bool renewed;
  };
  // The case that renews comes last because it drops the session, and the first one needs it open.
  for (const Case& c : {Case{11.0, false}, Case{11.01, true}}) {
    SCOPED_TRACE(c.away);
    // The flag is static and outlives a single test, so it is cleared before each case.
    ServerConnection::resumeFromPause = false;
    sc->OnApplicationPause(true);
    now += c.away;
    sc->OnApplicationPause(false);
    EXPECT_EQ(ServerConnection::resumeFromPause, c.renewed);
    EXPECT_EQ(sc->SessionStateArrived(), !c.renewed);
  }
}

TEST_F(PauseTest, TheWelcomeBackBonusNeedsALongAbsence) {
  sc->OnApplicationPause(false);  // a first resume without a pause
  EXPECT_TRUE(sc->canShowWelcomeBackBonus);
  sc->isInterstitialActive = true;  // keeps the session however long
  sc->OnApplicationPause(true);
  now += 60.0;
  sc->OnApplicationPause(false);
  // Sixty seconds are too short for the bonus and 301 are enough; the second absence counts from
  // its own pause, not from the first.
  EXPECT_FALSE(sc->canShowWelcomeBackBonus);
  EXPECT_TRUE(sc->SessionStateArrived());
  sc->OnApplicationPause(true);
  now += 301.0;
  sc->OnApplicationPause(false);
  EXPECT_TRUE(sc->canShowWelcomeBackBonus);
}

TEST_F(PauseTest, TheOpponentsMinimizeShowsAWaitOnlyDuringAMatch) {
  // One list for both panel calls, marked with + and -, so the final check covers their order too.
  std::vector<std::string> shown;
  Services::showWaitingMiniPanel = [&](const std::string& text, int32_t) { shown.push_back("+" + text); };
  Services::removeWaitingMiniPanel = [&](const std::string& text) { shown.push_back("-" + text); };
  req minimize;
  minimize.set_type(req::MinimizeGame);
  minimize.mutable_minimize_game_data()->set_pause(true);
  sc->SetCurrentState(ClientState::Offgame);
  sc->MinimizeGameReceived(minimize);
  // The same message that does nothing here brings up the panel below, where only the state
  // differs.
  EXPECT_TRUE(shown.empty());
  sc->SetCurrentState(ClientState::Playing);
  sc->MinimizeGameReceived(minimize);
  EXPECT_EQ(sc->opponentConnectionState, ServerConnection::OpponentConnectionState::Waiting);
  minimize.mutable_minimize_game_data()->set_pause(false);
  sc->MinimizeGameReceived(minimize);
  EXPECT_EQ(sc->opponentConnectionState, ServerConnection::OpponentConnectionState::Connected);
  EXPECT_EQ(shown, (std::vector<std::string>{"+feedback_stabilizing_connection", "-feedback_stabilizing_connection"}));
}

}  // namespace
