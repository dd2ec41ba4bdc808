// The turn rhythm of a running match: the local turn timer and its time-out,
// the turn end reports, the server's turn starts with their wait and fade,
// and extra time.

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "testing/net/MatchFlowFixture.h"

namespace {

using protocol::req;
using protocol::turn_end;
using Reason = ServerConnection::EndTurnReason;

class TurnsTest : public MatchFlowFixture {
 protected:
  // Types of the turn ends sent so far, oldest first. They pile up over a whole test, which is why
  // a test with several cases compares against an earlier count.
  std::vector<turn_end::turn_end_type> TurnEnds(size_t expected = 0) {
    std::vector<turn_end::turn_end_type> out;
    for (const req& r : Sent(req::TurnEnd, expected)) out.push_back(r.turn_end_data().type());
    return out;
  }
};

TEST_F(TurnsTest, AnAttackerWithoutASwipeTimesOutOnceAfterTheTurnTime) {
  Started(10000);
  sc->StartTurnTimer();
  Play(9.9);
  EXPECT_TRUE(TurnEnds().empty());
  Play(0.2);
  EXPECT_EQ(TurnEnds(1), std::vector<turn_end::turn_end_type>{turn_end::Timeout});
  EXPECT_TRUE(TimeOf("timeout notice"));
  EXPECT_TRUE(sc->isTimeoutExpired);
  // Three more seconds must not bring a second report: expiry switched the timer off.
  Play(3.0);
  EXPECT_EQ(TurnEnds().size(), 1u);
}

TEST_F(TurnsTest, ASwipeStartedJustBeforeExpiryPreventsTheTimeOut) {
  Started(10000);
  sc->StartTurnTimer();
  Play(9.95);
  // Freezes the timer with about 0.05 s left; the 2 s that follow would otherwise run it out.
  balls.swipeStarted = true;
  Play(2.0);
  EXPECT_TRUE(TurnEnds().empty());
  EXPECT_FALSE(TimeOf("timeout notice"));
}

TEST_F(TurnsTest, TheDefendersBarStartsASecondLaterAndRunsOnAtMostAFractionAfterTheFreeze) {
  // Set before StartTurnTimer, which reads the role to add the second of grace and to leave the
  // timer inactive.
  role = 1;
  Started(10000);
  sc->StartTurnTimer();
  EXPECT_FLOAT_EQ(sc->turnTimer, 11.0f);
  EXPECT_FALSE(sc->IsTurnTimerActive());
  Play(2.0);
  EXPECT_NEAR(sc->turnTimer, 9.0f, 0.02f);
  // The opponent's turn was reported: the real timer freezes, the bar runs on a little.
  sc->turnEndSent = true;
  // Emptied so that bar holds just what is drawn after the freeze.
  bar.clear();
  Play(2.0);
  EXPECT_NEAR(sc->turnTimer, 9.0f, 0.02f);
  ASSERT_FALSE(bar.empty());
  // Allows for the last frame's step: the bar moves on while it is less than 0.6 s behind, so it
  // can overshoot by one frame, and 0.003 of 10 s is 0.03 s.
  EXPECT_NEAR(bar.back(), (9.0f - 0.6f) / 10.0f, 0.003f);
  // With the ball in play the bar does not move at all.
  const size_t shown = bar.size();
  balls.opponentBallFlying = true;
  Play(1.0);
  EXPECT_EQ(bar.size(), shown);
}

TEST_F(TurnsTest, EachReasonGoesOutOnceWithItsTypeAndSetsTheNextWait) {
  struct Case {
    Reason reason;
    int32_t gameplay;
    turn_end::turn_end_type type;
    float wait;  // minWaitTime afterwards; the 0.5 of the start when unchanged
  };
  const Case cases[] = {
      {Reason::Score, 2, turn_end::Score, 1.0f},   {Reason::Score, 1, turn_end::Score, 0.65f},
      {Reason::Out, 2, turn_end::NoScore, 0.5f},   {Reason::Out, 1, turn_end::NoScore, 0.0f},
      {Reason::Timeout, 2, turn_end::Timeout, 1.5f}, {Reason::Timeout, 1, turn_end::Timeout, 1.5f},
      {Reason::Block, 2, turn_end::None, 0.5f},    {Reason::None, 1, turn_end::None, 0.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(static_cast<int32_t>(c.reason)) + " in gameplay " + std::to_string(c.gameplay));
    Started();
    // Switched after Started, which has just put the wait back to 0.5 s; the rows that expect 0.5
    // for Block and None depend on that.
    gameplay = c.gameplay;
    sc->turnEndSent = false;
    // Earlier cases' turn ends are still counted, so the check is for exactly one more.
    const size_t before = TurnEnds().size();
    sc->SendEndTurn(c.reason, false);
    // A second report of the turn goes nowhere (Block leaves the wait as it is).
    sc->SendEndTurn(Reason::Block, false);
    const auto sent = TurnEnds(before + 1);
    ASSERT_EQ(sent.size(), before + 1);
    EXPECT_EQ(sent.back(), c.type);
    EXPECT_FLOAT_EQ(sc->MinWaitTime(), c.wait);
  }
}

TEST_F(TurnsTest, ARaceBotsTurnEndIsCountedApartFromThePlayers) {
  gameplay = 1;
  sc->SendEndTurn(Reason::Score, true);
  sc->SendEndTurn(Reason::Score, true);
  // The player's flag is still clear, as the bot's two reports used the race bot's own. One
  // message from the bot and one from the player make the 2 below.
  sc->SendEndTurn(Reason::Out, false);
  // The bot's went to the server too (no fake server in a server match), once.
  EXPECT_EQ(TurnEnds(2).size(), 2u);
}

TEST_F(TurnsTest, TheTutorialSendsNoTurnEndAndStartsTheNextTurnLocally) {
  gameplay = 4;
  sc->SendEndTurn(Reason::Out, false);
  EXPECT_TRUE(sc->TurnStartRunning());
  // Long enough for the 0.5 s wait that Out sets. Without a server message there is no swap, hence
  // "keep roles".
  Play(0.6);
  EXPECT_TRUE(TurnEnds().empty());
  EXPECT_TRUE(TimeOf("keep roles"));
  EXPECT_FLOAT_EQ(sc->TurnTime(), 10.0f);
}

TEST_F(TurnsTest, ATurnStartFadesOnlyWhenTheRolesSwap) {
  for (bool swap : {false, true}) {
    SCOPED_TRACE(swap ? "swap" : "same shooter");
    Started();
    calls.clear();
    sc->turnEndSent = false;
    sc->SendEndTurn(Reason::Score, false);  // the next wait: 1 s
    const double t0 = engine::Time::timeAsDouble();
    protocol::turn_start start;
    start.set_swap_roles(swap);
    start.set_turn_timeout(8000);
    protocol::RequiredFields::FillDefaults(start);
    sc->StartTurnReceived(start, false);
    Play(2.0);
    const auto roles = TimeOf(swap ? "swap roles" : "keep roles");
    ASSERT_TRUE(roles);
    EXPECT_NEAR(*roles - t0, 1.0, 0.02);
    if (swap) {
      ASSERT_TRUE(TimeOf("fade to black 0.200000"));
      // The fade ends when the wait does: 1.0 - 0.2 = 0.8 s.
      EXPECT_NEAR(*TimeOf("fade to black 0.200000") - t0, 0.8, 0.02);
      EXPECT_NEAR(*TimeOf("fade to transparent 0.500000") - t0, 1.0, 0.02);
    } else {
      EXPECT_FALSE(TimeOf("fade to black 0.200000"));
      EXPECT_FALSE(TimeOf("fade to transparent 0.500000"));
    }
    EXPECT_FALSE(sc->turnEndSent);
    EXPECT_FLOAT_EQ(sc->TurnTime(), 8.0f);
    // The timer restarted for the new turn.
    EXPECT_NEAR(sc->turnTimer, 8.0f - (2.0f - 1.0f), 0.05f);
  }
}

// A turn start of the same shooter cut short (the player quits, the game goes
// back to the menus) leaves the next match's first swap its fade.
TEST_F(TurnsTest, ATurnStartCutShortLeavesTheNextSwapItsFade) {
  struct Case {
    const char* name;
    void (*cut)(ServerConnection&);
  };
  const Case cases[] = {
      {"the player quits", [](ServerConnection& c) { c.EndGame(); }},
      {"back to the menus", [](ServerConnection& c) { c.StopStartTurnReceivedDelayedRoutine(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Started();
    protocol::turn_start same;
    same.set_swap_roles(false);
    protocol::RequiredFields::FillDefaults(same);
    sc->StartTurnReceived(same, false);
    // Short enough to stop inside the wait. The assert that follows makes sure there is still a
    // running start to cut.
    Play(0.2);
    ASSERT_TRUE(sc->TurnStartRunning());
    c.cut(*sc);
    EXPECT_FALSE(sc->TurnStartRunning());

    // The match after the cut. A SkipFade left behind by the same shooter's start would keep both
    // fades from appearing here.
    Started();
    calls.clear();
    protocol::turn_start swap;
    swap.set_swap_roles(true);
    protocol::RequiredFields::FillDefaults(swap);
    sc->StartTurnReceived(swap, false);
    Play(2.0);
    EXPECT_TRUE(TimeOf("swap roles"));
    EXPECT_TRUE(TimeOf("fade to black 0.200000"));
    EXPECT_TRUE(TimeOf("fade to transparent 0.500000"));
  }
}

TEST_F(TurnsTest, ALateTurnStartOfAnEndedMatchIsCountedAndDropped) {
  Started();
  sc->SetMultiplayerMatchPlaying(false);
  const int32_t turns = sc->CurrentTurn();
  protocol::turn_start start;
  start.set_swap_roles(true);
  protocol::RequiredFields::FillDefaults(start);
  sc->StartTurnReceived(start, false);
  Play(2.0);
  // The count rises before the match is checked, while the drop comes before anything is shown or
  // the roles change.
  EXPECT_EQ(sc->CurrentTurn(), turns + 1);
  EXPECT_FALSE(TimeOf("swap roles"));
}

TEST_F(TurnsTest, TimeAwayWithoutATimerIsTakenOffTheNextTurnOnce) {
  Started(10000);
  sc->secondPassedDelayed = 3.0f;
  sc->ResetTurnTimer();
  EXPECT_FLOAT_EQ(sc->turnTimer, 7.0f);
  // The first reset used the 3 s up and marked them as taken, so the second gives the full 10 s.
  sc->ResetTurnTimer();
  EXPECT_FLOAT_EQ(sc->turnTimer, 10.0f);
}

TEST_F(TurnsTest, ADefenderHearingTheTimeOutReportsItOnceTheTimerRanOut) {
  role = 1;
  Started(2000);
  sc->StartTurnTimer();
  protocol::turn_timeout timeout;
  timeout.set_player("opp");
  sc->TurnTimeoutReceived(timeout);
  // The defender's clock is 2 s plus 1 s of grace. At 2.5 s it is still running and nothing is
  // sent; at 3.5 s it has run out.
  Play(2.5);
  EXPECT_TRUE(TurnEnds().empty());
  Play(1.0);
  EXPECT_EQ(TurnEnds(1), std::vector<turn_end::turn_end_type>{turn_end::Timeout});
}

TEST_F(TurnsTest, ExtraTimeFromTheServerAddsWholeSecondsAndLocalExtraTimeCountsFromTheCountdown) {
  Started();
  protocol::extra_time extra;
  extra.set_time_extra(7500);
  sc->isTimeOut = true;
  sc->ExtraTimeReceived(extra);
  ASSERT_EQ(extended.size(), 1u);
  EXPECT_EQ(extended[0].first, 7);
  // The server's message gives no remaining time, whereas local extra time passes one along.
  EXPECT_FALSE(extended[0].second);
  EXPECT_FALSE(sc->isTimeOut);

  // The countdown began a second ago: 13 s less that second.
  sc->TriggerInnerExtraTime(player->currentServerUnixTimestamp() - 1000);
  ASSERT_EQ(extended.size(), 2u);
  EXPECT_EQ(extended[1].first, 10);
  EXPECT_NEAR(*extended[1].second, 12.0f, 0.01f);

  // Announced by a final outcome: the server's own message is then ignored.
  sc->ignoreNextExtraTimeMessage = true;
  sc->ExtraTimeReceived(extra);
  EXPECT_EQ(extended.size(), 2u);
}

TEST_F(TurnsTest, AnExtraTimeStartFiveSecondsAheadCountsDownTwoSecondsLaterAndStartsThreeAfterThat) {
  Started();
  std::optional<double> countdownAt;
  S::showTimeCountdownForExtraTime = [&](double) { countdownAt = engine::Time::timeAsDouble(); };
  protocol::shot_outcome outcome;
  outcome.set_type(protocol::shot_outcome::ExtraTime);
  outcome.set_extra_time_start(static_cast<int64_t>(player->currentServerUnixTimestamp()) + 5000);
  protocol::RequiredFields::FillDefaults(outcome);
  const double t0 = engine::Time::timeAsDouble();
  sc->OpponentShotOutcome(outcome);
  EXPECT_TRUE(sc->ExtraTimeWindow());
  // Runs past the 5 s in steps of 0.05 s. The wait polls at 0.1 s, so a poll and a frame can add
  // up to 0.15 s, which the 0.16 of tolerance covers.
  Play(6.0, 0.05);
  ASSERT_TRUE(countdownAt);
  EXPECT_NEAR(*countdownAt - t0, 2.0, 0.16);
  ASSERT_EQ(extended.size(), 1u);
  // Extra time starts about 3 s into the count, so roughly 10 s are left; a late poll shows up as
  // a little less.
  EXPECT_NEAR(*extended[0].second, 10.0f, 0.2f);
  EXPECT_FALSE(sc->ExtraTimeWindow());
}

}  // namespace
