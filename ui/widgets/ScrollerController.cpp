/*
 * Lays out a strip of items, tracks which one is nearest the centre and brings the strip to rest
 * on an item. Init has to come first: it fills the item list and the pool, sizes the content and
 * derives the normalised step that the moves rely on. Drag handlers and the GoTo methods then only
 * set flags and a target, and LateUpdate turns these into motion each frame. Positions pass
 * through three forms: item index, distance from the content's start edge, and content position.
 */
#include "ui/widgets/ScrollerController.h"

#include <cmath>

#include "core/TimeManager.h"
#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/Screen.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "engine/math/Mathf.h"

using engine::Mathf;
using engine::Vector2;
using engine::Vector3;

ENGINE_REGISTER_TYPE(ScrollerController, engine::Component);

// ---------------------------------------------------------------- geometry

float ScrollerController::CentreOf(float i) const { return itemsMargin + itemSize / 2.0f + i * Pitch(); }

// There is one gap fewer than items: margin 10, size 100, space 20 and 3 items give 20 + 300 + 40
// = 360.
float ScrollerController::ContentLength() const {
  const auto n = static_cast<float>(scrollTotItems);
  return 2.0f * itemsMargin + itemSize * n + itemsSpace * (n - 1.0f);
}

// Reads the real rectangle, not ContentLength, so conversions follow whatever size the content has
// now.
float ScrollerController::ContentExtent() const {
  const engine::ui::RectTransform* content = scrollerContentRectTransform.get();
  return content != nullptr ? content->rect().size()[axis()] : 0.0f;
}

// Takes the content's local position as its middle. With extent 360 and offset 0, centring d = 60
// needs x = 120 on a horizontal strip but y = -120 on a vertical one, as vertical items run
// downwards while y grows upwards.
float ScrollerController::AxisPositionFor(float d) const {
  const float extent = ContentExtent();
  return horizontal ? offset + extent / 2.0f - d : offset + d - extent / 2.0f;
}

Vector2 ScrollerController::PositionFor(float d) const {
  const engine::ui::RectTransform* content = scrollerContentRectTransform.get();
  const Vector3 local = content != nullptr ? content->localPosition() : Vector3::zero();
  return horizontal ? Vector2{AxisPositionFor(d), local.y} : Vector2{local.x, AxisPositionFor(d)};
}

Vector2 ScrollerController::IdxToPosition(float idx) const { return PositionFor(CentreOf(idx)); }

// Gives the item's own place inside the content, whereas IdxToPosition gives where the content
// must go to centre it. With extent 360 and a centre at 60, that is x = -120, or y = 120 when
// vertical.
Vector2 ScrollerController::IdxToLocalPosition(float idx) const {
  const engine::ui::RectTransform* content = scrollerContentRectTransform.get();
  const Vector3 local = content != nullptr ? content->localPosition() : Vector3::zero();
  const float extent = ContentExtent();
  return horizontal ? Vector2{CentreOf(idx) - extent / 2.0f, local.y} : Vector2{local.x, extent / 2.0f - CentreOf(idx)};
}

// Values outside 0 to 1 are not clamped and run past the end items. With a single item, first
// equals last and every value yields the same position.
Vector2 ScrollerController::NormalizedToPosition(float normalizedPos) const {
  const float first = CentreOf(0.0f);
  const float last = CentreOf(static_cast<float>(scrollTotItems - 1));
  return PositionFor(first + normalizedPos * (last - first));
}

float ScrollerController::GetNormalizedScrollPos() const {
  const engine::ui::RectTransform* content = scrollerContentRectTransform.get();
  if (content == nullptr) return 0.0f;
  const float extent = ContentExtent();
  const Vector3 local = content->localPosition();
  // Inverts AxisPositionFor. For extent 360, offset 0 and item centres from 60 to 300, a local x
  // of 0 gives d = 180 and a result of 0.5.
  const float d = horizontal ? offset + extent / 2.0f - local.x : local.y - offset + extent / 2.0f;
  const float first = CentreOf(0.0f);
  const float last = CentreOf(static_cast<float>(scrollTotItems - 1));
  // A single item has no range to divide by.
  if (last == first) return 1.0f;
  return (d - first) / (last - first);
}

void ScrollerController::SetNormalizedScrollPos(float value) {
  engine::ui::RectTransform* content = scrollerContentRectTransform.get();
  if (content == nullptr) return;
  const Vector2 p = NormalizedToPosition(value);
  content->SetLocalPosition(Vector3{p.x, p.y, 0.0f});
}

// With 3 items the step is 0.5, so 0.3 is nearest to item 1, and 0.25, halfway between two items,
// gives item 0. Positions past either end count as that end.
int32_t ScrollerController::GetNearestIdx(float normalizedPos) const {
  if (scrollTotItems <= 0) return 0;
  const float u = Mathf::Clamp01(normalizedPos);
  int32_t best = 0;
  float bestDistance = Mathf::Infinity;
  for (int32_t i = 0; i < scrollTotItems; ++i) {
    const float distance = std::fabs(u - static_cast<float>(i) * scrollNormalizedItemsStep);
    if (distance < bestDistance) {  // strict: a tie keeps the lower index
      bestDistance = distance;
      best = i;
    }
  }
  return Mathf::Clamp(best, 0, scrollTotItems - 1);
}

// Goes through world space, so the result includes how far the content is scrolled at this moment.
float ScrollerController::OffsetFromCentre(Vector3 contentLocalPoint) const {
  const engine::ui::RectTransform* content = scrollerContentRectTransform.get();
  if (content == nullptr) return 0.0f;
  const Vector3 world = content->TransformPoint(contentLocalPoint);
  const Vector3 inScroller = transform()->InverseTransformPoint(world);
  return horizontal ? inScroller.x : inScroller.y;
}

// ---------------------------------------------------------------- set-up

void ScrollerController::Awake() {
  // Scales the lengths from a 640 wide or 960 high layout to the screen: a width of 1280 doubles
  // them. It has to happen before Init, which bakes the lengths into the layout.
  if (!autoResizeOnAwake) return;
  const float factor = horizontal ? static_cast<float>(engine::Screen::width()) / 640.0f
                                  : static_cast<float>(engine::Screen::height()) / 960.0f;
  itemsMargin *= factor;
  itemsSpace *= factor;
  itemSize *= factor;
}

void ScrollerController::Start() {
  dragging = false;
  haveToSnap = false;
  lerping = false;
  scrollerContentRectTransform = engine::ui::RectTransform::Of(scrollerContent.get());
  // With -1, Init takes the number of active children as the item count.
  if (initOnStart) Init(-1);
}

void ScrollerController::Init(int32_t preSize) {
  engine::GameObject* contentObject = scrollerContent.get();
  if (contentObject == nullptr) {
    engine::Debug::LogError("ScrollerController " + name() + ": no content to lay out");
    return;
  }
  engine::Transform* content = contentObject->transform();
  int32_t activeCount = 0;
  // The pool takes in inactive children too and grows over repeated calls, so each object is
  // looked up first to keep it from being listed twice.
  for (engine::Transform* child : content->children()) {
    if (child->gameObject()->activeSelf()) ++activeCount;
    bool pooled = false;
    for (const auto& p : itemsPool) pooled = pooled || p.get() == child->gameObject();
    if (!pooled) itemsPool.emplace_back(child->gameObject());
  }
  // A given preSize may differ from the number of children present. items holds only the active
  // children, which is why the loops over it take the smaller of both counts.
  scrollTotItems = preSize >= 0 ? preSize : activeCount;
  items.assign(static_cast<size_t>(activeCount), nullptr);

  dragging = false;
  haveToSnap = false;
  lerping = false;
  scrollerContentRectTransform = engine::ui::RectTransform::Of(contentObject);
  scrollRect = GetComponent<engine::ui::ScrollRect>();
  if (engine::ui::ScrollRect* rect = scrollRect.get()) {
    // Captured once only, because drags and snaps overwrite the rectangle's flag; reading it again
    // on a later Init could pick up one of those temporary values.
    if (!useInertiaInitialized) {
      useInertia = rect->inertia;
      useInertiaInitialized = true;
    }
    rect->inertia = useInertia;
  }
  if (!(itemSize > 0.0f)) {
    // The scale-out divides by it; pages must give their strips a size.
    engine::Debug::LogWarning("ScrollerController " + name() + ": item size " + std::to_string(itemSize) +
                              " leaves the strip without item lengths");
  }

  scrollActualItemIdx = 0;
  // Five items give a step of 0.25. The fallback of 1 avoids dividing by zero with a single item.
  scrollNormalizedItemsStep = scrollTotItems > 1 ? 1.0f / static_cast<float>(scrollTotItems - 1) : 1.0f;

  const float length = ContentLength();
  if (engine::ui::RectTransform* rect = scrollerContentRectTransform.get()) {
    rect->SetSizeWithCurrentAnchors(horizontal ? engine::ui::Axis::Horizontal : engine::ui::Axis::Vertical, length);
  }
  int32_t i = 0;
  for (engine::Transform* child : content->children()) {
    // Uses the same test as the count above, so i stays within items, and inactive children leave
    // no gap.
    if (!child->gameObject()->activeSelf()) continue;
    // Measured from the middle of the content: length 360 with centres at 60, 180 and 300 gives
    // -120, 0 and 120. The vertical case flips the sign to put the first item on top.
    const float a = CentreOf(static_cast<float>(i)) - length / 2.0f;
    child->SetLocalPosition(horizontal ? Vector3{a, 0.5f, 0.0f} : Vector3{0.5f, -a, 0.0f});
    items[static_cast<size_t>(i)] = child->gameObject();
    ++i;
  }
  CallOnActualItemIdxChangedSignals();
}

// The limits are turned into positions here, from the current layout, so call this after Init and
// again when the lengths change.
void ScrollerController::SetupMinMaxDragIdx(float _minDragIdx, float _maxDragIdx) {
  withDragLimit = true;
  dragMinIdx = _minDragIdx;
  dragMaxIdx = _maxDragIdx;
  const float a = IdxToPosition(_minDragIdx)[axis()];
  const float b = IdxToPosition(_maxDragIdx)[axis()];
  // On a horizontal strip the position falls as the index rises, so the lower index gives the
  // upper bound; sorting covers both directions.
  minPos = std::min(a, b);
  maxPos = std::max(a, b);
}

void ScrollerController::CallOnActualItemIdxChangedSignals() {
  onActualItemIdxChanged.Invoke(engine::MessageArg(scrollActualItemIdx));
}

// idx refers to items, whose order stays as it is. The child order does change, and that is the
// order Init lays out from.
void ScrollerController::RaiseToLastSibling(int32_t idx) {
  if (idx < 0 || static_cast<size_t>(idx) >= items.size()) return;
  if (engine::GameObject* item = items[static_cast<size_t>(idx)].get()) item->transform()->SetAsLastSibling();
}

// ---------------------------------------------------------------- moves

void ScrollerController::SetScrollActualItemIdx(int32_t value) {
  // Jumps without a glide. Storing the index first means LateUpdate finds it unchanged once the
  // content is there and does not announce it again.
  scrollActualItemIdx = value;
  SetNormalizedScrollPos(scrollTotItems < 2 ? 0.0f : static_cast<float>(value) / static_cast<float>(scrollTotItems - 1));
  CallOnActualItemIdxChangedSignals();
  if (changeLastSiblingEnabled) RaiseToLastSibling(value);
  if (itemsScaleOut != 1.0f) UpdateItemsScaleOut();
  if (engine::ui::ScrollRect* rect = scrollRect.get()) rect->StopMovement();
  checkVel = false;
  // Schedules a snap as after a release, with tracking disarmed and no fling speed, so the strip
  // settles on the nearest item.
  haveToSnap = true;
  maxVel = 0.0f;
}

void ScrollerController::GoToIdx(int32_t idx) {
  if (idx < 0 || idx >= scrollTotItems) return;
  if (changeLastSiblingEnabled) RaiseToLastSibling(scrollActualItemIdx);
  // Only sets the target; LateUpdate does the gliding. The actual index follows the content, so
  // items passed on the way may be announced too.
  snapValueTo = static_cast<float>(idx) * scrollNormalizedItemsStep;
  lerping = true;
}

void ScrollerController::GoToNext() {
  const int32_t k = GetNearestIdx(GetNormalizedScrollPos());
  if (changeLastSiblingEnabled) RaiseToLastSibling(scrollActualItemIdx);
  // Wraps from the last item to the first. The next item is counted from the nearest one, not from
  // a pending target, so a second call before the halfway point aims at the same item.
  snapValueTo = k >= scrollTotItems - 1 ? 0.0f : static_cast<float>(k + 1) * scrollNormalizedItemsStep;
  lerping = true;
}

void ScrollerController::GoToPrevious() {
  const int32_t k = GetNearestIdx(GetNormalizedScrollPos());
  // Unlike GoToNext, this stops at the first item and does not wrap.
  if (k == 0) return;
  if (changeLastSiblingEnabled) RaiseToLastSibling(scrollActualItemIdx);
  snapValueTo = static_cast<float>(k - 1) * scrollNormalizedItemsStep;
  lerping = true;
}

// ---------------------------------------------------------------- drags

void ScrollerController::OnBeginDrag(engine::ui::PointerEventData&) {
  lerping = false;
  dragging = true;
  // Inertia is on during the drag whatever useInertia holds; OnEndDrag puts the configured value
  // back.
  if (engine::ui::ScrollRect* rect = scrollRect.get()) rect->inertia = true;
}

// Also cancels a glide that a GoTo call started in the middle of the drag.
void ScrollerController::OnDrag(engine::ui::PointerEventData&) { lerping = false; }

void ScrollerController::OnEndDrag(engine::ui::PointerEventData&) {
  haveToSnap = true;
  dragging = false;
  // Clears what the previous release left behind, so that the peak speed is gathered for this
  // fling alone.
  checkVel = false;
  maxVel = 0.0f;
  if (engine::ui::ScrollRect* rect = scrollRect.get()) rect->inertia = useInertia;
}

// ---------------------------------------------------------------- frame

void ScrollerController::StartSnap() {
  lerping = true;
  engine::ui::ScrollRect* rect = scrollRect.get();
  // Stops the rectangle from carrying on under its own momentum while the glide moves the content.
  if (rect != nullptr) rect->inertia = false;
  const float u = GetNormalizedScrollPos();
  int32_t k = GetNearestIdx(u);
  // Limits may be fractional: with a maximum of 2.5, index 3 is clamped to 2.5 and cut to 2.
  if (withDragLimit) k = static_cast<int32_t>(std::trunc(Mathf::Clamp(static_cast<float>(k), dragMinIdx, dragMaxIdx)));
  const float step = scrollNormalizedItemsStep;
  snapValueTo = static_cast<float>(k) * step;
  // A positive maxVel means motion toward lower indices. With step 0.25, a fast fling to higher
  // indices at u = 0.30 has already passed item 1 and goes on to 0.5; at u = 0.20, item 1 still
  // lies ahead and stays the target.
  if (std::fabs(maxVel) > speedThreshold) {
    if (u > static_cast<float>(k) * step && maxVel < 0.0f && k < scrollTotItems - 1) {
      // A neighbour outside the drag range is refused, which leaves the nearest item as the
      // target.
      if (!(withDragLimit && static_cast<float>(k + 1) > dragMaxIdx)) snapValueTo = static_cast<float>(k + 1) * step;
    } else if (k > 0 && u < static_cast<float>(k) * step && maxVel > 0.0f) {
      if (!(withDragLimit && static_cast<float>(k - 1) < dragMinIdx)) snapValueTo = static_cast<float>(k - 1) * step;
    }
  }
  haveToSnap = false;
}

void ScrollerController::LateUpdate() {
  // With snappingOn off, the drag range, index tracking and hiding of items are skipped as well.
  if (!snappingOn || !Ready()) return;
  // Taken before the steps below clear the flags, so the frame that ends a glide still updates the
  // item scales.
  const bool moving = haveToSnap || dragging || lerping;
  engine::ui::ScrollRect* rect = scrollRect.get();

  if (haveToSnap && !dragging) {
    if (checkVel) {
      const Vector2 velocity = rect != nullptr ? rect->velocity() : Vector2::zero();
      const float speed = velocity.magnitude();
      // Content moving right, or down on a vertical strip, brings lower indices to the centre.
      const bool towardLower = horizontal ? velocity.x > 0.0f : velocity.y < 0.0f;
      // Keeps the signed peak while the direction holds and drops it on a reversal: after -900, a
      // frame at -400 leaves -900, but one at 50 the other way gives 50.
      maxVel = towardLower ? std::max(speed, maxVel) : std::min(-speed, maxVel);
      // Fast motion is left to run until it drops below the threshold; only then is a target
      // chosen.
      if (speed < slideVelThreshold) StartSnap();
    }
    checkVel = true;  // the first frame after a release only arms the tracking
  }

  if (lerping) {
    const float u = GetNormalizedScrollPos();
    // Covers a share of the remaining distance: 0.02 s at a coefficient of 7.5 gives 15 percent.
    // The clamp keeps a long frame from overshooting.
    float v = Mathf::Lerp(u, snapValueTo, Mathf::Clamp01(TimeManager::deltaTime() * lerpCoeff));
    // Moving by shares only creeps toward the target, so within snapError it is set exactly and
    // the glide ends.
    if (std::fabs(v - snapValueTo) < snapError) {
      lerping = false;
      if (rect != nullptr) rect->StopMovement();
      v = snapValueTo;
    }
    SetNormalizedScrollPos(v);
  }

  // Comes after the glide so that the range has the last word on the position, and before scaling
  // and index tracking so that both see the corrected place.
  if (withDragLimit && scrollTotItems >= 1) {
    engine::ui::RectTransform* content = scrollerContentRectTransform.get();
    Vector3 local = content->localPosition();
    const float along = horizontal ? local.x : local.y;
    if (along < minPos || along > maxPos) {
      (horizontal ? local.x : local.y) = along < minPos ? minPos : maxPos;
      content->SetLocalPosition(local);
      if (rect != nullptr) rect->StopMovement();
    }
  }

  // At a scale of 1 there is nothing to shrink, so the pass is skipped.
  if (moving && itemsScaleOut != 1.0f) UpdateItemsScaleOut();

  if (scrollTotItems >= 1) {
    const int32_t k = GetNearestIdx(GetNormalizedScrollPos());
    if (k != scrollActualItemIdx) {
      scrollActualItemIdx = k;
      CallOnActualItemIdxChangedSignals();
      if (changeLastSiblingEnabled) RaiseToLastSibling(k);
    }
  }

  if (disactivateItemsOutOfScroll && scrollTotItems >= 1) HideItemsOutOfScroll();
}

void ScrollerController::UpdateItemsScaleOut() {
  if (!Ready()) return;
  if (!(itemSize > 0.0f)) return;  // no item length to scale by (logged at Init)
  const float length = ContentLength();
  const size_t count = std::min(items.size(), static_cast<size_t>(std::max(0, scrollTotItems)));
  for (size_t i = 0; i < count; ++i) {
    engine::GameObject* item = items[i].get();
    if (item == nullptr) continue;
    // Starts from the layout position, not the item's current one; otherwise the shift below would
    // add up frame after frame.
    const float a = CentreOf(static_cast<float>(i)) - length / 2.0f;
    Vector3 p = horizontal ? Vector3{a, 0.5f, 0.0f} : Vector3{0.5f, -a, 0.0f};
    const float e = OffsetFromCentre(p);
    const float t = Mathf::Clamp01(std::fabs(e) / itemSize);
    // Full size at the centre, falling to itemsScaleOut one item length away. With itemsScaleOut
    // 0.6, size 100 and e = 50, t is 0.5 and s is 0.8.
    const float s = itemsScaleOut + (1.0f - t) * (1.0f - itemsScaleOut);
    // Moves the shrunken item toward the centre to keep its inner edge in place: with s = 0.8 at e
    // = 50, the shift is -10, and the edge stays at 40 - 40 = 0 as it was at 50 - 50.
    const float shift = Mathf::Sign(-e) * itemSize * (1.0f - s) / 2.0f;
    (horizontal ? p.x : p.y) += shift;
    item->transform()->SetLocalPosition(p);
    item->transform()->SetLocalScale(Vector3{s, s, s});
  }
}

void ScrollerController::HideItemsOutOfScroll() {
  const engine::ui::RectTransform* own = engine::ui::RectTransform::Of(gameObject());
  if (own == nullptr) return;
  const Vector2 size = own->rect().size();
  // A vertical strip keeps two extra item lengths active beyond each edge.
  const float half = horizontal ? size.x / 2.0f : size.y / 2.0f + 2.0f * itemSize;
  engine::Transform* content = scrollerContent.get() ? scrollerContent->transform() : nullptr;
  const size_t count = std::min(items.size(), static_cast<size_t>(std::max(0, scrollTotItems)));
  for (size_t i = 0; i < count; ++i) {
    engine::GameObject* item = items[i].get();
    if (item == nullptr) continue;
    const float e = OffsetFromCentre(item->transform()->localPosition());
    const float low = std::fabs(e - itemSize / 2.0f), high = std::fabs(e + itemSize / 2.0f);
    // One edge inside the range is enough. With half = 150 and size 100, an item at 190 has its
    // near edge at 140 and shows; at 210 that edge is at 160 and it is hidden.
    const bool visible = horizontal ? (low < half || high < half) : (low <= half || high <= half);
    // Items already in the right state are left alone, so parents change only when an item crosses
    // the border.
    if (visible == item->activeSelf()) continue;
    item->SetActive(visible);
    // Hidden items are parked beside the scroller. The test above still reads their local position
    // as a point of the content, so that position has to survive the change of parent.
    item->transform()->SetParent(visible ? content : transform()->parent(), false);
  }
}

// ---------------------------------------------------------------- pool

engine::GameObject* ScrollerController::GetItemFromPool(int32_t idx, bool activating) {
  if (idx < 0 || idx >= ItemsPoolSize()) return nullptr;
  engine::GameObject* item = itemsPool[static_cast<size_t>(idx)].get();
  engine::GameObject* contentObject = scrollerContent.get();
  if (item == nullptr || contentObject == nullptr) return nullptr;
  // activating matters only for an item parked elsewhere; one already under the content keeps its
  // active state.
  if (item->transform()->parent() != contentObject->transform()) {
    item->transform()->SetParent(contentObject->transform(), false);
    if (activating) item->SetActive(true);
  }
  // Lines the children up with the pool order, from which the next Init builds the strip.
  item->transform()->SetSiblingIndex(idx);
  return item;
}

// idx counts the content's children, not pool entries, and later children move down by one
// afterwards. The object stays in the pool, so GetItemFromPool can bring it back.
void ScrollerController::DeattachChild(int32_t idx) {
  engine::GameObject* contentObject = scrollerContent.get();
  if (contentObject == nullptr || idx < 0 || idx >= contentObject->transform()->childCount()) return;
  engine::Transform* child = contentObject->transform()->GetChild(idx);
  child->SetParent(transform()->parent(), false);
  child->gameObject()->SetActive(false);
}

// Init sees only children of the content, so parked items have to return before a new layout can
// count them. This activates the whole pool, including objects that were inactive when pooled.
void ScrollerController::RestoreChilds() {
  engine::GameObject* contentObject = scrollerContent.get();
  if (contentObject == nullptr) return;
  for (const auto& pooled : itemsPool) {
    if (engine::GameObject* item = pooled.get()) {
      item->transform()->SetParent(contentObject->transform(), false);
      item->SetActive(true);
    }
  }
}

// ---------------------------------------------------------------- data

void ScrollerController::Fields(engine::FieldVisitor& v) {
  // Base fields come first. Only settings are visited; the pool, the drag range and the motion
  // flags are runtime state.
  engine::MonoBehaviour::Fields(v);
  v.Field("scrollerContent", scrollerContent);
  v.Field("horizontal", horizontal);
  v.Field("scrollTotItems", scrollTotItems);
  v.Field("initOnStart", initOnStart);
  v.Field("itemsMargin", itemsMargin);
  v.Field("itemsSpace", itemsSpace);
  v.Field("slideVelThreshold", slideVelThreshold);
  v.Field("lerpCoeff", lerpCoeff);
  v.Field("itemSize", itemSize);
  v.Field("offset", offset);
  v.Field("speedThreshold", speedThreshold);
  v.Field("snappingOn", snappingOn);
  v.Field("snapError", snapError);
  v.Field("itemsScaleOut", itemsScaleOut);
  v.Field("autoResizeOnAwake", autoResizeOnAwake);
  v.Field("changeLastSiblingEnabled", changeLastSiblingEnabled);
  v.Field("disactivateItemsOutOfScroll", disactivateItemsOutOfScroll);
  v.Field("onActualItemIdxChanged", onActualItemIdxChanged);
}

const engine::MessageTable& ScrollerController::Messages() const {
  // Built on the first call and shared by all instances; it extends the base table with the
  // methods that can be called by name.
  static const engine::MessageTable table(engine::MonoBehaviour::Messages(), {
      engine::Message("GoToNext", &ScrollerController::GoToNext),
      engine::Message("GoToPrevious", &ScrollerController::GoToPrevious),
      engine::Message("GoToIdx", &ScrollerController::GoToIdx),
      engine::Message("SetScrollActualItemIdx", &ScrollerController::SetScrollActualItemIdx),
  });
  return table;
}
