/*
 * Turns the numbered steps of a received session state into calls on the configuration, the shell,
 * the lobby, the match and the other areas above the connection. BindSessionSteps places one
 * function per area in the connection's hooks, and each function picks out the step numbers it
 * knows. The message itself comes in s.data, while values the connection has derived from it are
 * read from ServerConnection::sessionNotices. Targets reached through an instance are looked up at
 * the moment of the call, and one that does not exist is passed over without keeping the step for
 * later.
 */
#include "app/SessionSteps.h"
#include "app/RateBindings.h"

#include <string>

#include "config/ConfigurationManager.h"
#include "config/KVMapHolderManager.h"
#include "config/ReroraABTests.h"
#include "controller/GameManager.h"
#include "downloads/BackgroundImagesHandler.h"
#include "career/tiers/UITiersPage.h"
#include "lobby/UIMainPage.h"
#include "match/control/GameplayManager.h"
#include "match/chat/ChatManager.h"
#include "net/ServerConnection.h"
#include "net/ServerConnectionServices.h"
#include "persistence/LocalizationManager.h"
#include "persistence/Mlp.h"
#include "core/MemoryInfo.h"
#include "presentation/stage/EventCustomVisualHandler.h"
#include "ui/UIRoot.h"
#include "ui/panels/UIFeedbackMessage.h"
#include "ui/panels/UIFeedbackMessageDoubleLine.h"
#include "social/panels/UISendGiftsPanel.h"
#include "ui/shell/UIDynamicManager.h"
#include "ui/shell/UIManager.h"
#include "ui/shell/UIPopup.h"
#include "protocol/notices.pb.h"
#include "protocol/prizes.pb.h"
#include "protocol/session_state.pb.h"

namespace freekick::app {

namespace {

using net::SessionArea;
using S = net::ServerConnectionServices;

// The order of the steps matters: 44 hands over the test groups, and 47 parses the tabs that
// depend on them.
void ConfigurationSteps(const net::SessionStep& s) {
  ConfigurationManager* config = ConfigurationManager::Instance();
  switch (s.step) {
    case 20:
      // Only a strictly newer version starts a check. With version 14 in use, an announced 14 or
      // 13 does nothing and a 15 goes on. The wanted version is stored before the check is
      // started.
      if (config != nullptr && config->GetUsedConfigurationVersion() < s.data.latest_configuration()) {
        ConfigurationManager::ServerUpdateCheckVersion = s.data.latest_configuration();
        config->CheckConfigurationFile();
      }
      break;
    case 37:
      if (config != nullptr) config->InitializeCharacterCustomizationManager();
      break;
    case 44:
      // One A/B parse per session: the groups, then the texts that depend on them.
      {
        // A session without tests still hands over an empty list. The texts are told afterwards
        // even when there is no test manager, so they do not depend on this branch having run.
        if (ReroraABTests* tests = ReroraABTests::Instance()) {
          std::vector<std::pair<std::string, std::string>> groups;
          for (const protocol::abtest_registration& test : s.data.user_abtests()) {
            groups.emplace_back(test.test_id(), test.test_group());
          }
          tests->TreatABTestData(groups);
        }
        if (LocalizationManager* texts = LocalizationManager::Instance()) texts->OnABTestProcessed();
      }
      break;
    case 45:
      // Pairs go over in the message's order with any repeated ids kept; what a repeat means is
      // left to the manager. A session without entries registers an empty list.
      if (KVMapHolderManager* keyValues = KVMapHolderManager::Get()) {
        std::vector<std::pair<std::string, std::string>> entries;
        for (const protocol::kv_map& entry : s.data.user_kv_map()) entries.emplace_back(entry.kv_id(), entry.kv_group());
        keyValues->RegisterKeyValues(entries);
      }
      break;
    case 47:
      // Before the first parse the main parse runs these itself, with the groups just handed over.
      if (config != nullptr && config->dataReady) {
        config->ParseABTestedTabs();
        config->OverrideLeaderBoardPrizes(s.data.leaderboard_tag());
      }
      break;
    default:
      break;
  }
}

void ShellSteps(const net::SessionStep& s) {
  switch (s.step) {
    case 19:
      // The popup in front hears that the login completed (if it listens).
      if (UIManager* pages = UIManager::Instance()) {
        // Sent by method name, so the shell need not know the popup's type. A popup that handles
        // the login has to keep a method called exactly LoginCallback.
        if (UIPopup* front = pages->FrontPopup()) front->gameObject()->SendMessage("LoginCallback", true, engine::SendMessageOptions::DontRequireReceiver);
      }
      break;
    case 68:
      UIRoot::RemoveNetworkErrorPanel();
      UIRoot::RemoveWaitingMiniPanel();
      if (UIDynamic::UIDynamicManager* dynamic = UIDynamic::UIDynamicManager::Instance()) {
        // Asked first so that Hide is not called for a panel that was never set up. The string and
        // the template type name the same panel, so a rename has to change both.
        if (dynamic->IsElementInitialised("UIFeedbackMessage")) dynamic->Hide<UIFeedbackMessage>(true);
        if (dynamic->IsElementInitialised("UIFeedbackMessageDoubleLine")) dynamic->Hide<UIFeedbackMessageDoubleLine>(true);
        if (dynamic->IsElementInitialised("UISendGiftsPanel")) dynamic->Hide<UISendGiftsPanel>(true);
      }
      break;
    case 78:
      UIRoot::SetAvoidChallenges(false);
      break;
    default:
      break;
  }
}

// The game controller keeps what the lobby presents later; the connection
// derives it, step by step, and each of its steps hands the flags over.
void CopyNotices(const ServerConnection::SessionNotices& n) {
  // Runs after nearly every step of a session, so repeating it must do no harm. The plain
  // assignments here and in the last block also carry false and zero, which clears what an earlier
  // session left.
  GameManager::SendMyOnlineStatusEnabled = n.SendMyOnlineStatusEnabled;
  GameManager::ReceiveFriendsOnlineStatusEnabled = n.ReceiveFriendsOnlineStatusEnabled;
  GameManager::ShowUpgradeInfoPanel = n.ShowUpgradeInfoPanel;
  // A session raises these; the lobby lowers them once it has shown them, and
  // a later session without them leaves what is still to be shown.
  if (n.FacebookLoginPrize > 0) GameManager::FacebookLoginPrize = n.FacebookLoginPrize;
  if (n.FacebookLoginName) GameManager::FacebookLoginName = true;
  // Zero counts as a value here and only a negative number means none, unlike the login prize
  // above, which needs more than zero. With 50 pending in both, a new 0 leaves the login prize at
  // 50 but sets this one to 0, and a -1 here would keep the 50.
  if (n.UpgradeGamePrize >= 0) GameManager::UpgradeGamePrize = n.UpgradeGamePrize;
  if (n.UpgradeGameInvite) GameManager::UpgradeGameInvite = true;
  GameManager::CanShowFreeSpinAvailable = n.CanShowFreeSpinAvailable;
  GameManager::FirstSessionGiftAvailable = n.FirstSessionGiftAvailable;
  GameManager::FreeSpinAvailable = n.FreeSpinAvailable;
  GameManager::DailyBonusQuantity = n.DailyBonusQuantity;
  GameManager::DailyBonusType = n.DailyBonusType;
  GameManager::LeaguePromoIdx = n.LeaguePromoIdx;
  GameManager::ShowLastCompetitionLeagueResult = n.ShowLastCompetitionLeagueResult;
  GameManager::FacebookInviteRewardList = n.FacebookInviteRewardList;
  GameManager::ShowFacebookFriendsInvite = n.ShowFacebookFriendsInvite;
  GameManager::ShowFacebookInviteLogin = n.ShowFacebookInviteLogin;
  GameManager::CanShowLuckyShotAvailable = n.CanShowLuckyShotAvailable;
}

// Unlike the other areas, a step without a case of its own still does something: it copies the
// notices, because the connection may have derived more of them by then. Only step 14 leaves them
// alone.
void CoreSteps(const net::SessionStep& s) {
  const ServerConnection* connection = ServerConnection::Instance();
  if (connection == nullptr) return;
  switch (s.step) {
    case 14:
      GameManager::ResetUserInfoUpdateDelayed();
      break;
    case 29:
      // Read once the profile has opened the player's store (step 28).
      Mlp::Load();
      CopyNotices(connection->sessionNotices);
      break;
    case 57:
      // CopyNotices writes none of these three, so the results of an earlier session would stay if
      // they were not emptied here.
      GameManager::CompetitionResultInfo.reset();
      GameManager::CompetitionAwardResultList.reset();
      GameManager::CompetitionAwardsOwed = {};
      CopyNotices(connection->sessionNotices);
      break;
    case 67:
      // The competition reminder's date, derived by the connection from this session.
      if (connection->sessionNotices.CompetitionNotifDateTime) {
        // The date is optional. A session without one leaves the earlier reminder date in place
        // instead of clearing it.
        GameManager::CompetitionNotifDateTime = *connection->sessionNotices.CompetitionNotifDateTime;
      }
      CopyNotices(connection->sessionNotices);
      break;
    default:
      CopyNotices(connection->sessionNotices);
      break;
  }
}

// Step 7 reaches the gameplay manager only if one exists at that moment. Nothing is remembered for
// a match that begins later.
void MatchSteps(const net::SessionStep& s) {
  if (s.step == 48) {
    if (ChatManager* chat = ChatManager::Instance()) chat->RefreshActiveFlags();
    return;
  }
  if (s.step != 7) return;
  if (Rerora::GameplayManager* gameplay = Rerora::GameplayManager::Get()) gameplay->SessionStateReceived();
}

// A new session state ends the wait for a matching (73), settles the matches
// left unfinished offline (76) and takes an open matchmaking page back to the
// lobby (82).
void MatchmakingSteps(const net::SessionStep& s) {
  ServerConnection* connection = ServerConnection::Instance();
  if (connection == nullptr) return;
  if (s.step == 73) {
    connection->StopMatchmakingTimeout();
  } else if (s.step == 76) {
    // Both kinds are checked in turn, whatever the first check finds, so a pending bot match does
    // not keep a pending minigame from being settled.
    connection->CheckForPendingMatch(ServerConnection::PendingMatch::Bot);
    connection->CheckForPendingMatch(ServerConnection::PendingMatch::Minigame);
  } else if (s.step == 82 && S::ActivePageName() == "MatchMakingPage") {
    // The page is read when step 82 comes, not when the session began. A player who is on any
    // other page by then is not sent to the lobby from here.
    connection->LeaveGameQueue("MainPage", true);
  }
}

void PresentationSteps(const net::SessionStep& s) {
  if (s.step == 54) {
    const ServerConnection* connection = ServerConnection::Instance();
    // The bound is replaced only when the server names one; otherwise MemoryInfo keeps the value
    // it has.
    if (connection != nullptr && connection->CurrentServerProps().lowEndMT) {
      MemoryInfo::SMALL_RAM_BOUND = *connection->CurrentServerProps().lowEndMT;
    }
  } else if (s.step == 92) {
    // The handler gets a list built from the message's entries. It is called for an empty list
    // too, so it also hears that a session brings no overrides.
    if (EventCustomVisualHandler* visuals = EventCustomVisualHandler::Get()) {
      visuals->OnServerDataReceived({s.data.stadium_override_trigger_data().begin(),
                                     s.data.stadium_override_trigger_data().end()});
    }
  }
}

// The lobby, when the interface holds it.
UIMainPage* MainPageOfInterface() {
  // Null when there is no interface root, no main page object or no UIMainPage on it, so callers
  // have to check the result.
  const UIRoot* root = UIRoot::Instance();
  engine::GameObject* page = root != nullptr ? root->MainPage.get() : nullptr;
  return page != nullptr ? page->GetComponent<UIMainPage>() : nullptr;
}

void LobbySteps(const net::SessionStep& s) {
  if (s.step == 18) RateItOnSessionState(s.data);
  if (s.step == 70) {
    // Only the page's own reset needs the lobby to exist. The two first-time flags below are
    // static and are raised again either way.
    if (UIMainPage* page = MainPageOfInterface()) page->ResetIsInitialized();
    UITiersPage::FirstTimeInTiersPageShooting = true;
    UITiersPage::FirstTimeInTiersPageAttackerDefender = true;
  }
  // Buttons are refreshed only while the lobby is the active page, whereas the reset at step 70
  // reaches it behind another page too.
  if (s.step == 77 && UIManager::ActivePageName() == "MainPage") {
    if (UIMainPage* page = MainPageOfInterface()) page->RefreshButtons();
  }
  if (s.step == 90) {
    if (BackgroundImagesHandler* backgrounds = BackgroundImagesHandler::Get()) backgrounds->LoadBackgroundImage();
  }
}

}  // namespace

// Has to run before the first session state arrives, or its steps find no function here. Each area
// holds a single function, so assigning one again replaces it; a new step belongs inside its
// area's function, not in a second binding.
void BindSessionSteps(UnwiredList& /*waiting*/) {
  S::OnSession(SessionArea::Configuration) = ConfigurationSteps;
  S::OnSession(SessionArea::Shell) = ShellSteps;
  S::OnSession(SessionArea::Core) = CoreSteps;
  S::OnSession(SessionArea::Match) = MatchSteps;
  S::OnSession(SessionArea::Presentation) = PresentationSteps;
  S::OnSession(SessionArea::Lobby) = LobbySteps;
  S::OnSession(SessionArea::Matchmaking) = MatchmakingSteps;
}

}  // namespace freekick::app
