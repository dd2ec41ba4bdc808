#pragma once
// The customise page's item list: a recycling grid that keeps a cell only
// for the items in view and rebinds cells as the player scrolls.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "customization/catalogue/CustomizationItemById.h"
#include "engine/Ref.h"
#include "engine/ui/RecyclingView.h"
#include "ui/widgets/IListSnap.h"

class CustomizationItemData;
class UICustomizationItemData;

class CustomizationItemViewsHolder : public engine::ui::ViewsHolder {
 public:
  engine::Ref<UICustomizationItemData> uiItem;
  void CollectViews() override;
};

class ItemsListAdapter : public engine::ui::RecyclingGridView, public IListSnap {
 public:
  // The items in list order, by id: a cell bound after the catalogue was
  // rebuilt shows the new record (or nothing).
  const std::vector<CustomizationItemById>& Data() const { return data_; }

  void Initialize(const std::vector<CustomizationItemById>& customizationItemData);
  void OnDataRetrieved(const std::vector<CustomizationItemById>& newItems);
  // Only the visible cells refresh; an empty package refreshes them all.
  void UpdateItemsStatus(const std::string& packageName, bool animateIcon);
  // The item shown by the first visible cell; 0 without data.
  int32_t GetActualItemIdx() const;
  // The cells that show an item, in list order.
  std::vector<UICustomizationItemData*> VisibleCells() const;

  // ---- what the list's snap component drives ----
  void ISmoothScrollTo(int32_t itemIndex, float duration, float offsetFromStart) override;
  void ICancelAnimations() override { CancelAnimations(); }
  engine::ui::ViewsHolder* IGetVisibleItemViewsHolder(int32_t i) override { return GetItemViewsHolder(i); }
  engine::Vector2 IGetCurrentVelocity() override { return velocity(); }
  int32_t IGetItemsCount() override { return GetItemsCount(); }
  bool IGetIsDragging() override { return isDragging(); }

  int32_t GetItemsCount() const override { return static_cast<int32_t>(data_.size()); }
  std::unique_ptr<engine::ui::ViewsHolder> CreateViewsHolder(int32_t itemIndex) override;
  void UpdateViewsHolder(engine::ui::ViewsHolder& holder) override;

 protected:
  void Start() override;

 private:
  void StartView();
  std::vector<CustomizationItemById> data_;
  bool viewStarted_ = false;
};
