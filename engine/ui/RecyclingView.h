#pragma once
// Recycling list and grid views: only the items in (or touching) the
// viewport have views holders; a holder that scrolls out is parked and
// rebound to the next item that scrolls in, so a list of thousands of items
// keeps a handful of objects. An adapter (a subclass) says how many items
// there are, creates a holder from the item template under the content, and
// fills a new or recycled holder for its index.
//
// Scroll positions here are distances from the start of the content (the
// top of a vertical list, the left of a horizontal one), in content units.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace engine::ui {

class ViewsHolder {
 public:
  virtual ~ViewsHolder() = default;
  RectTransform* root() const { return root_.get(); }
  int32_t itemIndex = -1;
  // Copies `itemTemplate` under `parent`, activates the copy and collects its views.
  void Init(const GameObject& itemTemplate, RectTransform* parent, int32_t index);
  // Finds the views the holder drives under its root; override to add your own.
  virtual void CollectViews() {}

 protected:
  Ref<RectTransform> root_;
};

class RecyclingView : public Behaviour {
 public:
  enum class Orientation { Vertical, Horizontal };

  RecyclingView();
  ~RecyclingView() override;

  // ---- parameters ----
  Ref<ScrollRect> scrollRect;        // this object's ScrollRect when empty
  Ref<RectTransform> itemTemplate;   // usually an inactive child; copied per holder
  Orientation orientation = Orientation::Vertical;
  RectOffset padding;
  int32_t maxSpareHolders = 1;

  // ---- what an adapter provides ----
  virtual int32_t GetItemsCount() const { return itemsCount_; }
  virtual std::unique_ptr<ViewsHolder> CreateViewsHolder(int32_t itemIndex) = 0;
  virtual void UpdateViewsHolder(ViewsHolder& holder) = 0;
  // Whether a parked holder may show item `itemIndex` (lists with rows of several kinds).
  virtual bool IsRecyclable(const ViewsHolder& /*holder*/, int32_t /*itemIndex*/) const { return true; }
  // Before a holder is parked or rebound to another item.
  virtual void OnBeforeRecycleOrDisableViewsHolder(ViewsHolder& /*holder*/, int32_t /*newItemIndex*/) {}

  // ---- items ----
  // New item count; keeps the scroll position (clamped) unless told to go to the start.
  void ResetItems(int32_t count, bool keepPosition = false);
  // Items inserted before `index`: holders of later items move along, the view stays put.
  void InsertItems(int32_t index, int32_t count);
  // Rebinds every visible holder; the scrolling velocity survives unless told otherwise.
  void Refresh(bool keepVelocity = true);
  // Makes holders (for item 0's kind) until `count` exist, shown and parked,
  // and keeps at least that many parked from then on: a list that knows how
  // many rows its viewport shows copies its template before its items come,
  // not in the frames that show them.
  void PrepareHolders(int32_t count);
  // The holder count that fills the viewport of a list of lines of `lineSize`, with one cut in half.
  int32_t HoldersToFill(float lineSize) const;

  // ---- position ----
  float scrollPosition() const;
  float maxScrollPosition() const;
  // Places item `itemIndex` so that the point at `itemPivot` (0 = its start,
  // 1 = its end) sits at `viewportFraction` of the viewport (0 = start).
  void ScrollTo(int32_t itemIndex, float viewportFraction = 0.0f, float itemPivot = 0.0f);
  // 0 = start, 1 = end.
  void SetNormalizedOffset(float fromStart);
  float normalizedOffset() const;
  // The same placement as ScrollTo, glided over `duration` unscaled seconds.
  // `onProgress` gets 0..1 each frame and may return false to stop; `onDone`
  // runs when it arrives. Refused (false) while another glide runs unless overriding.
  bool SmoothScrollTo(int32_t itemIndex, float duration, float viewportFraction = 0.0f, float itemPivot = 0.0f,
                      std::function<bool(float)> onProgress = {}, std::function<void()> onDone = {},
                      bool overrideCurrent = false);
  void CancelAnimations();
  bool isAnimating() const { return glide_.active; }

  // ---- state ----
  int32_t VisibleItemsCount() const { return static_cast<int32_t>(visible_.size()); }
  // The i-th visible holder (in item order), or null.
  ViewsHolder* GetItemViewsHolder(int32_t visibleIndex) const;
  ViewsHolder* GetItemViewsHolderIfVisible(int32_t itemIndex) const;
  std::vector<int32_t> visibleItemIndices() const;
  Vector2 velocity() const;
  void SetVelocity(Vector2 v);
  bool isDragging() const;
  int32_t createdHoldersCount() const { return created_; }

  void LateUpdate() override;
  void Fields(FieldVisitor& v) override;

 protected:
  void Start() override;
  void OnDestroy() override;
  ScrollRect* scroller() const;
  RectTransform* content() const;
  float viewportLength() const;
  int axis() const { return orientation == Orientation::Vertical ? 1 : 0; }

  // The geometry of a kind of view: lines (rows of a grid, items of a list).
  virtual int32_t ItemsPerLine() const { return 1; }
  virtual float LineSize(int32_t line) const = 0;
  virtual float LineSpacing() const = 0;
  virtual void Place(ViewsHolder& holder) = 0;
  float LineStart(int32_t line) const;
  int32_t lineCount() const;
  void RebuildGeometry();
  void UpdateVisible(bool rebindAll);
  void SetScrollPosition(float position);
  float TargetFor(int32_t itemIndex, float viewportFraction, float itemPivot) const;

  int32_t itemsCount_ = 0;

 private:
  struct Glide {
    bool active = false;
    float from = 0.0f, to = 0.0f, duration = 0.0f, elapsed = 0.0f;
    std::function<bool(float)> onProgress;
    std::function<void()> onDone;
  };
  // Lays out the lines from `fromLine` on (earlier ones keep their starts)
  // and sizes the content; false without a content.
  bool LayOutLines(int32_t fromLine);
  // Sets the scroll position without updating the holders.
  bool MoveContent(float position);

  std::vector<float> lineStarts_;  // lineCount + 1 entries
  float laidPadStart_ = 0.0f, laidGap_ = 0.0f;  // what lineStarts_ was laid out with
  std::vector<std::unique_ptr<ViewsHolder>> visible_;
  std::vector<std::unique_ptr<ViewsHolder>> spare_;
  int32_t created_ = 0;
  Glide glide_;
  EventToken scrollToken_ = 0;
  Ref<ScrollRect> subscribed_;
  bool updating_ = false;
};

// One item per line; sizes from GetItemSize (the template's size by default).
class RecyclingListView : public RecyclingView {
 public:
  float spacing = 0.0f;
  // Size along the scrolling axis; negative: the template's.
  float defaultItemSize = -1.0f;
  virtual float GetItemSize(int32_t itemIndex) const;
  void Fields(FieldVisitor& v) override;

 protected:
  float LineSize(int32_t line) const override { return GetItemSize(line); }
  float LineSpacing() const override { return spacing; }
  void Place(ViewsHolder& holder) override;
};

// Cells of one size in rows (vertical) or columns (horizontal).
class RecyclingGridView : public RecyclingView {
 public:
  Vector2 cellSize{-1.0f, -1.0f};  // negative: the template's size
  Vector2 spacing{0.0f, 0.0f};
  // Cells per row (vertical) or column (horizontal); 0: as many as fit.
  int32_t cellsPerLine = 0;
  Vector2 effectiveCellSize() const;
  void Fields(FieldVisitor& v) override;

 protected:
  int32_t ItemsPerLine() const override;
  float LineSize(int32_t) const override { return effectiveCellSize()[axis()]; }
  float LineSpacing() const override { return spacing[axis()]; }
  void Place(ViewsHolder& holder) override;
};

}  // namespace engine::ui
