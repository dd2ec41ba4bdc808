#pragma once
// The applications to the player's club, one row each.

#include <string>
#include <vector>

#include "clubs/ClubEntryItem.h"
#include "clubs/pages/ClubPickerListAdapter.h"
#include "clubs/pages/UIClubUserRequestItem.h"

class UIClubsRequestTab;

using ClubRequestsItemViewsHolder = ClubPickerItemViewsHolder<UIClubUserRequestItem>;

class ClubRequestsListAdapter : public ClubPickerListAdapter<RYClubs::UserApplicationData, UIClubUserRequestItem> {
 public:
  engine::Ref<UIClubsRequestTab> requestTab;

  void Init(UIClubsRequestTab* tab);
  void Reset();
  void Add(const std::vector<RYClubs::UserApplicationData>& list);
  void RemoveAt(int32_t index);
  // The application of that user, or an empty one.
  RYClubs::UserApplicationData GetData(const std::string& userId) const;
  // The shown row of that applicant, if any.
  UIClubUserRequestItem* VisibleItemOf(const std::string& userId);
  bool initialized = false;

 protected:
  void SetupRow(UIClubUserRequestItem& item, const RYClubs::UserApplicationData& entry) override;
};
