/*
 * Binds the generic picker list to league rows, handing each row the panel it belongs to and
 * marking the chosen one.
 */
#include "clubs/pages/ClubLeagueSelectionListAdapter.h"

#include "clubs/pages/UIClubLeagueSelectionPanel.h"
#include "engine/TypeRegistry.h"

void ClubLeagueSelectionListAdapter::Initialize(const std::vector<LeagueSelectionData>& locations,
                                                UIClubLeagueSelectionPanel* popup) {
  // Set before the data arrives, because SetupRow passes the panel on to rows as they are filled.
  selectionPanel = popup;
  Restart();
  OnDataRetrieved(locations);
  Refresh(false);
}

void ClubLeagueSelectionListAdapter::SetSelectedItem(const LeagueSelectionData& data) {
  ForEachVisible([&](UIClubLeagueSelectionItem& item, const LeagueSelectionData& row) {
    // The any row is matched by its flag, not by its id.
    item.SetSelected(data.isAnyOption ? row.isAnyOption : row.id == data.id);
  });
}

void ClubLeagueSelectionListAdapter::SetupRow(UIClubLeagueSelectionItem& item, const LeagueSelectionData& entry) {
  item.Setup(entry, selectionPanel.get());
}

ENGINE_REGISTER_TYPE(ClubLeagueSelectionListAdapter, engine::ui::RecyclingListView);
