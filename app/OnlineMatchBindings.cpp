/*
 * Fills the slots of ServerConnectionServices that lead a player into a multiplayer match, so the
 * connection can reach pages, opponent data and match managers without holding them itself. The
 * handlers look up their instances when they are called, not when they are bound, and where the
 * pointer is checked a missing one turns the call into a no-op or a fallback value.
 * OnOpponentChosen carries the main path: stored opponent first, then the turn manager that reads
 * it back, then the matchmaking page. BindOnlineMatch ends by passing its list on to the binders
 * of the running match and the club chat.
 */
#include "app/OnlineMatchBindings.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "analytics/events/ReroraAnalyticsEvents.h"
#include "app/Subsystems.h"
#include "career/core/CareerManager.h"
#include "clubs/ClubManager.h"
#include "config/ConfigurationManager.h"
#include "controller/GameManager.h"
#include "customization/emotes/EmoteSystem.h"
#include "match/control/GameplayManager.h"
#include "match/control/Rerora.h"
#include "match/control/TurnManager.h"
#include "match/level/LevelManager.h"
#include "minigames/TargetsManager.h"
#include "match_ui/UIMatchMakingPage.h"
#include "net/ServerConnection.h"
#include "net/ServerConnectionServices.h"
#include "persistence/LocalizationManager.h"
#include "presentation/stage/EventCustomVisualHandler.h"
#include "persistence/PlayerData.h"
#include "social/OtherUserDataStorage.h"
#include "social/PlayWithFriendsManager.h"
#include "ui/UIRoot.h"
#include "ui/panels/UILoadingPopup.h"
#include "ui/shell/UIManager.h"
#include "ui/shell/UIPage.h"
#include "protocol/lifecycle.pb.h"

namespace freekick::app {

namespace {

using S = net::ServerConnectionServices;

// Asked for on each call and never captured, so a handler bound early still meets the instance
// that exists when it runs, or null if there is none.
ServerConnection* Connection() { return ServerConnection::Instance(); }

// The event's visuals dress the player for the stage about to load.
void EventVisualsSessionStart() {
  // The overrides are computed from StageToLoad as it stands now, so the stage has to be chosen
  // before this is called.
  if (EventCustomVisualHandler* visuals = EventCustomVisualHandler::Get())
    visuals->OnGameSessionStart(visuals->ComputeStageOverrides(UIMatchMakingPage::StageToLoad, false));
}

// The opponent as the pairing names it: the record, the turn manager, and the
// matchmaking page that shows it and reports the field ready.
void OnOpponentChosen(const S::OpponentChosen& chosen) {
  const protocol::game_starting& data = chosen.data;
  // A false result leaves before anything is written, so the stored opponent, the turn manager and
  // the page keep what they held.
  if (!UIMatchMakingPage::LoadStage()) return;
  OtherUserDataStorage& opponent = OtherUserDataStorage::Instance();
  // With a fake server the record is left alone, and the name, id and level read from it below are
  // those it already holds.
  if (!chosen.fakeServer) {
    if (data.has_m_user_info_data()) {
      opponent.SetRealOpponent(data.opponent_id(), data.m_user_info_data().user_id(), data.opponent_display_name(),
                               data.m_user_info_data().display_name(), data.m_user_info_data().level());
    } else {
      // Without the user info block the level comes from the message itself, and nullopt marks the
      // two fields as absent. Reading the missing block would give protobuf defaults, such as
      // level 0, that look like real data.
      opponent.SetRealOpponent(data.opponent_id(), std::nullopt, data.opponent_display_name(), std::nullopt,
                               data.opponent_level());
    }
  }
  if (Rerora::GameplayManager* gm = Rerora::GameplayManager::Get()) gm->opponentAppVersion = chosen.opponentVersion;
  // Name, id and level are read back from the storage and not from the message, so this has to
  // follow SetRealOpponent.
  if (TurnManager* turns = TurnManager::Instance()) {
    const PlayerData* player = PlayerData::Instance();
    turns->SetPlayerId(player != nullptr ? player->userData.id : std::string());
    turns->SetOpponentName(opponent.GetOpponentDisplayName());
    turns->SetRealOpponentId(opponent.GetRealOpponentId());
    turns->SetOpponentLevel(opponent.GetOpponentLevel());
    // Copies the level set one line earlier; swapped, the two lines would show the previous
    // opponent's level.
    turns->SetVisibleOpponentLevel(turns->OpponentLevel());
    turns->SetOpponentClientVersion(data.opponent_client_version());
    turns->OpponentStats.assign(data.opponent_stats().begin(), data.opponent_stats().end());
    // Cleared first, because a message without a club would otherwise leave the last opponent's
    // club in place.
    turns->OpponentClubInfo.reset();
    if (data.has_opponent_club()) turns->OpponentClubInfo = data.opponent_club();
  }
  // The multiplier is static and written for this mode alone; in other modes it keeps its last
  // value.
  if (GameManager::Instance() != nullptr && GameManager::Instance()->CurrentGameplay() == GameManager::GameplayTypes::TargetRace) {
    Rerora::Rerora::comboDiminishingMultiplyer = static_cast<float>(data.game_metadata().fireball_decrease_multiplier());
  }
  // A rematch always walks through the matchmaking page again, which shows it
  // as a rematch with the opponent still to be revealed; a first match only
  // when the page is not shown. Either way the shots start from the first spot.
  if (chosen.rematch) {
    // Both flags are static and set before GoToPage below, so they are in place when the page
    // opens.
    UIMatchMakingPage::isRematching = true;
    UIMatchMakingPage::matchedOpponent = false;
    EventVisualsSessionStart();
  } else if (ReroraAnalyticsEvents* hub = ReroraAnalyticsEvents::Instance()) {
    hub->SetPlayWithFriend(PlayWithFriendsManager::Instance().ChallengeActive);
  }
  if (chosen.rematch || UIManager::ActivePageName() != "MatchMakingPage") {
    UIManager::GoToPage("MatchMakingPage");
    if (GameManager* game = GameManager::Instance()) game->OnChangingToPage("MatchMakingPage", false);
    if (LevelManager* level = LevelManager::Instance()) level->ResetPositions();
  }
  // Looked up after the possible page change, since the component is taken from whichever page is
  // active now. A page without it receives nothing.
  if (UIManager* pages = UIManager::Instance())
    if (UIPage* page = pages->ActivePage())
      if (auto* matchmaking = page->GetComponent<UIMatchMakingPage>()) matchmaking->OnOpponentChoosen(data);
}

}  // namespace

void BindOnlineMatch(UnwiredList& waiting) {
  S::leaveGameQueue = [](const std::string& page, bool onlyUI) {
    if (ServerConnection* c = Connection()) c->LeaveGameQueue(page, onlyUI);
  };
  // The popup gets a copy of the handler assigned just above, so this line must come second.
  // Assigning the slot again later would not reach the popup.
  UILoadingPopup::leaveGameQueue = S::leaveGameQueue;
  S::declineRematchRequest = [] {
    if (ServerConnection* c = Connection()) c->DeclineRematchRequest();
  };
  S::forceBotEnabled = [] { return GameManager::ForceBotEnabled; };
  S::noBotLogicEnabled = [] { return GameManager::NoBotLogicEnabled; };
  S::maxWaitingForMatching = [] {
    const ConfigurationManager* config = ConfigurationManager::Instance();
    return config != nullptr ? config->GetMaxWaitingForMatching() : 60;
  };
  S::usernameLimitCharacters = [] {
    ConfigurationManager* config = ConfigurationManager::Instance();
    return config != nullptr ? config->GetUsernameLimitCharacters() : std::string();
  };
  S::localizedText = [](const std::string& key) {
    const LocalizationManager* texts = LocalizationManager::Instance();
    // Without the localization manager the key itself is returned, so the caller still has a text
    // to show.
    return texts != nullptr ? texts->GetLocaleString(key) : key;
  };
  S::showFeedbackNegativeMessage = [](const std::string& text) { UIRoot::ShowFeedbackNegativeMessage(text); };
  S::popFrontPopup = [] {
    if (UIManager* pages = UIManager::Instance()) pages->PopPopup();
  };
  S::leaveCareerForChallenge = [] { UIMatchMakingPage::LeaveCareerForChallenge(); };
  S::challengeActive = [] { return PlayWithFriendsManager::Instance().ChallengeActive; };
  S::realOpponentId = [] { return OtherUserDataStorage::Instance().GetOpponentIdForServer(); };
  // The stadium loads beside the page while the player waits, so it is awake when the opponent is chosen.
  S::showMatchMakingPage = [] {
    // The page's own hide clears the flag: a challenge that starts while the
    // page shows (a career queue) keeps its way back to the career.
    const bool backToCareer = UIMatchMakingPage::BackToCareer;
    UIManager::GoToPage("MatchMakingPage");
    // The flag can only be kept or gained here: true before and cleared by the page change gives
    // true || false, and a flag set by the change itself survives as false || true.
    UIMatchMakingPage::BackToCareer = backToCareer || UIMatchMakingPage::BackToCareer;
    // The result is not needed yet; OnOpponentChosen calls LoadStage again and stops there if it
    // fails.
    UIMatchMakingPage::LoadStage();
  };
  S::onOpponentChosen = OnOpponentChosen;
  S::matchStageComing = [] { return UIMatchMakingPage::StageComing(); };
  S::multiplayerSessionStarted = [] {
    if (GameManager::isInCareerMode)
      if (CareerManager* career = CareerManager::Instance())
        career->CareerStageWasPlayedWithInfiniteMatchesActive = career->IsInfiniteMatchesActive();
    // Runs in and out of career mode, as the nested conditions above govern the single assignment
    // only.
    EventVisualsSessionStart();
  };
  S::eventVisualsSessionFinished = [] {
    if (EventCustomVisualHandler* visuals = EventCustomVisualHandler::Get()) visuals->OnGameSessionFinished();
  };
  S::freeMatchTargets = [] {
    if (Rerora::Targets::TargetsManager* targets = Rerora::Targets::TargetsManager::Get()) targets->freeAllTarget(true);
  };
  S::requestClubLeagueEntry = [] {
    RYClubs::ClubManager* clubs = RYClubs::ClubManager::Get();
    // The null test has to stand first, and a club feature in any status but Unlocked sends no
    // request.
    if (clubs != nullptr && clubs->ClubFeatureStatus == RYClubs::StatusType::Unlocked) clubs->TryRequestLeagueEntry(false);
  };
  S::playerDefends = [] {
    const GameManager* game = GameManager::Instance();
    return game != nullptr && game->PlayerAttackerDefenderRole == GameManager::AttackerDefenderRoleType::Defender;
  };
  // The coming match's emotes: EmotesBindings.cpp.
  BindMatchFlow(waiting);
  BindClubChat(waiting);
}

}  // namespace freekick::app
