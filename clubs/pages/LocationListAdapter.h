#pragma once
// The location picker's list of country codes (the empty text: the any row).

#include <string>
#include <vector>

#include "clubs/pages/ClubPickerListAdapter.h"
#include "clubs/pages/UIClubLocationItem.h"

class UIClubLocationPanel;

using LocationItemViewsHolder = ClubPickerItemViewsHolder<UIClubLocationItem>;

class LocationListAdapter : public ClubPickerListAdapter<std::string, UIClubLocationItem> {
 public:
  engine::Ref<UIClubLocationPanel> locationPopup;
  bool showAnyOptions = false;

  void Initialize(const std::vector<std::string>& locations, UIClubLocationPanel* _locationPopup);
  // The first visible row becomes the panel's selection.
  void SetInitialSelectedItem();
  void SetSelectedItem(const std::string& locationId);
  void ShouldShowAnyOption(bool shown) { showAnyOptions = shown; }

 protected:
  void SetupRow(UIClubLocationItem& item, const std::string& entry) override;
};
