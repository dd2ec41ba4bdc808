/*
 * Passes the game controller's requests on to the object that owns each job: sound, weather,
 * stage, menu background, popups or the server connection. Most methods look their manager up
 * afresh on each call, and a missing one turns the call into nothing or into a neutral answer such
 * as false, an empty list or no value. The fader, the popups and the matchmaking page's stage are
 * reached through statics, without that check. Match results, turn marks and bonus timings stay in
 * the connection, which these methods read or change in place.
 */
#include "app/GameControllerServices.h"

#include "rewards/panels/UIAcquisitionFeedbackPopup.h"
#include "social/panels/UIFacebookInviteRewardPanel.h"

#include "config/ConfigurationManager.h"
#include "engine/Application.h"
#include "engine/SystemInfo.h"
#include "services/PluginsUtils.h"
#include "engine/GameObject.h"
#include "lobby/UIMainPage.h"
#include "engine/Time.h"
#include "match_ui/UIMatchMakingPage.h"
#include "net/ServerConnection.h"
#include "presentation/audio/GameAudioManager.h"
#include "presentation/quality/GraphicPerformanceManager.h"
#include "presentation/stage/CrowdManager.h"
#include "presentation/stage/EventCustomVisualHandler.h"
#include "presentation/stage/StadiumPersonalization.h"
#include "presentation/stage/StageGraphicManager.h"
#include "presentation/stage/WeatherManager.h"
#include "ui/UIRoot.h"
#include "presentation/effects/RenderHelpers.h"
#include "ui/shell/UIBackgroundController.h"
#include "ui/shell/UIFader.h"
#include "protocol/player.pb.h"
#include "protocol/prizes.pb.h"

namespace freekick::app {

void GameControllerServices::PlayIngameMusic() {
  if (GameAudioManager* audio = GameAudioManager::Instance()) audio->PlayIngameMusic();
}

// False has two meanings here: there is no audio manager, or the manager itself answered false. A
// caller cannot tell them apart.
bool GameControllerServices::PlayOffgameMusic() {
  GameAudioManager* audio = GameAudioManager::Instance();
  return audio != nullptr && audio->PlayOffgameMusic();
}

void GameControllerServices::FadeMusicToStandardVolume(float fadeEndTime) {
  if (GameAudioManager* audio = GameAudioManager::Instance()) {
    audio->FadeMusicToValue(fadeEndTime, GameAudioManager::STANDARD_MUSIC_VOLUME);
  }
}

// The volume arrives at the audio source unscaled: "click" asked for at 0.25 plays on a source
// whose volume is 0.25.
void GameControllerServices::PlaySound(const std::string& name, float volume) {
  if (GameAudioManager* audio = GameAudioManager::Instance()) audio->PlaySound(name, volume);
}

void GameControllerServices::GraphicsOnSetupForOffGame(bool value) {
  if (GraphicPerformanceManager* graphics = GraphicPerformanceManager::Instance()) graphics->OnSetupForOffGame(value);
}

void GameControllerServices::ResetWeather(bool withLight) {
  if (WeatherManager* weather = WeatherManager::Instance()) weather->ResetWeather(withLight);
}

// After the match the effects stand around the first actor of the reward scene.
void GameControllerServices::WeatherOnPlayerPositionChanged(engine::Transform* actor) {
  WeatherManager* weather = WeatherManager::Instance();
  // The weather manager takes the actor by reference, so a null actor has to be stopped here
  // before it is dereferenced.
  if (weather != nullptr && actor != nullptr) weather->OnPlayerPositionChanged(*actor, false, false);
}

void GameControllerServices::WeatherOnMatchEnd() {
  if (WeatherManager* weather = WeatherManager::Instance()) weather->OnMatchEnd();
}

void GameControllerServices::SetStageActive(bool active) {
  if (StageGraphicManager* stages = StageGraphicManager::Instance()) stages->SetStageActive(active);
}

void GameControllerServices::MatchMakingSetStage(const std::string& stageName, bool isExternal) {
  // Both values are statics, so they can be set before any matchmaking page exists. They describe
  // one stage and must change together; a new name beside the old flag would describe the wrong
  // kind of stage.
  UIMatchMakingPage::StageToLoad = stageName;
  UIMatchMakingPage::StageIsExternal = isExternal;
}

void GameControllerServices::SetupOffgameAmbientLight() {
  if (StageGraphicManager* stages = StageGraphicManager::Instance()) stages->SetupOffgameAmbientLight();
}

void GameControllerServices::SetupIngameAmbientLight() {
  if (StageGraphicManager* stages = StageGraphicManager::Instance()) stages->SetupIngameAmbientLight();
}

std::vector<int32_t> GameControllerServices::AvailableStadiumConfigurationIds() {
  std::vector<int32_t> ids;
  const StadiumPersonalization* stadiums = StadiumPersonalization::Get();
  if (stadiums == nullptr) return ids;
  // The manager may hand back nothing instead of a list. The result is then empty, just as when
  // there is no manager at all.
  if (const auto available = stadiums->GetAllAvailableStadiumConfigurations()) {
    for (const auto& configuration : *available) ids.push_back(configuration->id);
  }
  return ids;
}

// No value means that the manager is absent or does not know the stage name. A known stage gives
// its id as it stands, even if that is 0, so test the optional and not the number.
std::optional<int32_t> GameControllerServices::StageCustomizationStadiumId(const std::string& stageName) {
  const StageGraphicManager* stages = StageGraphicManager::Instance();
  if (stages == nullptr) return std::nullopt;
  const StageGraphicManager::StagePtr stage = stages->GetStageConfig(stageName);
  if (!stage) return std::nullopt;
  return stage->CustomizationStadiumId;
}

void GameControllerServices::CrowdOnGameEnded(bool won) {
  if (Rerora::CrowdManager* crowd = Rerora::CrowdManager::Get()) crowd->OnGameEnded(won);
}

bool GameControllerServices::FaderIsActive() { return UIFader::IsActive(); }
void GameControllerServices::FaderReset() { UIFader::ResetFade(); }
// A duration of 0 blackens the screen at once: the fader's alpha is 1 and FaderIsActive is true
// straight after the call. FaderReset makes it inactive again.
void GameControllerServices::FaderFadeToBlack(float duration) { UIFader::FadeToBlack(duration, 0.0f); }

void GameControllerServices::SetBackgroundState(int32_t state) {
  if (UIBackgroundController* background = UIBackgroundController::Instance()) {
    // The number is cast without a range check, so the caller must pass one that States defines.
    background->SetState(static_cast<UIBackgroundController::States>(state));
  }
}

void GameControllerServices::SetBackgroundStandardMaterial() {
  if (UIBackgroundController* background = UIBackgroundController::Instance()) background->SetStandardMaterial();
}

// Off-game the menu background and its camera show; a match hides both.
void GameControllerServices::SetBackgroundActive(bool active) {
  if (UIBackgroundController* background = UIBackgroundController::Instance()) {
    background->gameObject()->SetActive(active);
  }
  // The camera is looked up apart from the background, so either one is still switched when the
  // other is absent.
  if (UIBackgroundCamera* camera = UIBackgroundCamera::Get()) camera->gameObject()->SetActive(active);
}

void GameControllerServices::ShowFeedbackNegativeMessage(const std::string& text) {
  UIRoot::ShowFeedbackNegativeMessage(text);
}

void GameControllerServices::ShowLuckyShotPopup(bool forUnlock) { UIRoot::ShowLuckyShotPopup(forUnlock); }

// Returns the popup so that the caller can follow it, or null when none was shown. In the null
// case onPaid is dropped and will not run, so a caller that waits for it must check the result
// first.
engine::Component* GameControllerServices::ShowAcquisitionFeedback(const std::string& title, const std::string& description,
                                                                   int32_t amount, bool isGold, int32_t productIndex,
                                                                   bool updateWallet, std::function<void()> onPaid) {
  UIAcquisitionFeedbackPopup* popup =
      UIRoot::ShowAcquisitionFeedback(title, description, amount, isGold, productIndex, updateWallet, false);
  // The callback is attached once the popup exists. An empty one is skipped, which leaves whatever
  // onPaid the popup already holds.
  if (popup != nullptr && onPaid) popup->onPaid = std::move(onPaid);
  return popup;
}

void GameControllerServices::AddAcquisitionExtraCallback() { UIRoot::AddAcquisitionExtraCallback(); }

// Every held-back prize has its screen: the main page's start-up elements (the
// upgrade, social sign-in and invite prizes), its leaderboard flow the
// competition prizes.
bool GameControllerServices::CanShowPrize(HeldBackPrize /*prize*/) { return true; }

void GameControllerServices::ShowFacebookInviteRewardPanel(const std::vector<protocol::referral_reward_info>& rewards) {
  UIFacebookInviteRewardPanel::ShowFor(rewards);
}

void GameControllerServices::StartLeaderboardFlow() {
  if (UIMainPage* page = engine::FindObjectOfType<UIMainPage>()) page->StartLeaderboardFlowBT();
}

// False covers a flow that is not running as well as a main page that cannot be found. After
// StartLeaderboardFlow without a page, this therefore answers false.
bool GameControllerServices::LeaderboardFlowRunning() {
  const UIMainPage* page = engine::FindObjectOfType<UIMainPage>();
  return page != nullptr && page->LeaderboardFlowRunning();
}

void GameControllerServices::EventVisualsOnGameSessionFinished() {
  if (EventCustomVisualHandler* visuals = EventCustomVisualHandler::Get()) visuals->OnGameSessionFinished();
}

// The desktop's device clock is the engine's real time since start-up.
float GameControllerServices::NativeRealtimeSinceStartup() { return engine::Time::realtimeSinceStartup(); }

// The options' version line names the build, the configuration and the server the player is on.
std::string GameControllerServices::VersionString() {
  std::string line = engine::Application::version() + " - " + std::to_string(ServerConnection::CLIENT_VERSION) +
                     " - (" + PluginsUtils::GetVersionType() + "-M";
  const ConfigurationManager* config = ConfigurationManager::Instance();
  // Without a configuration both of its numbers read 0, giving "-M0)" here and "(CFG:0)" at the
  // end. Without a connection the server part is left out and its two separators meet, as in "-M0)
  // -  - " before the processor's name.
  line += std::to_string(config != nullptr ? config->GetClientVersionId(ServerConnection::CLIENT_VERSION) : 0) + ") - ";
  if (const ServerConnection* connection = ServerConnection::Instance())
    line += connection->CurrentServerData().display_name + connection->currentServerID();
  line += " - " + engine::SystemInfo::processorType() + " (CFG:" +
          std::to_string(config != nullptr ? config->GetUsedConfigurationVersion() : 0) + ")";
  return line;
}

void GameControllerServices::ClearShotTimeoutFlags() {
  if (ServerConnection* connection = ServerConnection::Instance()) connection->isTimeOut = false;
}

void GameControllerServices::ClearTurnEndSent() {
  if (ServerConnection* connection = ServerConnection::Instance()) {
    // The player's and the AI's turn ends go through separate calls, so each needs its own false;
    // leaving one out would keep that side as it was.
    connection->TurnEnded(false);
    connection->AITurnEnded(false);
  }
}

// The room is the tier: the queue asks for a match of it.
void GameControllerServices::StartMultiplayerSession(int32_t roomID) {
  if (ServerConnection* connection = ServerConnection::Instance()) connection->StartMultiplayerSession(roomID);
}

void GameControllerServices::EndGame() {
  if (ServerConnection* connection = ServerConnection::Instance()) connection->EndGame();
}

void GameControllerServices::RemoveMinimizePanel() {
  if (ServerConnection* connection = ServerConnection::Instance()) connection->RemoveMinimizePanel();
}

// A match left early counts as lost; its scores stay as they were.
void GameControllerServices::SetGameLost() {
  if (ServerConnection* connection = ServerConnection::Instance())
    connection->CurrentEndGameStatus.status = ServerConnection::EndGameStatus::Looser;
}

void GameControllerServices::StopDelayedStartTurn() {
  if (ServerConnection* connection = ServerConnection::Instance()) connection->StopStartTurnReceivedDelayedRoutine();
}

void GameControllerServices::SpinRequest() {
  if (ServerConnection* connection = ServerConnection::Instance()) connection->SpinRequest();
}

// Arrival times are the connection's device seconds since launch, the clock NativeRealtimeSinceStartup reads.
FreeBonusData GameControllerServices::FreeBonus() {
  FreeBonusData bonus;
  const ServerConnection* connection = ServerConnection::Instance();
  if (connection == nullptr) return bonus;
  const protocol::free_coins_bonus& next = connection->FreeCoinsBonusData();
  // The values are copied, so the result does not depend on the connection's message afterwards.
  // Each count of seconds was true at its receive time, so a reader must allow for the time since:
  // a count of 600 received at 100 stands for 660 when the clock reads 160.
  bonus.deltaAmount = next.delta_amount();
  bonus.intervalInSecs = next.interval_in_secs();
  bonus.secsSinceLast = next.secs_since_last();
  bonus.freeCoinsBonusDataReceiveTime = connection->FreeCoinsBonusDataReceiveTime();
  // The cast cuts towards zero, so a wait of 59.9 seconds would be kept as 59.
  bonus.freeSpinSecsUntilNext = static_cast<int64_t>(connection->FreeSpinSecsUntilNext());
  bonus.freeSpinDataReceiveTime = connection->FreeSpinDataReceiveTime();
  return bonus;
}

CompetitionData GameControllerServices::Competition() {
  CompetitionData competition;
  const ServerConnection* connection = ServerConnection::Instance();
  if (connection == nullptr) return competition;
  // The id is narrowed to 32 bits and must not exceed 2147483647 to come through unchanged.
  competition.competitionId = static_cast<int32_t>(connection->CompetitionId);
  competition.competitionSecsUntilNext = connection->competitionSecsUntilNext;
  competition.competitionDataReceiveTime = connection->competitionDataReceiveTime;
  return competition;
}

// With no connection the update is dropped here; nothing keeps it for a later try.
void GameControllerServices::UserInfoUpdated(const protocol::user_info_update& update) {
  // Only held-back updates come this way: their listeners heard them on arrival.
  if (ServerConnection* connection = ServerConnection::Instance()) connection->ApplyHeldUserInfoUpdate(update);
}

// Reads the same end-of-game record whose status SetGameLost overwrites, so the order of the two
// calls matters. False is also the answer without a connection and does not by itself prove a
// loss.
bool GameControllerServices::GetGameWon() {
  const ServerConnection* connection = ServerConnection::Instance();
  return connection != nullptr && connection->CurrentEndGameStatus.GetGameWon();
}

}  // namespace freekick::app
