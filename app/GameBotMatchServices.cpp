/*
 * Carries the calls of the bot-match logic over to the client's own singletons, so a match against
 * the computer runs through the same connection, game manager, configuration and in-match page as
 * the rest of the client. The class has no data members: singletons are looked up again on every
 * call, and whatever must last between calls lives in them. Where a lookup can give null, commands
 * do nothing and queries answer with a fallback such as nullopt, -1, 0 or false. Callers get plain
 * values or copies back, not pointers into the client's records.
 */
#include "app/GameBotMatchServices.h"

#include <optional>

#include "config/ConfigurationManager.h"
#include "config/records/CareerStageData.h"
#include "controller/GameManager.h"
#include "core/TimeManager.h"
#include "customization/BallsManager.h"
#include "match_ui/UIIngamePage.h"
#include "net/PingCodec.h"
#include "net/ServerConnection.h"
#include "persistence/PlayerData.h"
#include "social/OtherUserDataStorage.h"
#include "persistence/LocalizationManager.h"
#include "ui/UIRoot.h"
#include "protocol/req.pb.h"

namespace freekick::app {

namespace {

// Looked up per call and not cached, so callers here test the result for null each time.
ServerConnection* Connection() { return ServerConnection::Instance(); }
// Gives a const view, enough for most of the lookups below; BotReplayChance goes round it.
const ConfigurationManager* Config() { return ConfigurationManager::Instance(); }

}  // namespace

// ---------------------------------------------------------------- server connection

void GameBotMatchServices::EnterGameQueueResultReceived(const protocol::enter_game_queue_result& result,
                                                        const std::string& rttLevel) {
  if (ServerConnection* c = Connection()) c->EnterGameQueueResultReceived(result, rttLevel);
}
void GameBotMatchServices::GameStartingReceived(const protocol::game_starting& data) {
  if (ServerConnection* c = Connection()) c->GameStartingReceived(data, true);
}
void GameBotMatchServices::GameStartedReceived(const protocol::game_started& data) {
  if (ServerConnection* c = Connection()) c->GameStartedReceived(data);
}
void GameBotMatchServices::StartTurnReceived(const protocol::turn_start& data, bool isBot) {
  if (ServerConnection* c = Connection()) c->StartTurnReceived(data, isBot);
}
void GameBotMatchServices::OpponentShotOutcome(const protocol::shot_outcome& outcome) {
  if (ServerConnection* c = Connection()) c->OpponentShotOutcome(outcome);
}
void GameBotMatchServices::OpponentPlunge(const protocol::goalkeeper_outcome& dive) {
  if (ServerConnection* c = Connection()) c->OpponentPlunge(dive);
}
void GameBotMatchServices::LuckyBallEventReceived(bool isForPlayer) {
  if (ServerConnection* c = Connection()) c->LuckyBallEventReceived(isForPlayer);
}
void GameBotMatchServices::UpdateRTT(const protocol::pang& pang) {
  ServerConnection* c = Connection();
  if (c == nullptr) return;
  // An unset protobuf field reads as its default, 0, so has_timestamp() is what separates "no
  // timestamp" from a real 0. A pang without one becomes nullopt, and one carrying 0 becomes an
  // optional holding 0.
  c->UpdateRTT(net::PangData{pang.id(), pang.opponent_rtt(),
                             pang.has_timestamp() ? std::optional<double>(pang.timestamp()) : std::nullopt});
}
void GameBotMatchServices::UserInfoReceived(const protocol::user_info_result& result) {
  if (ServerConnection* c = Connection()) c->UserInfoReceived(result);
}
void GameBotMatchServices::SendBotMatchEnded(int32_t playerWin, int32_t playerPoints, int32_t opponentPoints,
                                             int32_t playerPointsForBest, int32_t opponentPointsForBest,
                                             bool quitRequested, int32_t lastTierId, int32_t careerStage,
                                             bool recoveryMessage) {
  // The arguments go by position and the first five are all int32_t, so a swapped pair would still
  // compile. Keep this order in step with ServerConnection's. Without a connection the result is
  // dropped and the caller is not told.
  if (ServerConnection* c = Connection())
    c->SendBotMatchEnded(playerWin, playerPoints, opponentPoints, playerPointsForBest, opponentPointsForBest,
                         quitRequested, lastTierId, careerStage, recoveryMessage);
}
void GameBotMatchServices::RemovePendingBotMatch() {
  // Names the Bot kind explicitly, so the caller has no say in which kind of pending match is
  // removed.
  if (ServerConnection* c = Connection()) c->RemovePendingMatch(ServerConnection::PendingMatch::Bot);
}
void GameBotMatchServices::StopBotBlockedCheck() {
  if (ServerConnection* c = Connection()) c->StopBotBlockedCheck();
}
void GameBotMatchServices::SendLeaveGameQueue() {
  ServerConnection* c = Connection();
  if (c == nullptr) return;
  protocol::req leave;
  // The type is the whole request; no other field is filled in.
  leave.set_type(protocol::req::LeaveGameQueue);
  c->SendRequest(leave, false, true);
}
void GameBotMatchServices::SetTurnEndSent() {
  // The player's turn end and the computer's are marked through separate calls, this one and
  // SetAiTurnEndSent. Both only pass true, so nothing in this class takes the mark back.
  if (ServerConnection* c = Connection()) c->TurnEnded(true);
}
void GameBotMatchServices::SetAiTurnEndSent() {
  if (ServerConnection* c = Connection()) c->AITurnEnded(true);
}
void GameBotMatchServices::SetTimeOut() {
  // Writes the connection's field directly and only ever to true; this class has no call that
  // resets it.
  if (ServerConnection* c = Connection()) c->isTimeOut = true;
}
void GameBotMatchServices::SetEndGameScores(int32_t player, int32_t opponent) {
  // Stored in the same CurrentEndGameStatus that LastGameWon asks, so set a match's scores before
  // asking who won it.
  if (ServerConnection* c = Connection()) c->CurrentEndGameStatus.SetScores(player, opponent);
}
bool GameBotMatchServices::LastGameWon() {
  const ServerConnection* c = Connection();
  // False also covers having no connection, so it does not by itself prove a loss.
  return c != nullptr && c->CurrentEndGameStatus.GetGameWon();
}
bool GameBotMatchServices::ProblemsWithNetwork() {
  const ServerConnection* c = Connection();
  return c != nullptr && c->ProblemsWithNetwork();
}

// ---------------------------------------------------------------- game controller

int32_t GameBotMatchServices::CurrentGameplay() {
  const GameManager* game = GameManager::Instance();
  // The gameplay enum leaves as a plain integer, with -1 standing for no game manager.
  return game != nullptr ? static_cast<int32_t>(game->CurrentGameplay()) : -1;
}
int32_t GameBotMatchServices::CurrentTierId() {
  const GameManager* game = GameManager::Instance();
  // The fallback is 0 here, not the -1 used by CurrentGameplay and CareerStageId.
  return game != nullptr ? game->CurrentTierId : 0;
}
// A static flag, read without an instance, so it answers even when GameManager::Instance() is
// null. WaveModeEnabled works the same way.
bool GameBotMatchServices::IsInCareerMode() { return GameManager::isInCareerMode; }
int32_t GameBotMatchServices::CareerStageId() {
  const GameManager* game = GameManager::Instance();
  // Both the manager and its stage data have to exist. With a manager but no current stage the
  // answer is -1; with stage 7 loaded it is 7.
  return game != nullptr && game->CurrentCareerStageData ? game->CurrentCareerStageData->ID : -1;
}
bool GameBotMatchServices::WaveModeEnabled() { return GameManager::WaveModeEnabled; }
std::optional<Rerora::TierData> GameBotMatchServices::FindTier(int32_t tierId) {
  const ConfigurationManager* config = Config();
  if (config == nullptr) return std::nullopt;
  // The record is copied into the optional, so the caller may keep or change it without touching
  // the configuration.
  if (auto tier = config->GetTierData(tierId)) return *tier;
  return std::nullopt;
}
std::vector<Rerora::TierData> GameBotMatchServices::Tiers() {
  std::vector<Rerora::TierData> tiers;
  if (const ConfigurationManager* config = Config())
    for (const auto& [id, tier] : config->tiersData)
      if (tier) tiers.push_back(*tier);
  // Entries without a record were skipped, so five entries with one empty give four tiers. Take a
  // tier's identity from its own data, not from its position here. Without a configuration the
  // list is empty.
  return tiers;
}

// ---------------------------------------------------------------- player, clocks

Rerora::BotMatchServices::PlayerProfile GameBotMatchServices::Player() {
  PlayerProfile p;
  const PlayerData* player = PlayerData::Instance();
  // Without player data the caller gets a default-built profile, not an error.
  if (player == nullptr) return p;
  const PlayerData::UserData& u = player->userData;
  p.id = u.id;
  p.displayName = u.diplay_name;
  p.countryCode = u.country_code;
  p.level = u.level();
  p.lossStreak = u.loss_streak;
  p.gamesPlayed = u.gamesPlayed;
  p.gamesWon = u.gamesWon;
  p.goalsScored = u.goals_scored;
  p.bestWinStreak = u.best_win_streak;
  p.bestResultShooting = u.best_result_shooting;
  p.bestRankCountry = u.best_rank_country;
  p.bestRankGlobal = u.best_rank_global;
  p.totalWinnings = u.total_winnings;
  // Comes from the player object and not from userData, unlike the fields above.
  p.userInfoReady = player->userInfoReady;
  return p;
}
double GameBotMatchServices::ServerUnixTimeMs() {
  const PlayerData* player = PlayerData::Instance();
  // A Unix time in milliseconds is near 1.7e12, where a float could only step by 131072 ms, about
  // two minutes; keep this a double. 0 means there is no player data.
  return player != nullptr ? player->currentServerUnixTimestamp() : 0;
}
float GameBotMatchServices::GameClockTime() { return TimeManager::time(); }

// ---------------------------------------------------------------- configuration

std::optional<Rerora::BotMatchServices::StrikerFK> GameBotMatchServices::StrikerFKSkills(const std::string& level) {
  const ConfigurationManager* config = Config();
  // The level is looked up before the getter is called, so an unknown level comes back as nullopt
  // and not as whatever the getter would give. The null test must stay first, as the count reads
  // through the pointer. The other two skill lookups follow the same pattern.
  if (config == nullptr || config->AISkillsStrikerFK_Dictionary.count(level) == 0) return std::nullopt;
  const auto s = config->GetAISkillsStrikerFK(level);
  return StrikerFK{s.slowShotChance, s.normalShotChance, s.willGoalChance};
}
std::optional<Rerora::BotMatchServices::StrikerSR> GameBotMatchServices::StrikerSRSkills(const std::string& level) {
  const ConfigurationManager* config = Config();
  if (config == nullptr || config->AISkillsStrikerSR_Dictionary.count(level) == 0) return std::nullopt;
  const auto s = config->GetAISkillsStrikerSR(level);
  // Filled by position: the nine values must stay in the order StrikerSR declares them, as a swap
  // of two same-typed ones would compile unnoticed.
  return StrikerSR{s.baseAngleAccuracy,
                   s.baseBullseyeFixedAccuracy,
                   s.baseBullseyeFixedPerfectChance,
                   s.nextShotDelayMin,
                   s.nextShotDelayMax,
                   s.nextShotDelayMinWallsCoeff,
                   s.nextShotDelayMaxWallsCoeff,
                   s.nextShotDelayMinMovingWallsCoeff,
                   s.nextShotDelayMaxMovingWallsCoeff};
}
std::optional<float> GameBotMatchServices::GoalkeeperBaseSaveChance(const std::string& level) {
  const ConfigurationManager* config = Config();
  if (config == nullptr || config->AISkillsGoalkeeper_Dictionary.count(level) == 0) return std::nullopt;
  return config->GetAISkillsGoalkeeper(level);
}
std::vector<Rerora::BotMatchServices::LevelRange> GameBotMatchServices::LevelRanges(const std::string& level) {
  std::vector<LevelRange> out;
  if (const ConfigurationManager* config = Config())
    for (const auto& r : config->GetLevelRanges(level))
      out.push_back(LevelRange{r.fromLevel, r.toLevel, r.skillLevelRange, r.commonBallLevelRange,
                               r.premiumBallLevelRange, r.vipBallLevelRange});
  // Unlike the skill lookups there is no nullopt here: a missing configuration and a level without
  // ranges both give an empty list.
  return out;
}
float GameBotMatchServices::BotReplayChance(bool shouldCatch) {
  // Taken straight from Instance() because Config() would hand back a const pointer.
  ConfigurationManager* config = ConfigurationManager::Instance();
  return config != nullptr ? config->GetBotReplayChance(shouldCatch) : 0.0f;
}
bool GameBotMatchServices::GeneralSwitch(const std::string& key, bool defaultValue) {
  const ConfigurationManager* config = Config();
  // The default serves twice: it goes along to the configuration's lookup, and is the answer when
  // there is no configuration.
  return config != nullptr ? config->GetGeneralParameter(key, defaultValue) : defaultValue;
}
// The fake server's client version, as the version matrix numbers it.
int32_t GameBotMatchServices::ClientVersionId(int32_t version) {
  const ConfigurationManager* config = Config();
  // Without a configuration the number comes back unchanged, so 12 stays 12.
  return config != nullptr ? config->GetClientVersionId(version) : version;
}
int32_t GameBotMatchServices::ClientVersion() { return ServerConnection::CLIENT_VERSION; }
std::string GameBotMatchServices::GuestPrefix() { return ServerConnection::kGuestPrefix; }
// The computer's guest numbers: "b_name_min" up to, not including, "b_name_max".
int32_t GameBotMatchServices::BotNameMin() {
  const ConfigurationManager* config = Config();
  // Together with BotNameMax's fallback this gives 1000 to 99999, guest numbers of four or five
  // digits.
  return config != nullptr ? config->GetBotNameRandomMin() : 1000;
}
int32_t GameBotMatchServices::BotNameMax() {
  const ConfigurationManager* config = Config();
  return config != nullptr ? config->GetBotNameRandomMax() : 100000;
}

// ---------------------------------------------------------------- page, opponent, balls

std::optional<Rerora::BotMatchServices::Scores> GameBotMatchServices::IngameScores() {
  const UIIngamePage* page = UIIngamePage::Instance();
  // Nullopt keeps "no match page" apart from a real 0-0.
  if (page == nullptr) return std::nullopt;
  return Scores{page->PlayerHits(), page->OpponentHits(), page->PlayerHitsForBest(), page->OpponentHitsForBest()};
}
void GameBotMatchServices::AddOpponentPoints(int32_t points) {
  if (UIIngamePage* page = UIIngamePage::Instance()) page->AddOpponentPoints(points);
}
void GameBotMatchServices::ShowWaitingMiniPanel(const std::string& textKey, int32_t priority) {
  // The panel shows what it is given: its text, not the key.
  UIRoot::ShowWaitingMiniPanel(LocalizationManager::Localized(textKey), priority);
}
bool GameBotMatchServices::IsWaitingMiniPanelActive() { return UIRoot::IsWaitingMiniPanelActive(); }
void GameBotMatchServices::RemoveWaitingMiniPanel() { UIRoot::RemoveWaitingMiniPanel(); }
// Instance() gives a reference here, so this and the next two calls have no null case to handle.
std::string GameBotMatchServices::OpponentIdForServer() { return OtherUserDataStorage::Instance().GetOpponentIdForServer(); }
std::string GameBotMatchServices::OpponentDisplayName() { return OtherUserDataStorage::Instance().GetOpponentDisplayName(); }
int32_t GameBotMatchServices::OpponentLevel() { return OtherUserDataStorage::Instance().GetOpponentLevel(); }
std::optional<int32_t> GameBotMatchServices::BallRarity(int32_t ballId) {
  const BallsManager* balls = BallsManager::Get();
  if (balls == nullptr) return std::nullopt;
  auto it = balls->balls().find(ballId);
  // The end test must come first, since an end iterator may not be dereferenced. An unknown ball
  // and an entry without data both give nullopt, the same as having no manager.
  if (it == balls->balls().end() || !it->second.BallData) return std::nullopt;
  // What callers receive as rarity is the ball's category as an integer.
  return static_cast<int32_t>(it->second.BallData->category);
}

}  // namespace freekick::app
