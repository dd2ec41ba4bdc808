#include "app/SessionSteps.h"
#include "app/RateBindings.h"

#include <map>
#include <set>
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

void ConfigurationSteps(const net::SessionStep& s) {
  ConfigurationManager* config = ConfigurationManager::Instance();
  switch (s.step) {
    case 20:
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
        if (UIPopup* front = pages->FrontPopup()) front->gameObject()->SendMessage("LoginCallback", true, engine::SendMessageOptions::DontRequireReceiver);
      }
      break;
    case 68:
      UIRoot::RemoveNetworkErrorPanel();
      UIRoot::RemoveWaitingMiniPanel();
      if (UIDynamic::UIDynamicManager* dynamic = UIDynamic::UIDynamicManager::Instance()) {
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
  GameManager::SendMyOnlineStatusEnabled = n.SendMyOnlineStatusEnabled;
  GameManager::ReceiveFriendsOnlineStatusEnabled = n.ReceiveFriendsOnlineStatusEnabled;
  GameManager::ShowUpgradeInfoPanel = n.ShowUpgradeInfoPanel;
  if (n.FacebookLoginPrize > 0) GameManager::FacebookLoginPrize = n.FacebookLoginPrize;
  GameManager::FacebookLoginName = n.FacebookLoginName;
  if (n.UpgradeGamePrize >= 0) GameManager::UpgradeGamePrize = n.UpgradeGamePrize;
  GameManager::UpgradeGameInvite = n.UpgradeGameInvite;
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
      GameManager::CompetitionResultInfo.reset();
      GameManager::CompetitionAwardResultList.reset();
      CopyNotices(connection->sessionNotices);
      break;
    case 67:
      // The competition reminder's date, derived by the connection from this session.
      if (connection->sessionNotices.CompetitionNotifDateTime) {
        GameManager::CompetitionNotifDateTime = *connection->sessionNotices.CompetitionNotifDateTime;
      }
      CopyNotices(connection->sessionNotices);
      break;
    default:
      CopyNotices(connection->sessionNotices);
      break;
  }
}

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
    connection->CheckForPendingMatch(ServerConnection::PendingMatch::Bot);
    connection->CheckForPendingMatch(ServerConnection::PendingMatch::Minigame);
  } else if (s.step == 82 && S::ActivePageName() == "MatchMakingPage") {
    connection->LeaveGameQueue("MainPage", true);
  }
}

void PresentationSteps(const net::SessionStep& s) {
  if (s.step == 54) {
    const ServerConnection* connection = ServerConnection::Instance();
    if (connection != nullptr && connection->CurrentServerProps().lowEndMT) {
      MemoryInfo::SMALL_RAM_BOUND = *connection->CurrentServerProps().lowEndMT;
    }
  } else if (s.step == 92) {
    if (EventCustomVisualHandler* visuals = EventCustomVisualHandler::Get()) {
      visuals->OnServerDataReceived({s.data.stadium_override_trigger_data().begin(),
                                     s.data.stadium_override_trigger_data().end()});
    }
  }
}

// The lobby, when the interface holds it.
UIMainPage* MainPageOfInterface() {
  const UIRoot* root = UIRoot::Instance();
  engine::GameObject* page = root != nullptr ? root->MainPage.get() : nullptr;
  return page != nullptr ? page->GetComponent<UIMainPage>() : nullptr;
}

void LobbySteps(const net::SessionStep& s) {
  if (s.step == 18) RateItOnSessionState(s.data);
  if (s.step == 70) {
    if (UIMainPage* page = MainPageOfInterface()) page->ResetIsInitialized();
    UITiersPage::FirstTimeInTiersPageShooting = true;
    UITiersPage::FirstTimeInTiersPageAttackerDefender = true;
  }
  if (s.step == 77 && UIManager::ActivePageName() == "MainPage") {
    if (UIMainPage* page = MainPageOfInterface()) page->RefreshButtons();
  }
  if (s.step == 90) {
    if (BackgroundImagesHandler* backgrounds = BackgroundImagesHandler::Get()) backgrounds->LoadBackgroundImage();
  }
}

// What each area still lacks at its steps, for the list.
const std::map<SessionArea, const char*>& PartlyBound() {
  static const std::map<SessionArea, const char*> notes = {
      // Steps 29 (the highest paid price) and 67 (the competition reminder's date) are bound with the
      // session flags, the delayed updates and the page report.
      {SessionArea::Core, ""},
      // Steps 69 and 74 are the connection's own (the final login notice, the page change).
      {SessionArea::Shell, ""},
      {SessionArea::Match, ""},  // steps 7 and 48 (the chat's flags)
      {SessionArea::Presentation, ""},
      {SessionArea::Matchmaking, ""},
      {SessionArea::Leaderboards, ""},
      {SessionArea::Cups, ""},  // step 54's contributors' rank cap and steps 84 to 86 (CountryCompetitionBindings.cpp)
      {SessionArea::Events, ""},  // steps 31 to 35 run the connection's event steps (SpecialEventsBindings.cpp)
      {SessionArea::Career, ""},  // steps 46, 56, 70 and 96 (CareerBindings.cpp)
      {SessionArea::Configuration, ""},
      {SessionArea::Equipment, ""},  // steps 26 and 37 (EquipmentBindings.cpp); slot 10 goes to the emotes at step 94
      {SessionArea::Emotes, ""},  // steps 54 (the sticker switch) and 94 (the equipped emotes), EmotesBindings.cpp
      {SessionArea::Adverts, ""},  // steps 40 and 97 (TrafficBindings.cpp)
      {SessionArea::Analytics, ""},  // steps 30 and 99 (AnalyticsHubBindings.cpp)
      {SessionArea::Clubs, ""},    // steps 54, 99 and 103 (ClubBindings.cpp)
      {SessionArea::Profile, ""},  // bound with the profile's picture (CoreBindings.cpp)
      {SessionArea::Balls, ""},    // bound with the balls (EquipmentBindings.cpp)
      {SessionArea::Login, ""},    // bound with the login days (LoginBindings.cpp)
      {SessionArea::SeasonPass, ""},  // bound with the season pass (SeasonPassBindings.cpp)
      {SessionArea::Purchases, ""},   // step 43: the store's load and the purchaser flag (PurchasesBindings.cpp)
      // Steps 27 and 63 unload the bundles, save and rebuild the engine and publish the session's events
      // (PromotionEngineBindings.cpp), 62 and 64 run the lobby button's session and election
      // (LobbyButtonBindings.cpp), 80 redeems a reward link (RewardedLinksBindings.cpp).
      {SessionArea::Promotions, ""},
      {SessionArea::Friends, ""},  // steps 38, 50, 70 and 79 (FriendsBindings.cpp)
      {SessionArea::Missions, ""},  // steps 2, 36, 71 and 95 (MissionsBindings.cpp)
      {SessionArea::Shop, ""},      // step 17: the first visit, the deal answers (ShopBindings.cpp)
      {SessionArea::Deals, ""},     // steps 5, 89 and 98: ball cards, the deal set, the piggy points (DealsBindings.cpp)
      {SessionArea::MatchPages,
       ""},  // steps 65 and 100: the tutorial's progress and the soft tutorial (TutorialBindings.cpp)
      {SessionArea::Prizes, ""},  // steps 49, 61, 88 and 93: timed bags, boosts, welcome bonus (RewardsBindings.cpp)
      {SessionArea::MiniGames, ""},  // step 87 (MiniGamesBindings.cpp) and step 102 (TrickshotsBindings.cpp)
      // Steps 23 and 51 (the social network's permissions and first-login like), 39 (the newsfeed's paying
      // flag) and 42 (the account deletion's session): PlatformServicesBindings.cpp.
      {SessionArea::Platform, ""},
      // Step 41 starts the consent flow (ConsentsBindings.cpp); step 70's removal
      // of challenge notices runs with the friends' step 70 (FriendsBindings.cpp).
      {SessionArea::Consents, ""},
      // Steps 18 (the rating switch), 70 (the main page and the tiers page's first visits), 77 (the main
      // page) and 90 (its background).
      {SessionArea::Lobby, ""},
  };
  return notes;
}

}  // namespace

void BindSessionSteps(UnwiredList& waiting) {
  S::OnSession(SessionArea::Configuration) = ConfigurationSteps;
  S::OnSession(SessionArea::Shell) = ShellSteps;
  S::OnSession(SessionArea::Core) = CoreSteps;
  S::OnSession(SessionArea::Match) = MatchSteps;
  S::OnSession(SessionArea::Presentation) = PresentationSteps;
  S::OnSession(SessionArea::Lobby) = LobbySteps;
  S::OnSession(SessionArea::Matchmaking) = MatchmakingSteps;

  std::map<SessionArea, std::set<int32_t>> steps;
  for (const auto& [step, area] : S::SessionCalls()) steps[area].insert(step);
  for (const auto& [area, numbers] : steps) {
    const auto partly = PartlyBound().find(area);
    if (partly != PartlyBound().end() && std::string(partly->second).empty()) continue;
    std::string list;
    for (int32_t n : numbers) list += (list.empty() ? "" : ", ") + std::to_string(n);
    const std::string name = std::string("ServerConnectionServices::OnSession(") + S::SessionAreaName(area) + ")";
    waiting.Hook(name, partly != PartlyBound().end() ? std::string(S::SessionAreaName(area)) + ": " + partly->second
                                                      : std::string(S::SessionAreaName(area)) + ": session steps " + list);
  }
}

}  // namespace freekick::app
