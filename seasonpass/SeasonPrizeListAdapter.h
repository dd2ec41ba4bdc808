#pragma once
// The season page's prize track: a recycled row per rank of the season, each
// set up from the rank's configuration row and the season's statuses, with
// the prize views taken from the page's pools.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/ui/RecyclingDataStore.h"
#include "seasonpass/SeasonConfigData.h"
#include "seasonpass/SeasonManager.h"
#include "ui/widgets/SnappingListView.h"

namespace engine {
class GameObject;
}
class UISeasonItemPool;
class UISeasonMenu;
class UISeasonScrollerPrizeRow;

struct SeasonProgressionConfigDataForScroller {
  RYSeasonPass::SeasonProgressionConfigData configData;
  engine::Ref<UISeasonItemPool> itemPool;
};

class SeasonPrizeViewsHolder : public engine::ui::ViewsHolder {
 public:
  engine::Ref<UISeasonScrollerPrizeRow> prizeRow;
  void CollectViews() override;
};

class SeasonPrizeListAdapter : public SnappingListView {
 public:
  std::unique_ptr<engine::ui::RecyclingDataStore<SeasonProgressionConfigDataForScroller>> Data;
  engine::Event<int32_t, engine::GameObject*> OnObjectAppears;
  int32_t OrderingRank = 0;
  engine::Ref<UISeasonMenu> pageRef;

  void Initialize(UISeasonMenu* page, std::vector<SeasonProgressionConfigDataForScroller> rows);
  UISeasonScrollerPrizeRow* GetItemByIndex(int32_t index) const;
  int32_t GetActualItemIdx() const;
  void OnSeasonPrizeClaimed(const RYSeasonPass::SeasonManager::ClaimedPrize& prize);
  void OnPlayerBecomePremium();
  void DeallocSeasonItemPool();
  void ReorderChildren();

  int32_t GetItemsCount() const override { return Data ? Data->Count() : 0; }
  std::unique_ptr<engine::ui::ViewsHolder> CreateViewsHolder(int32_t itemIndex) override;
  void UpdateViewsHolder(engine::ui::ViewsHolder& holder) override;

 private:
  void OnDataRetrieved(std::vector<SeasonProgressionConfigDataForScroller> rows);
};
