// Starting and ending every kind of match, the scene's switch between the
// menus and a match, and leaving a match early.

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>

#include "config/records/CareerStageData.h"
#include "config/records/TierData.h"
#include "config/ConfigurationManager.h"
#include "controller/GameManager.h"
#include "controller/GameManagerServices.h"
#include "controller/GameServerRequests.h"
#include "controller/TutorialManager.h"
#include "engine/Debug.h"
#include "engine/math/Random.h"
#include "engine/physics/Physics.h"
#include "net/ServerConnection.h"
#include "persistence/PlayerData.h"
#include "ui/shell/UIManager.h"
#include "ui/UIRoot.h"
#include "ui/panels/UIWaitingPanel.h"
#include "ui/shell/UIDynamicManager.h"

namespace {
using Kind = GameManager::GameplayTypes;
using Swap = TurnSwap;

constexpr int32_t kLossBonus = 3;  // BallsBonuses::BallBonusType::loss
constexpr float kOffgameMusicFadeEnd = 4.5f;

// The turn timer lives in the match scene.
void SetSwapLogic(int32_t logic) { GameManager::Services().TurnSetSwapLogic(logic); }
void StartTurn() { GameManager::Services().TurnStart(); }
void ResetTurn() { GameManager::Services().TurnReset(); }
}  // namespace

// Stores the tier as the current one, then starts the match or only asks for it, depending on the
// kind. Practice, mini games and the tutorial begin here at once. The two multiplayer kinds open a
// session and begin later, in StartMultiplayerGameplayConfirm. roomID matters to those two alone.
// CurrentTierData must already point to a record, as the tier is copied into it.
void GameManager::StartGameplay(const Rerora::TierData& tierData, int32_t roomID) {
  GameManagerServices& services = Services();
  services.ClearShotTimeoutFlags();
  *CurrentTierData = tierData;
  m_eCurrentGameplay = tierData.gameplayType;
  m_eCurrentRule = tierData.gameplayRuleType;
  services.LevelResetPositions();
  services.ClearTurnEndSent();
  if (m_eCurrentGameplay != Kind::Practice && m_eCurrentGameplay != Kind::MiniGame) {
    services.AnalyticsOnMatchMakingStart(m_eCurrentGameplay == Kind::Penaltykick, tierData.id);
  }

  // The kinds played on the device alone: the turn starts here, then the
  // match controller (none for the tutorial, which starts its own).
  auto startLocally = [this, &services](bool practiceFrames, int32_t swap, std::optional<int32_t> type, int32_t flags) {
    if (practiceFrames) {
      services.IngameSetupFramesForPracticeShots();
    } else {
      services.IngameSetupFramesForShots();
    }
    if (ServerConnection* connection = ServerConnection::Instance()) connection->SetMultiplayerMatchPlaying(false);
    // The swap rule is set before the turn starts, so the first turn already runs under it.
    SetSwapLogic(swap);
    StartTurn();
    if (type) services.MatchStartGame(*type, flags, *CurrentTierData);
    services.PlayIngameMusic();
  };
  switch (m_eCurrentGameplay) {
    case Kind::Practice:
      startLocally(true, Swap::OnlyPlayer, MatchStart::Targets, MatchStart::Practice);
      break;
    // Neither the turn nor the match controller starts here: the session has yet to tell which
    // side this player takes and whether the match goes ahead.
    case Kind::TargetRace:
      SetSwapLogic(Swap::Together);
      services.StartMultiplayerSession(roomID);
      break;
    case Kind::Penaltykick:
      SetSwapLogic(Swap::AttackerDefender);
      services.StartMultiplayerSession(roomID);
      break;
    case Kind::MiniGame:
      startLocally(true, Swap::OnlyPlayer, MatchStart::MiniGame, MatchStart::SinglePlayer);
      services.SetPlayerNextEmotes();
      break;
    case Kind::Tutorial:
      startLocally(false, Swap::AttackerDefender, std::nullopt, 0);
      break;
    case Kind::None:
      break;
  }

  if (services.FriendsChallengeActive() && wasInCareerModeBefore) services.EndCareer(true);
  if (isInCareerMode) services.AnalyticsOnUICareerPageLeave();
}

// Does nothing for any kind but Practice, so OnAbortMatch can call it at the end of every abort.
void GameManager::ResetGameplay() {
  if (m_eCurrentGameplay != Kind::Practice) return;
  // The empty record's kind and rule are none: the start-up practice ends and
  // nothing starts, so the connection is no longer held as offline play.
  StartGameplay(Rerora::TierData{}, 1);
}

namespace {

// The event's tier of the kind, as its match would be played on this device; none when it allows none here.
std::optional<Rerora::TierData> SpecialEventTier(const ActiveSpecialEvent& event, bool shootingRace) {
  ConfigurationManager* config = ConfigurationManager::Get();
  std::optional<Rerora::TierData> tier;
  for (int32_t tierId : event.allowedTierIds) {
    std::shared_ptr<Rerora::TierData> candidate = config != nullptr ? config->GetTierData(tierId) : nullptr;
    if (!candidate) continue;
    const bool race = candidate->gameplayType == Kind::TargetRace;
    // There are just two groups: target races, and every other kind taken together. Asking for
    // false can therefore pick any tier that is not a race.
    if (race == shootingRace) tier = *candidate;  // the last qualifying tier is used
  }
  // These checks apply to the chosen tier alone, after the loop has settled on it.
  if (!tier || tier->isComingSoon || !GameManager::Services().IsTierReadyOnDevice(*tier)) return std::nullopt;
  return tier;
}

}  // namespace

// Uses the same lookup as StartSpecialEventGame, so a tier reported here is one that call can
// start, as long as the event stays the same and the player can pay.
bool GameManager::HasSpecialEventTier(bool shootingRace) {
  const std::optional<ActiveSpecialEvent> event = Services().ActiveEvent();
  return event && SpecialEventTier(*event, shootingRace).has_value();
}

// Checks the fee first, then builds a one-off tier from the event and hands it to StartGameplay.
// It returns without starting when there is no event, not enough currency or no usable tier.
void GameManager::StartSpecialEventGame(bool shootingRace) {
  GameManagerServices& services = Services();
  const std::optional<ActiveSpecialEvent> event = services.ActiveEvent();
  if (!event) return;
  PlayerData* player = PlayerData::Instance();
  // A fee below 1 is free and needs no profile. With a real fee, a missing profile counts as being
  // unable to pay.
  if (event->customFee >= 1 &&
      (player == nullptr || !player->CanAfford(PlayerData::CurrencyType::SoftCurrency, event->customFee))) {
    // The shop page is opened only if no shop popup took the message.
    if (!services.TellFrontShopPopupNotEnough(static_cast<int32_t>(PlayerData::CurrencyType::SoftCurrency))) {
      services.SetShopStartArea("Coins");
      services.SetShopOpenedFromFooter(false);
      if (UIManager* manager = UIManager::Instance()) manager->PushPopup("ShopScrollerPage");
    }
    return;
  }

  std::optional<Rerora::TierData> tier = SpecialEventTier(*event, shootingRace);
  if (!tier) return;

  // The tier is a copy, so the event's fee and prize do not leak into the configuration's own
  // record.
  tier->entryFee = event->customFee;
  tier->prize = event->customPrize;
  tier->taxes = 0;
  const std::vector<int32_t> stadiums = services.AvailableStadiumConfigurationIds();
  if (!stadiums.empty()) {
    const int32_t n = engine::Random::Range(0, static_cast<int32_t>(stadiums.size()));
    tier->stadiumId = stadiums[static_cast<size_t>(n)];
  }
  // The stage is picked after the random stadium because it has the last word: if its
  // customization names a stadium other than -1, that one replaces the random choice.
  tier->stageName = services.WeightedRandomSceneForStadium(event->thisEventId, tier->stageName);
  if (std::optional<int32_t> stadium = services.StageCustomizationStadiumId(tier->stageName); stadium && *stadium != -1) {
    tier->stadiumId = *stadium;
  }

  CurrentTierId = tier->id;
  services.SetFriendsChallengeActive(false);
  services.MatchMakingSetStage(tier->stageName, tier->package != Rerora::StagePackage::Local);
  // Set before the start, and read again in OnAbortMatch to decide whether a quit has to follow up
  // on the event.
  isInSpecialEventMode = true;
  StartGameplay(*tier, tier->id);
}

// The second half of a multiplayer start, after StartGameplay has stored the tier and opened the
// session. The match is started from CurrentTierData, so that record must still be the one the
// session was opened with.
void GameManager::StartMultiplayerGameplayConfirm(GameplayTypes eType, bool isStartingPlayer) {
  GameManagerServices& services = Services();
  StartTurn();
  services.SendStatReportRequest(false);
  const int32_t botFlag = BotEnabled ? MatchStart::AgainstBot : 0;
  if (eType == Kind::TargetRace) {
    services.MatchStartGame(MatchStart::Targets, botFlag, *CurrentTierData);
  } else if (eType == Kind::Penaltykick) {
    // The flags combine by bits, so a bot match can also start this player as goalkeeper. The
    // starting player attacks and needs no extra flag.
    const int32_t flags = botFlag | (isStartingPlayer ? 0 : MatchStart::StartAsGoalkeeper);
    services.MatchStartGame(MatchStart::PenaltyKicks, flags, *CurrentTierData);
    PlayerAttackerDefenderRole = isStartingPlayer ? AttackerDefenderRoleType::Attacker : AttackerDefenderRoleType::Defender;
    OpponentAttackerDefenderRole = isStartingPlayer ? AttackerDefenderRoleType::Defender : AttackerDefenderRoleType::Attacker;
    // Called only after both roles are set, so the callback can read them. It may be empty.
    if (setupFramesForAttackerDefender) setupFramesForAttackerDefender();
  }
  services.PlayIngameMusic();
  UIManager::GoToPage("IngamePage");
}

// Common clean-up after a match. Coming from the reward page skips EndGame; everything else runs
// either way.
void GameManager::EndGameplay(bool fromRewardPage) {
  GameManagerServices& services = Services();
  services.EventVisualsOnGameSessionFinished();
  services.FakeServerEndFirstMatchAfterTutorial();
  if (UIDynamic::UIDynamicManager* dynamic = UIDynamic::UIDynamicManager::Instance()) dynamic->Hide<UIWaitingPanel>(true);
  UIRoot::RemoveWaitingMiniPanel();
  // Relies on BotEnabled still being set, which is why the flag is cleared only at the end of this
  // method.
  if (BotEnabled) services.FakeServerEndBotMatch();
  services.FakeServerActivateBot(false);
  ResetTurn();
  if (!fromRewardPage) services.EndGame();
  // The fade is needed only when the menu music was not started by this call.
  if (!services.PlayOffgameMusic()) services.FadeMusicToStandardVolume(kOffgameMusicFadeEnd);
  services.FaderReset();
  services.RemoveMinimizePanel();
  BotEnabled = false;
}

// Switches the scene to the menus when value is true and to a match when it is false. The
// initialize argument counts only on the way to the menus, where it turns into the flag given to
// MatchHideBalls.
void GameManager::SetupForOffgame(bool value, bool initialize) {
  GameManagerServices& services = Services();
  engine::Physics::SetAutoSimulation(false);
  services.GraphicsOnSetupForOffGame(value);
  // Set before the missions and the later steps are told, so whatever reads the flag from there
  // sees the new state.
  IsOffgame = value;
  services.MissionsOnIsOffGame();
  if (value) {
    services.ResetWeather(true);
    services.FakeServerActivateBot(false);
    ResetTurn();
    UIRoot::RemoveWaitingMiniPanel();
    services.MatchHideBalls(!initialize);
    services.StopDelayedStartTurn();
  } else {
    services.CareerHealthBarEnableUpdate(false);
  }
  // Background and stage take opposite values, so one of the two is on in either state.
  services.SetBackgroundActive(value);
  services.SetStageActive(!value);
  if (value) {
    services.PlayOffgameMusic();
    services.SetupOffgameAmbientLight();
  } else {
    services.SetupIngameAmbientLight();
  }
  services.EyeSetterSetupOffgame(value);
  IngameElementsHandling(!value);
  services.NotificationsOnStateChanged();
}

// One list follows the match state both ways. The other is only switched off on leaving a match;
// its elements are turned on elsewhere, when they are wanted. Empty entries in either list are
// skipped.
void GameManager::IngameElementsHandling(bool isInGame) {
  for (auto& element : IngameElementsOnOff) {
    if (element) element->SetActive(isInGame);
  }
  if (!isInGame) {
    for (auto& element : IngameElementsOffOnly) {
      if (element) element->SetActive(false);
    }
  }
  Services().MatchIngameElementsHandling(isInGame);
}

// Ends a running match early. Charges and event follow-up come first, while the match, tier and
// mode flags are intact; then the general clean-up, the move to another page and the reset. A
// condition other than "quit" or "connection_lost" still ends the match but leaves the page as it
// is.
void GameManager::OnAbortMatch(const std::string& condition) {
  GameManagerServices& services = Services();
  const bool quit = condition == "quit";
  const bool connectionLost = condition == "connection_lost";
  if (TutorialManager::IsInState("MatchWithBotShootingRace") || TutorialManager::IsInState("MatchWithBotFreeKicks")) {
    if (quit) services.AnalyticsOnTutorialMatchQuit();
    if (connectionLost) services.AnalyticsOnTutorialMatchDisconnected();
  }
  // Read once, so both branches below agree on it. It can hold for kinds other than Practice,
  // hence the separate test for the analytics call.
  const bool practiceLike = IsInPracticeGameplay();
  if (!practiceLike) {
    services.AnalyticsOnMatchAborted();
  } else if (m_eCurrentGameplay == Kind::Practice) {
    services.AnalyticsOnPracticeEnd();
  }

  if (!practiceLike) {
    const std::optional<MatchFacts> match = services.CurrentMatch();
    const bool miniGame = match && match->gameType == MatchStart::MiniGame;
    PlayerData* player = PlayerData::Instance();
    if (!miniGame && player != nullptr) {
      // A career match takes its fee from the stage record, and falls back on the tier when there
      // is none.
      const int32_t fee = isInCareerMode && CurrentCareerStageData ? CurrentCareerStageData->entryFee()
                                                                    : CurrentTierData->entryFee;
      const float lossBonus = services.FriendsChallengeActive() ? 0.0f : services.EquippedBallBonusValue(kLossBonus);
      // The ball's value is a percentage of the fee: 500 at 10 gives 50, which is taken from the
      // balance. A friends' challenge uses 0 and costs nothing. In the default rounding mode
      // halves go to the even number, so 250 at 1 gives 2.5 and then 2.
      const double charge = std::nearbyint(static_cast<double>(fee) / 100.0 * static_cast<double>(lossBonus));
      // Converting a NaN or an infinity to an integer is undefined, so such a result is dropped,
      // as is a charge of zero.
      if (std::isfinite(charge) && charge != 0.0) {
        // The lower bound is minus the maximum, not the smallest int32_t, because that value could
        // not be negated below.
        const double bounded = std::clamp(charge, -static_cast<double>(std::numeric_limits<int32_t>::max()),
                                          static_cast<double>(std::numeric_limits<int32_t>::max()));
        // The balance stops at zero (the profile never wraps a balance).
        player->AddSoftCurrency(-static_cast<int32_t>(bounded));
      }
    }
    if (quit && isInSpecialEventMode) {
      if (std::optional<ActiveSpecialEvent> event = services.ActiveEvent()) {
        // Drops the subscription of an earlier quit, so at most one is held. The exchange empties
        // the member before the call, so code run by it finds nothing left to cancel.
        if (unsubscribeSpecialEventUpdate_) std::exchange(unsubscribeSpecialEventUpdate_, nullptr)();
        // Only a quit that recorded its stage is compared: an earlier quit's
        // stage (or none) would read as a stage passed and drop the connection.
        if (event->isPlaying) {
          stageIdBeforeQuit = event->currentStageId;
          // Subscribed before the status request goes out, so the answer cannot arrive unheard.
          // The callback holds this object's pointer, so the subscription must not outlive the
          // object.
          unsubscribeSpecialEventUpdate_ =
              services.SubscribeSpecialEventUpdate([this] { OnSpecialEventUpdateAfterQuit(); });
          services.SendEventStatusRequest();
        }
      }
    }
    services.QuitMiniGameChallenges(true);
    services.PromoTriggerMatchFinished(*CurrentTierData, false);
  } else {
    SetupForOffgame(true, false);
  }

  EndGameplay(false);

  ServerConnection* connection = ServerConnection::Instance();
  if (connection != nullptr && !connection->ExceptionCatched()) {
    GameServerRequests::GetUserInfo();
  }
  // Cleared only now because the charge above depends on whether a friends' challenge was on.
  services.SetFriendsChallengeActive(false);

  if (quit || connectionLost) {
    const bool retrying = connection != nullptr && connection->retryConnection;
    const bool connected = connection != nullptr && connection->ClientIsConnected();
    // The page changes unless a retry is pending and the client is still offline. In that one case
    // the else branch logs in again instead.
    if (!retrying || connected) {
      if (connection != nullptr) connection->retryConnection = false;
      if (UIManager* manager = UIManager::Instance()) manager->PopPopup();
      if (isInCareerMode) {
        bool lifeLostQuitting = false;
        if (quit) {
          services.SetGameLost();
          const std::optional<CareerProgress> career = services.Career();
          // Only a quit can cost a life, and not on a stage played with infinite matches. When the
          // career progress is unknown, the life counts as lost.
          lifeLostQuitting = !career || !career->stagePlayedWithInfiniteMatches;
        }
        const std::optional<MatchFacts> match = services.CurrentMatch();
        // A mini game left before its end is taken off the pending list and reported as ended. The
        // stage id comes from the stage record, else from the career progress, else it is 0.
        if (match && match->gameType == MatchStart::MiniGame && !match->miniGameEnded) {
          services.RemovePendingMinigameMatch();
          const std::optional<CareerProgress> career = services.Career();
          const int32_t stageId = CurrentCareerStageData ? CurrentCareerStageData->ID
                                                         : (career ? career->currentStageId : 0);
          services.SendCareerSPEnded(false, stageId);
        }
        services.SetCareerPageFlags(lifeLostQuitting, true, true);
        if (const std::optional<CareerProgress> career = services.Career(); career && career->use3DCareer) {
          OnChangingToPage("Career3DPage", false);
          UIManager::GoToPage("Career3DPage");
        }
        services.MatchStopAllRoutines();
      } else {
        OnChangingToPage("MainPage", false);
        UIManager::GoToPage("MainPage");
      }
    } else {
      // Cleared before the login, so this retry request is used up once.
      connection->retryConnection = false;
      services.LoginWithLastUsedCredentials(false);
    }
  }

  IsInCutScene = false;
  if (connection != nullptr) connection->SetCurrentState(ClientState::Offgame);
  services.MatchQuitGame(quit || connectionLost);
  // Kept for last: after practice it overwrites CurrentTierData with an empty record, and the fee
  // and promotion steps above still need the real one.
  ResetGameplay();
}

// Runs once for each quit: it cancels its own subscription before doing anything else, so later
// event updates do not reach it.
void GameManager::OnSpecialEventUpdateAfterQuit() {
  if (unsubscribeSpecialEventUpdate_) std::exchange(unsubscribeSpecialEventUpdate_, nullptr)();
  const std::optional<ActiveSpecialEvent> event = Services().ActiveEvent();
  // Disconnects only if the stage moved on after the quit. With stage 3 recorded, an update
  // showing 4 drops the connection, while 3, a lower stage or no event leaves it up.
  if (!event || stageIdBeforeQuit >= event->currentStageId) return;
  if (ServerConnection* connection = ServerConnection::Instance()) connection->DisconnectFromServer();
}
