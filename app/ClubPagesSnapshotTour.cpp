/*
 * Drives the club screens through a fixed order and takes a PNG of each step. ShowClubPages opens
 * the page, goes through its tabs, the setting panels and the logo editor, then awaits
 * ShowClubLeague for the league tab and its popups, and at last goes back to the main page. Both
 * are coroutines on one path: show, give the screen time to settle, Capture, Hide, wait again. A
 * popup that does not open is left out and the tour goes on. Waits for data have a limit, so a
 * silent server delays the pictures but does not stop them.
 */
#include "app/ClubPagesSnapshotTour.h"

#include <functional>
#include <string>

#include "clubs/ClubInfo.h"
#include "clubs/ClubManager.h"
#include "clubs/CorvellClubsLogoData.h"
#include "clubs/league/ClubsLeagueListAdapter.h"
#include "clubs/league/ClubsLeagueScroller.h"
#include "clubs/filter/UIClubSearchFilterPopup.h"
#include "clubs/league/UIClubLeagueWeeklyResultsPopup.h"
#include "clubs/league/UIClubPrizeInfoPopup.h"
#include "clubs/league/UIClubPrizePopup.h"
#include "clubs/league/UIClubTierPopup.h"
#include "clubs/league/UIClubsLastWeekResultsPopup.h"
#include "clubs/pages/UIClubsLeagueTab.h"
#include "clubs/pages/ClubsSearchListAdapter.h"
#include "clubs/pages/UIClubInfoPanel.h"
#include "clubs/pages/UIClubInvitesPopup.h"
#include "clubs/pages/UIClubLeagueSelectionPanel.h"
#include "clubs/pages/UIClubLocationPanel.h"
#include "clubs/pages/UIClubPage.h"
#include "clubs/pages/UIClubRequirementsPanel.h"
#include "clubs/pages/UIClubTypeSelectionPanel.h"
#include "clubs/pages/UIClubsSearchTab.h"
#include "clubs/pages/UILogoCreationPopup.h"
#include "clubs/teamresults/UIClubTeamResultPanel.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/ui/ScreenCapture.h"
#include "ui/shell/UIDynamicManager.h"
#include "ui/shell/UIManager.h"

namespace freekick::app {

namespace {

// Writes name.png into the folder, so names must differ within a tour or a later picture lands on
// the same path.
void Capture(const std::filesystem::path& folder, const std::string& name) {
  const std::string file = (folder / (name + ".png")).string();
  // The log line is built here and owned by the callback, which therefore needs neither name nor
  // file after Capture has returned.
  engine::ui::ScreenCapture::CaptureScreenshot(file, [line = "freekick: snapshot of " + name + ": " + file] { engine::Debug::Log(line); });
}

// Polls done until it holds or the limit is reached. The caller is not told which, so it must
// check the state again where that matters. done is taken by value, so the coroutine keeps its own
// copy across the waits.
engine::Routine WaitAtMost(std::function<bool()> done, float seconds) {
  // Asked before the first wait, so a condition that already holds costs no time. The limit counts
  // steps, not the clock: 5 seconds is about fifty waits of 0.1, and slow frames stretch it.
  for (float waited = 0; waited < seconds && !done(); waited += 0.1f) co_await engine::WaitForSecondsRealtime{0.1f};
}

// T appears in no parameter, so callers must name the popup type. A null manager makes this a
// no-op.
template <class T>
void Hide(UIDynamic::UIDynamicManager* dynamic) {
  if (dynamic != nullptr) dynamic->Hide<T>(false);
}

// A member's league week: the tab, its tier and last-week popups, and the
// prize popups as the weekly flow would open them.
engine::Routine ShowClubLeague(std::filesystem::path folder) {
  UIDynamic::UIDynamicManager* dynamic = UIDynamic::UIDynamicManager::Instance();
  const RYClubs::ClubManager* clubs = RYClubs::ClubManager::Get();
  UIClubPage* page = UIClubPage::Active();
  // Without a club there is no league week to show, so the whole league part ends here without a
  // picture or a log line.
  if (dynamic == nullptr || clubs == nullptr || !clubs->UserIsInAClub() || page == nullptr) co_return;
  // Holding the shared pointer keeps this club's record alive through the many waits below, even
  // if the manager takes up another one meanwhile.
  const std::shared_ptr<RYClubs::ClubInfo> own = clubs->UserClub();
  page->ShowTab(UIClubPage::ClubTab::League);
  auto* tab = dynamic_cast<UIClubsLeagueTab*>(page->leagueTab.get());
  // A missing tab counts as done, so the five seconds are not spent on something that cannot fill.
  // Otherwise the leaderboard needs at least one row; after the limit the tab is pictured as it
  // stands.
  co_await WaitAtMost([tab] {
    return tab == nullptr || (tab->scroller && tab->scroller->leaderboardScroller && tab->scroller->leaderboardScroller->Count() > 0);
  }, 5.0f);
  co_await engine::WaitForSecondsRealtime{1.0f};
  Capture(folder, "ClubsPage-League");
  if (dynamic->Show<UIClubTierPopup>() != nullptr) {
    co_await engine::WaitForSecondsRealtime{1.5f};
    Capture(folder, "UIClubTierPopup");
    Hide<UIClubTierPopup>(dynamic);
    // The pause after Hide lets the popup leave the screen before the next one is shown and
    // pictured.
    co_await engine::WaitForSecondsRealtime{0.5f};
  }
  if (UIClubsLastWeekResultsPopup::Open(true, false) != nullptr) {
    co_await engine::WaitForSecondsRealtime{2.0f};
    Capture(folder, "UIClubsLastWeekResultsPopup");
    Hide<UIClubsLastWeekResultsPopup>(dynamic);
    co_await engine::WaitForSecondsRealtime{0.5f};
  }
  if (UIClubLeagueWeeklyResultsPopup::Open() != nullptr) {
    co_await engine::WaitForSecondsRealtime{4.0f};
    Capture(folder, "UIClubLeagueWeeklyResultsPopup");
    Hide<UIClubLeagueWeeklyResultsPopup>(dynamic);
    co_await engine::WaitForSecondsRealtime{0.5f};
  }
  if (auto* team = dynamic->Show<UIClubTeamResultPanel>()) {
    // The club is set between opening the panel and the panel's own Show, so that call already
    // finds it.
    team->clubInfo = *own;
    team->Show();
    co_await engine::WaitForSecondsRealtime{1.5f};
    Capture(folder, "UIClubTeamResultPanel");
    Hide<UIClubTeamResultPanel>(dynamic);
    co_await engine::WaitForSecondsRealtime{0.5f};
  }
  // Pictured only: the flow after the prize stays shut.
  const auto afterPrize = UIClubPrizePopup::afterClose;
  // afterClose belongs to the class, not to one popup, so it is cleared before Open and put back
  // only after the popup has been hidden and has had its pause.
  UIClubPrizePopup::afterClose = nullptr;
  // The three numbers are fixed samples; the logo and league come from the player's club.
  if (UIClubPrizePopup::Open(own->LogoData, 5000, 8000, 2, static_cast<int32_t>(own->CurrentLeague)) != nullptr) {
    co_await engine::WaitForSecondsRealtime{1.5f};
    Capture(folder, "UIClubPrizePopup");
    Hide<UIClubPrizePopup>(dynamic);
    co_await engine::WaitForSecondsRealtime{0.5f};
  }
  // Outside the if, so the handler also returns when the popup did not open.
  UIClubPrizePopup::afterClose = afterPrize;
  if (UIClubPrizeInfoPopup::Open(own) != nullptr) {
    co_await engine::WaitForSecondsRealtime{1.5f};
    Capture(folder, "UIClubPrizeInfoPopup");
    Hide<UIClubPrizeInfoPopup>(dynamic);
    co_await engine::WaitForSecondsRealtime{0.5f};
  }
}

}  // namespace

// The folder is taken by value because the coroutine still reads it after many suspensions, when a
// caller's path could be gone.
engine::Routine ShowClubPages(std::filesystem::path folder) {
  UIDynamic::UIDynamicManager* dynamic = UIDynamic::UIDynamicManager::Instance();
  if (dynamic == nullptr) co_return;
  dynamic->Show<UIClubPage>();
  // The page is looked up through Active, not through the result of Show, and may take some frames
  // to register there. If it has not after three seconds, the tour logs an error and ends.
  co_await WaitAtMost([] { return UIClubPage::Active() != nullptr; }, 3.0f);
  UIClubPage* page = UIClubPage::Active();
  if (page == nullptr) {
    engine::Debug::LogError("freekick: the club page did not show for its pictures");
    co_return;
  }
  // A member sees his club first; the search tab is pictured as a player without one finds it.
  page->ShowTab(UIClubPage::ClubTab::Clubs);
  UIClubsSearchTab* search = page->searchTabObject.get();
  // Waits for the search to finish with at least one club listed. An empty result therefore uses
  // up the full five seconds and is then pictured empty.
  co_await WaitAtMost([search] {
    return search == nullptr || (!search->IsLoading() && search->searchList && search->searchList->Count() > 0);
  }, 5.0f);
  co_await engine::WaitForSecondsRealtime{1.0f};
  Capture(folder, "ClubsPage-Clubs");
  if (dynamic->Show<UIClubSearchFilterPopup>() != nullptr) {
    co_await engine::WaitForSecondsRealtime{1.5f};
    Capture(folder, "UIClubSearchFilterPopup");
    Hide<UIClubSearchFilterPopup>(dynamic);
    co_await engine::WaitForSecondsRealtime{0.5f};
  }
  page->ShowTab(UIClubPage::ClubTab::Create);
  co_await engine::WaitForSecondsRealtime{1.0f};
  Capture(folder, "ClubsPage-Create");

  // The dev player's own club: its tab, its information and its invitations.
  if (RYClubs::ClubManager* clubs = RYClubs::ClubManager::Get(); clubs != nullptr && clubs->UserIsInAClub()) {
    page->ShowTab(UIClubPage::ClubTab::MyClub);
    co_await engine::WaitForSecondsRealtime{1.5f};
    Capture(folder, "ClubsPage-MyClub");
    if (auto* info = dynamic->Show<UIClubInfoPanel>()) {
      info->SetupInformation(clubs->UserClub(), true, false, nullptr, "undefined");
      co_await engine::WaitForSecondsRealtime{1.5f};
      Capture(folder, "UIClubInfoPanel");
      Hide<UIClubInfoPanel>(dynamic);
      co_await engine::WaitForSecondsRealtime{0.5f};
    }
    if (auto* invites = dynamic->Show<UIClubInvitesPopup>()) {
      invites->SetupTabs(false);
      co_await engine::WaitForSecondsRealtime{1.5f};
      Capture(folder, "UIClubInvitesPopup");
      Hide<UIClubInvitesPopup>(dynamic);
      co_await engine::WaitForSecondsRealtime{0.5f};
    }
  }

  if (auto* requirements = dynamic->Show<UIClubRequirementsPanel>()) {
    // The empty callback leaves the panel's confirmation without any effect in this tour.
    requirements->Setup([] {}, true);
    co_await engine::WaitForSecondsRealtime{1.5f};
    Capture(folder, "UIClubRequirementsPanel");
    Hide<UIClubRequirementsPanel>(dynamic);
    co_await engine::WaitForSecondsRealtime{0.5f};
  }
  if (auto* type = dynamic->Show<UIClubTypeSelectionPanel>()) {
    type->Setup(RYClubs::ClubInviteType::Open);
    co_await engine::WaitForSecondsRealtime{1.0f};
    Capture(folder, "UIClubTypeSelectionPanel");
    Hide<UIClubTypeSelectionPanel>(dynamic);
    co_await engine::WaitForSecondsRealtime{0.5f};
  }
  if (auto* location = dynamic->Show<UIClubLocationPanel>()) {
    location->DisplayScroller(true);
    co_await engine::WaitForSecondsRealtime{1.5f};
    Capture(folder, "UIClubLocationPanel");
    Hide<UIClubLocationPanel>(dynamic);
    co_await engine::WaitForSecondsRealtime{0.5f};
  }
  if (auto* league = dynamic->Show<UIClubLeagueSelectionPanel>()) {
    league->Setup([] {});
    co_await engine::WaitForSecondsRealtime{1.5f};
    Capture(folder, "UIClubLeagueSelectionPanel");
    Hide<UIClubLeagueSelectionPanel>(dynamic);
    co_await engine::WaitForSecondsRealtime{0.5f};
  }
  if (auto* logo = dynamic->Show<UILogoCreationPopup>()) {
    const RYClubs::ClubManager* clubs = RYClubs::ClubManager::Get();
    const RYClubs::ClubInfo* own = clubs != nullptr ? clubs->UserClub().get() : nullptr;
    // The editor starts from the club's own logo when there is one, and from a logo built with 0
    // for a player without a club or a club without logo data.
    logo->SetInitialValues(own != nullptr && own->LogoData != nullptr ? *own->LogoData : CorvellClubsLogoData(0));
    co_await engine::WaitForSecondsRealtime{2.0f};
    Capture(folder, "UILogoCreationPopup");
    Hide<UILogoCreationPopup>(dynamic);
    co_await engine::WaitForSecondsRealtime{0.5f};
  }
  // Awaited before the page is left, because the league part returns at once when no club page is
  // active.
  co_await ShowClubLeague(folder);
  // Looked up again, since the page found at the start may have closed during the waits.
  if ((page = UIClubPage::Active()) != nullptr) page->ManageBackButton();
  // Both conditions are needed: the main page is named as active and the club page is gone.
  // Whoever awaits this tour then gets control back with the lobby in front, or after the limit.
  co_await WaitAtMost([] { return UIManager::ActivePageName() == "MainPage" && UIClubPage::Active() == nullptr; }, 5.0f);
  co_await engine::WaitForSecondsRealtime{1.0f};
}

}  // namespace freekick::app
