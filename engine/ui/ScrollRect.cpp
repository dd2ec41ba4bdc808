/*
 * Moves a content rectangle behind a view rectangle in answer to drags, wheel steps, scrollbar
 * values and leftover velocity. UpdateBounds measures both rectangles in the view's own space, and
 * CalculateOffset reads those stored measurements, so they must be fresh before it is asked how
 * far the content has strayed. The input handlers move the content at once; LateUpdate then
 * applies spring and inertia, or measures velocity while a drag lasts. Last, it compares the
 * result with the previous stored state to decide whether to refresh the scrollbars and tell
 * listeners.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>

#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/TypeRegistry.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UISystem.h"

namespace engine::ui {

ENGINE_REGISTRATION {
  using M = ScrollRect::MovementType;
  TypeRegistry::Instance().RegisterEnum<M>(
      "ScrollRect.MovementType", {{"Unrestricted", M::Unrestricted}, {"Elastic", M::Elastic}, {"Clamped", M::Clamped}});
}
ENGINE_REGISTER_TYPE(engine::ui::ScrollRect, engine::Behaviour);

namespace {
// Compares exactly, without a tolerance, so even the smallest change of bounds makes LateUpdate
// refresh the scrollbars and notify.
bool Same(const Bounds2& a, const Bounds2& b) {
  return a.min.x == b.min.x && a.min.y == b.min.y && a.max.x == b.max.x && a.max.y == b.max.y;
}
}  // namespace

ScrollRect::ScrollRect() = default;

RectTransform* ScrollRect::viewRect() const {
  if (RectTransform* v = viewport_.get()) return v;
  return RectTransform::Of(gameObject());
}

// The token belongs to the old bar, so it is removed there before the reference changes. Passing
// the current bar again is fine: its listener is dropped and added anew, which OnEnable relies on.
void ScrollRect::SetHorizontalScrollbar(Scrollbar* s) {
  if (Scrollbar* old = horizontalScrollbar_.get()) old->onValueChanged.RemoveListener(hToken_);
  horizontalScrollbar_ = s;
  hToken_ = s ? s->onValueChanged.AddListener([this](float v) { SetNormalizedPosition(v, 0); }) : 0;
}

void ScrollRect::SetVerticalScrollbar(Scrollbar* s) {
  if (Scrollbar* old = verticalScrollbar_.get()) old->onValueChanged.RemoveListener(vToken_);
  verticalScrollbar_ = s;
  vToken_ = s ? s->onValueChanged.AddListener([this](float v) { SetNormalizedPosition(v, 1); }) : 0;
}

void ScrollRect::OnEnable() {
  EnsureUISystems();
  // A token of 0 means no subscription, as for a bar filled in through Fields or one dropped by
  // OnDisable. The check keeps a bar that is already connected from being connected twice.
  if (Scrollbar* h = horizontalScrollbar_.get(); h && hToken_ == 0) SetHorizontalScrollbar(h);
  if (Scrollbar* v = verticalScrollbar_.get(); v && vToken_ == 0) SetVerticalScrollbar(v);
  // Makes the next LateUpdate store a baseline without calling onValueChanged.
  hasPrev_ = false;
}

void ScrollRect::OnDisable() {
  if (Scrollbar* h = horizontalScrollbar_.get()) h->onValueChanged.RemoveListener(hToken_);
  if (Scrollbar* v = verticalScrollbar_.get()) v->onValueChanged.RemoveListener(vToken_);
  // Must go back to 0, or OnEnable would take the removed listeners for live ones and leave the
  // bars disconnected.
  hToken_ = vToken_ = 0;
  dragging_ = false;
  scrolling_ = false;
  velocity_ = Vector2::zero();
}

void ScrollRect::UpdateBounds() {
  RectTransform* view = viewRect();
  RectTransform* content = content_.get();
  if (view == nullptr) return;
  const Rect vr = view->rect();
  viewBounds_ = Bounds2{Vector2{vr.xMin(), vr.yMin()}, Vector2{vr.xMax(), vr.yMax()}};
  if (content == nullptr) {
    contentBounds_ = Bounds2{};
    return;
  }
  // The content's corners in the view's space.
  const Matrix4x4 toView = view->worldToLocalMatrix();
  auto corners = content->worldCorners();
  Vector2 mn{Mathf::Infinity, Mathf::Infinity}, mx{Mathf::NegativeInfinity, Mathf::NegativeInfinity};
  // Takes the upright box around the transformed corners, so rotated or scaled content is measured
  // by the space it covers in the view.
  for (const auto& c : corners) {
    const Vector3 p = toView.MultiplyPoint3x4(c);
    mn = Vector2::Min(mn, Vector2{p.x, p.y});
    mx = Vector2::Max(mx, Vector2{p.x, p.y});
  }
  Bounds2 b{mn, mx};
  // Content smaller than the view counts as filling it, around the content pivot.
  const Vector2 excess = viewBounds_.size() - b.size();
  const Vector2 pivot = content->pivot();
  // The padding is split by the pivot. With a view 200 high, content 120 high and pivot y = 1, the
  // excess of 80 all goes below the content, which therefore rests against the top. Afterwards the
  // content is at least as large as the view on both axes.
  for (int a = 0; a < 2; ++a) {
    if (excess[a] > 0.0f) {
      b.min[a] -= excess[a] * pivot[a];
      b.max[a] += excess[a] * (1.0f - pivot[a]);
    }
  }
  contentBounds_ = b;
}

// Returns the correction to add after a move by delta so that no gap shows inside the view. For a
// view from 0 to 200 and content from -800 to 200, a delta.y of -50 puts the top at 150 and gives
// +50. One edge per axis is enough, because padded content cannot leave a gap on both sides.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
  Vector2 offset = Vector2::zero();
  if (movementType == MovementType::Unrestricted) return offset;
  Vector2 mn = contentBounds_.min + delta, mx = contentBounds_.max + delta;
  if (horizontal) {
    if (mn.x > viewBounds_.min.x) {
      offset.x = viewBounds_.min.x - mn.x;
    } else if (mx.x < viewBounds_.max.x) {
      offset.x = viewBounds_.max.x - mx.x;
    }
  }
  if (vertical) {
    if (mx.y < viewBounds_.max.y) {
      offset.y = viewBounds_.max.y - mx.y;
    } else if (mn.y > viewBounds_.min.y) {
      offset.y = viewBounds_.min.y - mn.y;
    }
  }
  return offset;
}

// Turns an overshoot into a visible stretch that grows ever more slowly and stays below viewSize.
// An overshoot of 100 in a view of 200 gives (1 - 1 / 1.275) * 200, about 43. The sign is kept,
// and a zero view size returns early to avoid the division.
float ScrollRect::RubberDelta(float overStretching, float viewSize) {
  if (viewSize == 0.0f) return 0.0f;
  return (1.0f - 1.0f / (std::fabs(overStretching) * 0.55f / viewSize + 1.0f)) * viewSize * Mathf::Sign(overStretching);
}

// A disabled axis keeps its current coordinate whatever the caller asks for. Bounds are measured
// again after a real move, so later reads match the new place.
void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
  RectTransform* content = content_.get();
  if (content == nullptr) return;
  const Vector2 current = content->anchoredPosition();
  if (!horizontal) position.x = current.x;
  if (!vertical) position.y = current.y;
  if (position.x != current.x || position.y != current.y) {
    content->SetAnchoredPosition(position);
    UpdateBounds();
  }
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& e) {
  if (e.button != InputButton::Left) return;
  velocity_ = Vector2::zero();
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
  if (e.button != InputButton::Left || !isActiveAndEnabled() || content_.get() == nullptr) return;
  UpdateBounds();
  pointerStartLocalCursor_ = Vector2::zero();
  viewRect()->ScreenPointToLocalPoint(e.position, pointerStartLocalCursor_);
  // OnDrag works from this start and the pointer's start rather than from the last frame, so
  // clamping or stretching does not build up an error between finger and content.
  contentStartPosition_ = content_->anchoredPosition();
  dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
  if (!dragging_ || e.button != InputButton::Left || !isActiveAndEnabled() || content_.get() == nullptr) return;
  Vector2 local;
  if (!viewRect()->ScreenPointToLocalPoint(e.position, local)) return;
  UpdateBounds();
  const Vector2 pointerDelta = local - pointerStartLocalCursor_;
  Vector2 position = contentStartPosition_ + pointerDelta;
  // The stored bounds belong to the current position, so the wanted position is passed as a
  // difference from it.
  const Vector2 offset = CalculateOffset(position - content_->anchoredPosition());
  position += offset;
  // Adding the offset has put the content exactly at the edge; elastic movement gives part of it
  // back. Pulled to y = -100 in a view 200 high, the offset is 100, the position becomes 0 and
  // then about -43.
  if (movementType == MovementType::Elastic) {
    if (offset.x != 0.0f) position.x -= RubberDelta(offset.x, viewBounds_.size().x);
    if (offset.y != 0.0f) position.y -= RubberDelta(offset.y, viewBounds_.size().y);
  }
  SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& e) {
  if (e.button != InputButton::Left) return;
  dragging_ = false;
}

void ScrollRect::OnScroll(PointerEventData& e) {
  if (!isActiveAndEnabled() || content_.get() == nullptr) return;
  UpdateBounds();
  Vector2 delta = e.scrollDelta;
  delta.y *= -1.0f;  // wheel up shows what is above
  // With one axis enabled, the stronger wheel direction drives it, so a sideways wheel can scroll
  // a column. A delta of (3, -1) becomes (0, 3).
  if (vertical && !horizontal) {
    if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
    delta.x = 0.0f;
  }
  if (horizontal && !vertical) {
    if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
    delta.y = 0.0f;
  }
  Vector2 position = content_->anchoredPosition() + delta * scrollSensitivity;
  // Elastic content may be wheeled past the edge here; the spring in LateUpdate brings it back.
  if (movementType == MovementType::Clamped) position += CalculateOffset(position - content_->anchoredPosition());
  SetContentAnchoredPosition(position);
  UpdateBounds();
}

void ScrollRect::LateUpdate() {
  RectTransform* content = content_.get();
  if (content == nullptr) return;
  UpdateBounds();
  const float dt = Time::unscaledDeltaTime();
  const Vector2 offset = CalculateOffset(Vector2::zero());
  // While dragging, OnDrag owns the position, and a spring or inertia step would pull against the
  // finger.
  if (!dragging_ && dt > 0.0f && (offset.x != 0.0f || offset.y != 0.0f || velocity_.x != 0.0f || velocity_.y != 0.0f)) {
    Vector2 position = content->anchoredPosition();
    for (int a = 0; a < 2; ++a) {
      if (movementType == MovementType::Elastic && offset[a] != 0.0f) {
        float speed = velocity_[a];
        // The target is the edge itself, the current position plus the offset. Speed starts from
        // the present velocity, so a fling runs on into the spring without a jump.
        position[a] = Mathf::SmoothDamp(content->anchoredPosition()[a], content->anchoredPosition()[a] + offset[a], speed,
                                        elasticity, Mathf::Infinity, dt);
        if (std::fabs(speed) < 1.0f) speed = 0.0f;
        velocity_[a] = speed;
      } else if (inertia) {
        // Raising the rate to dt makes the decay independent of frame length. At the default
        // 0.135, a velocity of 100 is about 36.7 after half a second and 13.5 after a whole one,
        // however many frames that takes. Speeds under 1 become 0 so the motion ends.
        velocity_[a] *= std::pow(decelerationRate, dt);
        if (std::fabs(velocity_[a]) < 1.0f) velocity_[a] = 0.0f;
        position[a] += velocity_[a] * dt;
      } else {
        velocity_[a] = 0.0f;
      }
    }
    if (movementType == MovementType::Clamped) {
      const Vector2 clampOffset = CalculateOffset(position - content->anchoredPosition());
      position += clampOffset;
    }
    SetContentAnchoredPosition(position);
  }
  if (dragging_ && inertia && dt > 0.0f && hasPrev_) {
    const Vector2 newVelocity = (content->anchoredPosition() - prevPosition_) / dt;
    // Blends towards the measured drag speed to smooth uneven frames. With dt = 0.02 the share is
    // 0.2, so a steady 500 gives 100, then 180. It must run before UpdatePrevData overwrites the
    // old position.
    velocity_ = Vector2::Lerp(velocity_, newVelocity, dt * 10.0f);
  }
  if (!hasPrev_ || !Same(viewBounds_, prevViewBounds_) || !Same(contentBounds_, prevContentBounds_) ||
      content->anchoredPosition().x != prevPosition_.x || content->anchoredPosition().y != prevPosition_.y) {
    UpdateScrollbars(offset);
    // Read before UpdatePrevData, which sets the flag to true.
    const bool notify = hasPrev_;
    UpdatePrevData();
    if (notify) onValueChanged.Invoke(normalizedPosition());
  }
}

// Rebuild calls this too, which makes the present state the baseline: a change made before it is
// not announced by the next LateUpdate.
void ScrollRect::UpdatePrevData() {
  if (RectTransform* content = content_.get()) prevPosition_ = content->anchoredPosition();
  prevViewBounds_ = viewBounds_;
  prevContentBounds_ = contentBounds_;
  hasPrev_ = true;
}

// Handle size is the visible share of the content: 200 of 1000 gives 0.2, and an overshoot of 50
// shrinks it to 0.15. Values are set without notifying, or the bars would call back into
// SetNormalizedPosition.
void ScrollRect::UpdateScrollbars(Vector2 offset) {
  if (Scrollbar* h = horizontalScrollbar_.get()) {
    const float cs = contentBounds_.size().x;
    h->SetSize(cs > 0.0f ? Mathf::Clamp01((viewBounds_.size().x - std::fabs(offset.x)) / cs) : 1.0f);
    h->SetValueWithoutNotify(horizontalNormalizedPosition());
  }
  if (Scrollbar* v = verticalScrollbar_.get()) {
    const float cs = contentBounds_.size().y;
    v->SetSize(cs > 0.0f ? Mathf::Clamp01((viewBounds_.size().y - std::fabs(offset.y)) / cs) : 1.0f);
    v->SetValueWithoutNotify(verticalNormalizedPosition());
  }
}

float ScrollRect::horizontalNormalizedPosition() {
  UpdateBounds();
  const float hidden = contentBounds_.size().x - viewBounds_.size().x;
  if (hidden <= 0.0f) return viewBounds_.min.x > contentBounds_.min.x ? 1.0f : 0.0f;
  return (viewBounds_.min.x - contentBounds_.min.x) / hidden;
}

// With 800 hidden and the content's bottom 200 below the view's, the result is 0.25. Elastic
// overshoot can take it outside 0 to 1. When nothing is hidden, the division is skipped and the
// answer is 0 or 1.
float ScrollRect::verticalNormalizedPosition() {
  UpdateBounds();
  const float hidden = contentBounds_.size().y - viewBounds_.size().y;
  if (hidden <= 0.0f) return viewBounds_.min.y > contentBounds_.min.y ? 1.0f : 0.0f;
  return (viewBounds_.min.y - contentBounds_.min.y) / hidden;
}

Vector2 ScrollRect::normalizedPosition() { return {horizontalNormalizedPosition(), verticalNormalizedPosition()}; }

void ScrollRect::SetNormalizedPosition(Vector2 v) {
  SetNormalizedPosition(v.x, 0);
  SetNormalizedPosition(v.y, 1);
}

void ScrollRect::SetNormalizedPosition(float value, int axis) {
  RectTransform* content = content_.get();
  if (content == nullptr) return;
  UpdateBounds();
  const float hidden = contentBounds_.size()[axis] - viewBounds_.size()[axis];
  // Where the content's lower edge must lie: value 0.25 with 800 hidden puts it 200 below the
  // view's. The value is not clamped here.
  const float contentMin = viewBounds_.min[axis] - value * hidden;
  Vector3 local = content->localPosition();
  const float next = local[axis] + contentMin - contentBounds_.min[axis];
  if (std::fabs(local[axis] - next) > 0.01f) {
    if (axis == 0) {
      local.x = next;
    } else {
      local.y = next;
    }
    content->SetLocalPosition(local);
    // Stops leftover motion on this axis, which would otherwise carry the content away from the
    // place just set.
    velocity_[axis] = 0.0f;
    UpdateBounds();
  }
}

void ScrollRect::Fields(FieldVisitor& v) {
  Behaviour::Fields(v);
  v.Field("content", content_);
  v.Field("viewport", viewport_);
  v.Field("horizontal", horizontal);
  v.Field("vertical", vertical);
  v.Field("movementType", movementType);
  v.Field("elasticity", elasticity);
  v.Field("inertia", inertia);
  v.Field("decelerationRate", decelerationRate);
  v.Field("scrollSensitivity", scrollSensitivity);
  v.Field("horizontalScrollbar", horizontalScrollbar_);
  v.Field("verticalScrollbar", verticalScrollbar_);
  v.Field("onValueChanged", onValueChanged);
}

}  // namespace engine::ui
