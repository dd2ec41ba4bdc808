/*
 * Works out which league the club left and which it is in now, hands both to the list adapter and
 * picks the description to match. Show keeps a fixed order: data into the list, scroll to the
 * start position, description, and the animation last. previousLeagueIndex and newLeagueIndex
 * carry the move from Show to SetScroller. The references are checked before use, so a popup
 * without a list still gets its description.
 */
#include "clubs/league/UIClubLeagueWeeklyResultsPopup.h"

#include <optional>

#include "clubs/ClubInfo.h"
#include "clubs/ClubManager.h"
#include "clubs/league/UIClubsWeeklyResultsListAdapter.h"
#include "clubs/pages/ClubPageTexts.h"
#include "core/state/AppStateManager.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Messages.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/Text.h"
#include "ui/shell/UIDynamicManager.h"

ENGINE_REGISTER_TYPE(UIClubLeagueWeeklyResultsPopup, UIDynamic::UIDynamicPopup);

void UIClubLeagueWeeklyResultsPopup::Fields(engine::FieldVisitor& v) {
  UIDynamic::UIDynamicPopup::Fields(v);
  v.Field("listAdapter", listAdapter);
  v.Field("descriptionTwoLine", descriptionTwoLine);
  v.Field("descriptionOneLineHolder", descriptionOneLineHolder);
  v.Field("descriptionOneLine", descriptionOneLine);
}

const engine::MessageTable& UIClubLeagueWeeklyResultsPopup::Messages() const {
  // Built on the first call and shared by all instances, with the base popup's table going in
  // first.
  static const engine::MessageTable table(
      UIDynamic::UIDynamicPopup::Messages(),
      {engine::Message("Signal_OnContinueRelease", &UIClubLeagueWeeklyResultsPopup::Signal_OnContinueRelease)});
  return table;
}

UIClubLeagueWeeklyResultsPopup* UIClubLeagueWeeklyResultsPopup::Open() {
  UIDynamic::UIDynamicManager* dynamic = UIDynamic::UIDynamicManager::Instance();
  return dynamic != nullptr ? dynamic->Show<UIClubLeagueWeeklyResultsPopup>() : nullptr;
}

void UIClubLeagueWeeklyResultsPopup::Show() {
  UIDynamic::UIDynamicPopup::Show();
  const RYClubs::ClubManager* clubs = RYClubs::ClubManager::Get();
  // Read, not cleared: the record stays the claim answer's.
  if (clubs != nullptr && clubs->GetLeagueChange().has_value()) {
    previousLeagueIndex = clubs->GetLeagueChange()->previousLeague;
    newLeagueIndex = clubs->GetLeagueChange()->nextLeague;
  } else {
    // With no move record both indexes get the current league, or 0 without a club, which the
    // comparisons below read as staying.
    const int32_t current =
        clubs != nullptr && clubs->UserIsInAClub() ? static_cast<int32_t>(clubs->UserClub()->CurrentLeague) : 0;
    previousLeagueIndex = current;
    newLeagueIndex = current;
  }
  if (UIClubsWeeklyResultsListAdapter* list = listAdapter.get()) list->SetupleagueData(previousLeagueIndex, newLeagueIndex);
  SetScroller(false);
  // A higher index is a higher league: 1 to 2 is a promotion and shows the two-line object, 2 to 1
  // takes the demotion text and 2 to 2 the remain text.
  const bool promoted = previousLeagueIndex < newLeagueIndex;
  if (descriptionTwoLine) descriptionTwoLine->SetActive(promoted);
  if (descriptionOneLineHolder) descriptionOneLineHolder->SetActive(!promoted);
  if (!promoted && descriptionOneLine)
    descriptionOneLine->SetText(clubs_pages::Text(newLeagueIndex < previousLeagueIndex ? demoteTextID : remainTextID));
  if (UIClubsWeeklyResultsListAdapter* list = listAdapter.get()) list->BeginAnimation();
}

void UIClubLeagueWeeklyResultsPopup::SetScroller(bool /*fromOnStart*/) {
  UIClubsWeeklyResultsListAdapter* list = listAdapter.get();
  if (list == nullptr) return;
  // The list is initialized before it is scrolled, and SetupleagueData has to have run by now,
  // since Count() feeds the start index.
  list->Initialize();
  list->ScrollTo(UIClubsWeeklyResultsListAdapter::ScrollIndex(list->Count(), previousLeagueIndex), 0.0f, 0.0f);
}

void UIClubLeagueWeeklyResultsPopup::Signal_OnContinueRelease() {
  // A release that comes while the popup is already exiting is dropped, so the state change and
  // the hide aren't asked for twice.
  if (!clubs_pages::InputAccepted() || exiting) return;
  if (auto* states = StateManagement::AppStateManager::Get()) states->ChangeState(StateManagement::State::MainPage, std::nullopt);
  clubs_pages::PlayClick();
  if (UIDynamic::UIDynamicManager* dynamic = UIDynamic::UIDynamicManager::Instance()) dynamic->HideLatest(true);
}

