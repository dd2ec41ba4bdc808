/*
 * Sorts a club's members by coins and shows them in a recycled list. Show builds the records at
 * once and hands them to a routine, which waits for the end of the frame before it calls
 * Initialize on the list adapter. The adapter puts them in a fresh store, and each row is then
 * filled from that store by its index.
 */
#include "clubs/teamresults/UIClubTeamResultPanel.h"

#include <algorithm>
#include <utility>

#include "clubs/ClubManager.h"
#include "clubs/teamresults/ClubWeeklyMemberLine.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"

ENGINE_REGISTER_TYPE(UIClubTeamResultsListAdapter, engine::ui::RecyclingListView);
ENGINE_REGISTER_TYPE(UIClubTeamResultPanel, UIDynamic::UIDynamicPanel);

void UIClubTeamResultsListAdapter::Start() { StartList(); }

void UIClubTeamResultsListAdapter::StartList() {
  // The engine's Start and Initialize can come in either order; the flag lets the base Start run
  // just once.
  if (started_) return;
  started_ = true;
  if (Data == nullptr) Data = std::make_shared<DataStore>(this, false);
  RecyclingListView::Start();
}

void UIClubTeamResultsListAdapter::Initialize(std::vector<MemberElementData> newItems) {
  Data = std::make_shared<DataStore>(this, false);
  StartList();
  SetData(std::move(newItems));
  Refresh(false);
}

void UIClubTeamResultsListAdapter::SetData(std::vector<MemberElementData> newItems) {
  if (Data == nullptr) Data = std::make_shared<DataStore>(this, false);
  Data->ResetItems(std::move(newItems));
}

void UIClubTeamResultsListAdapter::OnScrollerElementClicked(int32_t assetId) {
  if (!OnElementClicked.Empty()) OnElementClicked(assetId);
}

std::unique_ptr<engine::ui::ViewsHolder> UIClubTeamResultsListAdapter::CreateViewsHolder(int32_t itemIndex) {
  auto holder = std::make_unique<MemberElementViewHolder>();
  if (itemTemplate) holder->Init(*itemTemplate->gameObject(), content(), itemIndex);
  return holder;
}

void UIClubTeamResultsListAdapter::UpdateViewsHolder(engine::ui::ViewsHolder& holder) {
  // An index past the data, or a holder without a line, leaves the row as it was.
  if (holder.itemIndex < 0 || holder.itemIndex >= Count()) return;
  auto* row = dynamic_cast<MemberElementViewHolder*>(&holder);
  if (row == nullptr || !row->memberLine) return;
  const MemberElementData& data = (*Data)[holder.itemIndex];
  row->memberLine->Setup(data.memberId, data.displayName, data.countryCode, data.rank, data.totalCoins, data.level,
                         data.role);
}

void UIClubTeamResultPanel::Fields(engine::FieldVisitor& v) {
  UIDynamic::UIDynamicPanel::Fields(v);
  v.Field("scrollerAdapter", scrollerAdapter);
}

std::vector<MemberElementData> UIClubTeamResultPanel::Records(const RYClubs::ClubInfo& club) {
  // A copy, so the sort leaves the club's own list in its order.
  std::vector<RYClubs::MemberDatas> members = club.MembersList;
  std::stable_sort(members.begin(), members.end(),
                   [](const RYClubs::MemberDatas& a, const RYClubs::MemberDatas& b) { return a.totalCoins > b.totalCoins; });
  const RYClubs::ClubManager* clubs = RYClubs::ClubManager::Get();
  std::vector<MemberElementData> records;
  records.reserve(members.size());
  for (size_t i = 0; i < members.size(); ++i) {
    const RYClubs::MemberDatas& m = members[i];
    // The role comes from the manager by member id; the one in the member data is not used.
    const RYClubs::MemberRole role = clubs != nullptr ? clubs->GetUserRole(m.memberId) : RYClubs::MemberRole::Member;
    // The sorted position becomes the rank, from zero: totals 500, 2000, 2000 and 5,000,000,000
    // get ranks 3, 1, 2 and 0.
    records.emplace_back(m.memberId, m.displayName, m.countryCode, static_cast<int32_t>(i), m.level, role, m.totalCoins);
  }
  return records;
}

void UIClubTeamResultPanel::Show() {
  UIDynamic::UIDynamicPanel::Show();
  StartRoutine(SetupScroller(this, Records(clubInfo)));
}

// Static, with its arguments held by value in the coroutine: the panel may be destroyed during the
// wait, so self is checked before use.
engine::Routine UIClubTeamResultPanel::SetupScroller(engine::Ref<UIClubTeamResultPanel> self,
                                                     std::vector<MemberElementData> datasList) {
  co_await engine::EndOfFrame{};
  if (!self) co_return;
  if (UIClubTeamResultsListAdapter* list = self->scrollerAdapter.get()) list->Initialize(std::move(datasList));
}
