/*
 * Keeps the chosen club type as a position and as an enum value, highlights the background at that
 * position and runs the opener's callback on confirm. Setup, Reset and a tap change the choice and
 * then call UpdateSelections, which looks only at selectionID, while the opener reads
 * selectedInviteType. Code that writes these fields directly has to call UpdateSelections itself.
 */
#include "clubs/pages/UIClubTypeSelectionPanel.h"

#include <string>

#include "clubs/pages/ClubPageTexts.h"
#include "core/state/AppStateManager.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Messages.h"
#include "engine/TypeRegistry.h"

void UIClubTypeSelectionPanel::Fields(engine::FieldVisitor& v) {
  UIDynamicPanel::Fields(v);
  v.Field("selectionBGs", selectionBGs);
}

const engine::MessageTable& UIClubTypeSelectionPanel::Messages() const {
  static const engine::MessageTable table(
      UIDynamicPanel::Messages(),
      {engine::Message("Signal_OnSelectRelease", &UIClubTypeSelectionPanel::Signal_OnSelectRelease),
       engine::Message("Signal_OnConfirmRelease", &UIClubTypeSelectionPanel::Signal_OnConfirmRelease)});
  return table;
}

void UIClubTypeSelectionPanel::Setup(RYClubs::ClubInviteType inviteType) {
  const auto type = static_cast<int32_t>(inviteType);
  // A value outside 0 to 2 leaves the earlier choice and its highlight untouched.
  if (type < 0 || type > 2) return;
  selectionID = type;
  selectedInviteType = inviteType;
  UpdateSelections();
}

void UIClubTypeSelectionPanel::UpdateSelections() {
  for (size_t i = 0; i < selectionBGs.size(); ++i) {
    engine::GameObject* bg = selectionBGs[i].get();
    // With selectionID 1 and three backgrounds, the second is shown and the other two are hidden,
    // so one pass also clears the previous highlight.
    const bool shown = static_cast<int32_t>(i) == selectionID;
    if (bg != nullptr && bg->activeSelf() != shown) bg->SetActive(shown);
  }
}

void UIClubTypeSelectionPanel::Reset() {
  selectionID = 0;
  selectedInviteType = RYClubs::ClubInviteType::Open;
  UpdateSelections();
  // With the callback dropped, a later confirm only closes the panel.
  confirmAction = nullptr;
}

void UIClubTypeSelectionPanel::Signal_OnSelectRelease(int32_t index) {
  if (!clubs_pages::InputAccepted()) return;
  selectionID = index;
  // The cast is limited to the three types; for another index the previous type stays.
  if (index >= 0 && index <= 2) selectedInviteType = static_cast<RYClubs::ClubInviteType>(index);
  UpdateSelections();
}

void UIClubTypeSelectionPanel::Signal_OnConfirmRelease() {
  if (!clubs_pages::InputAccepted()) return;
  if (confirmAction) confirmAction();
  Signal_OnButtonClose();
}

void UIClubTypeSelectionPanel::Show() {
  if (auto* states = StateManagement::AppStateManager::Get()) states->ChangeMinorState(std::string("Club Type Panel"));
  UIDynamicPanel::Show();
}

void UIClubTypeSelectionPanel::Hide(bool animate) {
  if (auto* states = StateManagement::AppStateManager::Get()) states->ChangeMinorState(std::string());
  UIDynamicPanel::Hide(animate);
}

ENGINE_REGISTER_TYPE(UIClubTypeSelectionPanel, UIDynamic::UIDynamicPanel);
