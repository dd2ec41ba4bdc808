#include "net/ServerConnection.h"

// Matches without a human opponent: the bot match's start, report and
// reward, the pending records that settle a match cut off by a lost
// connection, the bot-blocked check of a race, and the lucky shot's and the
// career mini-game's requests. Every request here reaches the real server
// (avoidFakeServer true), also while the bot switch routes match traffic to
// the fake server.

#include <charconv>
#include <cmath>
#include <vector>

#include "engine/Debug.h"
#include "net/ServerConnectionServices.h"
#include "persistence/PlayerData.h"
#include "persistence/PlayerPrefWrapper.h"
#include "protocol/req.pb.h"

using protocol::req;
using S = net::ServerConnectionServices;
using Prefs = RYPlayerPref::PlayerPrefWrapper;

namespace {

constexpr int32_t kTargetRace = 1;

int32_t CurrentGameplay() { return S::currentGameplay ? S::currentGameplay() : -1; }
int32_t CurrentTierId() { return S::currentTierId ? S::currentTierId() : 0; }
std::optional<S::TierFacts> Tier(int32_t id) { return S::tierFacts ? S::tierFacts(id) : std::nullopt; }
std::optional<S::StageFacts> Stage(int32_t id) { return S::careerStage ? S::careerStage(id) : std::nullopt; }

std::string SignedInUser() {
  const PlayerData* player = PlayerData::Instance();
  return player != nullptr ? player->userData.id : std::string();
}

std::vector<std::string> Split(const std::string& text) {
  std::vector<std::string> fields;
  size_t from = 0;
  while (true) {
    const size_t comma = text.find(',', from);
    fields.push_back(text.substr(from, comma == std::string::npos ? std::string::npos : comma - from));
    if (comma == std::string::npos) return fields;
    from = comma + 1;
  }
}

bool ParseInt(const std::string& text, int32_t& value) {
  const char* first = text.data();
  const char* last = first + text.size();
  auto [end, ec] = std::from_chars(first, last, value);
  return !text.empty() && ec == std::errc() && end == last;
}

}  // namespace

// ---------------------------------------------------------------- bot match start and end

void ServerConnection::BotMatchStartResponse(const protocol::bot_match_start& data) {
  if (CurrentState() != ClientState::Matching) return;
  botMatchStart_ = true;
  botMatchUnreported_ = true;
  problemsWithNetwork_ = false;
  if (S::setBotEnabled) S::setBotEnabled(true);
  botMatchId_ = data.match_id();
  const std::optional<S::TierFacts> tier = Tier(CurrentTierId());
  if (S::prepareBotOpponent) S::prepareBotOpponent(data, tier ? tier->levelLock : 0);

  // Queued as if the client had: the fake server plays the server from here.
  req queue;
  queue.set_type(req::EnterGameQueueRequest);
  protocol::enter_game_queue_request* q = queue.mutable_enter_game_queue_request_data();
  q->set_is_rematch(false);
  q->set_tier_id(-1);
  q->set_is_challenge(false);
  q->set_use_cash_conversion(true);
  q->set_game_type(protocol::enter_game_queue_request::Normal);
  q->mutable_player_customization();
  q->mutable_player_back_writing();
  q->set_disable_bot_logics(false);
  if (S::fillPlayerCustomization) S::fillPlayerCustomization(*q);
  S::FakeServerReceive(queue, true);
  SetPendingMatch(PendingMatch::Bot);
}

void ServerConnection::SendBotMatchEnded(int32_t playerWin, int32_t playerPoints, int32_t opponentPoints,
                                         int32_t playerPointsForBest, int32_t opponentPointsForBest,
                                         bool quitRequested, int32_t lastTierId, int32_t careerStage,
                                         bool /*recoveryMessage*/) {
  if (lastTierId < 0) lastTierId = CurrentTierId();
  if (const std::optional<S::TierFacts> tier = Tier(lastTierId)) {
    req r;
    r.set_type(req::BotMatchEnd);
    protocol::bot_match_end* end = r.mutable_bot_match_end_data();
    end->set_player_wins(playerWin);
    end->set_player_points(playerPoints);
    end->set_opponent_points(opponentPoints);
    end->set_player_points_for_best(playerPointsForBest);
    end->set_opponent_points_for_best(opponentPointsForBest);
    end->set_quit_requested(quitRequested);
    end->set_match_id(botMatchId_);
    int32_t pot = tier->prizeWithTaxes;
    if (careerStage >= 0)
      if (const std::optional<S::StageFacts> stage = Stage(careerStage)) pot = stage->winPrize;
    end->set_pot(pot);
    end->set_player_shots(S::fakeServerPlayerShotsScored ? S::fakeServerPlayerShotsScored() : 0);
    int32_t reportedStage = careerStage;
    if (!S::IsInCareerMode() && S::specialEventStage)
      if (const std::optional<int32_t> eventStage = S::specialEventStage()) reportedStage = *eventStage;
    end->set_career_stage(reportedStage);
    end->set_tier_id(lastTierId);
    if (careerStage >= 0 && S::setCareerWaitingUpdateStatus) S::setCareerWaitingUpdateStatus();
    r.set_set_accept_challenges_data(lastTierId);
    SendRequest(r, false, true);
    if (S::fakeServerClearExtraTime) S::fakeServerClearExtraTime();
    CurrentEndGameStatus.SetScores(playerPoints, opponentPoints);
  } else {
    engine::Debug::LogError("[ServerConnection] bot match of tier " + std::to_string(lastTierId) +
                            " not reported: the configuration has no such tier");
  }
  if (!quitRequested) StepTutorialAfterBotMatch(playerWin > 0);
  if (S::fakeServerReset) S::fakeServerReset();
  botMatchId_.clear();
  botMatchUnreported_ = false;
}

// The end of a bot match moves the guided chain on; a friend challenge is no part of it.
void ServerConnection::StepTutorialAfterBotMatch(bool won) {
  if (!S::IsInTutorial() || (S::challengeActive && S::challengeActive())) return;
  const std::string state = S::tutorialStateName ? S::tutorialStateName() : std::string();
  if (state == "MatchWithBotShootingRace" || state == "MatchWithBotFreeKicks") {
    if (S::onTutorialBotMatchEnded) S::onTutorialBotMatchEnded(won);
    if (S::stepTutorial) S::stepTutorial();
  } else if (state == "WaitForSecondMatchTutorial") {
    if (S::stepTutorial) S::stepTutorial();
  } else if (!S::TutorialStateDone("TimedBagsTutorial")) {
    if (S::goToTutorialState) S::goToTutorialState("BeforeTimedBagsTutorial");
  }
}

void ServerConnection::BotMatchRewardResponse(const protocol::bot_match_reward& data) {
  if (data.has_timed_bag_info() && S::onTimedBagInfo) S::onTimedBagInfo(data.timed_bag_info());
  if (botMatchUnreported_) {
    // A late reward of an earlier match (one quit, or settled from its record):
    // its bag is the player's, but the match now running goes on with its record.
    engine::Debug::LogWarning("[ServerConnection] a bot match reward came while another bot match runs; "
                              "that match is kept");
    return;
  }
  botMatchStart_ = false;
  RemovePendingMatch(PendingMatch::Bot);
  if (S::IsInCareerMode() && S::setCareerWaitingUpdateStatus) S::setCareerWaitingUpdateStatus();
  RemoveMinimizePanel();
  if (S::ActivePageName() != "IngamePage") return;
  // The bot match ends as a server match does: the results, their triggers
  // and game events, then the reward sequence that opens the reward page.
  SetMultiplayerMatchWillStart(false);
  SetMultiplayerMatchPlaying(false);
  if (S::resetTurn) S::resetTurn();
  isTimeOut = false;
  if (S::closeFrontPopup) S::closeFrontPopup();
  turnEndSent = aiTurnEndSent = false;
  GameResults();
  if (S::analyticsBotMatchEnded) S::analyticsBotMatchEnded();
  if (S::setEligibleForLeaderboardPrize) S::setEligibleForLeaderboardPrize(data.eligible_for_leaderboard_winnings());
}

// ---------------------------------------------------------------- pending records

void ServerConnection::SetPendingMatch(PendingMatch kind) {
  if (kind == PendingMatch::Minigame) {
    // A lucky shot or trick-shot challenge settles itself; only a career stage is kept.
    if (S::miniGameChallengeOnGoing && S::miniGameChallengeOnGoing()) return;
    const int32_t stage = S::currentCareerStageId ? S::currentCareerStageId() : -1;
    if (stage < 0) return;
    // The result reached so far (0 at the start) is what the next session reports.
    const int32_t result = S::lastMinigameResult ? S::lastMinigameResult() : 0;
    Prefs::SaveSharedString(kMinigameDataId, std::to_string(result) + "," + std::to_string(stage));
    // On disk now: the record is there for a run that ends without another save.
    Prefs::SaveSharedData();
    return;
  }
  if (kind != PendingMatch::Bot) return;
  const std::array<int32_t, 4> scores =
      S::ingameScores ? S::ingameScores().value_or(std::array<int32_t, 4>{}) : std::array<int32_t, 4>{};
  int32_t stage = S::currentCareerStageId ? S::currentCareerStageId() : -1;
  // An event's match is settled against the event's stage.
  if (S::specialEventStage)
    if (const std::optional<int32_t> eventStage = S::specialEventStage()) stage = *eventStage;
  std::string record;
  for (int32_t value : scores) record += std::to_string(value) + ",";
  record += std::to_string(CurrentTierId()) + "," + std::to_string(stage) + "," + botMatchId_;
  // The account it belongs to: only that account settles it.
  record += "," + SignedInUser();
  Prefs::SaveSharedString(kBotMatchDataId, record);
  Prefs::SaveSharedData();
}

void ServerConnection::RemovePendingMatch(PendingMatch kind) {
  if (!sessionStateArrived_.load() || !NetworkReachable() || problemsWithNetwork_) return;
  if (kind == PendingMatch::Bot) Prefs::DeleteSharedKeyIfPresent(kBotMatchDataId);
  if (kind == PendingMatch::Minigame) Prefs::DeleteSharedKeyIfPresent(kMinigameDataId);
  Prefs::SaveSharedData();
}

void ServerConnection::CheckForPendingMatch(PendingMatch kind) {
  if (kind == PendingMatch::Minigame) {
    const std::string text = Prefs::GetSharedString(kMinigameDataId, "");
    if (!text.empty()) {
      // Gone from the disk before it is reported: a record is settled once, also across a crash.
      Prefs::DeleteSharedKeyIfPresent(kMinigameDataId);
      Prefs::SaveSharedData();
      const std::vector<std::string> f = Split(text);
      int32_t result = 0, stage = 0;
      if (f.size() >= 2 && ParseInt(f[0], result) && ParseInt(f[1], stage)) {
        SendCareerSPEnded(result, stage);
      } else {
        engine::Debug::LogError("[ServerConnection] pending mini-game record '" + text + "' does not parse; dropped");
      }
    }
    RemovePendingMatch(PendingMatch::Minigame);
    return;
  }
  if (kind != PendingMatch::Bot) return;
  const std::string text = Prefs::GetSharedString(kBotMatchDataId, "");
  if (!text.empty()) {
    const std::vector<std::string> f = Split(text);
    // A record of another account waits for that account's session.
    if (f.size() >= 8 && f[7] != SignedInUser()) {
      engine::Debug::Log("[ServerConnection] pending bot match of another account kept for it");
      return;
    }
    Prefs::DeleteSharedKeyIfPresent(kBotMatchDataId);
    Prefs::SaveSharedData();
    int32_t n[5] = {};
    bool ok = f.size() >= 7;
    for (size_t i = 0; ok && i < 5; ++i) ok = ParseInt(f[i], n[i]);
    int32_t stage = -1;
    if (ok && !ParseInt(f[5], stage)) ok = false;
    if (!ok) {
      engine::Debug::LogError("[ServerConnection] pending bot match record does not parse; dropped, nothing spent");
    } else {
      if (S::IsInCareerMode() && S::clearCareerStageStars) S::clearCareerStageStars();
      botMatchId_ = f[6];
      SendBotMatchEnded(0, n[0], n[1], n[2], n[3], true, n[4], stage, false);
      if (S::requestUserInfo) S::requestUserInfo();
      // No fee is spent here: the server took it when it started the match,
      // and the session that settles the record has just set the wallet to
      // the server's. Spending it again would hold the client below the
      // server until a later session, and an event's record names the
      // event's stage, which a career stage of the same id would price.
    }
  }
  RemovePendingMatch(PendingMatch::Bot);
}

// ---------------------------------------------------------------- bot-blocked check

void ServerConnection::StartBotBlockedCheck() {
  if (CurrentGameplay() != kTargetRace) return;
  botShotTheBall_ = true;
  if (botBlockedRoutine_.valid()) StopRoutine(botBlockedRoutine_);
  botBlockedRoutine_ = StartRoutine(CheckBotBlocked());
}

void ServerConnection::StopBotBlockedCheck() {
  if (CurrentGameplay() != kTargetRace) return;
  botShotTheBall_ = false;
  if (botBlockedRoutine_.valid()) StopRoutine(botBlockedRoutine_);
  botBlockedRoutine_ = {};
}

engine::Routine ServerConnection::CheckBotBlocked() {
  co_await engine::WaitForSeconds{10};
  botBlockedRoutine_ = {};
  if (!botShotTheBall_) co_return;
  botShotTheBall_ = false;
  SendEndTurn(EndTurnReason::Score, true);
}

// ---------------------------------------------------------------- mini-game and career requests

void ServerConnection::SendCareerSPEnded(int32_t playerWin, int32_t careerStage) {
  if (careerStage >= 0 && S::setCareerWaitingUpdateStatus) S::setCareerWaitingUpdateStatus();
  req r;
  r.set_type(req::CareerSpEnd);
  protocol::career_sp_end* end = r.mutable_career_sp_end_data();
  end->set_player_wins(playerWin);
  end->set_career_stage(careerStage);
  // Whole seconds, the fraction dropped; a clock that is not a number reads as none.
  const float clock = S::matchTime ? S::matchTime() : 0.0f;
  end->set_match_duration(std::isfinite(clock) && clock > 0 && clock < 2.0e9f ? static_cast<int32_t>(clock) : 0);
  SendRequest(r, false, true);
}

void ServerConnection::SendMinigameRequest() {
  req r;
  r.set_type(req::MinigameRequest);
  SendRequest(r, false, true);
}

void ServerConnection::SendMinigameResult(int32_t prizeWonIndex, int32_t /*setupId*/, float light, float secondaryId) {
  req r;
  r.set_type(req::MinigameResult);
  protocol::minigame_result* result = r.mutable_minigame_result_data();
  result->set_result(prizeWonIndex);
  // The server reads 0 as no value: a hit on the very centre line goes out just off it.
  result->set_light_value(std::fabs(light) < 1e-6f ? static_cast<double>(light) + 0.001 : static_cast<double>(light));
  result->set_secondary_id(static_cast<double>(secondaryId));
  SendRequest(r, false, true);
}

void ServerConnection::SendMinigameUpdateRequest() {
  req r;
  r.set_type(req::LuckyShotUpdateRequest);
  SendRequest(r, false, true);
}

void ServerConnection::SendLSConsolationRequest() {
  req r;
  r.set_type(req::LuckyShotConsolationRequest);
  SendRequest(r, false, true);
}
