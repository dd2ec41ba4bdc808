/*
 * Plays the server's part in a bot match: requests enter through ReceiveMessages, and the replies
 * go out through BotMatchServices as protocol messages. A queue request resets both sides' state
 * and loads tierData, which the later steps read. A penalty duel ends in OnTurnEnd by counting
 * shots, while a timed match ends through EndMatch, which must be called again until the balls are
 * down or a grace period runs out. matchOn and lastShot carry that closing phase from call to
 * call, and a draw sets them back after a wait for extra time.
 */
#include "match/control/FakeServer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/Debug.h"
#include "engine/TypeRegistry.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "match/ball/BallPhysics.h"
#include "match/bots/BotProfileCreator.h"
#include "match/bots/PlayerAI.h"
#include "match/control/BotMatchServices.h"
#include "match/control/GameplayManager.h"
#include "match/control/Rerora.h"
#include "match/control/TurnManager.h"
#include "match/striker/PlayerInputs.h"
#include "protocol/req.pb.h"

FakeServer::FakeServer() = default;
FakeServer::~FakeServer() = default;

ENGINE_REGISTER_TYPE(FakeServer, engine::Component);

namespace {

using protocol::req;
using Rerora::BotMatchServices;

// GameManager::GameplayTypes by value.
constexpr int32_t kTargetRace = 1;
constexpr int32_t kPenaltykick = 2;

// Rounds halves to the even integer.
int32_t RoundEven(double value) { return static_cast<int32_t>(std::nearbyint(value)); }

// Null while there is no GameplayManager. Callers must check it, and they fall back to a default
// where they can.
Rerora::GameplayManagerStateData* MatchData() {
  Rerora::GameplayManager* match = Rerora::GameplayManager::Get();
  return match != nullptr ? &match->GetStateData() : nullptr;
}

// A missing ball counts as not flying, so it can't hold up the end of a match.
bool BallFlying(const engine::Ref<Rerora::Ball::BallPhysics>& ball) { return ball && ball->physicsEnabled; }

// Builds an outcome that reports the state of the match and not a real shot, hence the fixed shot
// id 0 and type -1. The callers add the winner or the start of extra time.
protocol::shot_outcome EndOutcome(protocol::shot_outcome::type_enum type, int32_t playerHits, int32_t oppHits) {
  protocol::shot_outcome outcome;
  outcome.set_type(type);
  outcome.set_shot_id(0);
  outcome.set_shot_type(-1);
  outcome.set_final_player_points(playerHits);
  outcome.set_final_opponent_points(oppHits);
  return outcome;
}

std::string PlayerId() {
  const TurnManager* turns = TurnManager::Instance();
  return turns != nullptr ? turns->PlayerId() : std::string("none");
}

}  // namespace

// The lucky ball chance is a percentage and starts lower for the bot, at 6 against 10.
// player_start_chance_streak is the percentage used for the first turn after a loss.
void FakeServer::PlayerState::Reset(bool isBot) {
  lucky_ball_perc = isBot ? 6 : 10;
  shots_scored = 0;
  player_start_chance_streak = 80;
  consecutiveLuckyBalls = 0;
  shots_count = 0;
}

int32_t FakeServer::TricksProperties::TricksForTier(int32_t tierId) const {
  // Only tier ids from 1 have a row: anything else gets the common count.
  if (tierId < 1 || tierId > static_cast<int32_t>(tricks_per_tier.size())) return 3;
  // Tier 1 reads index 0. The range check above has to come first, because tier 0 would turn into
  // a huge unsigned index here.
  return tricks_per_tier[static_cast<size_t>(tierId - 1)];
}

// Fills both optionals together. Other methods test only playerState before they dereference
// either one, so neither may be set or cleared alone.
void FakeServer::Reset() {
  playerState.emplace(false);
  opponentState.emplace(true);
  isExtraTime = false;
}

// Without a score page the result keeps the defaults of PageScores.
FakeServer::PageScores FakeServer::Scores() const {
  PageScores scores;
  if (auto page = BotMatchServices::Get().IngameScores()) {
    scores.playerHits = page->playerHits;
    scores.opponentHits = page->opponentHits;
    scores.playerHitsForBest = page->playerHitsForBest;
    scores.opponentHitsForBest = page->opponentHitsForBest;
  }
  return scores;
}

// ---------------------------------------------------------------- requests

void FakeServer::ReceiveMessages(const req& message, bool isBot) {
  // isBot tells which side sent the message. Replies are delivered before this call returns, so a
  // service that sends a new request from its callback re-enters this method.
  const int32_t gameplay = BotMatchServices::Get().CurrentGameplay();
  switch (message.type()) {
    case req::EnterGameQueueRequest:
      OnQueueRequest();
      break;
    case req::FieldReady:
      SendGameStartedDelayed();
      break;
    case req::ShotOutcome:
      OnShotOutcome(message, isBot, gameplay);
      break;
    case req::Ping: {
      protocol::pang pang;
      // The pang carries the id of the ping so that the two can be matched; a ping without data
      // gets id 0.
      pang.set_id(message.has_ping_data() ? message.ping_data().id() : 0);
      pang.set_opponent_rtt(0);
      BotMatchServices::Get().UpdateRTT(pang);
      break;
    }
    case req::QuitGame:
      OnQuit();
      break;
    case req::TurnEnd:
      OnTurnEnd(isBot, gameplay);
      break;
    case req::GoalkeeperOutcome:
      BotMatchServices::Get().OpponentPlunge(message.goalkeeper_outcome_data());
      break;
    default:
      break;
  }
}

void FakeServer::OnQueueRequest() {
  BotMatchServices& services = BotMatchServices::Get();
  // State from the last match has to go before the new one is announced. tierData must also be set
  // before SendGameStartingDelayed, which takes the match duration from it.
  Reset();
  protocol::enter_game_queue_result result;
  result.set_result(protocol::enter_game_queue_result::Success);
  services.EnterGameQueueResultReceived(result, "0");
  const int32_t tierId = services.CurrentTierId();
  if (auto tier = services.FindTier(tierId)) {
    tierData = *tier;
  } else {
    engine::Debug::LogError("FakeServer: tier " + std::to_string(tierId) + " is not in the configuration");
    tierData = Rerora::TierData{};
    // The fallback keeps the requested id, so that tierData still names the tier that was asked
    // for.
    tierData.id = tierId;
  }
  SendGameStartingDelayed(services.CurrentGameplay() == kTargetRace);
}

void FakeServer::OnShotOutcome(const req& message, bool isBot, int32_t gameplay) {
  // Covers a shot that arrives before any queue request has created the two states.
  if (!playerState) Reset();
  PlayerState& shooter = isBot ? *opponentState : *playerState;
  const Rerora::GameplayManagerStateData* data = MatchData();
  const bool miniGame = data != nullptr && data->gameType == Rerora::GameType::MiniGame;
  // A goal is counted for the side that sent the message, and only when the scoring id is "1".
  // Mini games don't count goals here.
  if (!miniGame && message.shot_outcome_data().scoring_player_id() == "1") ++shooter.shots_scored;
  // A duel counts its turns at turn end instead.
  if (gameplay != kPenaltykick) ++shooter.shots_count;
  // The draw is made after each reported shot, scored or missed, and changes the shooter's own
  // chance for the next one.
  if (DetermineLuckyBall(shooter)) BotMatchServices::Get().LuckyBallEventReceived(!isBot);
}

void FakeServer::OnQuit() {
  BotMatchServices& services = BotMatchServices::Get();
  services.RemovePendingBotMatch();
  const bool career = services.IsInCareerMode();
  if (career) services.SetCareerStageStars(0);
  const PageScores s = Scores();
  // A quit is reported with result 0 and the scores as they stand. The tier argument is -1, and
  // the stage is -1 too outside career mode.
  services.SendBotMatchEnded(0, s.playerHits, s.opponentHits, s.playerHitsForBest, s.opponentHitsForBest, true, -1,
                             career ? services.CareerStageId() : -1, false);
}

void FakeServer::OnTurnEnd(bool isBot, int32_t gameplay) {
  BotMatchServices& services = BotMatchServices::Get();
  if (!playerState) Reset();
  if (gameplay == kPenaltykick) {
    // The shot must be counted before the end check, which compares the shots taken with those
    // still to come.
    ++(isBot ? *opponentState : *playerState).shots_count;
    const PageScores s = Scores();
    if (CheckPenaltyEnd(s.playerHits, playerState->shots_count, s.opponentHits, opponentState->shots_count,
                        tierData.pointsToWin)) {
      SendEndMatchDelayed(s.playerHits > s.opponentHits, s.playerHits, s.opponentHits, s.playerHitsForBest,
                          s.opponentHitsForBest);
      // Once the duel is decided, no further turn may start.
      return;
    }
  }
  // After time has run out, the turn in play is the last one, so its end starts no new turn.
  if (lastShot) return;
  if (gameplay == kTargetRace && isBot) {
    // The bot's turns in the race start no shared turn.
    services.SetAiTurnEndSent();
    return;
  }
  ++penalties_count;
  services.SetTurnEndSent();
  protocol::turn_start start;
  bool swap = false;
  // Turn ends of both sides are counted together. With shots_to_swap at 2, the second turn end
  // swaps the roles and the count starts again from 0. Outside the duel, swap stays false.
  if (gameplay == kPenaltykick && penalties_count >= shots_to_swap) {
    swap = true;
    penalties_count = 0;
  }
  start.set_swap_roles(swap);
  // tierData keeps seconds and the message takes milliseconds: a timeout of 8 is sent as 8000.
  start.set_turn_timeout(static_cast<int32_t>(tierData.turnTimeout * 1000));
  services.StartTurnReceived(start, isBot);
}

// ---------------------------------------------------------------- match start

void FakeServer::SendGameStartingDelayed(bool isMultiplayerShots) {
  BotMatchServices& services = BotMatchServices::Get();
  protocol::game_starting message;
  message.set_opponent_id(services.OpponentIdForServer());
  message.set_opponent_display_name(services.OpponentDisplayName());
  const int32_t botLevel = services.OpponentLevel();
  message.set_opponent_level(botLevel);
  // Only the target race gets a duration, in milliseconds; the other modes are sent 0.
  message.set_match_duration(isMultiplayerShots ? static_cast<int32_t>(tierData.matchDuration * 1000) : 0);

  const int32_t tierId = services.CurrentTierId();
  const int32_t tricks = tricksProperties.TricksForTier(tierId);
  // Each trick is drawn on its own, so the list can hold duplicates.
  for (int32_t i = 0; i < tricks; ++i) message.add_tricks_list(engine::Random::Range(1, tricksProperties.max_count));

  protocol::game_metadata* metadata = message.mutable_game_metadata();
  metadata->set_eligible_for_leaderboard_winnings(true);
  metadata->set_tier_id(tierId);
  metadata->set_player_score(0);
  metadata->set_opponent_score(0);

  // The bot's look.
  const Rerora::GameplayManagerStateData* data = MatchData();
  // Without a bot AI in the match data the skill counts as medium. The same skill then steers the
  // ball, its cosmetic and the generated levels, which keeps them in line with each other.
  const auto skill = data != nullptr && data->otherPlayerAI ? data->otherPlayerAI->skillLevel
                                                            : Rerora::Rerora::AISkillLevel::medium;
  const std::string skillName = Rerora::Rerora::AISkillLevelName(skill);
  const int32_t ballId = services.ChooseBallForBot(botLevel, static_cast<int32_t>(skill));
  protocol::customization_info* ball = message.mutable_opponent_customization()->add_equipped_items();
  ball->set_slot_id(1);
  ball->set_equipped_items(std::to_string(ballId) + "," + services.ChooseBallCosmeticForBot(botLevel, static_cast<int32_t>(skill)));
  const int32_t ballLevel = rerora::BotProfileCreator::GenerateBallLevel(botLevel, ballId, skillName);
  // Each look is written twice under the same slot id, its items to the customization and its
  // writing to the back writing.
  for (const BotMatchServices::SlotLook& look : services.BotCharacterLook(botLevel)) {
    protocol::customization_info* items = message.mutable_opponent_customization()->add_equipped_items();
    items->set_slot_id(look.slot);
    items->set_equipped_items(look.items);
    protocol::customization_info* writing = message.mutable_opponent_back_writing()->add_equipped_items();
    writing->set_slot_id(look.slot);
    writing->set_equipped_items(look.writing);
  }
  // Touching the submessage marks it as present, even when the loop above had no looks to add.
  message.mutable_opponent_back_writing();
  const std::vector<int32_t> emotes = services.BotEmotes(botLevel);
  // The emotes are sent in two forms: joined with commas in slot 10, such as "3,7", and as single
  // ids further down. Slot 10 is added with an empty string when there are none.
  std::string emoteList;
  for (int32_t emote : emotes) {
    if (!emoteList.empty()) emoteList += ",";
    emoteList += std::to_string(emote);
  }
  protocol::customization_info* emoteSlot = message.mutable_opponent_customization()->add_equipped_items();
  emoteSlot->set_slot_id(10);
  emoteSlot->set_equipped_items(emoteList);
  for (int32_t emote : emotes) message.add_opponent_selected_emotes(emote);

  message.set_opponent_selected_slots(services.BotActiveSlots(botLevel));
  message.set_opponent_client_version(std::to_string(services.ClientVersionId(services.ClientVersion())));
  metadata->set_weather_condition(weather);
  message.set_position_pattern(positionType);

  protocol::stat* ballStat = message.add_opponent_stats();
  ballStat->set_t(protocol::stat::Bb);
  // The clamp comes before the cast because a negative id or level would wrap to a huge unsigned
  // number: -1 is sent as 0, not as 4294967295.
  ballStat->set_bid(static_cast<uint32_t>(std::max(ballId, 0)));
  ballStat->set_l(static_cast<uint32_t>(std::max(ballLevel, 0)));
  for (auto kind : {protocol::stat::Sa, protocol::stat::Sc, protocol::stat::Sg, protocol::stat::Sp}) {
    protocol::stat* stat = message.add_opponent_stats();
    stat->set_t(kind);
    // Generated anew for each kind, so the four stats may differ in level.
    stat->set_l(static_cast<uint32_t>(std::max(rerora::BotProfileCreator::GenerateStatLevel(botLevel, skillName), 0)));
  }
  // Never drawn here: the match controller seeds a bot match itself.
  message.set_random_seed(0);
  message.set_user_id(0);
  message.set_match_id("");
  services.GameStartingReceived(message);
}

// Decides who starts. After at least one loss the player's chance is player_start_chance_streak,
// otherwise four percent for each level above the opponent. Level 10 against 5 gives 20, so rolls
// 0 to 19 let the player start. At equal or lower level the chance is zero or less and the bot
// starts. The first match after the tutorial goes to the player.
void FakeServer::SendGameStartedDelayed() {
  BotMatchServices& services = BotMatchServices::Get();
  const int32_t r = engine::Random::Range(0, 100000);
  bool playerFirst = true;
  if (!firstMatchAfterTutorial) {
    if (!playerState) Reset();
    const BotMatchServices::PlayerProfile player = services.Player();
    const TurnManager* turns = TurnManager::Instance();
    const int32_t opponentLevel = turns != nullptr ? turns->OpponentLevel() : 0;
    const float chance = player.lossStreak >= 1 ? playerState->player_start_chance_streak
                                                : static_cast<float>((player.level - opponentLevel) * 4);
    playerFirst = static_cast<float>(r % 100) < chance;
  }
  protocol::game_started started;
  started.set_starting_player_id(playerFirst ? PlayerId() : services.OpponentIdForServer());
  started.set_player_rtt(0);
  started.set_opponent_rtt(0);
  started.set_countdown(3000);
  started.set_turn_timeout(static_cast<int32_t>(tierData.turnTimeout * 1000));
  started.set_target_window(Rerora::Rerora::targetWindowTime);
  started.set_server_timestamp(0);
  services.GameStartedReceived(started);
  // From here on EndMatch may close the match, and with lastShot cleared turn ends start new turns
  // again.
  matchOn = true;
  lastShot = false;
}

// ---------------------------------------------------------------- lucky balls and penalties

bool FakeServer::DetermineLuckyBall(PlayerState& state) {
  const Rerora::GameplayManagerStateData* data = MatchData();
  const TurnManager* turns = TurnManager::Instance();
  // These cases return before the state is touched, so chance and streak stay as they were.
  if (firstMatchAfterTutorial || (data != nullptr && data->isPractice) || tierData.luckyBallRate == Rerora::Rate::None ||
      (turns != nullptr && turns->RemainingTime() < LuckyBallProperties::end_margin))
    return false;
  // A lucky ball is never followed directly by another: this call only raises the chance, up to
  // basic_percentage, and clears the count. The count therefore moves between 0 and 1 here.
  if (state.consecutiveLuckyBalls >= 1) {
    state.lucky_ball_perc =
        std::min(state.lucky_ball_perc + LuckyBallProperties::increment_step, LuckyBallProperties::basic_percentage);
    state.consecutiveLuckyBalls = 0;
    return false;
  }
  const int32_t r = engine::Random::Range(0, 100000);
  // The roll is 0 to 99, so a chance of 6 wins on 0 to 5. A win shrinks the chance by
  // decrease_fact, and a miss raises it by a step up to the cap.
  if (state.lucky_ball_perc > static_cast<float>(r % 100)) {
    state.lucky_ball_perc *= LuckyBallProperties::decrease_fact;
    ++state.consecutiveLuckyBalls;
    return true;
  }
  state.lucky_ball_perc =
      std::min(state.lucky_ball_perc + LuckyBallProperties::increment_step, LuckyBallProperties::basic_percentage);
  state.consecutiveLuckyBalls = 0;
  return false;
}

int32_t FakeServer::DeterminePlayerTurnTime() const { return static_cast<int32_t>(tierData.turnTimeout * 1000); }

// Before both sides have taken neededPointsToWin shots, the duel ends when the lead is larger than
// the trailing side's remaining shots. With 5 needed, 3:0 after three shots each ends it, as 3 >
// 2, but 2:0 does not. From then on it is sudden death: a lead counts only when both have taken
// the same number of shots, so the second side always gets its reply.
bool FakeServer::CheckPenaltyEnd(int32_t playerPoints, int32_t playerShotsCount, int32_t opponentPoints,
                                 int32_t opponentShotsCount, int32_t neededPointsToWin) {
  const bool bothReached = playerShotsCount >= neededPointsToWin && opponentShotsCount >= neededPointsToWin;
  const int32_t trailingShots = playerPoints < opponentPoints ? playerShotsCount : opponentShotsCount;
  const int32_t lead = std::abs(playerPoints - opponentPoints);
  if (bothReached) return playerShotsCount == opponentShotsCount && lead > 0;
  return lead > neededPointsToWin - trailingShots;
}

// Outside career mode the result is 1 for a win and 0 for a loss. In career mode it is the number
// of stars, 0 on a loss, and the call also stores them, so it should run once per finished match.
int32_t FakeServer::MatchResult(bool playerWins, int32_t score) {
  BotMatchServices& services = BotMatchServices::Get();
  if (!services.IsInCareerMode()) return playerWins ? 1 : 0;
  const int32_t stars = playerWins ? services.CheckStars(score) : 0;
  services.SetCareerStageStars(stars);
  return stars;
}

void FakeServer::SendEndMatchDelayed(bool playerWins, int32_t playerHits, int32_t oppHits, int32_t playerHitsForBest,
                                     int32_t oppHitsForBest) {
  BotMatchServices& services = BotMatchServices::Get();
  protocol::shot_outcome outcome = EndOutcome(protocol::shot_outcome::GameOver, playerHits, oppHits);
  outcome.set_winner_id(playerWins ? PlayerId() : services.OpponentIdForServer());
  // The scores are stored before the outcome goes out, so a handler of the outcome can already
  // rely on them.
  services.SetEndGameScores(playerHits, oppHits);
  services.OpponentShotOutcome(outcome);
  services.RemovePendingBotMatch();
  const Rerora::GameplayManagerStateData* data = MatchData();
  const bool penaltyKicks = data != nullptr && data->gameType == Rerora::GameType::PenaltyKicks;
  // In a PenaltyKicks game the stars are worked out from the opponent's hits, in other games from
  // the player's.
  const int32_t result = MatchResult(playerWins, penaltyKicks ? oppHits : playerHits);
  services.SendBotMatchEnded(result, playerHits, oppHits, playerHitsForBest, oppHitsForBest, false, -1,
                             services.IsInCareerMode() ? services.CareerStageId() : -1, false);
}

// ---------------------------------------------------------------- timed match end

void FakeServer::EndMatch() {
  BotMatchServices& services = BotMatchServices::Get();
  Rerora::GameplayManagerStateData* data = MatchData();
  if (!lastShot) {
    const bool shortClose = data != nullptr && (data->gameType == Rerora::GameType::PenaltyKicks ||
                                                (data->gameType == Rerora::GameType::MiniGame &&
                                                 data->miniGameType == Rerora::MiniGameType::Goalkeeper));
    // Only the first call after time runs out sets the limit; later calls must not push it back.
    // At clock 100 it becomes 102.5 for penalty kicks and the goalkeeper mini game, and 104.25 for
    // the rest.
    safeTimer = services.GameClockTime() + (shortClose ? 2.5f : 4.25f);
    lastShot = true;
  }
  services.SetTimeOut();
  const bool playerFlying = data != nullptr && BallFlying(data->ballPhysics);
  const bool botFlying = data != nullptr && BallFlying(data->otherBallPhysics);
  // While the player's ball is in the air the inputs stay on; a later call turns them off once it
  // is down.
  if (data != nullptr && !playerFlying && data->playerInputs) data->playerInputs->DisableInputs();
  // Keeps repeated calls from closing the match twice, and from closing it during the wait for
  // extra time.
  if (!matchOn) return;
  // Closes at once when neither ball is flying, even on the first call. Otherwise it waits, but
  // not beyond safeTimer, so a ball that never lands can't keep the match open.
  if (!(services.GameClockTime() > safeTimer || (!playerFlying && !botFlying))) return;
  CloseTimedMatch();
}

void FakeServer::CloseTimedMatch() {
  BotMatchServices& services = BotMatchServices::Get();
  matchOn = false;
  // Read once, so that the draw check, the winner and the messages all use the same numbers.
  const PageScores s = Scores();
  if (s.playerHits == s.opponentHits) {
    isExtraTime = true;
    protocol::shot_outcome outcome = EndOutcome(protocol::shot_outcome::ExtraTime, s.playerHits, s.opponentHits);
    // Server time in milliseconds, four seconds ahead. The same value goes into the message and
    // ends the routine's wait, so both sides resume at the same moment.
    startExtraTime = std::floor(services.ServerUnixTimeMs() + 4000);
    outcome.set_extra_time_start(static_cast<int64_t>(startExtraTime));
    services.SetEndGameScores(s.playerHits, s.opponentHits);
    services.OpponentShotOutcome(outcome);
    // A wait that is still running is stopped first, so that two of them can't reopen the match.
    if (extraTimeRoutine_.valid()) StopRoutine(extraTimeRoutine_);
    extraTimeRoutine_ = StartRoutine(SendExtraTimeDelayed());
    return;
  }
  const bool playerWins = s.playerHits > s.opponentHits;
  protocol::shot_outcome outcome = EndOutcome(protocol::shot_outcome::GameOver, s.playerHits, s.opponentHits);
  outcome.set_winner_id(playerWins ? PlayerId() : services.OpponentIdForServer());
  services.OpponentShotOutcome(outcome);
  services.RemovePendingBotMatch();
  const int32_t result = MatchResult(playerWins, s.playerHits);
  services.SendBotMatchEnded(result, s.playerHits, s.opponentHits, s.playerHitsForBest, s.opponentHitsForBest, false,
                             -1, services.IsInCareerMode() ? services.CareerStageId() : -1, false);
}

// Checks the server clock about every 0.1 seconds, so play reopens at startExtraTime or slightly
// after it. Clearing the handle at the end tells CloseTimedMatch that there is no wait left to
// stop.
engine::Routine FakeServer::SendExtraTimeDelayed() {
  while (BotMatchServices::Get().ServerUnixTimeMs() < startExtraTime) co_await engine::WaitForSeconds{0.1f};
  matchOn = true;
  lastShot = false;
  extraTimeRoutine_ = {};
}

void FakeServer::EndBotMatch() {
  BotMatchServices& services = BotMatchServices::Get();
  services.StopBotBlockedCheck();
  services.SendLeaveGameQueue();
}

// ---------------------------------------------------------------- time away

void FakeServer::BotRandomPointsForMinimize(float secondsPassed) {
  BotMatchServices& services = BotMatchServices::Get();
  Rerora::GameplayManager* match = Rerora::GameplayManager::Get();
  if (match == nullptr || services.CurrentGameplay() != kTargetRace) return;
  // Passing -1 asks for a short random absence.
  if (secondsPassed == -1) secondsPassed = static_cast<float>(engine::Random::Range(2, 4));
  const float a = engine::Random::Range(0.15f, 0.45f);
  const float b = engine::Random::Range(0.65f, 0.95f);
  const Rerora::GameplayManagerStateData& data = match->GetStateData();
  const float skill = data.otherPlayerAI ? static_cast<float>(data.otherPlayerAI->skillLevel) : 2.0f;
  // Skill sets the place between a slow and a fast rate. For 20 seconds with a = 0.3, b = 0.8 and
  // skill 3, that is halfway between 6 and 16, so 11 hits. At 1.5 points a hit this gives 16.5,
  // rounded to the even 16.
  const int32_t times = RoundEven(engine::Mathf::Lerp(secondsPassed * a, secondsPassed * b, skill / 6));
  const int32_t points = RoundEven(engine::Random::Range(1.15f, 1.85f) * static_cast<float>(times));
  if (times < services.ActiveTargetCount()) {
    // Only the last freed target gets true, as does the single call that frees them all.
    for (int32_t i = 0; i < times; ++i) services.FreeRandomTarget(i == times - 1);
  } else {
    services.FreeAllTargets(true);
  }
  match->RepositionBot(times);
  services.AddOpponentPoints(points);
}

// The first tier with this stage name wins. The result is a copy, and it is empty when no name
// matches.
std::optional<Rerora::TierData> FakeServer::GetTierDataFromStageName(const std::string& strStageName) const {
  for (const Rerora::TierData& tier : BotMatchServices::Get().Tiers())
    if (tier.stageName == strStageName) return tier;
  return std::nullopt;
}
