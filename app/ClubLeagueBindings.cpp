/*
 * Connects the club league's screens to each other by filling the function slots they expose, so
 * that a button or a closing popup in one class opens the next without the classes calling each
 * other directly. The weekly flow runs along these slots: the prize popup closes into last week's
 * board, and that board leads to the weekly results. The same binding gives the footer its badge
 * set-up, the club manager its way to queue an invitation notice, and that notice its way to the
 * clubs page.
 */
#include "app/ClubLeagueBindings.h"

#include <memory>

#include "app/ClubPagesBindings.h"
#include "app/Subsystems.h"
#include "clubs/CorvellClubManager.h"
#include "clubs/badge/UIClubNotificationBadge.h"
#include "clubs/league/UIClubLeagueWeeklyResultsPopup.h"
#include "clubs/league/UIClubPrizePopup.h"
#include "clubs/league/UIClubsLastWeekResultsPopup.h"
#include "clubs/league/UIClubTierPopup.h"
#include "clubs/notice/ClubsInvitationNotifData.h"
#include "clubs/notice/UIClubsInvitationNotification.h"
#include "clubs/pages/UIClubsLeagueTab.h"
#include "engine/GameObject.h"
#include "lobby/FooterManager.h"
#include "services/notifications/NotificationsManager.h"
#include "ui/shell/UIDynamicManager.h"

namespace freekick::app {

namespace {

void SetupClubBadge(bool forceHide, bool setupFromHistory) {
  FooterManager* footer = FooterManager::Instance();
  if (footer == nullptr) return;
  if (UIClubNotificationBadge* badge = footer->gameObject()->GetComponentInChildren<UIClubNotificationBadge>(true))
    badge->Setup(forceHide, setupFromHistory);
}

void EnqueueInviteNotice(const std::string& from, const std::string& clubName, int32_t logo) {
  ReroraNotification::NotificationsManager* queue = ReroraNotification::NotificationsManager::Instance();
  if (queue == nullptr) return;
  auto notice = std::make_shared<ReroraNotification::ClubsInvitationNotifData>(
      UIClubsInvitationNotification::InviterName(from), clubName, logo);
  // The timeout is set while this function still holds the pointer, since the next line moves it
  // into the queue.
  notice->timeout = UIClubsInvitationNotification::kShowSeconds;
  queue->EnqueueNotification(std::move(notice));
}

}  // namespace

void BindClubLeague(UnwiredList& /*waiting*/) {
  UIClubsLeagueTab::Hooks& tab = UIClubsLeagueTab::hooks();
  // Clears the hooks left by an earlier binding, so it has to come before the assignments to tab
  // below.
  tab = {};
  tab.showTierPopup = [] {
    if (UIDynamic::UIDynamicManager* dynamic = UIDynamic::UIDynamicManager::Instance()) dynamic->Show<UIClubTierPopup>();
  };
  // Outside the weekly flow from the tab; in it after the prize.
  tab.showLastWeekResults = [] { UIClubsLastWeekResultsPopup::Open(true, false); };
  UIClubPrizePopup::afterClose = [] { UIClubsLastWeekResultsPopup::Open(true, true); };
  UIClubsLastWeekResultsPopup::showWeeklyResults = [] { UIClubLeagueWeeklyResultsPopup::Open(); };

  FooterManager::hooks().setupClubBadge = SetupClubBadge;
  CorvellClubManager::hooks().enqueueInviteNotice = EnqueueInviteNotice;
  UIClubsInvitationNotification::showClubPage = OpenClubsFromWhatsNew;
}

}  // namespace freekick::app
