/*
 * Ties the sticker rows to the recycling list and to the list snap. The base asks the overrides
 * for count, size and holders, while the I-prefixed methods pass the snap's requests on to the
 * base's own functions.
 */
#pragma once
// The sticker grid: one row template, rows of a fixed number of stickers,
// each row 136 units high; it offers the snapping the list snap asks for.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Ref.h"
#include "engine/ui/RecyclingView.h"
#include "ui/widgets/IListSnap.h"

class UIClubChatStickerRow;

// One grid row: its sticker ids in order.
struct ClubChatStickerItem {
  // May be shorter than the row width: twelve stickers at five a row give 5, 5 and 2.
  std::vector<int32_t> stickerIds;
};

class ClubsChatStickerItemViewsHolder : public engine::ui::ViewsHolder {
 public:
  engine::Ref<UIClubChatStickerRow> item;
  engine::Ref<engine::ui::RectTransform> rt;
  void CollectViews() override;
};

class ClubChatStickerListAdapter : public engine::ui::RecyclingListView, public IListSnap {
 public:
  // One fixed height lets GetItemSize answer for any index without measuring.
  static constexpr float kRowHeight = 136.0f;

  // The rows last given to Initialize; they differ from Data when that call brought none.
  std::vector<std::shared_ptr<ClubChatStickerItem>> entries;
  float snapMargin = 0.01f;
  // The rows the list counts and binds.
  std::vector<std::shared_ptr<ClubChatStickerItem>> Data;
  bool showUser = false;
  bool forcedBottom = false;
  // Read at each binding, so it should match the width the rows were cut to before they are handed
  // over.
  int32_t numOfElementsInRow = 5;

  void InitialiseScroller();
  void Initialize(const std::vector<std::shared_ptr<ClubChatStickerItem>>& rows);
  void RetrieveDataAndUpdate();
  void OnDataRetrieved(const std::vector<std::shared_ptr<ClubChatStickerItem>>& rows);
  void SetNumOfRowElements(int32_t n) { numOfElementsInRow = n; }
  int32_t GetActualItemIdx() const;
  void ChangeViewportPosition(int32_t y);
  void RetrieveData() {}

  int32_t GetItemsCount() const override { return static_cast<int32_t>(Data.size()); }
  float GetItemSize(int32_t) const override { return kRowHeight; }
  std::unique_ptr<engine::ui::ViewsHolder> CreateViewsHolder(int32_t itemIndex) override;
  void UpdateViewsHolder(engine::ui::ViewsHolder& holder) override;

  void ISmoothScrollTo(int32_t itemIndex, float duration, float offsetFromStart) override;
  void ICancelAnimations() override { CancelAnimations(); }
  engine::ui::ViewsHolder* IGetVisibleItemViewsHolder(int32_t i) override { return GetItemViewsHolder(i); }
  engine::Vector2 IGetCurrentVelocity() override { return velocity(); }
  int32_t IGetItemsCount() override { return GetItemsCount(); }
  bool IGetIsDragging() override { return isDragging(); }

  void Fields(engine::FieldVisitor& v) override;

 private:
  // Set by the first InitialiseScroller and never reset.
  bool started_ = false;
};
