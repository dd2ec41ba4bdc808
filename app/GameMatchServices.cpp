/*
 * Carries the match controller's calls to the application's singletons: the game manager, server
 * connection, configuration, player data, state manager and interface root. Most methods look
 * their singleton up afresh at the call and test it for null, so the match can run while a part of
 * the application is absent. A missing part turns a command into nothing and a question into a
 * neutral value or the answer of the base class MatchServices. Almost no state is kept here; what
 * persists between calls lives in those singletons and in their static flags.
 */
#include "app/GameMatchServices.h"

#include "config/records/CareerStageData.h"
#include "config/ConfigurationManager.h"
#include "controller/GameManager.h"
#include "core/TimeManager.h"
#include "core/state/AppStateManager.h"
#include "downloads/RYAssetBundles/RYAssetBundlesControl.h"
#include "engine/Debug.h"
#include "match/control/RefereeGoalkeeperData.h"
#include "controller/TutorialManager.h"
#include "minigames/LuckyShotManager.h"
#include "minigames/trickshots/TrickshotsManager.h"
#include "net/ServerConnection.h"
#include "persistence/PlayerData.h"
#include "persistence/PlayerPrefWrapper.h"
#include "presentation/quality/DevicePerformanceEvaluator.h"
#include "ui/UIRoot.h"
#include "protocol/req.pb.h"
#include "services/PluginsUtils.h"

namespace freekick::app {

namespace {

// An empty minor step is none at all.
StateManagement::MinorState Minor(const std::string& minor) {
  return minor.empty() ? StateManagement::MinorState{} : StateManagement::MinorState{minor};
}

}  // namespace

float GameMatchServices::GameClockTime() { return TimeManager::time(); }
float GameMatchServices::GameClockDeltaTime() { return TimeManager::deltaTime(); }

// The player's data is the preferred source of server time. Until it exists the base class
// answers, so two calls on either side of its creation can draw on different clocks.
double GameMatchServices::ServerUnixTimeMs() {
  if (const PlayerData* player = PlayerData::Instance()) return player->currentServerUnixTimestamp();
  return MatchServices::ServerUnixTimeMs();
}

// The match's states carry the application state machine's values.
void GameMatchServices::ChangeAppState(Rerora::AppState major, const std::string& minor) {
  if (StateManagement::AppStateManager* states = StateManagement::AppStateManager::GetOrCreate(true)) {
    // The cast goes by number, not by name: reordering either enum would still compile and would
    // silently enter a different state.
    states->ChangeState(static_cast<StateManagement::State>(static_cast<int32_t>(major)), Minor(minor));
  }
}

// An empty string is not skipped: it reaches the state manager as an empty minor state, while the
// major state is not mentioned at all.
void GameMatchServices::ChangeMinorAppState(const std::string& minor) {
  if (StateManagement::AppStateManager* states = StateManagement::AppStateManager::GetOrCreate(true)) {
    states->ChangeMinorState(Minor(minor));
  }
}

bool GameMatchServices::IsInCareerMode() { return GameManager::isInCareerMode; }
std::vector<int32_t> GameMatchServices::CareerStageStarThresholds() {
  const GameManager* game = GameManager::Instance();
  // An empty list has three causes: no career mode, no game manager, or no stage data. The manager
  // is tested before its stage data because the last test dereferences it.
  if (!GameManager::isInCareerMode || game == nullptr || !game->CurrentCareerStageData) return {};
  return game->CurrentCareerStageData->StarsDataList;
}
// This flag and the two set below are static members of GameManager, so they work with no instance
// alive. SetupForOffgame and StopReward need the instance and do nothing without it.
bool GameMatchServices::BotEnabled() { return GameManager::BotEnabled; }
void GameMatchServices::SetWaveModeEnabled(bool enabled) { GameManager::WaveModeEnabled = enabled; }
void GameMatchServices::ClearRewardBlocked() { GameManager::RewardHasBeenBlocked = false; }

void GameMatchServices::SetupForOffgame(bool value, bool initialize) {
  if (GameManager* game = GameManager::Instance()) game->SetupForOffgame(value, initialize);
}

void GameMatchServices::PauseAssetBundles() {
  // One switch serves both directions: true pauses, and ResumeAssetBundles passes false. No count
  // is kept here, so a single resume is forwarded however many pauses came before it.
  Quillon::RYAssetBundles::RYAssetBundlesControl::PauseAllAssetBundleManagers(true);
}

void GameMatchServices::ResumeAssetBundles() {
  Quillon::RYAssetBundles::RYAssetBundlesControl::PauseAllAssetBundleManagers(false);
}

void GameMatchServices::StopReward() {
  if (GameManager* game = GameManager::Instance()) game->StopReward();
}

float GameMatchServices::ConnectionRTTTotalSumSeconds() {
  // The connection's "MS" sum is already in seconds.
  const ServerConnection* connection = ServerConnection::Instance();
  return connection != nullptr ? connection->GetConnectionRTTTotalSumMS() : 0.0f;
}

// Without a connection the request is dropped: it is not queued, and the caller is not told.
void GameMatchServices::SendRequest(const protocol::req& request, bool isBot) {
  // Match requests are the ones the fake server answers during bot matches.
  if (ServerConnection* connection = ServerConnection::Instance()) RouteMatchRequest(*connection, request, isBot);
}

float GameMatchServices::ServerRTT() {
  const ServerConnection* connection = ServerConnection::Instance();
  // Zero also stands for no connection. A caller that must tell that from a very short round trip
  // has to ask ServerConnectionExists.
  return connection != nullptr ? connection->GetRTT() : 0.0f;
}

int32_t GameMatchServices::GeneralParameterInt(const std::string& key, int32_t defaultValue) {
  const auto* config = ConfigurationManager::Instance();
  // The default is used twice: handed to the lookup, and returned directly when there is no
  // configuration. Unlike ConfigurationBool, this does not wait for dataReady.
  return config != nullptr ? config->GetGeneralParameter(key, defaultValue) : defaultValue;
}

bool GameMatchServices::IsInHardTutorial() { return TutorialManager::IsInHardTutorial(); }

bool GameMatchServices::ServerConnectionExists() { return ServerConnection::Instance() != nullptr; }

void GameMatchServices::SendGoalkeeperOutcome(bool ballSaved, engine::Vector3 target, float time, int32_t animationId,
                                              int32_t hitboxId, engine::Vector2 deltaMovement, float speed,
                                              bool mirrored, bool isBot,
                                              const Rerora::GameplayManagerStateData* stateData) {
  ServerConnection* connection = ServerConnection::Instance();
  if (connection == nullptr) return;
  // The swipe may be absent, and the builder below then gets a null pointer. Holding it in a local
  // keeps what that pointer refers to alive through the call.
  const auto swipe = Rerora::RefereeGoalkeeperData::SwipeFrom(stateData);
  // Without player data the outcome is still sent, with an empty player id.
  const std::string playerId = PlayerData::Instance() ? PlayerData::Instance()->userData.id : std::string();
  // The builder is a method of the static LastRefereeGKData, so the message can depend on what
  // that shared record holds at this moment as well as on the arguments.
  connection->SendGoalkeeperOutcome(Rerora::RefereeGoalkeeperData::LastRefereeGKData.ToGoalkeeperOutcome(
                                        ballSaved, target, time, animationId, hitboxId, deltaMovement, speed, mirrored,
                                        playerId, swipe ? &*swipe : nullptr),
                                    isBot);
}

bool GameMatchServices::ConfigurationBool(const std::string& key) {
  const ConfigurationManager* config = ConfigurationManager::Instance();
  // There are two fallbacks, and they can differ. Before the data is ready the base class decides
  // for the key; once it is ready, a value that cannot be read counts as false.
  if (config == nullptr || !config->dataReady) return MatchServices::ConfigurationBool(key);
  try {
    return config->GetBool(key);
  } catch (const ConfigurationFormatError& e) {
    // Only the format error is caught, and any other exception passes to the caller. Nothing
    // remembers the key, so a switch that is polled logs this again on each failing call.
    engine::Debug::LogWarning(std::string("[GameplayManager] switch '") + key + "' is off: " + e.what());
    return false;
  }
}

float GameMatchServices::DirectShotHeight(Rerora::GameType type) {
  const ConfigurationManager* config = ConfigurationManager::Instance();
  return config != nullptr ? config->GetParsedHeightForDirectShot(type) : MatchServices::DirectShotHeight(type);
}

std::optional<int32_t> GameMatchServices::TargetPoints(Rerora::Targets::TargetType type, Rerora::Targets::TargetPart part) {
  const ConfigurationManager* config = ConfigurationManager::Instance();
  // Points asked for before the data is ready come from the base class, so they may differ from
  // those given later for the same target and part.
  if (config == nullptr || !config->dataReady) return MatchServices::TargetPoints(type, part);
  return config->GetTargetPoints(type, part);
}

bool GameMatchServices::HasUIRoot() { return UIRoot::Instance() != nullptr; }
void GameMatchServices::RemoveWaitingMiniPanel() { UIRoot::RemoveWaitingMiniPanel(); }

float GameMatchServices::DevicePerformanceMark() {
  DevicePerformanceEvaluator* evaluator = DevicePerformanceEvaluator::Instance();
  return evaluator != nullptr ? evaluator->GetPerformanceMark() : MatchServices::DevicePerformanceMark();
}

int32_t GameMatchServices::PlayerLevel() {
  const PlayerData* player = PlayerData::Instance();
  return player != nullptr ? player->userData.level() : 0;
}

int32_t GameMatchServices::ShotPosPreference() {
  // The -1 is the lookup's fallback, so callers must be ready for a value that is no stored
  // choice.
  return RYPlayerPref::PlayerPrefWrapper::GetSharedInt("shot_pos", -1);
}

bool GameMatchServices::LuckyShotChallengeOnGoing() {
  const LuckyShotManager* luckyShot = LuckyShotManager::Instance();
  // The manager can exist with no challenge under way, so its presence alone is not enough. The
  // null test must stay first, as it guards the read of the flag.
  return luckyShot != nullptr && luckyShot->ChallengeOnGoing;
}

bool GameMatchServices::TrickshotsChallengeOnGoing() {
  const TrickshotsManager* tricks = TrickshotsManager::Instance();
  return tricks != nullptr && tricks->ChallengeOnGoing;
}

void GameMatchServices::StartRegisterTouch() { PluginsUtils::StartRegisterTouch(); }
void GameMatchServices::StopRegisterTouch() { PluginsUtils::StopRegisterTouch(); }

}  // namespace freekick::app
