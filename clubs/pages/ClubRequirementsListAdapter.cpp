/*
 * Fills the requirement list and marks the chosen row. Marks are set on visible rows only; a row
 * bound later gets its state through its own `Setup` with the popup.
 */
#include "clubs/pages/ClubRequirementsListAdapter.h"

#include "clubs/pages/UIClubRequirementsPanel.h"
#include "engine/TypeRegistry.h"

void ClubRequirementsListAdapter::Initialize(const std::vector<WinningsRequirement>& locations, UIClubRequirementsPanel* popup) {
  requirementsPopup = popup;
  Restart();
  OnDataRetrieved(locations);
  Refresh(false);
}

void ClubRequirementsListAdapter::SetSelectedItem(const WinningsRequirement& data) {
  using WinningType = WinningsRequirement::WinningType;
  ForEachVisible([&](UIClubRequirementItem& item, const WinningsRequirement& row) {
    if (data.winningType == WinningType::AnyValue) {
      item.SetSelected(row.winningType == WinningType::AnyValue);
    } else {
      // Matched by amount, not by index: 50000 marks the 50,000 row. "Any" is excluded, so an
      // amount of 0 cannot mark it.
      item.SetSelected(row.amount == data.amount && row.winningType != WinningType::AnyValue);
    }
  });
}

void ClubRequirementsListAdapter::SetupRow(UIClubRequirementItem& item, const WinningsRequirement& entry) {
  item.Setup(entry, requirementsPopup.get());
}

ENGINE_REGISTER_TYPE(ClubRequirementsListAdapter, engine::ui::RecyclingListView);
