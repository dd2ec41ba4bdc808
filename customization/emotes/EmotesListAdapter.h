#pragma once
// The emotes page's list: a recycling list with a cell only for the emotes in
// view; a tap on a cell is told to the page through OnItemClickAction. The
// page's snap component lines the list up (the snap centres the emote asked for).

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/Ref.h"
#include "engine/ui/RecyclingView.h"
#include "ui/widgets/SnappingListView.h"

class UICustomizeEmoteItem;

class CustomizationEmotesViewsHolder : public engine::ui::ViewsHolder {
 public:
  engine::Ref<UICustomizeEmoteItem> uiItem;
  void CollectViews() override;
};

class EmotesListAdapter : public SnappingListView {
 public:
  std::function<void(int32_t emoteId)> OnItemClickAction;

  // The emote ids in list order.
  const std::vector<int32_t>& Data() const { return data_; }
  void Initialize(const std::vector<int32_t>& emoteIds);
  void OnItemClick(int32_t emoteId);
  int32_t GetActualItemIdx() const;
  // The cells that show an emote, in list order.
  std::vector<UICustomizeEmoteItem*> VisibleCells() const;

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
