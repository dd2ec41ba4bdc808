/*
 * Fills the callbacks through which the club pages, the user data panel and the invite tab reach
 * popups, the career map, the footer, analytics, login and configuration. Binding only stores the
 * callbacks. Each one looks up the instances it needs when it is called and tests them for null,
 * so a subsystem that is absent at that moment leads to a skipped action, a false result or a
 * default.
 */
#include "app/ClubInfoBindings.h"

#include <memory>

#include "analytics/events/ReroraAnalyticsEvents.h"
#include "app/Subsystems.h"
#include "career/UICareer3DPage.h"
#include "career/map/Career3DManager.h"
#include "career/map/scroller/QuantizedDragMovementHandler.h"
#include "clubs/ClubInfo.h"
#include "clubs/ClubManager.h"
#include "clubs/league/UIClubPrizeInfoPopup.h"
#include "clubs/league/UIClubPrizePopup.h"
#include "clubs/league/UIClubsLastWeekResultsPopup.h"
#include "clubs/pages/ClubPagesHooks.h"
#include "clubs/pages/UIClubInfoPanel.h"
#include "clubs/pages/UIClubsInviteFriendsTab.h"
#include "config/ConfigurationManager.h"
#include "lobby/FooterManager.h"
#include "login/ReroraLoginFlow.h"
#include "net/ServerConnection.h"
#include "social/panels/UIUserDataPanel.h"
#include "ui/UIRoot.h"
#include "ui/panels/UIWaitConnectionPanel.h"
#include "ui/WaitHandover.h"
#include "ui/WaitGuard.h"
#include "ui/shell/UIDynamicManager.h"

namespace freekick::app {

namespace {

// Gives null when there is no dynamic manager, so callers test the result before filling the
// panel.
UIClubInfoPanel* ShowInfoPanel() {
  UIDynamic::UIDynamicManager* dynamic = UIDynamic::UIDynamicManager::Instance();
  return dynamic != nullptr ? dynamic->Show<UIClubInfoPanel>() : nullptr;
}

}  // namespace

// Adds nothing to the waiting list. The callbacks capture nothing, so they hold no reference to
// this call's locals, and binding again simply replaces them.
void BindClubInfo(UnwiredList& /*waiting*/) {
  ClubPagesHooks& h = ClubPagesHooks::Get();
  // A search row's club: not the player's, with the row's region.
  h.showClubInfo = [](const RYClubs::ClubInfo& club, const std::string& regionId) {
    // The club arrives by reference, so the panel gets its own shared copy and does not depend on
    // how long the caller keeps the row.
    if (UIClubInfoPanel* panel = ShowInfoPanel())
      panel->SetupInformation(std::make_shared<RYClubs::ClubInfo>(club), false, false, nullptr, regionId);
  };
  UIUserDataPanel::hooks().showClubInfo = [](const std::string& clubId, bool ownClub, const std::string& regionId) {
    UIClubInfoPanel* panel = ShowInfoPanel();
    if (panel == nullptr) return;
    const RYClubs::ClubManager* manager = RYClubs::ClubManager::Get();
    // The player's own club is shown from the manager's shared record when it is there. Without
    // that record the call falls through to the id, with ownClub still true.
    if (ownClub && manager != nullptr && manager->UserClub()) {
      panel->SetupInformation(manager->UserClub(), true, false);
      return;
    }
    panel->SetupInformation(clubId, ownClub, false, nullptr, regionId);
  };
  h.careerMapTakesTouches = [](bool takesTouches) {
    // The page's flag is set even when there is no map or drag handler yet; only the handler's
    // part is skipped.
    UICareer3DPage::canTap = takesTouches;
    if (Career3DManager* map = Career3DManager::Instance(); map != nullptr && map->quantizedDragMovementHandler)
      map->quantizedDragMovementHandler->SetUserInteractable(takesTouches);
  };
  h.refreshFooterClubLogo = [] {
    if (FooterManager* footer = FooterManager::Instance()) footer->RefeshClubLogo();
  };
  h.incentivePopupClick = [](const std::string& type) {
    if (ReroraAnalyticsEvents* hub = ReroraAnalyticsEvents::Instance()) hub->OnUIIncentivizationPopupClick(type);
  };
  h.startSocialSignIn = [] {
    const ServerConnection* connection = ServerConnection::Instance();
    ReroraLoginFlow* login = ReroraLoginFlow::Instance();
    // These checks come before the wait starts, so a false result leaves no wait behind.
    if (connection == nullptr || login == nullptr || !connection->IsConnected()) return false;
    WaitHandover::Start(UIWaitConnectionPanel::kSignInWait, WaitGuard::kDefaultDeadline);
    login->LoginWithFacebook(false, false);
    // True says that the login was asked for, not that it succeeded.
    return true;
  };

  // Read at each call, so a configuration that appears after binding still counts. No limit
  // applies both without a configuration and as the parameter's default.
  UIClubsInviteFriendsTab::selectAllLimit = [] {
    const ConfigurationManager* config = ConfigurationManager::Instance();
    return config != nullptr ? config->GetGeneralParameter("inviteFriendsSelectAllLimit", UIClubsInviteFriendsTab::kNoLimit)
                             : UIClubsInviteFriendsTab::kNoLimit;
  };

  // The claim's answer: a prize of 0 goes straight to last week's board, in the weekly flow.
  h.showLeaguePrizes = [](int32_t prize, int32_t prizeType, int32_t rank, int32_t division) {
    // With a prize of 0 the type, rank and division go unused; a prize of 50, say, passes on to
    // the prize popup with all three.
    if (prize == 0) {
      UIClubsLastWeekResultsPopup::Open(true, true);
      return;
    }
    const RYClubs::ClubManager* manager = RYClubs::ClubManager::Get();
    // Holding the shared pointer keeps the record alive while its logo is read. A player without a
    // club record still gets the popup, with a null logo.
    const std::shared_ptr<RYClubs::ClubInfo> own = manager != nullptr ? manager->UserClub() : nullptr;
    UIClubPrizePopup::Open(own != nullptr ? own->LogoData : nullptr, prize, prizeType, rank, division);
  };
  h.showPrizeInfo = [](const RYClubs::ClubInfo& club) {
    UIClubPrizeInfoPopup::Open(std::make_shared<RYClubs::ClubInfo>(club));
  };
}

}  // namespace freekick::app
