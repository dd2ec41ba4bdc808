/*
 * Lets the player choose which admission types a club search covers, and turns that choice into a
 * list of types. The choice is one number, selectionID, which Setup, Reset and a select press
 * change and UpdateSelections mirrors in the highlights. Confirming runs the owner's confirmAction
 * and then closes the panel; the owner reads the result through GetSelectedInviteTypes. While
 * shown, the panel also sets the app's minor state.
 */
#include "clubs/filter/UIClubTypeFilterPanel.h"

#include <string>

#include "clubs/ClubManager.h"
#include "clubs/pages/ClubPageTexts.h"
#include "core/state/AppStateManager.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Messages.h"
#include "engine/TypeRegistry.h"

ENGINE_REGISTER_TYPE(UIClubTypeFilterPanel, UIDynamic::UIDynamicPanel);

void UIClubTypeFilterPanel::Fields(engine::FieldVisitor& v) {
  UIDynamicPanel::Fields(v);
  v.Field("selectionBGs", selectionBGs);
}

const engine::MessageTable& UIClubTypeFilterPanel::Messages() const {
  // Built once and chained to the base table, so the base panel's messages stay reachable.
  static const engine::MessageTable table(
      UIDynamicPanel::Messages(),
      {engine::Message("Signal_OnSelectRelease", &UIClubTypeFilterPanel::Signal_OnSelectRelease),
       engine::Message("Signal_OnConfirmRelease", &UIClubTypeFilterPanel::Signal_OnConfirmRelease)});
  return table;
}

// Numbers outside the enum match no case and drop to the empty list at the end.
std::vector<RYClubs::ClubInviteType> UIClubTypeFilterPanel::InviteTypesOf(int32_t option) {
  using Type = RYClubs::ClubInviteType;
  switch (static_cast<ClubTypeFilterOptions>(option)) {
    case ClubTypeFilterOptions::ANY: return {Type::Open, Type::InviteOnly};
    case ClubTypeFilterOptions::OPEN: return {Type::Open};
    case ClubTypeFilterOptions::INVITE_ONLY: return {Type::InviteOnly};
  }
  return {};
}

int32_t UIClubTypeFilterPanel::DefaultOption() {
  const RYClubs::ClubManager* clubs = RYClubs::ClubManager::Get();
  // With no manager or no configuration yet, the default falls back to ANY.
  const RYClubs::ClubConfigurationData* settings = clubs != nullptr ? clubs->CurrentConfiguration() : nullptr;
  const bool open = settings != nullptr && settings->clubSearchDefaultTypeIsOpen;
  return static_cast<int32_t>(open ? ClubTypeFilterOptions::OPEN : ClubTypeFilterOptions::ANY);
}

// The index is not clamped: one past the highlights leaves them all off.
void UIClubTypeFilterPanel::Setup(int32_t currentSelectedIndex) {
  selectionID = currentSelectedIndex;
  UpdateSelections();
}

void UIClubTypeFilterPanel::UpdateSelections() {
  for (size_t i = 0; i < selectionBGs.size(); ++i) {
    engine::GameObject* bg = selectionBGs[i].get();
    const bool shown = static_cast<int32_t>(i) == selectionID;
    // Skips empty slots and objects already in the right state, so just the highlights that change
    // are switched.
    if (bg != nullptr && bg->activeSelf() != shown) bg->SetActive(shown);
  }
}

void UIClubTypeFilterPanel::Reset() {
  selectionID = DefaultOption();
  UpdateSelections();
  // Drops the owner's callback, so a later confirm cannot run the action of an earlier opening.
  confirmAction = nullptr;
}

void UIClubTypeFilterPanel::Signal_OnSelectRelease(int32_t index) {
  if (!clubs_pages::InputAccepted()) return;
  selectionID = index;
  UpdateSelections();
}

void UIClubTypeFilterPanel::Signal_OnConfirmRelease() {
  if (!clubs_pages::InputAccepted()) return;
  // Runs before the close, while the panel still holds the selection the action is to read.
  if (confirmAction) confirmAction();
  Signal_OnButtonClose();
}

void UIClubTypeFilterPanel::Show() {
  if (auto* states = StateManagement::AppStateManager::Get()) states->ChangeMinorState(std::string("Club Type Panel"));
  UIDynamicPanel::Show();
}

void UIClubTypeFilterPanel::Hide(bool animate) {
  // The empty state undoes the one set in Show.
  if (auto* states = StateManagement::AppStateManager::Get()) states->ChangeMinorState(std::string());
  UIDynamicPanel::Hide(animate);
}
