/*
 * Shows how the player's league changed over the week, comparing GameManager's previous league
 * with the one in the player data. Signal_OnShow sets both indices, hands them to the list,
 * scrolls it, picks the text and then starts the list's animation. Continue asks for the main page
 * state and begins the exit, and the end of the exit runs onPopupClosed.
 */
#include "ranks/UILeagueWeeklyResultsPopup.h"

#include <algorithm>
#include <utility>

#include "controller/GameManager.h"
#include "core/state/AppStateManager.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Messages.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/Text.h"
#include "persistence/PlayerData.h"
#include "ranks/LeagueListAdapter.h"
#include "ui/UIRoot.h"
#include "ui/shell/LocalizedText.h"
#include "ui/shell/UIElement.h"
#include "ui/shell/UIPopup.h"

ENGINE_REGISTER_TYPE(UILeagueWeeklyResultsPopup, UIAnimatedPopup);

namespace {
void ChangeState(StateManagement::State state) {
  if (auto* states = StateManagement::AppStateManager::Get()) states->ChangeState(state, std::nullopt);
}
}  // namespace

void UILeagueWeeklyResultsPopup::Fields(engine::FieldVisitor& v) {
  UIAnimatedPopup::Fields(v);
  v.Field("listAdapter", listAdapter);
  v.Field("descriptionTwoLine", descriptionTwoLine);
  v.Field("descriptionOneLineHolder", descriptionOneLineHolder);
  v.Field("descriptionOneLine", descriptionOneLine);
}

const engine::MessageTable& UILeagueWeeklyResultsPopup::Messages() const {
  static const engine::MessageTable table(
      UIAnimatedPopup::Messages(),
      {engine::Message("Signal_OnContinueRelease", &UILeagueWeeklyResultsPopup::Signal_OnContinueRelease),
       engine::Message("OnBackButtonAction", &UILeagueWeeklyResultsPopup::OnBackButtonAction)});
  return table;
}

int32_t UILeagueWeeklyResultsPopup::ScrollRow(int32_t count, int32_t previousLeague) {
  // The row just before count - 1 - previousLeague, held between 0 and count - 3. With 10 rows,
  // league 3 gives 5, league 0 gives 8 cut to 7, and league 9 gives -1 raised to 0. The inner max
  // matters for fewer than three rows, since std::clamp needs an upper bound not below the lower
  // one.
  return std::clamp(count - previousLeague - 2, 0, std::max(0, count - 3));
}

void UILeagueWeeklyResultsPopup::Awake() { popup_ = GetComponent<UIPopup>(); }

// Shown whenever the popup's object is: the stack shows it by activating it.
void UILeagueWeeklyResultsPopup::OnEnable() { Signal_OnShow(popup_.get()); }

void UILeagueWeeklyResultsPopup::Signal_OnShow(UIPopup*) {
  ChangeState(StateManagement::State::LeagueWeeklyResultsPopup);
  EnterAnimation();
  previousLeagueIndex = GameManager::prevWeekLeagueID;
  const PlayerData* player = PlayerData::Instance();
  newLeagueIndex = player != nullptr ? static_cast<int32_t>(player->userData.league) : 0;
  // The list must have its data before SetScroller, which reads the item count to find the row.
  if (listAdapter) listAdapter->SetupleagueData(previousLeagueIndex, newLeagueIndex);
  SetScroller(false);
  // A higher index is a better league: going from 2 to 3 shows the two-line text, 2 to 1 the
  // demotion line, and 2 to 2 the line for staying.
  const bool promoted = previousLeagueIndex < newLeagueIndex;
  if (descriptionTwoLine) descriptionTwoLine->SetActive(promoted);
  if (descriptionOneLineHolder) descriptionOneLineHolder->SetActive(!promoted);
  if (!promoted && descriptionOneLine) {
    descriptionOneLine->SetText(
        UIDynamic::LocalizedText(newLeagueIndex < previousLeagueIndex ? demoteTextID : remainTextID));
  }
  if (listAdapter) listAdapter->BeginAnimation();
}

void UILeagueWeeklyResultsPopup::SetScroller(bool) {
  LeagueListAdapter* list = listAdapter.get();
  if (list == nullptr) return;
  list->Initialize();
  list->ScrollTo(ScrollRow(list->GetItemsCount(), previousLeagueIndex), 0.0f, 0.0f);
}

void UILeagueWeeklyResultsPopup::Signal_OnContinueRelease() {
  if (!UIRoot::IsInputValid() || !UIRoot::InputsEnabled() || exiting) return;
  if (UIDynamic::UIElement::playSound) UIDynamic::UIElement::playSound("menu_panel", false);
  ClosePopupInternal();
}

void UILeagueWeeklyResultsPopup::ClosePopupInternal() {
  // Callers other than the button can come here too, so the check is repeated to keep the state
  // change from being asked for again during the exit.
  if (exiting) return;
  ChangeState(StateManagement::State::MainPage);
  UIAnimatedPopup::ClosePopupInternal();
}

void UILeagueWeeklyResultsPopup::OnExitAnimationEnded() {
  UIAnimatedPopup::OnExitAnimationEnded();
  // The callback is moved to a local and the member cleared before the call, so it runs once and
  // may itself set a new onPopupClosed. The explicit null is needed because a moved-from
  // std::function has an unspecified value.
  if (std::function<void()> action = std::move(onPopupClosed)) {
    onPopupClosed = nullptr;
    action();
  }
}
