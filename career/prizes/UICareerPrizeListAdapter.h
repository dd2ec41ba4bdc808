/*
 * Declares the list, the item it binds and the holder that ties a row object to an item. The menu
 * hands over the items through Initialize, and each binding announces its row through
 * OnObjectAppears.
 */
#pragma once
// The career rank reward menu's list: a recycled row per rank of the rank
// table, with prize views taken from the menu's pools.

#include <cstdint>
#include <memory>
#include <vector>

#include "career/core/CareerRanksHandler.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/ui/RecyclingDataStore.h"
#include "ui/widgets/SnappingListView.h"

namespace engine {
class GameObject;
}
class UICareerPrizeMenu;
class UICareerScrollerPrizeRow;
class UISeasonItemPool;

// Each item carries the pool along with its rank data, so a row can be bound without asking the
// menu.
struct CareerProgressionConfigDataForScroller {
  CareerRanksHandler::CareerProgressionData configData;
  engine::Ref<UISeasonItemPool> itemPool;
};

class CareerPrizeViewsHolder : public engine::ui::ViewsHolder {
 public:
  engine::Ref<UICareerScrollerPrizeRow> prizeRow;
  void CollectViews() override;
};

class UICareerPrizeListAdapter : public SnappingListView {
 public:
  // Null until Initialize has run; GetItemsCount gives 0 until then.
  std::unique_ptr<engine::ui::RecyclingDataStore<CareerProgressionConfigDataForScroller>> Data;
  // Fires at every binding, so the same index can come up again after scrolling.
  engine::Event<int32_t, engine::GameObject*> OnObjectAppears;
  // One more than the index of the row drawn on top; 0 raises none.
  int32_t OrderingRank = 0;
  engine::Ref<UICareerPrizeMenu> pageRef;

  void Initialize(UICareerPrizeMenu* page, std::vector<CareerProgressionConfigDataForScroller> rows);
  void OnDataRetrieved(std::vector<CareerProgressionConfigDataForScroller> rows);
  UICareerScrollerPrizeRow* GetItemByIndex(int32_t index) const;
  void OnCareerPrizeClaimed(const CareerRanksHandler::ClaimedPrize& prize);
  void DeallocSeasonItemPool();
  void ReorderChildren();

  int32_t GetItemsCount() const override { return Data ? Data->Count() : 0; }
  std::unique_ptr<engine::ui::ViewsHolder> CreateViewsHolder(int32_t itemIndex) override;
  void UpdateViewsHolder(engine::ui::ViewsHolder& holder) override;
};
