/*
 * Ends a match and carries it through to the reward page. GameEndedReceived acts on the page that
 * is active: on the match page it clears the match state, then starts GameResults at once or
 * leaves that to the Continue button of a notice. GameResults runs a single delayed routine, which
 * waits, quits the gameplay, plays the reward and reaches PostRewardActions, where the state
 * becomes Offgame. The routine's handle is shared, so a later call can replace or stop a wait.
 * EndGame is the separate path for a quit and starts no results.
 */
#include "net/ServerConnection.h"

// How a match ends on the connection's side: the server's game_ended after
// its final verdict, the opponent leaving, the player quitting; then the
// results, the last goal effect's wait and the reward sequence that ends on
// the reward page.

#include <algorithm>

#include "engine/Debug.h"
#include "net/ServerConnectionServices.h"
#include "protocol/req.pb.h"

using protocol::req;
using S = net::ServerConnectionServices;

namespace {

// Compared as plain text with what ActivePageName returns, so a page that is renamed must be
// renamed here too.
constexpr const char* kIngamePage = "IngamePage";
constexpr const char* kMatchMakingPage = "MatchMakingPage";
constexpr const char* kRewardPage = "RewardPage";
// The longest the results wait for a goal effect or a computer opponent.
constexpr float kMaxResultsWait = 5.0f;

const char* StatusName(ServerConnection::EndGameStatus status) {
  switch (status) {
    case ServerConnection::EndGameStatus::Winner:
      return "Winner";
    case ServerConnection::EndGameStatus::Looser:
      return "Looser";
    case ServerConnection::EndGameStatus::Draw:
      return "Draw";
    default:
      return "Invalid";
  }
}

}  // namespace

// A win of 3 to 1 reads "Winner playerPoints=3, opponentPoints=1"; a status outside the three
// named ones reads "Invalid".
std::string ServerConnection::ToString(const EndGameResult& result) {
  return std::string(StatusName(result.status)) + " playerPoints=" + std::to_string(result.playerScore) +
         ", opponentPoints=" + std::to_string(result.opponentScore);
}

void ServerConnection::SendEndGame() {
  const bool onlyPlayer = S::onlyPlayerTurns && S::onlyPlayerTurns();
  // While matching, the quit goes out even if only the player takes turns; in a running match that
  // same setting keeps it back.
  if (CurrentState() == ClientState::Matching || (multiplayerMatchActive_.load() && !onlyPlayer)) {
    req quit;
    quit.set_type(req::QuitGame);
    if (S::BotEnabled()) S::FakeServerReceive(quit, true);
    SendRequest(quit, false, true);
  }
  // Cleared only after the check above has read the active flag, and cleared even when no quit was
  // sent.
  multiplayerMatchWillStart_.store(false);
  multiplayerMatchActive_.store(false);
}

void ServerConnection::EndGame() {
  SendEndGame();
  StopAllRoutines();
  // Every handle of a stopped routine goes, or it would still read as running.
  rttRoutine_ = {};
  StopStartTurnReceivedDelayedRoutine();
  endTurnRoutine_ = {};
  extraTimeRoutine_ = {};
  gameResultsDelayedRoutine_ = {};
  watingForMatchingRoutine_ = {};
  botBlockedRoutine_ = {};
  sessionWatchdog_ = {};
  ownUserInfoWatch_ = {};
  // StopAllRoutines ended the ping loop as well, so without this restart no more pings would go
  // out after a quit.
  StartRTTLoop();
}

void ServerConnection::OpponentLeaveReceived() {
  if (S::onOpponentLeave) S::onOpponentLeave();
}

void ServerConnection::GameEndedReceived(const protocol::game_ended& data) {
  opponentConnectionState = OpponentConnectionState::Connected;
  if (data.has_timed_bag_info() && S::onTimedBagInfo) S::onTimedBagInfo(data.timed_bag_info());
  if (S::IsInCareerMode() && S::setCareerWaitingUpdateStatus) S::setCareerWaitingUpdateStatus();
  RemoveMinimizePanel();
  // The name is copied before the matching is aborted, so a page change made by the abort cannot
  // let the rest of this method run.
  const std::string page = S::ActivePageName();
  // The match ended before it began.
  if (page == kMatchMakingPage && S::abortMatchmaking) S::abortMatchmaking();
  if (page != kIngamePage) return;

  SetMultiplayerMatchWillStart(false);
  SetMultiplayerMatchPlaying(false);
  if (S::resetTurn) S::resetTurn();
  isTimeOut = false;
  if (S::closeFrontPopup) S::closeFrontPopup();
  turnEndSent = aiTurnEndSent = false;

  const bool alone = S::playingOnAlone && S::playingOnAlone();
  switch (data.type()) {
    case protocol::game_ended::Normal:
      GameResults();
      break;
    case protocol::game_ended::OpponentDisconnected:
      if (alone) {
        GameResults();
      } else {
        if (S::hideWaitingPanels) S::hideWaitingPanels();
        if (S::setAvoidChallenges) S::setAvoidChallenges(true);
        net::FeedbackNotice notice;
        notice.title = "gameend_opponent_left_title";
        notice.message = "gameend_opponent_left_descr";
        notice.backgroundAlpha = 0.58f;
        notice.continueText = "menu_continue";
        // The button may be pressed much later, so the action captures nothing and looks the
        // connection up again; if it is gone, the results are skipped.
        notice.action = [] {
          if (ServerConnection* self = Instance()) self->GameResults();
          if (S::setAvoidChallenges) S::setAvoidChallenges(false);
        };
        if (S::showFeedbackMessage) S::showFeedbackMessage(notice);
        OpponentDisconnect = true;
      }
      break;
    case protocol::game_ended::ResultMismatch:
    case protocol::game_ended::OpponentQuit:
      // A player who is not alone gets no results from these two kinds; the match state above is
      // cleared all the same.
      if (alone) GameResults();
      break;
  }
  // After the notice the gameplay quits at once, without waiting for Continue. GameResultsDelayed
  // asks for it again when the results do come.
  if (OpponentDisconnect && S::quitGameplay) S::quitGameplay(false);
  if (S::analyticsMatchEnded) S::analyticsMatchEnded(static_cast<int32_t>(data.type()));
}

void ServerConnection::GameResults() {
  // The opponent's record keeps the match; its outcome posts the match_end game event.
  if (S::otherUserMatchEnded) S::otherUserMatchEnded();
  const bool won = CurrentEndGameStatus.status == EndGameStatus::Winner;
  if (won && S::clientTrigger) {
    const int32_t tier = S::currentTierId ? S::currentTierId() : 0;
    const int32_t mode = S::currentGameplay ? S::currentGameplay() : -1;
    S::clientTrigger("MatchWon", {{"tier", tier}, {"mode", mode}});
    S::clientTrigger("MatchTierWon", {{"tier", tier}});
  }
  // A second call drops the wait that is still running and starts a new one, so two routines
  // cannot both lead to the reward.
  if (gameResultsDelayedRoutine_.valid()) StopRoutine(gameResultsDelayedRoutine_);
  gameResultsDelayedRoutine_ = StartRoutine(GameResultsDelayed());
  if (S::ruledActionsMatchEnded) S::ruledActionsMatchEnded(won);
}

engine::Routine ServerConnection::GameResultsDelayed() {
  float wait = 0;
  if (S::penaltyGameType && S::penaltyGameType() && S::goalEffectRemaining)
    if (const std::optional<float> left = S::goalEffectRemaining()) wait = *left;
  if (S::aiTargetsOrPenaltyGame && S::aiTargetsOrPenaltyGame()) {
    // The 1.2 s only stand in for a missing goal effect: no effect gives 1.2 and tells the panel
    // 1.3, while an effect of 2.5 stays 2.5 and tells it 2.6.
    if (wait <= 0) wait += 1.2f;
    if (S::setWaitPanelExtraWaitTime) S::setWaitPanelExtraWaitTime(wait + 0.1f);
  }
  if (wait > 0) co_await engine::WaitForSeconds{std::min(wait, kMaxResultsWait)};
  if (S::quitGameplay) S::quitGameplay(false);
  if (S::startReward) {
    // The callback does the page change; the loop below only keeps this routine alive while the
    // reward plays. A handle that is not valid ends the loop at once.
    const engine::RoutineHandle reward = S::startReward([] {
      if (ServerConnection* self = Instance()) self->PostRewardActions();
    });
    while (reward.valid() && engine::IsRoutineRunning(reward)) co_await engine::NextFrame{};
  } else {
    PostRewardActions();
  }
  gameResultsDelayedRoutine_ = {};
}

void ServerConnection::PostRewardActions() {
  const std::string page = S::ActivePageName();
  // A player who has already gone to some other page is not pulled to the reward page, but the
  // state below is reset in either case.
  if (page == kIngamePage || page == kMatchMakingPage) {
    if (S::popFrontPopup) S::popFrontPopup();
    S::OnChangingToPage(kRewardPage, true);
    S::GoToPage(kRewardPage);
  }
  gameResultsDelayedRoutine_ = {};
  SetCurrentState(ClientState::Offgame);
  waitingForResults = false;
}

// Without a running routine this only clears the handle, so it can be called at any point of the
// match's end.
void ServerConnection::StopGameResultsDelayed() {
  if (gameResultsDelayedRoutine_.valid()) StopRoutine(gameResultsDelayedRoutine_);
  gameResultsDelayedRoutine_ = {};
}

void ServerConnection::StopRewardCutScene() {
  StopGameResultsDelayed();
  if (S::resetFade) S::resetFade();
}
