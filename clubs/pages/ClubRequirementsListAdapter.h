/*
 * Joins the shared recycling list to winnings requirements and their row component. `Initialize`
 * comes first: it stores the popup each row is set up with and creates the data store, without
 * which there are no visible entries to mark.
 */
#pragma once
// The requirement picker's list of winnings requirements.

#include <vector>

#include "clubs/CorvellClubsRequirementsHandler.h"
#include "clubs/pages/ClubPickerListAdapter.h"
#include "clubs/pages/UIClubRequirementItem.h"

class UIClubRequirementsPanel;

using RequirementsItemViewsHolder = ClubPickerItemViewsHolder<UIClubRequirementItem>;

class ClubRequirementsListAdapter : public ClubPickerListAdapter<WinningsRequirement, UIClubRequirementItem> {
 public:
  engine::Ref<UIClubRequirementsPanel> requirementsPopup;

  void Initialize(const std::vector<WinningsRequirement>& locations, UIClubRequirementsPanel* popup);
  void SetSelectedItem(const WinningsRequirement& data);

 protected:
  void SetupRow(UIClubRequirementItem& item, const WinningsRequirement& entry) override;
};
