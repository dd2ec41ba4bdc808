/*
 * Connects the club managers with the rest of the client by filling hook tables: pages ask about
 * membership, unlock level and logos, and the club manager gets its popups, waiting panels, footer
 * badge and prizes. Server values come in the other way, through the session steps. The hooks look
 * their managers up when called, not when bound, so BindClubs may run before those exist and a
 * missing one gives a default or no action. BindClubs wraps the connection-lost handler it finds,
 * so a handler assigned later without wrapping would drop the club part.
 */
#include "app/ClubBindings.h"

#include <memory>

#include "app/JourneyLog.h"
#include "app/Subsystems.h"
#include "clubs/ClubManager.h"
#include "clubs/CorvellClubChatManager.h"
#include "clubs/CorvellClubManager.h"
#include "clubs/CorvellClubServerModule.h"
#include "clubs/CorvellClubsLogoData.h"
#include "clubs/UIClubLogo.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "lobby/FooterManager.h"
#include "lobby/UIMainPage.h"
#include "match_ui/UIMatchMakingPage.h"
#include "match_ui/tutorial/SoftTutorialManager.h"
#include "net/ServerConnection.h"
#include "net/ServerConnectionServices.h"
#include "protocol/player.pb.h"
#include "protocol/session_state.pb.h"
#include "rewards/GenericPrizeHandler.h"
#include "match_ui/UIRewardPage.h"
#include "ui/UIRoot.h"
#include "ui/panels/UIFeedbackMessage.h"
#include "ui/panels/UIWaitingPanel.h"
#include "ui/shell/LocalizedText.h"
#include "ui/shell/UIDynamicManager.h"
#include "ui/shell/UIManager.h"

namespace freekick::app {

namespace {

// The club feature is on for the player: unlocked by level, the test group and the server.
bool ClubsUnlockedForPlayer() {
  const RYClubs::ClubManager* manager = RYClubs::ClubManager::Get();
  return manager != nullptr && manager->ClubFeatureStatus == RYClubs::StatusType::Unlocked;
}

// Gives the configured level, or -1 when there is no manager, no configuration or the feature is
// off. Footer, main page and reward page share this function, so they get the same answer.
int32_t ClubUnlockLevel() {
  RYClubs::ClubManager* manager = RYClubs::ClubManager::Get();
  if (manager == nullptr || manager->CurrentConfiguration() == nullptr || !manager->IsFeatureEnabled()) return -1;
  return manager->CurrentConfiguration()->UnlockLevel;
}

// Picks the club steps out of the session by number and ignores the others. With no club manager
// the step is dropped, not kept for later.
void ClubSessionSteps(const net::SessionStep& step) {
  CorvellClubManager* manager = CorvellClubManager::Get();
  if (manager == nullptr) return;
  const ServerConnection* connection = ServerConnection::Instance();
  switch (step.step) {
    case 54: {
      // This step reads its values from the connection's current server props, not from the step's
      // data, so without a connection the manager keeps what it had.
      if (connection == nullptr) break;
      const net::ServerProps& props = connection->CurrentServerProps();
      manager->SetTimers(static_cast<float>(props.clubLdbExp), static_cast<float>(props.clubMainExp),
                         static_cast<float>(props.clubAppExp));
      // The server's flag says off while the manager's says on, hence the negation: disableClubs
      // true becomes enabled false.
      manager->SetFeatureEnabledFromServer(!props.disableClubs);
      manager->SetLogoInMMEnabled(props.clubsLogoInMatchmaking);
      manager->SetCurrentUserRegionForClub(props.clubRegion);
      break;
    }
    case 99:
      manager->OnSessionStateReceived(step.data.club_id(), step.userChanged);
      break;
    case 103:
      if (CorvellClubServerModule* module = manager->GameServerModule()) {
        // The settings are optional in the message. The defaults are populated in either case, and
        // after the settings, so that they follow any that have just come.
        if (step.data.has_club_settings_data()) module->SetClubSearchSettings(step.data.club_settings_data());
        module->PopulateDefaultSearchData();
      }
      break;
    default:
      break;
  }
}

void BindClubPresentation(UnwiredList& /*waiting*/) {
  CorvellClubManager::Hooks& h = CorvellClubManager::hooks();
  h.activePageName = [] { return UIManager::ActivePageName(); };
  h.screenFree = [] {
    // The connection panel covers the page: a club popup under it would go unseen.
    if (UIRoot::WaitConnectionPanelIsEnabled()) return false;
    UIManager* pages = UIManager::Instance();
    // With no UIManager there is no popup to be in the way, so the screen counts as free.
    return pages == nullptr || pages->FrontPopup() == nullptr;
  };
  h.roundTripMs = [] {
    const ServerConnection* connection = ServerConnection::Instance();
    return connection != nullptr ? connection->GetRTT() : 0.0f;
  };
  // The wait has two stages. With slow false only input is blocked; with slow true the "please
  // wait" panel is shown, and the input block is left as it is.
  h.showWaiting = [](bool slow) {
    if (!slow) {
      const CorvellClubManager* clubs = CorvellClubManager::Get();
      // The block is given one second more than the manager's own timeout, so that it does not end
      // before the wait does. Without a manager this is 15.0 + 1.0 = 16 seconds.
      UIRoot::ShowInputBlockingPanel("club request", (clubs != nullptr ? clubs->waitingTimeoutSeconds : 15.0) + 1.0);
      return;
    }
    UIDynamic::UIDynamicManager* dynamic = UIDynamic::UIDynamicManager::Instance();
    if (UIWaitingPanel* panel = dynamic != nullptr ? dynamic->Show<UIWaitingPanel>() : nullptr)
      panel->Setup(UIDynamic::LocalizedText("feedback_please_wait"), true, 0.0f);
  };
  // Undoes both stages, whichever was reached. A quick answer can come before the slow stage, so
  // the panel is hidden only if it was ever initialised.
  h.hideWaiting = [] {
    UIRoot::RemoveInputBlockingPanel();
    UIDynamic::UIDynamicManager* dynamic = UIDynamic::UIDynamicManager::Instance();
    if (dynamic != nullptr && dynamic->IsElementInitialised("UIWaitingPanel")) dynamic->Hide<UIWaitingPanel>(true);
  };
  h.localized = [](const std::string& key) { return UIDynamic::LocalizedText(key); };
  // The title comes as a key and is localised here, the text is shown as given, and the button's
  // key is passed on as a key. Callers must localise the text themselves.
  h.showFeedback = [](const std::string& titleKey, const std::string& text, const std::string& buttonKey) {
    UIDynamic::UIDynamicManager* dynamic = UIDynamic::UIDynamicManager::Instance();
    if (UIFeedbackMessage* message = dynamic != nullptr ? dynamic->Show<UIFeedbackMessage>() : nullptr)
      message->Setup(UIDynamic::LocalizedText(titleKey), text, 0.58f, nullptr, false, true, buttonKey);
  };
  h.refreshFooterBadge = [] {
    if (FooterManager* footer = FooterManager::Instance()) footer->RefreshClubBadge();
  };
  h.userClubReceived = [](const RYClubs::ClubInfo& club, RYClubs::MemberRole role) {
    const char* named = role == RYClubs::MemberRole::Captain       ? "captain"
                        : role == RYClubs::MemberRole::ViceCaptain ? "vice-captain"
                                                                    : "member";
    if (JourneyLog* journey = engine::FindObjectOfType<JourneyLog>())
      journey->Record("club: " + club.Name + " (" + named + "), " + std::to_string(club.MembersCount()) + " members");
  };
  h.grantPrize = [](const protocol::user_info_update& update, const std::string& key) {
    // HandlePrizes wants a place for a timed bag reward; nothing here reads it afterwards.
    std::optional<TimedBagReward> ignored;
    GenericPrizeHandler::HandlePrizes(update, nullptr, ignored, {"club_league", key});
  };
}

}  // namespace

bool PlayerIsInClub() {
  const RYClubs::ClubManager* manager = RYClubs::ClubManager::Get();
  return manager != nullptr && manager->UserIsInAClub();
}

RYClubs::UIClubLogo* ClubLogoIn(engine::GameObject* view) {
  return view != nullptr ? view->GetComponentInChildren<RYClubs::UIClubLogo>(true) : nullptr;
}

void BindClubs(UnwiredList& waiting) {
  FooterManager::hooks().inClub = PlayerIsInClub;
  SoftTutorialManager::isPlayerInClub = PlayerIsInClub;
  // Values from the server (a club's avatar) are packed in the game's layout.
  UIMatchMakingPage::hooks().clubLogo = [](engine::GameObject* logoView, int32_t logoData) {
    // The packed number is unpacked into a new logo data object on each call. A view without a
    // logo widget is left alone.
    if (RYClubs::UIClubLogo* logo = ClubLogoIn(logoView))
      logo->Setup(std::make_shared<CorvellClubsLogoData>(logoData), false);
  };
  // The footer's clubs button shows the player's club logo, small.
  FooterManager::hooks().refreshClubLogo = [] {
    const FooterManager* footer = FooterManager::Instance();
    const RYClubs::ClubManager* manager = RYClubs::ClubManager::Get();
    RYClubs::UIClubLogo* logo = footer != nullptr ? ClubLogoIn(footer->clubLogo.get()) : nullptr;
    if (logo == nullptr) return;
    // One branch is nullptr, so the conditional makes a temporary; the const reference keeps it
    // alive to the end of the lambda.
    const auto& club = manager != nullptr ? manager->UserClub() : nullptr;
    // Setup is called with null logo data when the player has no club, not skipped, so the widget
    // is told of that too.
    logo->Setup(club ? club->LogoData : nullptr, true);
  };
  // The footer follows the club news: the player's club arriving turns the
  // friends button into the club's, the chat's history and unread count move its badge.
  FooterManager::hooks().followClubNews = []() -> std::function<void()> {
    RYClubs::ClubManager* manager = RYClubs::ClubManager::Get();
    // The result is the function that ends the subscriptions. Here it is empty, and calling an
    // empty std::function throws, so the caller must test it first.
    if (manager == nullptr) return {};
    const engine::EventToken info = manager->onClubInfoReceived.Subscribe([](const RYClubs::ClubInfo&) {
      // The footer is looked up at each event, not captured, so news that comes while there is no
      // footer does nothing.
      if (FooterManager* footer = FooterManager::Instance()) footer->SetupAbTest(false);
    });
    CorvellClubChatManager* chat = CorvellClubChatManager::Instance();
    // Without a chat manager both tokens stay 0 and are never used, as the teardown's chat
    // reference is then null.
    engine::EventToken history = 0, unread = 0;
    if (chat != nullptr) {
      history = chat->OnChatHistoryRecieved.Subscribe([] {
        if (FooterManager* footer = FooterManager::Instance()) footer->RefreshClubBadgeFromHistory();
      });
      unread = chat->OnUnreadMessageCountChanged.Subscribe([] {
        if (FooterManager* footer = FooterManager::Instance()) footer->RefreshClubBadge();
      });
    }
    // The teardown keeps references to the very managers subscribed to, because a token means
    // something only to the event that issued it. Each is checked before use, since a manager may
    // be gone by then.
    return [info, history, unread, clubs = engine::Ref<RYClubs::ClubManager>(manager),
            talk = engine::Ref<CorvellClubChatManager>(chat)] {
      if (RYClubs::ClubManager* current = clubs.get()) current->onClubInfoReceived.Unsubscribe(info);
      if (CorvellClubChatManager* current = talk.get()) {
        current->OnChatHistoryRecieved.Unsubscribe(history);
        current->OnUnreadMessageCountChanged.Unsubscribe(unread);
      }
    };
  };
  UIMatchMakingPage::hooks().clubs = [] {
    UIMatchMakingPage::ClubsState state;
    const CorvellClubManager* manager = CorvellClubManager::Get();
    if (manager == nullptr) return state;
    state.unlocked = ClubsUnlockedForPlayer();
    state.logoInMatchmaking = manager->LogoInMMEnabled();
    // The card carries the logo as the number from CreateServerId, or 0 for a club without logo
    // data. With no club, userClub is left as it was made.
    if (const auto& club = manager->UserClub())
      state.userClub = UIMatchMakingPage::ClubCard{club->LogoData ? club->LogoData->CreateServerId() : 0, club->Name};
    return state;
  };
  FooterManager::hooks().clubFeatureEnabled = [] {
    RYClubs::ClubManager* manager = RYClubs::ClubManager::Get();
    return manager != nullptr && manager->IsFeatureEnabled();
  };
  FooterManager::hooks().clubUnlockLevel = ClubUnlockLevel;
  UIMainPage::hooks().clubsUnlockLevel = ClubUnlockLevel;
  UIRewardPage::hooks().clubsUnlockLevel = ClubUnlockLevel;
  net::ServerConnectionServices::OnSession(net::SessionArea::Clubs) = ClubSessionSteps;
  // A club request on its way when the connection goes is never answered: its wait ends with it.
  net::ServerConnectionServices::onConnectionLost = [lost = net::ServerConnectionServices::onConnectionLost](
                                                        bool forced, bool doLogin) {
    // The capture copies the earlier handler before the assignment replaces it. Each call of
    // BindClubs wraps the one before, so binding twice would run the club part twice for one lost
    // connection.
    CorvellClubManager* manager = CorvellClubManager::Get();
    if (CorvellClubServerModule* module = manager != nullptr ? manager->GameServerModule() : nullptr)
      module->OnConnectionLost();
    // The earlier handler runs last, with the same arguments, once the club wait has been dealt
    // with. It may be empty if none was set.
    if (lost) lost(forced, doLogin);
  };
  BindClubPresentation(waiting);
}

}  // namespace freekick::app
