/*
 * Binds country codes to picker rows and marks the selected one. Initialize stores the panel
 * before loading, because SetupRow passes it to the rows, and selects last, because selection
 * walks the visible rows. ShouldShowAnyOption must come before Initialize to affect those rows.
 */
#include "clubs/pages/LocationListAdapter.h"

#include "clubs/pages/UIClubLocationPanel.h"
#include "engine/TypeRegistry.h"

void LocationListAdapter::Initialize(const std::vector<std::string>& locations, UIClubLocationPanel* _locationPopup) {
  locationPopup = _locationPopup;
  Restart();
  OnDataRetrieved(locations);
  Refresh(false);
  SetInitialSelectedItem();
}

void LocationListAdapter::SetInitialSelectedItem() {
  bool first = true;
  ForEachVisible([&](UIClubLocationItem& item, const std::string& code) {
    item.SetSelected(first);
    if (first) {
      if (UIClubLocationPanel* panel = locationPopup.get()) panel->selectedLocationID = code;
    }
    first = false;
  });
}

void LocationListAdapter::SetSelectedItem(const std::string& locationId) {
  // Rows out of view are not touched.
  ForEachVisible([&](UIClubLocationItem& item, const std::string& code) { item.SetSelected(code == locationId); });
}

void LocationListAdapter::SetupRow(UIClubLocationItem& item, const std::string& entry) {
  item.Setup(locationPopup.get(), entry, showAnyOptions);
}

ENGINE_REGISTER_TYPE(LocationListAdapter, engine::ui::RecyclingListView);
