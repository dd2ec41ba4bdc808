/*
 * Keeps the search tab's club entries in a data store and recycles row views over them. The store
 * is absent at first, and the read helpers here treat that state as an empty list instead of
 * failing. The snap interface is answered by forwarding to the recycling base and to Count().
 */
#pragma once
// The search tab's recycling list of club entries (invitations, own
// applications, open and by-application clubs), one UIClubItem per row.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "clubs/ClubEntryItem.h"
#include "engine/Ref.h"
#include "engine/ui/RecyclingDataStore.h"
#include "engine/ui/RecyclingView.h"
#include "ui/widgets/IListSnap.h"

class UIClubItem;
class UIClubsSearchTab;

class ClubsSearchItemViewsHolder : public engine::ui::ViewsHolder {
 public:
  engine::Ref<UIClubItem> item;
  engine::Ref<engine::ui::RectTransform> rt;
  void CollectViews() override;
};

class ClubsSearchListAdapter : public engine::ui::RecyclingListView, public IListSnap {
 public:
  using Entry = std::shared_ptr<RYClubs::ClubEntryItem>;
  using DataStore = engine::ui::RecyclingDataStore<Entry>;

  // Null until a store is made; Initialised() tests exactly this.
  std::shared_ptr<DataStore> Data;
  engine::Ref<UIClubsSearchTab> uiClubsSearchTab;

  bool Initialised() const { return Data != nullptr; }
  void Init(UIClubsSearchTab* owner);
  int32_t Count() const { return Data != nullptr ? Data->Count() : 0; }

  // Without an index the entries go in at index 0, the head of the list.
  void Add(const std::vector<Entry>& entries) { Add(0, entries); }
  void Add(int32_t index, const std::vector<Entry>& entries);
  void AddAtBottom(const std::vector<Entry>& entries);
  void AddUnique(int32_t index, const std::vector<Entry>& entries);
  // Count() is 0 without a store, so the index also fits an empty list.
  void AddUniqueAtEnd(const std::vector<Entry>& entries) { AddUnique(Count(), entries); }
  void Remove(const std::vector<std::string>& ids);
  void RemoveAll();
  bool Contains(const std::string& id) const;
  bool IsLastItemVisible() const;
  // The vector is a copy, so changing it leaves the store alone, but its entries are shared
  // pointers to the same objects.
  std::vector<Entry> GetElements() const { return Data != nullptr ? Data->List() : std::vector<Entry>{}; }

  std::unique_ptr<engine::ui::ViewsHolder> CreateViewsHolder(int32_t itemIndex) override;
  void UpdateViewsHolder(engine::ui::ViewsHolder& holder) override;

  void ISmoothScrollTo(int32_t itemIndex, float duration, float offsetFromStart) override;
  void ICancelAnimations() override { CancelAnimations(); }
  engine::ui::ViewsHolder* IGetVisibleItemViewsHolder(int32_t itemIndex) override { return GetItemViewsHolder(itemIndex); }
  engine::Vector2 IGetCurrentVelocity() override { return velocity(); }
  int32_t IGetItemsCount() override { return Count(); }
  bool IGetIsDragging() override { return isDragging(); }

 protected:
  void Start() override;

 private:
  bool started_ = false;
};
