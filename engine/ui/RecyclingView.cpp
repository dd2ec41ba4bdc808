/*
 * Shows a long list or grid with only enough item objects to cover the viewport, reusing them as
 * the content scrolls. Laying out fills a table of line starts and sizes the content;
 * UpdateVisible then turns the scroll position into a range of items, parks the holders outside it
 * and binds holders for the items that came in. Scroll events, position setters and LateUpdate all
 * lead to UpdateVisible. A change of item count needs a new layout first, because a table of the
 * wrong length shows no items. The list and grid classes decide where a holder goes.
 */
#include "engine/ui/RecyclingView.h"

#include <algorithm>
#include <cmath>

#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Template.h"
#include "engine/Time.h"
#include "engine/TypeRegistry.h"
#include "engine/math/Mathf.h"

namespace engine::ui {

ENGINE_REGISTRATION {
  using O = RecyclingView::Orientation;
  TypeRegistry::Instance().RegisterEnum<O>("RecyclingView.Orientation",
                                           {{"Vertical", O::Vertical}, {"Horizontal", O::Horizontal}});
}
ENGINE_REGISTER_TYPE(engine::ui::RecyclingView, engine::Behaviour);
ENGINE_REGISTER_TYPE(engine::ui::RecyclingListView, engine::ui::RecyclingView);
ENGINE_REGISTER_TYPE(engine::ui::RecyclingGridView, engine::ui::RecyclingView);

// ---------------------------------------------------------------- ViewsHolder

void ViewsHolder::Init(const GameObject& itemTemplate, RectTransform* parent, int32_t index) {
  GameObject* copy = Instantiate(itemTemplate, parent ? parent->gameObject() : nullptr);
  // Returning here leaves the holder without a root, which is what UpdateVisible and
  // PrepareHolders check for after creating one.
  if (copy == nullptr) {
    Debug::LogError("recycling view: the item template could not be copied");
    return;
  }
  // Start() switches the template off, so a copy of it begins inactive.
  copy->SetActive(true);
  root_ = RectTransform::Of(copy);
  itemIndex = index;
  // Comes last because the root has to be set before views can be looked up under it.
  CollectViews();
}

// ---------------------------------------------------------------- RecyclingView

RecyclingView::RecyclingView() = default;
RecyclingView::~RecyclingView() = default;

// An assigned scrollRect wins; otherwise the one on the same object is used. The result is null
// when there is neither, and callers handle that.
ScrollRect* RecyclingView::scroller() const {
  if (ScrollRect* s = scrollRect.get()) return s;
  return GetComponent<ScrollRect>();
}

RectTransform* RecyclingView::content() const {
  ScrollRect* s = scroller();
  return s ? s->content() : nullptr;
}

float RecyclingView::viewportLength() const {
  ScrollRect* s = scroller();
  RectTransform* view = s ? s->viewRect() : nullptr;
  return view ? view->size()[axis()] : 0.0f;
}

// Rounds up so that a partly filled last line counts: 7 items at 3 per line give (7 + 2) / 3 = 3
// lines. The lower bound of 1 keeps the division valid.
int32_t RecyclingView::lineCount() const {
  const int32_t per = std::max(1, ItemsPerLine());
  const int32_t n = std::max(0, GetItemsCount());
  return (n + per - 1) / per;
}

// An index outside the table gives its last entry, the position after the final line, or 0 before
// any layout.
float RecyclingView::LineStart(int32_t line) const {
  if (line >= 0 && static_cast<size_t>(line) < lineStarts_.size()) return lineStarts_[static_cast<size_t>(line)];
  return lineStarts_.empty() ? 0.0f : lineStarts_.back();
}

// Reads the scroll position before the layout touches the content and restores it afterwards,
// which also updates the visible holders.
void RecyclingView::RebuildGeometry() {
  const float before = scrollPosition();
  if (!LayOutLines(0)) return;
  SetScrollPosition(before);
}

// Fills lineStarts_ with one entry per line plus an end entry. Three lines of 100 with spacing 10
// and padding 5 at both ends give 5, 115, 225 and 335, and a content length of 335 - 10 + 5 = 330.
// Returns false, changing nothing, when there is no content.
bool RecyclingView::LayOutLines(int32_t fromLine) {
  RectTransform* c = content();
  if (c == nullptr) return false;
  const bool vertical = orientation == Orientation::Vertical;
  // The view owns the content's placement: pinned to the start, stretched across.
  if (vertical) {
    c->SetAnchors(Vector2{0.0f, 1.0f}, Vector2{1.0f, 1.0f});
    c->SetPivot(Vector2{0.5f, 1.0f});
  } else {
    c->SetAnchors(Vector2{0.0f, 0.0f}, Vector2{0.0f, 1.0f});
    c->SetPivot(Vector2{0.0f, 0.5f});
  }
  const int32_t lines = lineCount();
  const float padStart = static_cast<float>(vertical ? padding.top : padding.left);
  const float padEnd = static_cast<float>(vertical ? padding.bottom : padding.right);
  const float gap = LineSpacing();
  // Lines before `fromLine` keep their starts only when laid out with the same padding and spacing.
  if (padStart != laidPadStart_ || gap != laidGap_ || fromLine < 0 ||
      static_cast<size_t>(fromLine) >= lineStarts_.size() || fromLine > lines)
    fromLine = 0;
  lineStarts_.resize(static_cast<size_t>(lines) + 1, 0.0f);
  // The old start of `fromLine` is still right, as it depends only on the lines before it. The end
  // entry makes this work for appended lines too: it is where the next line begins.
  float pos = fromLine > 0 ? lineStarts_[static_cast<size_t>(fromLine)] : padStart;
  for (int32_t i = fromLine; i < lines; ++i) {
    lineStarts_[static_cast<size_t>(i)] = pos;
    pos += LineSize(i) + gap;
  }
  lineStarts_[static_cast<size_t>(lines)] = pos;
  laidPadStart_ = padStart;
  laidGap_ = gap;
  // `pos` includes a gap after the last line that the content must not have. Without lines no gap
  // was added.
  const float total = (lines > 0 ? pos - gap : padStart) + padEnd;
  // Across the scrolling direction the anchors are stretched, so a delta of 0 means the full width
  // or height there.
  c->SetSizeDelta(vertical ? Vector2{0.0f, total} : Vector2{total, 0.0f});
  return true;
}

// Distance scrolled from the start, growing towards the end on both axes. Content scrolled by 300
// sits at y = 300 when vertical but at x = -300 when horizontal, hence the sign.
float RecyclingView::scrollPosition() const {
  RectTransform* c = content();
  if (c == nullptr) return 0.0f;
  return orientation == Orientation::Vertical ? c->anchoredPosition().y : -c->anchoredPosition().x;
}

float RecyclingView::maxScrollPosition() const {
  RectTransform* c = content();
  if (c == nullptr) return 0.0f;
  return std::max(0.0f, c->size()[axis()] - viewportLength());
}

// Does not clamp; callers that compute a new target limit it themselves.
void RecyclingView::SetScrollPosition(float position) {
  if (!MoveContent(position)) return;
  UpdateVisible(false);
}

// Moves the content without updating holders, so ResetItems can do a single rebinding pass
// afterwards. The coordinate across the scrolling direction is kept.
bool RecyclingView::MoveContent(float position) {
  RectTransform* c = content();
  if (c == nullptr) return false;
  Vector2 a = c->anchoredPosition();
  if (orientation == Orientation::Vertical) {
    a.y = position;
  } else {
    a.x = -position;
  }
  c->SetAnchoredPosition(a);
  return true;
}

void RecyclingView::UpdateVisible(bool rebindAll) {
  RectTransform* c = content();
  // Binding or moving a holder can lead back here, for example through a scroll event. The nested
  // call is dropped, as the lists are being changed; LateUpdate runs another pass later.
  if (c == nullptr || updating_) return;
  updating_ = true;
  const int32_t n = std::max(0, GetItemsCount());
  const int32_t per = std::max(1, ItemsPerLine());
  const int32_t lines = lineCount();
  const float s = scrollPosition();
  const float end = s + viewportLength();
  int32_t firstItem = 0, endItem = 0;
  // If the table does not match the current line count, or the viewport has no length, the range
  // stays empty and all holders are parked.
  if (lines > 0 && static_cast<size_t>(lines) + 1 == lineStarts_.size() && end > s) {
    // First line whose end passes the viewport start, then every line that starts before its end.
    auto it = std::upper_bound(lineStarts_.begin(), lineStarts_.begin() + lines, s);
    int32_t first = std::max(0, static_cast<int32_t>(it - lineStarts_.begin()) - 1);
    while (first < lines && LineStart(first) + LineSize(first) <= s) ++first;
    int32_t last = first;
    while (last < lines && LineStart(last) < end) ++last;
    firstItem = first * per;
    endItem = std::min(n, last * per);
  }

  for (auto& h : visible_) {
    if (rebindAll || h->itemIndex < firstItem || h->itemIndex >= endItem) {
      // No new item has been chosen for the holder yet, so -1 is passed.
      OnBeforeRecycleOrDisableViewsHolder(*h, -1);
      spare_.push_back(std::move(h));
    }
  }
  // Parked holders were moved out and left null entries behind, which later loops would
  // dereference.
  visible_.erase(std::remove(visible_.begin(), visible_.end(), nullptr), visible_.end());
  for (auto& h : visible_) Place(*h);

  for (int32_t idx = firstItem; idx < endItem; ++idx) {
    const bool shown = std::any_of(visible_.begin(), visible_.end(), [idx](const auto& h) { return h->itemIndex == idx; });
    if (shown) continue;
    std::unique_ptr<ViewsHolder> h;
    // The most recently parked holder that can show the item.
    auto reusable = std::find_if(spare_.rbegin(), spare_.rend(), [&](const auto& s) { return IsRecyclable(*s, idx); });
    if (reusable != spare_.rend()) {
      h = std::move(*reusable);
      // A reverse iterator's base() points one element further on, so it is advanced first to
      // erase the holder just taken.
      spare_.erase(std::next(reusable).base());
    } else {
      h = CreateViewsHolder(idx);
      if (h == nullptr || h->root() == nullptr) {
        Debug::LogError("recycling view: the adapter created no views holder for item " + std::to_string(idx));
        continue;
      }
      ++created_;
    }
    h->itemIndex = idx;
    // Parked holders are switched off only after this loop, so one reused within the same pass
    // stays active and is not toggled.
    if (!h->root()->gameObject()->activeSelf()) h->root()->gameObject()->SetActive(true);
    Place(*h);
    UpdateViewsHolder(*h);
    visible_.push_back(std::move(h));
  }
  // New holders were appended, also those for items before the ones already shown.
  // GetItemViewsHolder relies on item order.
  std::sort(visible_.begin(), visible_.end(), [](const auto& a, const auto& b) { return a->itemIndex < b->itemIndex; });

  for (auto& h : spare_) {
    if (RectTransform* r = h->root(); r && r->gameObject()->activeSelf()) r->gameObject()->SetActive(false);
  }
  // Dropping the holder does not remove its copied object, so that is destroyed explicitly.
  while (static_cast<int32_t>(spare_.size()) > std::max(0, maxSpareHolders)) {
    if (RectTransform* r = spare_.back()->root()) Object::Destroy(r->gameObject());
    spare_.pop_back();
  }
  updating_ = false;
}

// Sets a new count and rebinds all shown holders. A running glide is cancelled because its target
// was computed from the old items.
void RecyclingView::ResetItems(int32_t count, bool keepPosition) {
  if (count < 0) {
    Debug::LogError("recycling view: negative item count " + std::to_string(count));
    count = 0;
  }
  itemsCount_ = count;
  CancelAnimations();
  const float keep = keepPosition ? scrollPosition() : 0.0f;
  // One pass over the holders: every one is rebound below anyway.
  if (!LayOutLines(0)) return;
  // The limit depends on the new content size, so this must follow the layout. A kept position of
  // 900 becomes 200 when the new content is 500 long in a viewport of 300.
  MoveContent(std::clamp(keep, 0.0f, maxScrollPosition()));
  UpdateVisible(true);
}

void RecyclingView::InsertItems(int32_t index, int32_t count) {
  if (count <= 0) return;
  index = std::clamp(index, 0, itemsCount_);
  // The lines laid out so far stand only if they are those of the items before the insertion.
  const bool laidOut = lineStarts_.size() == static_cast<size_t>(lineCount()) + 1;
  // The count changes only after the table was compared with the old number of lines.
  itemsCount_ += count;
  // Shown holders keep their content and only get new indices: inserting 2 items at 1 turns 0, 1,
  // 2 into 0, 3, 4. They are placed again but not rebound, so content that depends on the index is
  // not refreshed. Parked holders get an index when reused.
  for (auto& h : visible_) {
    if (h->itemIndex >= index) h->itemIndex += count;
  }
  // Lines before the inserted ones keep their places. Setting the scroll
  // position again updates the visible holders.
  const float before = scrollPosition();
  if (!LayOutLines(laidOut ? index / std::max(1, ItemsPerLine()) : 0)) return;
  SetScrollPosition(before);
}

// Rebinds the shown items without changing the count. The velocity is read first because moving
// the content may affect it.
void RecyclingView::Refresh(bool keepVelocity) {
  ScrollRect* s = scroller();
  const Vector2 v = s ? s->velocity() : Vector2::zero();
  RebuildGeometry();
  UpdateVisible(true);
  if (s) s->SetVelocity(keepVelocity ? v : Vector2::zero());
}

// Creates holders ahead of time until shown and parked ones together reach `count`. With 3 shown
// and 1 parked, a count of 6 creates 2 more.
void RecyclingView::PrepareHolders(int32_t count) {
  if (count <= 0) return;
  // Without the higher limit the next UpdateVisible would destroy the surplus again.
  maxSpareHolders = std::max(maxSpareHolders, count);
  while (static_cast<int32_t>(visible_.size() + spare_.size()) < count) {
    std::unique_ptr<ViewsHolder> h = CreateViewsHolder(0);
    if (h == nullptr || h->root() == nullptr) {
      Debug::LogError("recycling view: the adapter created no views holder to prepare");
      return;
    }
    ++created_;
    // The index 0 was only needed for creation; -1 marks the holder as showing no item.
    h->itemIndex = -1;
    h->root()->gameObject()->SetActive(false);
    spare_.push_back(std::move(h));
  }
}

// The extra one covers a viewport that cuts through lines at both ends: 300 units show three lines
// of 100 at rest but four when scrolled by 50. A step that is zero, negative or not a number gives
// 0.
int32_t RecyclingView::HoldersToFill(float lineSize) const {
  const float step = lineSize + LineSpacing();
  if (!(step > 0.0f)) return 0;
  return static_cast<int32_t>(std::ceil(viewportLength() / step)) + 1;
}

// Scroll position that puts the point `itemPivot` along the item's line at `viewportFraction` of
// the viewport. With both at 0.5, a line of 100 starting at 1000 is centred in a viewport of 300
// at 1000 + 50 - 150 = 900. Near the ends the clamp wins, so the item may not reach the requested
// place.
float RecyclingView::TargetFor(int32_t itemIndex, float viewportFraction, float itemPivot) const {
  const int32_t n = GetItemsCount();
  if (n <= 0) return 0.0f;
  itemIndex = std::clamp(itemIndex, 0, n - 1);
  const int32_t line = itemIndex / std::max(1, ItemsPerLine());
  const float target = LineStart(line) + LineSize(line) * itemPivot - viewportFraction * viewportLength();
  return std::clamp(target, 0.0f, maxScrollPosition());
}

// A running glide would overwrite the new position in the next LateUpdate, and leftover velocity
// would carry the content away from it, so both are stopped first.
void RecyclingView::ScrollTo(int32_t itemIndex, float viewportFraction, float itemPivot) {
  CancelAnimations();
  if (ScrollRect* s = scroller()) s->StopMovement();
  SetScrollPosition(TargetFor(itemIndex, viewportFraction, itemPivot));
}

void RecyclingView::SetNormalizedOffset(float fromStart) {
  CancelAnimations();
  if (ScrollRect* s = scroller()) s->StopMovement();
  SetScrollPosition(Mathf::Clamp01(fromStart) * maxScrollPosition());
}

// Content that fits in the viewport has nothing to scroll and reports 0, which also avoids
// dividing by zero.
float RecyclingView::normalizedOffset() const {
  const float m = maxScrollPosition();
  return m > 0.0f ? Mathf::Clamp01(scrollPosition() / m) : 0.0f;
}

// Only records the glide; LateUpdate moves it. Returns false, without touching the current glide,
// when one is active and may not be replaced. A replaced glide ends without its onDone being
// called.
bool RecyclingView::SmoothScrollTo(int32_t itemIndex, float duration, float viewportFraction, float itemPivot,
                                   std::function<bool(float)> onProgress, std::function<void()> onDone,
                                   bool overrideCurrent) {
  if (glide_.active && !overrideCurrent) return false;
  glide_ = Glide{};
  const float target = TargetFor(itemIndex, viewportFraction, itemPivot);
  if (ScrollRect* s = scroller()) s->StopMovement();
  // A duration that is zero, negative or not a number jumps at once. Both callbacks then run
  // before this returns, and the result of onProgress is ignored.
  if (!(duration > 0.0f)) {
    SetScrollPosition(target);
    if (onProgress) onProgress(1.0f);
    if (onDone) onDone();
    return true;
  }
  glide_.active = true;
  glide_.from = scrollPosition();
  glide_.to = target;
  glide_.duration = duration;
  glide_.onProgress = std::move(onProgress);
  glide_.onDone = std::move(onDone);
  return true;
}

// Discards the callbacks as well, so a cancelled glide does not report that it is done.
void RecyclingView::CancelAnimations() { glide_ = Glide{}; }

ViewsHolder* RecyclingView::GetItemViewsHolder(int32_t visibleIndex) const {
  if (visibleIndex < 0 || visibleIndex >= VisibleItemsCount()) return nullptr;
  return visible_[static_cast<size_t>(visibleIndex)].get();
}

ViewsHolder* RecyclingView::GetItemViewsHolderIfVisible(int32_t itemIndex) const {
  for (const auto& h : visible_) {
    if (h->itemIndex == itemIndex) return h.get();
  }
  return nullptr;
}

std::vector<int32_t> RecyclingView::visibleItemIndices() const {
  std::vector<int32_t> out;
  for (const auto& h : visible_) out.push_back(h->itemIndex);
  return out;
}

Vector2 RecyclingView::velocity() const {
  ScrollRect* s = scroller();
  return s ? s->velocity() : Vector2::zero();
}

void RecyclingView::SetVelocity(Vector2 v) {
  if (ScrollRect* s = scroller()) s->SetVelocity(v);
}

bool RecyclingView::isDragging() const {
  ScrollRect* s = scroller();
  return s && s->dragging();
}

void RecyclingView::Start() {
  // The template may be an object in the scene, which would otherwise show up beside its copies.
  if (RectTransform* t = itemTemplate.get(); t && t->gameObject()->activeSelf()) t->gameObject()->SetActive(false);
  ScrollRect* s = scroller();
  // Remembers which scroller was joined, so that a second run does not add the listener twice.
  if (s && subscribed_.get() != s) {
    subscribed_ = s;
    scrollToken_ = s->onValueChanged.AddListener([this](Vector2) { UpdateVisible(false); });
  }
  RebuildGeometry();
  UpdateVisible(false);
}

void RecyclingView::OnDestroy() {
  // Uses the scroller that was actually joined, as scrollRect may have been reassigned since. The
  // listener captures `this` and must not outlive the view.
  if (ScrollRect* s = subscribed_.get()) s->onValueChanged.RemoveListener(scrollToken_);
  subscribed_ = nullptr;
}

void RecyclingView::LateUpdate() {
  if (glide_.active) {
    if (isDragging()) {
      CancelAnimations();  // the player took over
    } else {
      // Unscaled time keeps a glide moving while the game's time is slowed or stopped.
      glide_.elapsed += Time::unscaledDeltaTime();
      const float t = std::min(1.0f, glide_.elapsed / glide_.duration);
      // Starts and ends gently: a quarter of the time covers about 0.16 of the way, half the time
      // covers half. onProgress receives the linear `t`, not this value.
      const float eased = t * t * (3.0f - 2.0f * t);
      SetScrollPosition(glide_.from + (glide_.to - glide_.from) * eased);
      if (ScrollRect* s = scroller()) s->StopMovement();
      // Called through a copy, because the callback may cancel or replace the glide and so destroy
      // the stored function while it runs. Returning false ends the glide without onDone.
      auto progress = glide_.onProgress;
      if (progress && !progress(t)) {
        CancelAnimations();
      } else if (t >= 1.0f) {
        // The glide is cleared before the callback runs, so onDone can start another one without
        // it being wiped here.
        auto done = std::move(glide_.onDone);
        glide_ = Glide{};
        if (done) done();
      }
    }
  }
  // Also runs without a glide, so a viewport that grew without a scroll event still gets holders
  // for the newly exposed lines.
  UpdateVisible(false);
}

// The strings are the keys that data uses for these fields. Item count and glide are runtime state
// and are left out.
void RecyclingView::Fields(FieldVisitor& v) {
  Behaviour::Fields(v);
  v.Field("scrollRect", scrollRect);
  v.Field("itemTemplate", itemTemplate);
  v.Field("orientation", orientation);
  v.Field("padding", padding);
  v.Field("maxSpareHolders", maxSpareHolders);
}

// ---------------------------------------------------------------- list

float RecyclingListView::GetItemSize(int32_t) const {
  // A size of 0 counts as set; only a negative one falls back to the template, and then to 100
  // without a template.
  if (defaultItemSize >= 0.0f) return defaultItemSize;
  if (RectTransform* t = itemTemplate.get()) return std::max(1.0f, t->size()[axis()]);
  return 100.0f;
}

// Uses the item index directly as the line number.
void RecyclingListView::Place(ViewsHolder& h) {
  RectTransform* r = h.root();
  if (r == nullptr) return;
  const float start = LineStart(h.itemIndex);
  const float size = LineSize(h.itemIndex);
  const Vector2 p = r->pivot();
  if (orientation == Orientation::Vertical) {
    r->SetAnchors(Vector2{0.0f, 1.0f}, Vector2{1.0f, 1.0f});
    const auto l = static_cast<float>(padding.left), rt = static_cast<float>(padding.right);
    r->SetSizeDelta(Vector2{-(l + rt), size});
    // With padding 20 left and 10 right and a centred pivot, x is 20 - 30 * 0.5 = 5, which leaves
    // the left edge 20 in. A line of 100 starting at 110 gets y = -110 - 50 = -160, so its top is
    // at -110.
    r->SetAnchoredPosition(Vector2{l - (l + rt) * p.x, -start - size * (1.0f - p.y)});
  } else {
    r->SetAnchors(Vector2{0.0f, 0.0f}, Vector2{0.0f, 1.0f});
    const auto b = static_cast<float>(padding.bottom), t = static_cast<float>(padding.top);
    r->SetSizeDelta(Vector2{size, -(b + t)});
    // The same calculation turned sideways, with the cross padding measured from the bottom.
    r->SetAnchoredPosition(Vector2{start + size * p.x, b - (b + t) * p.y});
  }
}

void RecyclingListView::Fields(FieldVisitor& v) {
  RecyclingView::Fields(v);
  v.Field("spacing", spacing);
  v.Field("defaultItemSize", defaultItemSize);
}

// ---------------------------------------------------------------- grid

Vector2 RecyclingGridView::effectiveCellSize() const {
  Vector2 c = cellSize;
  const Vector2 t = itemTemplate.get() ? itemTemplate->size() : Vector2{100.0f, 100.0f};
  if (c.x < 0.0f) c.x = t.x;
  if (c.y < 0.0f) c.y = t.y;
  return Vector2{std::max(1.0f, c.x), std::max(1.0f, c.y)};
}

int32_t RecyclingGridView::ItemsPerLine() const {
  // A positive cellsPerLine is used as it is; otherwise as many cells as fit are counted.
  if (cellsPerLine > 0) return cellsPerLine;
  RectTransform* c = content();
  const int cross = 1 - axis();
  const float pad = static_cast<float>(cross == 0 ? padding.horizontal() : padding.vertical());
  float across = 0.0f;
  // Measured on the viewport; the content's own size is used only when this gives nothing.
  if (ScrollRect* s = scroller(); s && s->viewRect()) across = s->viewRect()->size()[cross];
  if (c != nullptr && across <= 0.0f) across = c->size()[cross];
  const float cell = effectiveCellSize()[cross], gap = spacing[cross];
  // A line of n cells has n - 1 gaps, so one gap is added to the space before dividing. With 300
  // available, cells of 90 and gaps of 10, 310 / 100 gives 3. The small addition keeps rounding
  // from losing a cell that fits exactly.
  return std::max(1, static_cast<int32_t>(std::floor((across - pad + gap + 0.001f) / (cell + gap))));
}

void RecyclingGridView::Place(ViewsHolder& h) {
  RectTransform* r = h.root();
  if (r == nullptr) return;
  const int32_t per = std::max(1, ItemsPerLine());
  const int32_t line = h.itemIndex / per, slot = h.itemIndex % per;
  const Vector2 cell = effectiveCellSize();
  const Vector2 p = r->pivot();
  r->SetAnchors(Vector2{0.0f, 1.0f}, Vector2{0.0f, 1.0f});
  r->SetSizeDelta(cell);
  if (orientation == Orientation::Vertical) {
    const float x = static_cast<float>(padding.left) + static_cast<float>(slot) * (cell.x + spacing.x);
    // LineStart already contains the padding at the start of the scrolling direction, so only the
    // cross padding is added here.
    r->SetAnchoredPosition(Vector2{x + cell.x * p.x, -LineStart(line) - cell.y * (1.0f - p.y)});
  } else {
    // In a horizontal grid the lines are columns, and slots run from the top down.
    const float y = static_cast<float>(padding.top) + static_cast<float>(slot) * (cell.y + spacing.y);
    r->SetAnchoredPosition(Vector2{LineStart(line) + cell.x * p.x, -y - cell.y * (1.0f - p.y)});
  }
}

void RecyclingGridView::Fields(FieldVisitor& v) {
  RecyclingView::Fields(v);
  v.Field("cellSize", cellSize);
  v.Field("spacing", spacing);
  v.Field("cellsPerLine", cellsPerLine);
}

}  // namespace engine::ui
