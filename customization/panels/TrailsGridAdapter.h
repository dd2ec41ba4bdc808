#pragma once
// Feeds a recycling grid of ball cosmetics with item ids and binds each cell
// the grid shows.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/ui/RecyclingView.h"

class UIBallCustomizationItem;

class TrailItemViewsHolder : public engine::ui::ViewsHolder {
 public:
  engine::Ref<UIBallCustomizationItem> ballCustomizationItem;
  void CollectViews() override;
};

class TrailsGridAdapter : public engine::ui::RecyclingGridView {
 public:
  engine::Event<int32_t> OnItemClick;

  void Initialize(const std::vector<int32_t>& rawData);
  void OnDataRetrieved(const std::vector<int32_t>& newItems);
  // Redraws every cell in view.
  void UpdateAll();
  const std::vector<int32_t>& Data() const { return data_; }
  std::vector<UIBallCustomizationItem*> VisibleCells() const;

  int32_t GetItemsCount() const override { return static_cast<int32_t>(data_.size()); }
  std::unique_ptr<engine::ui::ViewsHolder> CreateViewsHolder(int32_t itemIndex) override;
  void UpdateViewsHolder(engine::ui::ViewsHolder& holder) override;

 protected:
  void Start() override;

 private:
  void StartView();
  std::vector<int32_t> data_;
  bool viewStarted_ = false;
};
