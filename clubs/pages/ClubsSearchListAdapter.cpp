/*
 * Keeps the club search results in a recycling list and binds each visible row to its club and the
 * search tab. `Init` has to run first, since it stores the tab and creates the data store; before
 * that, adding and removing do nothing and the queries answer false. Clubs are told apart by id,
 * and null entries never match one.
 */
#include "clubs/pages/ClubsSearchListAdapter.h"

#include <algorithm>

#include "clubs/pages/UIClubItem.h"
#include "clubs/pages/UIClubsSearchTab.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"

void ClubsSearchItemViewsHolder::CollectViews() {
  if (engine::ui::RectTransform* r = root()) {
    item = r->gameObject()->GetComponent<UIClubItem>();
    rt = r;
  }
}

void ClubsSearchListAdapter::Start() {
  // Both the engine and `Init` can call this; the flag lets the base class start only once,
  // whichever comes first.
  if (!started_) {
    started_ = true;
    RecyclingListView::Start();
  }
}

void ClubsSearchListAdapter::Init(UIClubsSearchTab* owner) {
  uiClubsSearchTab = owner;
  Data = std::make_shared<DataStore>(this, true);
  Start();
  Data->ResetItems({});
  Refresh(false);
}

void ClubsSearchListAdapter::Add(int32_t index, const std::vector<Entry>& entries) {
  if (Data == nullptr) return;
  // An index outside the list moves to the nearest end: with 3 entries, -1 becomes 0 and 9 becomes
  // 3.
  Data->InsertItems(std::clamp(index, 0, Count()), entries);
}

void ClubsSearchListAdapter::AddAtBottom(const std::vector<Entry>& entries) { Add(Count(), entries); }

bool ClubsSearchListAdapter::Contains(const std::string& id) const {
  if (Data == nullptr) return false;
  const auto& list = Data->List();
  return std::any_of(list.begin(), list.end(), [&](const Entry& e) { return e != nullptr && e->id == id; });
}

// The store is checked again before every insertion, so repeats within `entries` are dropped too.
// A skipped entry does not advance the index: adding A, B, C at 2 with B already listed puts A at
// 2 and C at 3.
void ClubsSearchListAdapter::AddUnique(int32_t index, const std::vector<Entry>& entries) {
  if (Data == nullptr) return;
  for (const Entry& entry : entries) {
    if (entry == nullptr || Contains(entry->id)) continue;
    Data->InsertItems(std::clamp(index, 0, Count()), {entry});
    ++index;
  }
}

void ClubsSearchListAdapter::Remove(const std::vector<std::string>& ids) {
  if (Data == nullptr) return;
  for (const std::string& id : ids) {
    // Works on a copy that then replaces the store's content. Each id removes its first match, and
    // unknown ids are passed over.
    std::vector<Entry> list = Data->List();
    auto it = std::find_if(list.begin(), list.end(), [&](const Entry& e) { return e != nullptr && e->id == id; });
    if (it == list.end()) continue;
    list.erase(it);
    Data->ResetItems(std::move(list));
  }
}

void ClubsSearchListAdapter::RemoveAll() {
  if (Data != nullptr) Data->ResetItems({});
}

// Compares the last visible row with the end of the data: with 20 entries it must have index 19.
// An empty list answers false.
bool ClubsSearchListAdapter::IsLastItemVisible() const {
  if (Data == nullptr || Data->Count() == 0 || VisibleItemsCount() == 0) return false;
  const engine::ui::ViewsHolder* last = GetItemViewsHolder(VisibleItemsCount() - 1);
  return last != nullptr && last->itemIndex + 1 == Data->Count();
}

std::unique_ptr<engine::ui::ViewsHolder> ClubsSearchListAdapter::CreateViewsHolder(int32_t itemIndex) {
  engine::ui::RectTransform* t = itemTemplate.get();
  if (t == nullptr) {
    engine::Debug::LogError("ClubsSearchListAdapter: no row template");
    return nullptr;
  }
  auto holder = std::make_unique<ClubsSearchItemViewsHolder>();
  holder->Init(*t->gameObject(), content(), itemIndex);
  return holder;
}

void ClubsSearchListAdapter::UpdateViewsHolder(engine::ui::ViewsHolder& holder) {
  auto* row = dynamic_cast<ClubsSearchItemViewsHolder*>(&holder);
  // A holder's index can lie past the end of a shortened list, so it is checked before the entry
  // is read.
  if (row == nullptr || Data == nullptr || holder.itemIndex < 0 || holder.itemIndex >= Data->Count()) return;
  if (UIClubItem* item = row->item.get()) item->Setup(uiClubsSearchTab.get(), (*Data)[holder.itemIndex]);
  if (engine::ui::RectTransform* r = holder.root()) r->gameObject()->SetName("item_" + std::to_string(holder.itemIndex));
}

void ClubsSearchListAdapter::ISmoothScrollTo(int32_t itemIndex, float duration, float offsetFromStart) {
  SmoothScrollTo(itemIndex, duration, offsetFromStart, 0.0f);
}

ENGINE_REGISTER_TYPE(ClubsSearchListAdapter, engine::ui::RecyclingListView);
