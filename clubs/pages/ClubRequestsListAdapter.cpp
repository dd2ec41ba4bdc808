/*
 * Shows club applications as rows and lets the owning tab find or remove one by index or user id.
 * `Init` stores the tab that every row is set up with and makes the data store; until a store
 * exists, additions are dropped and look-ups find nothing.
 */
#include "clubs/pages/ClubRequestsListAdapter.h"

#include "clubs/pages/UIClubsRequestTab.h"
#include "engine/TypeRegistry.h"

void ClubRequestsListAdapter::Init(UIClubsRequestTab* tab) {
  requestTab = tab;
  Restart();
  initialized = true;
}

void ClubRequestsListAdapter::Reset() {
  Restart();
  Refresh(false);
}

void ClubRequestsListAdapter::Add(const std::vector<RYClubs::UserApplicationData>& list) {
  OnDataRetrieved(list);
  Refresh(false);
}

// An index outside the list is ignored. The rest is copied first because refilling empties the
// store.
void ClubRequestsListAdapter::RemoveAt(int32_t index) {
  if (Data == nullptr || index < 0 || index >= Data->Count()) return;
  std::vector<RYClubs::UserApplicationData> rest = Data->List();
  rest.erase(rest.begin() + index);
  OnDataRetrieved(rest);
  Refresh(false);
}

RYClubs::UserApplicationData ClubRequestsListAdapter::GetData(const std::string& userId) const {
  for (const RYClubs::UserApplicationData& entry : Entries())
    if (entry.userId == userId) return entry;
  return {};
}

// Searches only rows in view, so an applicant scrolled away gives null although `GetData` finds
// the entry. Rows are recycled, so use the result at once.
UIClubUserRequestItem* ClubRequestsListAdapter::VisibleItemOf(const std::string& userId) {
  UIClubUserRequestItem* found = nullptr;
  ForEachVisible([&](UIClubUserRequestItem& item, const RYClubs::UserApplicationData& entry) {
    if (found == nullptr && entry.userId == userId) found = &item;
  });
  return found;
}

void ClubRequestsListAdapter::SetupRow(UIClubUserRequestItem& item, const RYClubs::UserApplicationData& entry) {
  item.Setup(requestTab.get(), entry);
}

ENGINE_REGISTER_TYPE(ClubRequestsListAdapter, engine::ui::RecyclingListView);
