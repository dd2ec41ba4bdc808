/*
 * Works out rectangles from anchors, pivot and size delta relative to the parent, and converts
 * between anchored, local, world and screen coordinates. The local position is what is stored; the
 * anchored position is derived from it and the parent's rectangle. Setters of the anchors, pivot
 * and size delta therefore go through ChangeRect, which keeps anchored positions steady and
 * reports new sizes to LayoutRebuilder. A position read from data waits as pending until Awake or
 * an explicit setter. Each rect also caches a sorted list of its object's components for the UI's
 * scans.
 */
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectCast.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Ray.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Mask.h"
#include "engine/ui/UISystem.h"

namespace engine::ui {

ENGINE_REGISTER_TYPE(engine::ui::RectTransform, engine::Transform);

namespace {

Vector2 Lerp2(Vector2 a, Vector2 b, Vector2 t) { return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y}; }

// Axes (bit 0: x, bit 1: y) along which a rectangle stretches with its parent.
int StretchAxes(const RectTransform& rt) {
  return (rt.anchorMin().x != rt.anchorMax().x ? 1 : 0) | (rt.anchorMin().y != rt.anchorMax().y ? 2 : 0);
}

int ChangedAxes(Vector2 before, Vector2 after) { return (before.x != after.x ? 1 : 0) | (before.y != after.y ? 2 : 0); }

// Anchored positions of everything under `rt` whose place depends on rt's
// rectangle: its children, and the children of those that stretch along an
// axis on which rt's size changes (`resized`; their own size changes too, so
// it is kept to compare). A child that stretches only along an unchanged axis
// keeps its size, and so does everything under it.
struct Dependent {
  RectTransform* rect;
  Vector2 anchored;
  bool stretches;
  Vector2 size;
};

// size() of a rect whose parent's size is `parent`, as size() works it out:
// the walk below knows each parent's size, and asking size() again climbed to
// the canvas for every rect of a deep tree.
Vector2 SizeWithin(const RectTransform& rt, Vector2 parent) {
  const Vector2 sizeDelta = rt.sizeDelta(), anchorMin = rt.anchorMin(), anchorMax = rt.anchorMax();
  return {sizeDelta.x + (anchorMax.x - anchorMin.x) * parent.x, sizeDelta.y + (anchorMax.y - anchorMin.y) * parent.y};
}

// `size` is rt's size().
void CollectDependents(const RectTransform& rt, Vector2 size, int resized, std::vector<Dependent>& out) {
  for (Transform* child : rt.children()) {
    auto* c = detail::AsRect(child);
    if (c == nullptr) continue;
    const int along = StretchAxes(*c) & resized;
    const Vector2 own = along != 0 ? SizeWithin(*c, size) : Vector2::zero();
    out.push_back(Dependent{c, c->anchoredPosition(), along != 0, own});
    // Passes on the child's own axes, not `resized`, so the walk narrows as it descends. If x and
    // y both change but this child stretches only in x, its children are examined for x alone.
    if (along != 0) CollectDependents(*c, own, along, out);
  }
}

}  // namespace

namespace {
// Shared by all rects: one increment makes every cached parts list stale, and each is rebuilt when
// next asked for.
uint64_t g_partsGeneration = 1;
}  // namespace

RectTransform::RectTransform() { SetReceivesFrameHooks(false); }

void RectTransform::InvalidateParts() { ++g_partsGeneration; }

// Checked at the time of use, because the cache is not rebuilt when something is merely enabled or
// disabled. A component that is not a Behaviour has no enabled state and follows its object.
bool UIParts::Part::live() const {
  if (component->IsDestroyed() || component->gameObject() == nullptr) return false;
  return behaviour ? behaviour->isActiveAndEnabled() : component->gameObject()->activeInHierarchy();
}

const UIParts& RectTransform::parts() const {
  const GameObject* go = gameObject();
  const size_t count = go ? go->componentCount() : 0;
  // The count notices a component added or removed; the generation notices changes that leave the
  // count the same, such as one mask replaced by another. A rebuild overwrites parts_ in place, so
  // a reference returned earlier shows the new contents.
  if (count == partsCount_ && partsGeneration_ == g_partsGeneration) return parts_;
  parts_ = UIParts{};
  partsCount_ = count;
  partsGeneration_ = g_partsGeneration;
  if (go == nullptr) return parts_;
  std::vector<UIParts::Controller> others;
  for (const auto& c : go->components()) {
    Component* comp = c.get();
    if (comp == this) continue;
    const UIParts::Part part{comp, detail::As<Behaviour>(comp)};
    if (auto* e = detail::As<ILayoutElement>(comp)) parts_.elements.push_back({part, e});
    // Self controllers go straight into the list and other controllers are held back, so the
    // append after the loop puts them last. The else keeps a component that is both from being
    // listed twice.
    if (auto* s = detail::As<ILayoutSelfController>(comp)) {
      parts_.controllers.push_back({part, s});
    } else if (auto* ctl = detail::As<ILayoutController>(comp)) {
      others.push_back({part, ctl});
    }
    if (detail::As<ILayoutGroup>(comp)) parts_.groups.push_back(part);
    if (auto* i = detail::As<ILayoutIgnorer>(comp)) parts_.ignorers.push_back({part, i});
    if (auto* g = detail::As<CanvasGroup>(comp)) parts_.canvasGroups.push_back(g);
    if (auto* cv = detail::As<Canvas>(comp)) parts_.canvases.push_back(cv);
    // The first graphic in component order wins; later ones are ignored.
    if (auto* gr = detail::As<Graphic>(comp); gr && parts_.graphic == nullptr) parts_.graphic = gr;
    if (auto* m = detail::As<Mask>(comp)) parts_.masks.push_back(m);
    if (auto* m = detail::As<RectMask2D>(comp)) parts_.rectMasks.push_back(m);
  }
  parts_.controllers.insert(parts_.controllers.end(), others.begin(), others.end());
  return parts_;
}

// The rectangle is relative to the pivot, which is the local origin: a size of 100 by 50 with a
// centred pivot gives x = -50, y = -25.
Rect RectTransform::RectIn(Vector2 parent) const {
  const Vector2 s{sizeDelta_.x + (anchorMax_.x - anchorMin_.x) * parent.x,
                  sizeDelta_.y + (anchorMax_.y - anchorMin_.y) * parent.y};
  return Rect{-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

RectTransform* RectTransform::parentRect() const { return detail::AsRect(parent()); }

RectTransform* RectTransform::Of(const GameObject* go) {
  return go ? detail::AsRect(go->transform()) : nullptr;
}

Rect RectTransform::ParentRect() const {
  if (const RectTransform* p = parentRect()) return p->rect();
  return Rect{};
}

// Without a rect as parent the size is zero, so anchors add nothing and size() equals the size
// delta.
Vector2 RectTransform::ParentSize() const {
  if (const RectTransform* p = parentRect()) return p->size();
  return Vector2::zero();
}

// Asks the parent, which asks its own parent, so the cost grows with the depth of the tree;
// nothing is cached.
Vector2 RectTransform::size() const {
  Vector2 parent = ParentSize();
  return {sizeDelta_.x + (anchorMax_.x - anchorMin_.x) * parent.x,
          sizeDelta_.y + (anchorMax_.y - anchorMin_.y) * parent.y};
}

Rect RectTransform::rect() const {
  Vector2 s = size();
  return Rect{-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

// The point in the parent's local space from which the anchored position is measured. With
// stretched anchors the pivot picks a place between them: anchors 0 and 1, pivot 0.5 and a parent
// from x = -100 with width 200 give -100 + 0.5 * 200 = 0.
Vector2 RectTransform::AnchorReference(const Rect& parentRect) const {
  Vector2 anchor = Lerp2(anchorMin_, anchorMax_, pivot_);
  return {parentRect.x + anchor.x * parentRect.width, parentRect.y + anchor.y * parentRect.height};
}

Vector2 RectTransform::anchoredPosition() const {
  Vector3 local = localPosition();
  // Not woken yet (inactive since it was loaded): where waking will put it.
  if (pendingAnchored_ && !(implicitAnchored_ && (local.x != 0.0f || local.y != 0.0f))) return loadedAnchored_;
  return Vector2{local.x, local.y} - AnchorReference(ParentRect());
}

void RectTransform::SetAnchoredPosition(Vector2 value) {
  Vector2 ref = AnchorReference(ParentRect());
  Vector3 local = localPosition();
  SetLocalPosition(Vector3{ref.x + value.x, ref.y + value.y, local.z});
  // An explicit position replaces the loaded one, which Awake would otherwise apply over it.
  pendingAnchored_ = false;
}

Vector3 RectTransform::anchoredPosition3D() const {
  Vector2 a = anchoredPosition();
  return {a.x, a.y, localPosition().z};
}

void RectTransform::SetAnchoredPosition3D(Vector3 value) {
  Vector2 ref = AnchorReference(ParentRect());
  SetLocalPosition(Vector3{ref.x + value.x, ref.y + value.y, value.z});
  pendingAnchored_ = false;
}

// Applies a change to the anchors, pivot or size delta while keeping the anchored positions of
// this rect and its dependents. Stored local positions do not follow when a reference point moves,
// so the anchored values are recorded first and written back afterwards, which recomputes the
// local ones.
template <class F>
void RectTransform::ChangeRect(F&& change) {
  const Vector2 ownAnchored = anchoredPosition();
  const Vector2 oldSize = size();
  // The change tried first, to learn along which axes the size changes.
  const Vector2 anchorMin = anchorMin_, anchorMax = anchorMax_, pivot = pivot_, sizeDelta = sizeDelta_;
  change();
  const int resized = ChangedAxes(oldSize, size());
  // The old values return before the dependents are collected, because their anchored positions
  // and sizes must be read against the old rectangle.
  anchorMin_ = anchorMin;
  anchorMax_ = anchorMax;
  pivot_ = pivot;
  sizeDelta_ = sizeDelta;
  std::vector<Dependent> dependents;
  CollectDependents(*this, oldSize, resized, dependents);
  change();
  // Rects whose data position is still to apply at Awake are left alone: a
  // root canvas sizes itself before its children wake.
  auto restore = [](RectTransform& rt, Vector2 anchored) {
    if (!rt.pendingAnchored_) rt.SetAnchoredPosition(anchored);
  };
  restore(*this, ownAnchored);
  // Children need this even when no size changed: a new pivot alone shifts the origin of the
  // rectangle they are anchored to.
  for (const auto& d : dependents) restore(*d.rect, d.anchored);
  // Reported after all positions are restored, so the layout code sees a consistent tree. A change
  // that leaves the size as it was is not reported.
  if (size() != oldSize) LayoutRebuilder::SizeChanged(this);
  for (const auto& d : dependents) {
    if (d.stretches && d.rect->size() != d.size) LayoutRebuilder::SizeChanged(d.rect);
  }
}

void RectTransform::SetAnchorMin(Vector2 value) {
  if (value == anchorMin_) return;
  ChangeRect([&] { anchorMin_ = value; });
}

void RectTransform::SetAnchorMax(Vector2 value) {
  if (value == anchorMax_) return;
  ChangeRect([&] { anchorMax_ = value; });
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
  if (min == anchorMin_ && max == anchorMax_) return;
  ChangeRect([&] {
    anchorMin_ = min;
    anchorMax_ = max;
  });
}

// The anchored position is kept, so the rectangle itself moves: with fixed anchors and a width of
// 100, going from pivot x 0 to 0.5 shifts it 50 to the left.
void RectTransform::SetPivot(Vector2 value) {
  if (value == pivot_) return;
  ChangeRect([&] { pivot_ = value; });
}

void RectTransform::SetSizeDelta(Vector2 value) {
  if (value.x == sizeDelta_.x && value.y == sizeDelta_.y) return;
  ChangeRect([&] { sizeDelta_ = value; });
}

// Moves the lower left corner and keeps the upper right one. With width 100 and pivot 0.5, raising
// the x offset by 10 leaves a width of 90 and moves the anchored position by 5, so the right edge
// stays put: 5 + 45 = 50.
void RectTransform::SetOffsetMin(Vector2 value) {
  Vector2 offset = value - offsetMin();
  Vector2 anchored = anchoredPosition() + Vector2::Scale(offset, Vector2::one() - pivot_);
  SetSizeDelta(sizeDelta_ - offset);
  SetAnchoredPosition(anchored);
}

// The mirror case: the lower left corner stays, so the position moves by the pivot's share of the
// offset and the size grows by all of it.
void RectTransform::SetOffsetMax(Vector2 value) {
  Vector2 offset = value - offsetMax();
  Vector2 anchored = anchoredPosition() + Vector2::Scale(offset, pivot_);
  SetSizeDelta(sizeDelta_ + offset);
  SetAnchoredPosition(anchored);
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float value) {
  const int i = static_cast<int>(axis);
  Vector2 delta = sizeDelta_;
  // Takes off what the anchors already contribute: for a size of 300 in a parent of 400 with
  // anchors 0 and 1, the delta is -100.
  delta[i] = value - ParentSize()[i] * (anchorMax_[i] - anchorMin_[i]);
  SetSizeDelta(delta);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float value) {
  const int axis = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
  const bool end = edge == Edge::Top || edge == Edge::Right;
  const float anchor = end ? 1.0f : 0.0f;
  Vector2 min = anchorMin_, max = anchorMax_;
  min[axis] = anchor;
  max[axis] = anchor;
  // With both anchors on one edge the parent's size no longer contributes, so the size delta set
  // next is the size itself.
  SetAnchors(min, max);
  Vector2 delta = sizeDelta_;
  delta[axis] = value;
  SetSizeDelta(delta);
  Vector2 anchored = anchoredPosition();
  // Measured from the edge to the pivot, inwards. For the right edge, inset 10, size 100 and pivot
  // 0.5 give -10 - 50 = -60, which leaves the right side 10 inside the parent.
  anchored[axis] = end ? -inset - value * (1.0f - pivot_[axis]) : inset + value * pivot_[axis];
  SetAnchoredPosition(anchored);
}

// Clockwise from the lower left: lower left, upper left, upper right, lower right. worldCorners
// and both Get methods keep this order.
std::array<Vector3, 4> RectTransform::localCorners() const {
  Rect r = rect();
  return {Vector3{r.xMin(), r.yMin(), 0.0f}, Vector3{r.xMin(), r.yMax(), 0.0f}, Vector3{r.xMax(), r.yMax(), 0.0f},
          Vector3{r.xMax(), r.yMin(), 0.0f}};
}

std::array<Vector3, 4> RectTransform::worldCorners() const {
  auto corners = localCorners();
  Matrix4x4 m = localToWorldMatrix();
  for (auto& c : corners) c = m.MultiplyPoint3x4(c);
  return corners;
}

void RectTransform::GetLocalCorners(Vector3 out[4]) const {
  auto c = localCorners();
  for (int i = 0; i < 4; ++i) out[i] = c[i];
}

void RectTransform::GetWorldCorners(Vector3 out[4]) const {
  auto c = worldCorners();
  for (int i = 0; i < 4; ++i) out[i] = c[i];
}

namespace {
// The x/y rectangle that holds all four corners.
Rect RectAround(const std::array<Vector3, 4>& c) {
  float xmin = c[0].x, xmax = c[0].x, ymin = c[0].y, ymax = c[0].y;
  for (const auto& p : c) {
    xmin = std::min(xmin, p.x);
    xmax = std::max(xmax, p.x);
    ymin = std::min(ymin, p.y);
    ymax = std::max(ymax, p.y);
  }
  return Rect::MinMaxRect(xmin, ymin, xmax, ymax);
}

// Null when there is no canvas or the canvas has no event camera; callers then treat world x and y
// as screen coordinates.
const Camera* EventCameraOf(const GameObject* go) {
  const Canvas* canvas = Canvas::NearestFor(go);
  return canvas ? canvas->eventCamera() : nullptr;
}
}  // namespace

// An axis-aligned box around the corners, so for a rotated rect it is larger than the rect itself.
Rect RectTransform::worldRect() const { return RectAround(worldCorners()); }

Rect RectTransform::screenRect() const {
  const Camera* camera = EventCameraOf(gameObject());
  if (camera == nullptr) return worldRect();
  auto c = worldCorners();
  for (auto& p : c) p = camera->WorldToScreenPoint(p);
  return RectAround(c);
}

// Meets the line of sight with the rect's plane, which is z = 0 in local space. Works for rotated
// and scaled rects, as the line is transformed rather than the rect. On false `localPoint` is left
// untouched.
bool RectTransform::ScreenPointToLocalPoint(Vector2 screenPoint, Vector2& localPoint) const {
  Matrix4x4 toLocal = worldToLocalMatrix();
  const Vector3 screen{screenPoint.x, screenPoint.y, 0.0f};
  if (const Camera* camera = EventCameraOf(gameObject())) {
    const Ray ray = camera->ScreenPointToRay(screen);
    const Vector3 origin = toLocal.MultiplyPoint3x4(ray.origin());
    const Vector3 dir = toLocal.MultiplyVector(ray.direction());
    // Seen edge-on, the plane has no single meeting point, and the division below would blow up.
    if (std::fabs(dir.z) < 1e-6f) return false;
    const float t = -origin.z / dir.z;
    // The plane lies behind the start of the camera's ray.
    if (t < 0.0f) return false;
    localPoint = Vector2{origin.x + dir.x * t, origin.y + dir.y * t};
    return true;
  }
  // No camera: the screen is the world's xy plane, viewed along +z.
  Vector3 origin = toLocal.MultiplyPoint3x4(screen);
  Vector3 dir = toLocal.MultiplyVector(Vector3{0.0f, 0.0f, 1.0f});
  if (std::fabs(dir.z) < 1e-6f) return false;
  const float t = -origin.z / dir.z;
  // A negative t is accepted here, unlike with a camera: a rect is hit whatever its depth, in
  // front of or behind z = 0.
  localPoint = Vector2{origin.x + dir.x * t, origin.y + dir.y * t};
  return true;
}

bool RectTransform::ContainsScreenPoint(Vector2 screenPoint) const {
  Vector2 local;
  if (!ScreenPointToLocalPoint(screenPoint, local)) return false;
  Rect r = rect();
  // All four edges count as inside, so a point on the border shared by two touching rects lies in
  // both.
  return local.x >= r.xMin() && local.x <= r.xMax() && local.y >= r.yMin() && local.y <= r.yMax();
}

// The anchored position is not applied while reading, since turning it into a local position takes
// the parent's rectangle. It is parked in loadedAnchored_ for Awake.
void RectTransform::Fields(FieldVisitor& v) {
  Transform::Fields(v);
  v.Field("anchorMin", anchorMin_);
  v.Field("anchorMax", anchorMax_);
  v.Field("pivot", pivot_);
  v.Field("sizeDelta", sizeDelta_);
  if (v.IsReading()) {
    Vector2 anchored = loadedAnchored_;
    bool had = false;
    if (v.BeginField("anchoredPosition")) {
      v.Visit(anchored);
      v.EndField();
      had = true;
    }
    if (had) {
      loadedAnchored_ = anchored;
      pendingAnchored_ = true;
      implicitAnchored_ = false;
    } else if (!gameObject() && !pendingAnchored_) {
      // Data that gives no position means the editor's default, anchored at
      // (0, 0), unless the object's transform is placed some other way.
      loadedAnchored_ = Vector2::zero();
      pendingAnchored_ = true;
      implicitAnchored_ = true;
    }
  } else {
    // For an object not yet woken anchoredPosition() returns the pending value, so saving it again
    // keeps the loaded position.
    Vector2 anchored = gameObject() ? anchoredPosition() : loadedAnchored_;
    v.Field("anchoredPosition", anchored);
  }
}

void RectTransform::CopyFrom(const Transform& other) {
  Transform::CopyFrom(other);
  // A plain Transform as the source leaves the anchors, pivot and size delta as they were.
  if (const auto* rt = detail::AsRect(&other)) {
    anchorMin_ = rt->anchorMin_;
    anchorMax_ = rt->anchorMax_;
    pivot_ = rt->pivot_;
    sizeDelta_ = rt->sizeDelta_;
  }
}

void RectTransform::Awake() {
  EnsureUISystems();
  const Vector3 local = localPosition();
  const bool placed = local.x != 0.0f || local.y != 0.0f;
  // A position given in the data is applied regardless; the implied (0, 0) yields to a transform
  // already placed. With no anchored position and a local x of 30, the rect stays at 30.
  if (pendingAnchored_ && !(implicitAnchored_ && placed)) SetAnchoredPosition(loadedAnchored_);
  // Cleared even when nothing was applied, so that ChangeRect restores this rect from now on.
  pendingAnchored_ = false;
}

// A child coming or going changes what the parent's group has to place, so the parent is marked,
// not this rect. A reactivated row gets its space back this way.
void RectTransform::OnEnable() { LayoutRebuilder::MarkParentDirty(this); }
void RectTransform::OnDisable() { LayoutRebuilder::MarkParentDirty(this); }

}  // namespace engine::ui
