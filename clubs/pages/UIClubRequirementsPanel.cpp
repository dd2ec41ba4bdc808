/*
 * Builds the list of requirements from the club manager's values, keeps the current choice and
 * runs the opener's callback on confirm. Open shows the panel, stores the callback and the
 * options, starts the fill and then scrolls to the given choice. ScrollToItem searches
 * scrollerEntries, which FillScroller writes, so the fill has to come first. The choice lives in
 * selectedRequirement, which the rows compare themselves with and the opener reads from its
 * callback.
 */
#include "clubs/pages/UIClubRequirementsPanel.h"

#include <string>
#include <utility>

#include "clubs/ClubManager.h"
#include "clubs/pages/ClubPageTexts.h"
#include "clubs/pages/ClubPickerOpening.h"
#include "clubs/pages/ClubRequirementsListAdapter.h"
#include "core/state/AppStateManager.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Messages.h"
#include "engine/TypeRegistry.h"

using WinningType = WinningsRequirement::WinningType;

void UIClubRequirementsPanel::Fields(engine::FieldVisitor& v) {
  UIDynamicPanel::Fields(v);
  v.Field("requirementsListAdapter", requirementsListAdapter);
  v.Field("canShowUserWinnings", canShowUserWinnings);
}

const engine::MessageTable& UIClubRequirementsPanel::Messages() const {
  static const engine::MessageTable table(
      UIDynamicPanel::Messages(),
      {engine::Message("Signal_OnConfirmRelease", &UIClubRequirementsPanel::Signal_OnConfirmRelease)});
  return table;
}

void UIClubRequirementsPanel::Setup(std::function<void()> _confirmAction, bool canSelectUserWinnings) {
  confirmAction = std::move(_confirmAction);
  canShowUserWinnings = canSelectUserWinnings;
  SetupScrollerSection();
}

void UIClubRequirementsPanel::SetupScrollerSection() {
  // An earlier fill is stopped first, so that two routines never write scrollerEntries in turn.
  StopFillScrollerRoutine();
  fillScrollerRoutine = StartRoutine(FillScroller());
}

void UIClubRequirementsPanel::ShowList() {
  if (ClubRequirementsListAdapter* list = requirementsListAdapter.get(); list != nullptr && !list->gameObject()->activeSelf())
    list->gameObject()->SetActive(true);
}

void UIClubRequirementsPanel::StopFillScrollerRoutine() {
  if (!fillScrollerRoutine.valid()) return;
  StopRoutine(fillScrollerRoutine);
  // FillScroller does not clear the handle itself, so it is cleared here; a second call then
  // returns at the validity check.
  fillScrollerRoutine = {};
  fillingScroller = false;
  ShowList();
}

engine::Routine UIClubRequirementsPanel::FillScroller() {
  ShowList();
  fillingScroller = true;
  scrollerEntries.clear();
  const RYClubs::ClubManager* manager = RYClubs::ClubManager::Get();
  const RYClubs::ClubRequirementsHandler* table = manager != nullptr ? manager->RequirementsHandler() : nullptr;
  // Without a manager or a requirements table the values are empty, and the list holds at most the
  // row for the player's own winnings.
  const std::vector<int32_t> values = table != nullptr ? table->GetRequirementValues() : std::vector<int32_t>{};
  if (canShowUserWinnings) scrollerEntries.push_back({0, WinningType::UsersWinnings, 0});
  // Shifts the indexes past the leading row so that each index equals the position in
  // scrollerEntries. Values {0, 1000, 5000} with the player's winnings allowed give winnings at 0,
  // any at 1, 1000 at 2 and 5000 at 3; without it they start at 0.
  const int32_t lead = canShowUserWinnings ? 1 : 0;
  for (size_t i = 0; i < values.size(); ++i) {
    const int32_t index = static_cast<int32_t>(i) + lead;
    if (values[i] == 0) {
      scrollerEntries.push_back({index, WinningType::AnyValue, 0});
    } else {
      scrollerEntries.push_back({index, WinningType::DefinedValue, values[i]});
    }
  }
  if (ClubRequirementsListAdapter* list = requirementsListAdapter.get()) list->Initialize(scrollerEntries, this);
  fillingScroller = false;
  // The only suspension point: the entries are built in one stretch, and the co_await is also what
  // makes this function a coroutine.
  co_await engine::NextFrame{};
}

void UIClubRequirementsPanel::ScrollToItem(const WinningsRequirement& requirement) {
  for (size_t i = 0; i < scrollerEntries.size(); ++i) {
    const WinningsRequirement& entry = scrollerEntries[i];
    // The index is not compared, so a requirement of 5000 carrying index 0 still finds the row of
    // 5000 at position 3.
    const bool match = requirement.winningType == WinningType::DefinedValue
                           ? entry.winningType == WinningType::DefinedValue && entry.amount == requirement.amount
                           : entry.winningType == requirement.winningType;
    if (!match) continue;
    if (ClubRequirementsListAdapter* list = requirementsListAdapter.get()) list->JumpTo(static_cast<int32_t>(i));
    // Stores the caller's requirement, not the entry found. When nothing matches, this is not
    // reached and the selection stays as it was.
    SelectItem(requirement);
    return;
  }
}

void UIClubRequirementsPanel::SelectItem(const WinningsRequirement& data) {
  // Stored before the list is told, so a row that compares itself with selectedRequirement sees
  // the new choice.
  selectedRequirement = data;
  if (ClubRequirementsListAdapter* list = requirementsListAdapter.get()) list->SetSelectedItem(data);
}

void UIClubRequirementsPanel::Reset() {
  // Set directly because ScrollToItem selects only what it finds, and the default kind has no
  // entry when canShowUserWinnings is false.
  selectedRequirement = DefaultSelection();
  ScrollToItem(selectedRequirement);
  confirmAction = nullptr;
}

void UIClubRequirementsPanel::Signal_OnConfirmRelease() {
  if (!clubs_pages::InputAccepted()) return;
  // Runs before the close, while the panel still holds the choice that the callback reads.
  if (confirmAction) confirmAction();
  Signal_OnButtonClose();
}

void UIClubRequirementsPanel::Show() {
  if (auto* states = StateManagement::AppStateManager::Get()) states->ChangeMinorState(std::string("Set Club Requirement Panel"));
  UIDynamicPanel::Show();
}

void UIClubRequirementsPanel::Hide(bool animate) {
  if (auto* states = StateManagement::AppStateManager::Get()) states->ChangeMinorState(std::string());
  UIDynamicPanel::Hide(animate);
}

ENGINE_REGISTER_TYPE(UIClubRequirementsPanel, UIDynamic::UIDynamicPanel);

UIClubRequirementsPanel* UIClubRequirementsPanel::Open(engine::Ref<UIClubRequirementsPanel>& remembered,
                                                       bool userWinnings, const WinningsRequirement& selected,
                                                       std::function<void()> confirm) {
  UIClubRequirementsPanel* picker = clubs_pages::OpenPicker(remembered);
  if (picker == nullptr) return nullptr;
  picker->confirmAction = std::move(confirm);
  // Has to be set before the fill starts, because FillScroller reads it to decide on the first row
  // and the index shift.
  picker->canShowUserWinnings = userWinnings;
  picker->SetupScrollerSection();
  picker->ScrollToItem(selected);
  return picker;
}
