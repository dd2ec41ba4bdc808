/*
 * Requests a league board and shows last week's result when the answer arrives. Open shows the
 * popup and calls Setup, which subscribes to the club manager's list event before sending the
 * request. ReceivedLeagueData then fills the badge, the league name and the scroller. The
 * subscription captures this popup, so it is dropped on Hide and again on OnDestroy. In the weekly
 * flow the end of the exit animation leads on to showWeeklyResults.
 */
#include "clubs/league/UIClubsLastWeekResultsPopup.h"

#include <string>

#include "clubs/ClubManager.h"
#include "clubs/league/ClubsLeagueScroller.h"
#include "clubs/league/UIClubLeagueIcon.h"
#include "clubs/pages/ClubPageTexts.h"
#include "core/state/AppStateManager.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/Text.h"
#include "ui/shell/UIDynamicManager.h"

void UIClubsLastWeekResultsPopup::Fields(engine::FieldVisitor& v) {
  UIDynamic::UIDynamicPopup::Fields(v);
  v.Field("continueBtn", continueBtn);
  v.Field("topLeagueHolder", topLeagueHolder);
  v.Field("leagueName", leagueName);
  v.Field("scroller", scroller);
  v.Field("leagueIconTop", leagueIconTop);
  v.Field("leagueIconBottom", leagueIconBottom);
}

UIClubsLastWeekResultsPopup* UIClubsLastWeekResultsPopup::Open(bool lastWeekResult, bool inClubWeeklyFlow) {
  UIDynamic::UIDynamicManager* dynamic = UIDynamic::UIDynamicManager::Instance();
  UIClubsLastWeekResultsPopup* popup = dynamic != nullptr ? dynamic->Show<UIClubsLastWeekResultsPopup>() : nullptr;
  if (popup != nullptr) popup->Setup(lastWeekResult, inClubWeeklyFlow);
  return popup;
}

void UIClubsLastWeekResultsPopup::Setup(bool lastWeekResult, bool inFlow) {
  // Stored before the request, because SetupClubLeagueIcon reads it when the answer comes.
  inClubWeeklyFlow = inFlow;
  if (RYClubs::ClubManager* clubs = RYClubs::ClubManager::Get()) {
    // Drops the subscription of an earlier Setup, so one answer does not fill the board twice.
    Unsubscribe();
    listToken_ = clubs->OnClubLeagueListReceived.Subscribe(
        [this](const std::vector<RYClubs::ClubLeagueItem>& rows, const std::optional<RYClubs::ClubLeagueItem>& own,
               const std::vector<RYClubs::ClubLeaguePrize>& prizes, uint32_t ends, bool lastWeek) {
          ReceivedLeagueData(rows, own, prizes, ends, lastWeek);
        });
    // Sent after subscribing, so that an answer raised during this very call is still received.
    clubs->TryRequestLeaderboardsData(lastWeekResult);
  }
  // The continue button and the top league holder belong to the weekly flow; outside it both are
  // hidden.
  if (continueBtn) continueBtn->SetActive(inFlow);
  if (topLeagueHolder) topLeagueHolder->SetActive(inFlow);
}

void UIClubsLastWeekResultsPopup::Show() {
  if (auto* states = StateManagement::AppStateManager::Get()) states->ChangeMinorState(std::string("ClubsLastWeekResults"));
  UIDynamic::UIDynamicPopup::Show();
  exiting = false;
  if (ClubsLeagueScroller* board = scroller.get()) board->OnShow();
}

void UIClubsLastWeekResultsPopup::ReceivedLeagueData(const std::vector<RYClubs::ClubLeagueItem>& leagueItems,
                                                     const std::optional<RYClubs::ClubLeagueItem>& userClubLeagueItem,
                                                     const std::vector<RYClubs::ClubLeaguePrize>& /*leaguePrizes*/,
                                                     uint32_t /*timeToEndCompetition*/, bool lastWeekResult) {
  // The same event also delivers lists that are not last week's, and those must not replace this
  // board.
  if (!lastWeekResult) return;
  // The league is taken from the own club's row; without that row the badge and name stay
  // unchanged while the board is still filled.
  if (userClubLeagueItem.has_value()) SetupClubLeagueIcon(static_cast<int32_t>(userClubLeagueItem->currentLeague));
  if (ClubsLeagueScroller* board = scroller.get()) board->SetupScrollSection(leagueItems, userClubLeagueItem);
}

void UIClubsLastWeekResultsPopup::SetupClubLeagueIcon(int32_t leagueId) {
  if (UIClubLeagueIcon* top = leagueIconTop.get()) {
    top->Setup(leagueId);
    // The top icon is the counterpart of topLeagueHolder: it shows outside the weekly flow, where
    // that holder is hidden.
    top->gameObject()->SetActive(!inClubWeeklyFlow);
  }
  if (UIClubLeagueIcon* bottom = leagueIconBottom.get()) bottom->Setup(leagueId);
  if (engine::ui::Text* name = leagueName.get()) name->SetText(clubs_pages::Text("club_league_cat_" + std::to_string(leagueId)));
}

void UIClubsLastWeekResultsPopup::Signal_OnButtonClose() {
  if (!clubs_pages::InputAccepted()) return;
  if (UIDynamic::UIDynamicManager* dynamic = UIDynamic::UIDynamicManager::Instance()) dynamic->HideLatest(true);
}

// Can be called repeatedly: token 0 means not subscribed. The token is cleared even when the
// manager is already gone, so Subscribed() then reports false.
void UIClubsLastWeekResultsPopup::Unsubscribe() {
  if (RYClubs::ClubManager* clubs = RYClubs::ClubManager::Get(); clubs != nullptr && listToken_ != 0)
    clubs->OnClubLeagueListReceived.Unsubscribe(listToken_);
  listToken_ = 0;
}

// Undoes the minor state set in Show, and stops listening as the popup starts to leave, so a late
// answer cannot redraw the board.
void UIClubsLastWeekResultsPopup::Hide(bool animate) {
  clubs_pages::RestorePreviousMinorState();
  UIDynamic::UIDynamicPopup::Hide(animate);
  Unsubscribe();
}

void UIClubsLastWeekResultsPopup::OnExitAnimationEnded() {
  UIDynamic::UIDynamicPopup::OnExitAnimationEnded();
  // The next step opens only from the weekly flow, and only if a callback is bound.
  if (inClubWeeklyFlow && showWeeklyResults) showWeeklyResults();
}

// Covers a popup destroyed without Hide, whose callback would otherwise keep a dangling pointer.
void UIClubsLastWeekResultsPopup::OnDestroy() { Unsubscribe(); }

ENGINE_REGISTER_TYPE(UIClubsLastWeekResultsPopup, UIDynamic::UIDynamicPopup);
