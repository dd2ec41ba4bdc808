#pragma once
// The missions popup's recycling list: one ReroraMissionItem cell per entry,
// copied from the cell template; an entry without a mission is the empty slot.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Ref.h"
#include "engine/ui/RecyclingDataStore.h"
#include "engine/ui/RecyclingView.h"
#include "ui/widgets/IListSnap.h"

namespace RYMissions {
class Mission;
}  // namespace RYMissions
class ReroraMissionItem;

class MissionItemViewsHolder : public engine::ui::ViewsHolder {
 public:
  engine::Ref<ReroraMissionItem> missionItem;
  void CollectViews() override;
};

class ReroraMissionListAdapter : public SnappingRecyclingListView {
 public:
  using DataStore = engine::ui::RecyclingDataStore<RYMissions::Mission*>;
  std::shared_ptr<DataStore> Data;

  // Hides the cell template, starts the list once and shows these entries.
  void Initialize(const std::vector<RYMissions::Mission*>& missions);
  void OnDataRetrieved(const std::vector<RYMissions::Mission*>& missions);
  // The first entry with the mission's id; -1 when none.
  int32_t GetItemIdx(const RYMissions::Mission* mission) const;
  // The visible cell of that entry, or null.
  ReroraMissionItem* GetItem(const RYMissions::Mission* mission) const;
  int32_t GetActualItemIdx() const;
  // The visible cells, in list order.
  std::vector<ReroraMissionItem*> VisibleCells() const;

  std::unique_ptr<engine::ui::ViewsHolder> CreateViewsHolder(int32_t itemIndex) override;
  void UpdateViewsHolder(engine::ui::ViewsHolder& holder) override;

  int32_t IGetItemsCount() override { return Data != nullptr ? Data->Count() : 0; }
  void ISetLastScrollIndex(int32_t) {}

 protected:
  void Start() override;

 private:
  bool started_ = false;
};
