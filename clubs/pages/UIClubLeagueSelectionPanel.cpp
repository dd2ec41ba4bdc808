/*
 * Builds the list of selectable leagues and keeps the current choice until it is confirmed.
 * Setup() stores the confirm action and starts FillScroller(), which fills scrollerEntries and
 * gives them to the list adapter. Taps arrive through SelectItem(), which updates selectedLeague
 * and the adapter's highlight; confirming runs the action and then closes the panel.
 */
#include "clubs/pages/UIClubLeagueSelectionPanel.h"

#include <string>

#include "clubs/pages/ClubLeagueSelectionListAdapter.h"
#include "clubs/pages/ClubPageTexts.h"
#include "config/ConfigurationManager.h"
#include "core/state/AppStateManager.h"
#include "engine/Assets.h"
#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Messages.h"
#include "engine/TypeRegistry.h"

void UIClubLeagueSelectionPanel::Fields(engine::FieldVisitor& v) {
  UIDynamicPanel::Fields(v);
  v.Field("leagueSelectionListAdapter", leagueSelectionListAdapter);
  v.Field("leagueSprites", leagueSprites);
}

const engine::MessageTable& UIClubLeagueSelectionPanel::Messages() const {
  static const engine::MessageTable table(
      UIDynamicPanel::Messages(),
      {engine::Message("Signal_OnConfirmRelease", &UIClubLeagueSelectionPanel::Signal_OnConfirmRelease)});
  return table;
}

void UIClubLeagueSelectionPanel::Setup(std::function<void()> _confirmAction) {
  confirmAction = std::move(_confirmAction);
  SetupScrollerSection();
}

// The previous fill is stopped first, so that two routines never work on scrollerEntries under
// this handle.
void UIClubLeagueSelectionPanel::SetupScrollerSection() {
  StopFillScrollerRoutine();
  fillScrollerRoutine = StartRoutine(FillScroller());
}

void UIClubLeagueSelectionPanel::ShowList() {
  if (ClubLeagueSelectionListAdapter* list = leagueSelectionListAdapter.get();
      list != nullptr && !list->gameObject()->activeSelf())
    list->gameObject()->SetActive(true);
}

// A stopped routine does not reach its own last lines, so the flag is reset and the list shown
// here in its place.
void UIClubLeagueSelectionPanel::StopFillScrollerRoutine() {
  if (!fillScrollerRoutine.valid()) return;
  StopRoutine(fillScrollerRoutine);
  fillScrollerRoutine = {};
  fillingScroller = false;
  ShowList();
}

// The entries are built and handed to the adapter before the routine first waits, so there is no
// pause with a half-filled list.
engine::Routine UIClubLeagueSelectionPanel::FillScroller() {
  ShowList();
  fillingScroller = true;
  scrollerEntries.clear();
  const ConfigurationManager* config = ConfigurationManager::Instance();
  const int32_t n = config != nullptr ? config->GetNumberOfClubLeagues() : 0;
  // The "any" entry comes first, has id 0 and spans every league index. Its text key stays empty
  // because the row supplies its own.
  scrollerEntries.push_back({0, true, std::string(), nullptr, {0, n - 1}});
  // Runs from the lowest division up to division 1, which is the top. With n = 5 the rows are 4,
  // 3, 2, 1 and their ranges {1,4}, {2,4}, {3,4}, {4,4}: each starts at the division's own index,
  // n - d, and reaches the best league. Index 0 is covered only by "any".
  for (int32_t d = n - 1; d >= 1; --d) {
    std::shared_ptr<engine::Sprite> icon;
    if (static_cast<size_t>(d - 1) < leagueSprites.size()) {
      icon = leagueSprites[static_cast<size_t>(d - 1)];
    } else {
      engine::Debug::LogWarning("Club league picker: no icon for division " + std::to_string(d));
    }
    scrollerEntries.push_back({d, false, "club_league_range_div_" + std::to_string(d), icon, {n - d, n - 1}});
  }
  if (ClubLeagueSelectionListAdapter* list = leagueSelectionListAdapter.get()) list->Initialize(scrollerEntries, this);
  fillingScroller = false;
  co_await engine::NextFrame{};
}

// Matches on id alone, then selects the data the caller passed, not the stored entry. With n = 5
// the ids run 0, 4, 3, 2, 1, so id 3 jumps to row 2. An unknown id leaves position and choice as
// they were.
void UIClubLeagueSelectionPanel::ScrollToItem(const LeagueSelectionData& leagueData) {
  for (size_t i = 0; i < scrollerEntries.size(); ++i) {
    if (scrollerEntries[i].id != leagueData.id) continue;
    if (ClubLeagueSelectionListAdapter* list = leagueSelectionListAdapter.get()) list->JumpTo(static_cast<int32_t>(i));
    SelectItem(leagueData);
    return;
  }
}

void UIClubLeagueSelectionPanel::SelectItem(const LeagueSelectionData& data) {
  selectedLeague = data;
  if (ClubLeagueSelectionListAdapter* list = leagueSelectionListAdapter.get()) list->SetSelectedItem(data);
}

void UIClubLeagueSelectionPanel::Signal_OnConfirmRelease() {
  if (!clubs_pages::InputAccepted()) return;
  // Runs before the panel closes, while selectedLeague still holds the choice; an unset action is
  // skipped.
  if (confirmAction) confirmAction();
  Signal_OnButtonClose();
}

void UIClubLeagueSelectionPanel::Show() {
  if (auto* states = StateManagement::AppStateManager::Get()) states->ChangeMinorState(std::string("Set Club Requirement Panel"));
  UIDynamicPanel::Show();
}

void UIClubLeagueSelectionPanel::Hide(bool animate) {
  if (auto* states = StateManagement::AppStateManager::Get()) states->ChangeMinorState(std::string());
  UIDynamicPanel::Hide(animate);
}

ENGINE_REGISTER_TYPE(UIClubLeagueSelectionPanel, UIDynamic::UIDynamicPanel);
