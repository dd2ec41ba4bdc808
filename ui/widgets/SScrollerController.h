#pragma once
// A vertical list of equally tall rows that keeps only three rows more than
// fit in its view and moves each to the entry it now shows. Opens at an
// entry placed at any height of the view, glides to an entry, plays a move
// in which one entry travels while the rows between shift by one, and snaps
// to whole rows when slow.
//
// The row showing entry k sits at y = -k x row height in the content; a
// content position y shows entries from floor(y / row height) down.

#include <cstdint>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/math/Vector2.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "ui/widgets/SScrollItem.h"

namespace UI::SmartScroller {

// One pooled row and the entry it shows (-1 for none).
struct SScrollItemData {
  SScrollItemData(int32_t index, SScrollItem* item, engine::ui::RectTransform* transform)
      : scrollItem(item), transform(transform), index(index) {}
  engine::Ref<SScrollItem> scrollItem;
  engine::Ref<engine::ui::RectTransform> transform;
  int32_t index = -1;
};

class SScrollerController : public engine::MonoBehaviour {
 public:
  static constexpr int32_t extraItemsCount = 3;

  engine::Event<> OnSetup;
  engine::Event<> OnScrolling;
  // index, toIndex, duration, delay, finished
  engine::Event<int32_t, int32_t, float, float, bool> OnMoveItem;
  // index, duration, delay, pivot, finished
  engine::Event<int32_t, float, float, float, bool> OnAnimateToPosition;
  SScrollItem::Listener OnItemSetup;
  SScrollItem::Listener OnItemClick;

  // ---- scene data ----
  engine::Ref<engine::ui::RectTransform> content;
  engine::Ref<engine::ui::RectTransform> parent;
  bool snappingOn = false;

  virtual void Setup(SScrollItem* templateItem, int32_t count, int32_t startIndex, float pivot);
  void SetCurrentIndex(int32_t index, float pivot);
  virtual void AnimateToIndex(int32_t index, float duration, float delay, float pivot);
  virtual void MoveItem(int32_t index, int32_t toIndex, float duration, float delay);
  void RequestUpdate(float afterTime);
  void SetDirty();
  SScrollItem* GetItemAt(int32_t index) const;
  void Clear() { itemsCount = 0; }
  engine::ui::ScrollRect* scrollRect();

  SScrollItem* itemTemplate() const { return itemTemplate_.get(); }
  engine::Vector2 parentSize() const { return parentSize_; }
  engine::Vector2 childSize() const { return childSize_; }
  int32_t ItemsCount() const { return itemsCount; }
  int32_t VisibleCount() const { return visibleCount; }
  int32_t CurrentIndex() const { return currentIndex; }
  const std::vector<SScrollItemData>& PoolItems() const { return poolItems; }

  // The content's rows follow its position after the scroll rectangle moved it.
  void LateUpdate() override;
  void Fields(engine::FieldVisitor& v) override;

 protected:
  // The refresh step: every frame, and at once from SetCurrentIndex and RequestUpdate.
  virtual void RefreshItems();
  float RowHeight() const { return childSize_.y; }
  float ContentY() const;
  void SetContentY(float y);
  float PositionFor(int32_t index, float pivot) const;

  std::vector<SScrollItemData> poolItems;
  int32_t itemsCount = 0;
  int32_t visibleCount = 0;
  int32_t activeCount = 0;
  int32_t currentIndex = 0;
  bool forceUpdate = false;
  float futureUpdateTime = -1.0f;
  float prevYPos = 0.0f;

 private:
  engine::Routine AnimateRoutine(int32_t index, float duration, float delay, float pivot);
  engine::Routine MoveRoutine(int32_t index, int32_t toIndex, float duration, float delay);
  void SetRowY(SScrollItemData& row, float y);

  engine::Ref<SScrollItem> itemTemplate_;
  engine::Vector2 parentSize_;
  engine::Vector2 childSize_;
  engine::Ref<engine::ui::ScrollRect> scrollRect_;
  bool scrollRectLooked_ = false;
};

}  // namespace UI::SmartScroller
