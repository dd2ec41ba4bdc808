/*
 * Declares the league picker's list, in which the shared picker base manages the rows and this
 * class adds the owning panel and the selection mark.
 */
#pragma once
// The league picker's list: the any row, then the divisions from the lowest.

#include <vector>

#include "clubs/pages/ClubPickerListAdapter.h"
#include "clubs/pages/LeagueSelectionData.h"
#include "clubs/pages/UIClubLeagueSelectionItem.h"

class UIClubLeagueSelectionPanel;

using LeagueSelectionItemViewsHolder = ClubPickerItemViewsHolder<UIClubLeagueSelectionItem>;

class ClubLeagueSelectionListAdapter : public ClubPickerListAdapter<LeagueSelectionData, UIClubLeagueSelectionItem> {
 public:
  // Set by Initialize and given to rows in SetupRow.
  engine::Ref<UIClubLeagueSelectionPanel> selectionPanel;

  void Initialize(const std::vector<LeagueSelectionData>& locations, UIClubLeagueSelectionPanel* popup);
  // Updates the mark on visible rows only; rows out of view aren't touched.
  void SetSelectedItem(const LeagueSelectionData& data);

 protected:
  void SetupRow(UIClubLeagueSelectionItem& item, const LeagueSelectionData& entry) override;
};
