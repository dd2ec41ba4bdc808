/*
 * Turns a frame's touches or mouse state into handler calls on UI objects. Process picks the input
 * source, raycasts a pointer with RaycastAll, then runs the press, move and drag steps on that
 * pointer's stored PointerEventData. RaycastAll walks the enabled root canvases depth first,
 * gathers hits into batches and sorts them, so the first result is the topmost graphic. What is
 * hovered, pressed and dragged lasts between frames in pointers_, the selection in selected_. The
 * order of the steps matters, because each reads what the one before it wrote.
 */
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectCast.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/FieldVisitor.h"
#include "engine/Time.h"
#include "engine/TypeRegistry.h"
#include "engine/input/Input.h"
#include "engine/math/Ray.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"
#include "engine/ui/UISystem.h"

namespace engine::ui {

ENGINE_REGISTER_TYPE(engine::ui::EventSystem, engine::Behaviour);

namespace {

// Handed out by reference so callers can assign it. As a function-local static it is ready even
// for code that runs during static initialisation.
EventSystem*& Current() {
  static EventSystem* current = nullptr;
  return current;
}
// The comma expression turns the registration into an initialiser, so it runs once, during static
// initialisation.
[[maybe_unused]] const bool kResetHook = (OnEngineReset([] { Current() = nullptr; }), true);

// Compared with the gap between two press times on the unscaled clock: a gap of 0.25 raises the
// click count, one of 0.5 starts again at 1.
constexpr float kDoubleClickTime = 0.3f;

// The hits that sort as one unit. A root canvas gets one batch, and so does a nested canvas that
// overrides sorting; the first four fields are compared in the order they are declared.
struct Batch {
  int32_t overlay = 0;  // overlay canvases draw above the others
  float cameraDepth = 0.0f;  // then canvases of later-drawn cameras
  int32_t sortingOrder = 0;
  // The index at creation, so no two batches of a raycast compare equal.
  int32_t sequence = 0;
  std::vector<RaycastResult> hits;
};

// Shared by all the walks of one RaycastAll. The ray and viaCamera are set again per canvas;
// point, exclude and batches stay the same throughout.
struct WalkState {
  Vector2 point;
  // Through the canvas's camera; otherwise along +z from the screen plane.
  bool viaCamera = false;
  // Only meaningful while viaCamera is true; otherwise it may still hold an earlier canvas's ray.
  Ray ray;
  const GameObject* exclude = nullptr;
  // The vector can grow during a walk, so Walk passes batches on by index and not by reference.
  std::vector<Batch>* batches = nullptr;
  // The next draw number. It restarts at 0 for each root canvas and runs on through nested
  // canvases.
  int32_t depth = 0;
};

// The point in the local space of a node whose local-to-world matrix is `m`.
bool ToLocal(const Matrix4x4& m, Vector2 p, Vector2& local) {
  // With m02 and m12 zero, depth does not shift x or y, so the z line through p needs no
  // intersection. The last two tests keep the division below away from zero.
  if (m.m01 == 0.0f && m.m10 == 0.0f && m.m02 == 0.0f && m.m12 == 0.0f && m.m00 != 0.0f && m.m11 != 0.0f) {
    // With a scale of 2 and a translation of 100, a point at x = 150 gives local x = (150 - 100) /
    // 2 = 25.
    local = Vector2{(p.x - m.m03) / m.m00, (p.y - m.m13) / m.m11};  // no rotation: the common case
    return true;
  }
  // The general case takes the line through p along z into local space and intersects it with the
  // local plane z = 0.
  const Matrix4x4 inv = m.inverse();
  const Vector3 origin = inv.MultiplyPoint3x4(Vector3{p.x, p.y, 0.0f});
  const Vector3 dir = inv.MultiplyVector(Vector3{0.0f, 0.0f, 1.0f});
  // The node is seen edge-on: the line runs parallel to its plane, and Inside counts that as a
  // miss.
  if (std::fabs(dir.z) < 1e-6f) return false;
  // A negative t is accepted here, as the node may lie on either side of the screen plane.
  const float t = -origin.z / dir.z;
  local = Vector2{origin.x + dir.x * t, origin.y + dir.y * t};
  return true;
}

// Where a camera ray meets the node's plane, in front of the camera only.
bool ToLocal(const Matrix4x4& m, const Ray& ray, Vector2& local) {
  const Matrix4x4 inv = m.inverse();
  const Vector3 origin = inv.MultiplyPoint3x4(ray.origin());
  const Vector3 dir = inv.MultiplyVector(ray.direction());
  if (std::fabs(dir.z) < 1e-6f) return false;
  const float t = -origin.z / dir.z;
  // The plane is met behind the ray's origin.
  if (t < 0.0f) return false;
  local = Vector2{origin.x + dir.x * t, origin.y + dir.y * t};
  return true;
}

// Matrix4x4::TRS, whose rotation and scale most UI nodes leave at exactly the
// identity (positive zeros, ones): that matrix is the translation alone, bit
// for bit, so it is written out instead of being computed.
Matrix4x4 LocalMatrix(const Transform* t) {
  const Quaternion q = t->localRotation();
  const Vector3 s = t->localScale();
  static const Quaternion kIdentity = Quaternion::identity();
  // The rotation is compared by bits, so a negative zero in it takes the full TRS path and the
  // result stays bit-exact.
  if (std::memcmp(&q, &kIdentity, sizeof q) == 0 && s.x == 1.0f && s.y == 1.0f && s.z == 1.0f) {
    Matrix4x4 m;
    m.m00 = m.m11 = m.m22 = m.m33 = 1.0f;
    const Vector3 p = t->localPosition();
    m.m03 = p.x;
    m.m13 = p.y;
    m.m23 = p.z;
    return m;
  }
  return Matrix4x4::TRS(t->localPosition(), q, s);
}

// A node's local-to-world matrix, made only when something in its subtree
// has to place the point in it (a mask, a graphic that can be hit): most of a
// walk passes through nodes that need none. Each is the parent's times the
// node's own, as it would be made eagerly, so the values are the same.
// At the top of a canvas (no parent node) it is the world matrix of the
// canvas's parent transform, or the identity.
struct NodeMatrix {
  // Points at a NodeMatrix on the stack of an enclosing Walk call or of RaycastAll, so it must not
  // be kept after that call returns.
  const NodeMatrix* parent = nullptr;
  const Transform* t = nullptr;
  mutable std::optional<Matrix4x4> value;

  // Climbs to the nearest ancestor with a cached matrix and fills the cache of those in between.
  // Siblings visited later then reuse the parent's value.
  const Matrix4x4& Get() const {
    if (!value) {
      if (parent != nullptr) {
        value = parent->Get() * LocalMatrix(t);
      } else {
        value = t != nullptr ? t->localToWorldMatrix() : Matrix4x4::identity();
      }
    }
    return *value;
  }
};

// std::stable_sort's order; the few batches and hits of a raycast are put in
// place by insertion, without the buffer stable_sort takes on every call.
template <class T, class Less>
void StableSort(std::vector<T>& v, Less less) {
  if (v.size() > 16) {
    std::stable_sort(v.begin(), v.end(), less);
    return;
  }
  for (size_t i = 1; i < v.size(); ++i) {
    // Finds the slot first and moves nothing until then, so v[i] stays intact while it is
    // compared. The search stops at an equal element, which keeps equal elements in their old
    // order. Sorting 1, 3, 2 in descending order goes through 3, 1, 2 to 3, 2, 1.
    size_t at = i;
    while (at > 0 && less(v[i], v[at - 1])) --at;
    if (at == i) continue;
    T moving = std::move(v[i]);
    for (size_t k = i; k > at; --k) v[k] = std::move(v[k - 1]);
    v[at] = std::move(moving);
  }
}

// Whether the walk goes into a node at all: tested before the call, as most
// nodes of a page tree are inactive.
bool Enters(const Transform* t, const WalkState& s) {
  const GameObject* go = t->gameObject();
  return go->activeInHierarchy() && go != s.exclude;
}

// All four edges count as inside, so a point on the border shared by two touching rectangles hits
// both.
bool Inside(const NodeMatrix& m, const Rect& r, const WalkState& s) {
  Vector2 l;
  const bool onPlane = s.viaCamera ? ToLocal(m.Get(), s.ray, l) : ToLocal(m.Get(), s.point, l);
  return onPlane && l.x >= r.xMin() && l.x <= r.xMax() && l.y >= r.yMin() && l.y <= r.yMax();
}

// Depth first in draw order, carrying the world matrix and parent size down
// so no node walks up the hierarchy again; only for nodes it Enters.
void Walk(Transform* t, const NodeMatrix& parentToWorld, Vector2 parentSize, WalkState& s, size_t batch,
          bool clippedOut, bool blocks, bool isRoot) {
  GameObject* go = t->gameObject();
  // Costs almost nothing yet: the matrix is only computed if something calls Get on this node or
  // on one below it.
  const NodeMatrix m{&parentToWorld, t, std::nullopt};
  auto* rt = detail::AsRect(t);
  if (rt == nullptr) {
    // Plain transforms in a UI tree: pass through with an empty rectangle.
    for (Transform* child : t->children()) {
      // Groups, masks and canvases are not looked up on such a node, so the clip and block states
      // pass through unchanged.
      if (Enters(child, s)) Walk(child, m, Vector2::zero(), s, batch, clippedOut, blocks, false);
    }
    return;
  }
  const UIParts& parts = rt->parts();
  // Leaves without masks or a hit test never need the node's rectangle.
  std::optional<Rect> rectMemo;
  const auto rect = [&]() -> const Rect& {
    if (!rectMemo) rectMemo = rt->RectIn(parentSize);
    return *rectMemo;
  };
  for (Canvas* canvas : parts.canvases) {
    // Returning here leaves out the whole subtree, not just this object.
    if (!canvas->enabled()) return;  // a disabled canvas shows nothing
    // A root canvas already has the batch RaycastAll made for it, so only nested canvases open one
    // here.
    if (!isRoot && canvas->overrideSorting()) {
      Batch b;
      // Overlay and camera depth come from the enclosing batch, so a nested canvas can only be
      // moved by its sorting order. An order of 10 lifts it over another root canvas of order 5 on
      // the same camera depth.
      b.overlay = (*s.batches)[batch].overlay;
      b.cameraDepth = (*s.batches)[batch].cameraDepth;
      b.sortingOrder = canvas->sortingOrder();
      b.sequence = static_cast<int32_t>(s.batches->size());
      s.batches->push_back(std::move(b));
      // The index is this call's own copy, so siblings visited afterwards still write to the
      // parent's batch.
      batch = s.batches->size() - 1;
    }
  }
  bool groupsBlock = blocks;
  for (CanvasGroup* g : parts.canvasGroups) {
    if (!g->isActiveAndEnabled()) continue;
    // A group that ignores its parents replaces the inherited value; any other can only turn
    // blocking off. A parent with false and an ignoring child with true give true for the child's
    // subtree.
    groupsBlock = g->ignoreParentGroups() ? g->blocksRaycasts() : (groupsBlock && g->blocksRaycasts());
  }
  // Kept apart from clippedOut because a mask clips what is below it, not the graphic on its own
  // object. Nothing further down resets it to false.
  bool clipChildren = clippedOut;
  for (Mask* mask : parts.masks) {
    if (mask->isActiveAndEnabled() && !Inside(m, rect(), s)) clipChildren = true;
  }
  for (RectMask2D* mask : parts.rectMasks) {
    if (mask->isActiveAndEnabled() && !Inside(m, rect(), s)) clipChildren = true;
  }
  // The walk only enters active objects, and the graphic is this object's.
  if (Graphic* graphic = parts.graphic; graphic != nullptr && graphic->enabled() && !graphic->IsDestroyed()) {
    // Numbered before the hit tests, so graphics that can't be hit use up a number too and depth
    // stays the draw order.
    graphic->SetDepth(s.depth++);
    // The flags are tested first, as Inside may have to build and invert matrices.
    if (graphic->raycastTarget() && groupsBlock && !clippedOut && Inside(m, rect(), s) &&
        graphic->IsRaycastLocationValid(s.point)) {
      Batch& b = (*s.batches)[batch];
      b.hits.push_back(RaycastResult{go, graphic, b.sortingOrder, graphic->depth(), s.point});
    }
  }
  for (Transform* child : t->children()) {
    if (Enters(child, s)) Walk(child, m, rect().size(), s, batch, clipChildren, groupsBlock, false);
  }
}

}  // namespace

namespace detail {
// A component that is not a Behaviour has no enabled flag, so an active object is enough for it.
bool HandlerLive(const Component* c) {
  if (c->IsDestroyed() || c->gameObject() == nullptr || !c->gameObject()->activeInHierarchy()) return false;
  if (const auto* b = dynamic_cast<const Behaviour*>(c)) return b->enabled();
  return true;
}
}  // namespace detail

EventSystem::EventSystem() { SetReceivesFrameHooks(false); }

EventSystem::~EventSystem() {
  // Only clears its own entry: a system enabled later may have taken over as current, and must
  // stay so.
  if (Current() == this) Current() = nullptr;
}

EventSystem* EventSystem::current() { return Current(); }

void EventSystem::Awake() { EnsureUISystems(); }

void EventSystem::OnEnable() {
  EnsureUISystems();
  // The system enabled last wins. When it is disabled, current() becomes null until some system is
  // enabled again.
  Current() = this;
}

void EventSystem::OnDisable() {
  if (Current() == this) Current() = nullptr;
}

void EventSystem::Fields(FieldVisitor& v) {
  Behaviour::Fields(v);
  v.Field("pixelDragThreshold", pixelDragThreshold_);
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 screenPoint, const GameObject* exclude) {
  std::vector<Batch> batches;
  WalkState s;
  s.point = screenPoint;
  s.exclude = exclude;
  s.batches = &batches;
  for (Canvas* canvas : Canvas::activeCanvases()) {
    // Nested canvases are skipped because the walk of their root reaches them.
    if (!canvas->isActiveAndEnabled() || !canvas->isRootCanvas()) continue;
    const Camera* camera = canvas->eventCamera();
    s.viaCamera = camera != nullptr;
    if (camera != nullptr) {
      // A camera's canvas can only be hit inside that camera's view.
      const Vector3 screen{screenPoint.x, screenPoint.y, 0.0f};
      const Vector3 viewport = camera->ScreenToViewportPoint(screen);
      // The view runs from 0 to 1 on both axes, borders included. Skipping here also avoids making
      // a batch for the canvas.
      if (viewport.x < 0.0f || viewport.x > 1.0f || viewport.y < 0.0f || viewport.y > 1.0f) continue;
      s.ray = camera->ScreenPointToRay(screen);
    }
    Batch b;
    b.overlay = canvas->drawsAsOverlay() ? 1 : 0;
    b.cameraDepth = camera != nullptr ? camera->depth() : 0.0f;
    b.sortingOrder = canvas->sortingOrder();
    b.sequence = static_cast<int32_t>(batches.size());
    batches.push_back(std::move(b));
    s.depth = 0;
    Transform* t = canvas->transform();
    Transform* parent = t->parent();
    const auto* parentRect = detail::AsRect(parent);
    // With no parent node, Get returns the world matrix of the transform above the canvas, and the
    // canvas itself becomes the first node to multiply its local matrix onto it.
    const NodeMatrix top{nullptr, parent, std::nullopt};
    // A walk starts unclipped and blocking, so without any CanvasGroup the graphics can be hit.
    if (Enters(t, s)) Walk(t, top, parentRect ? parentRect->size() : Vector2::zero(), s, batches.size() - 1, false, true, true);
  }
  // Returns true when a is in front of b. The first field that differs decides, so an overlay
  // canvas of order 0 comes before a camera canvas of order 100.
  StableSort(batches, [](const Batch& a, const Batch& b) {
    if (a.overlay != b.overlay) return a.overlay > b.overlay;
    if (a.cameraDepth != b.cameraDepth) return a.cameraDepth > b.cameraDepth;
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
    return a.sequence > b.sequence;  // drawn later, on top
  });
  std::vector<RaycastResult> out;
  for (auto& b : batches) {
    // Depths were handed out in draw order, so descending puts the graphic drawn last in front.
    StableSort(b.hits, [](const RaycastResult& x, const RaycastResult& y) { return x.depth > y.depth; });
    out.insert(out.end(), b.hits.begin(), b.hits.end());
  }
  return out;
}

// Answers from the hover state left by the last Process and does no raycast of its own. A lifted
// finger has no record any more, so it gives false.
bool EventSystem::IsPointerOverGameObject(int32_t pointerId) const {
  auto it = pointers_.find(pointerId);
  return it != pointers_.end() && it->second->pointerEnter.get() != nullptr;
}

const PointerEventData* EventSystem::pointer(int32_t pointerId) const {
  auto it = pointers_.find(pointerId);
  return it == pointers_.end() ? nullptr : it->second.get();
}

PointerEventData& EventSystem::GetPointer(int32_t id, bool& created) {
  // Indexing inserts an empty slot for an unknown id; the null pointer in it is what marks the
  // record as new. The caller needs that, since a new record has no previous position to take a
  // delta from.
  auto& slot = pointers_[id];
  created = slot == nullptr;
  if (created) {
    slot = std::make_unique<PointerEventData>();
    slot->pointerId = id;
  }
  return *slot;
}

void EventSystem::SetSelectedGameObject(GameObject* go) {
  // OnDeselect and OnSelect run inside this call. A handler that tries to change the selection
  // from there is refused with an error, which prevents nested changes.
  if (selecting_) {
    Debug::LogError("EventSystem: selection changed while a selection change is running");
    return;
  }
  if (go == selected_.get()) return;
  selecting_ = true;
  BaseEventData data;
  GameObject* old = selected_.get();
  // selected_ still names the old object during OnDeselect, and already names the new one during
  // OnSelect.
  if (old) ExecuteEvents::Execute<IDeselectHandler>(old, [&](IDeselectHandler& h) { h.OnDeselect(data); });
  selected_ = go;
  if (go) ExecuteEvents::Execute<ISelectHandler>(go, [&](ISelectHandler& h) { h.OnSelect(data); });
  selecting_ = false;
}

// Compares handlers, not hit objects: pressing a label inside the selected button resolves to the
// button and keeps the selection. Over empty space the handler is null, so the selection is
// cleared. It never selects anything itself.
void EventSystem::DeselectIfSelectionChanged(GameObject* over) {
  GameObject* handler = ExecuteEvents::GetEventHandler<ISelectHandler>(over);
  if (handler != selected_.get()) SetSelectedGameObject(nullptr);
}

namespace {
// Climbs from `a` to the first ancestor that `b` lies under. Null means nothing is shared, and the
// loops of the caller then run up to the top.
GameObject* CommonRoot(GameObject* a, GameObject* b) {
  if (a == nullptr || b == nullptr) return nullptr;
  for (Transform* ta = a->transform(); ta != nullptr; ta = ta->parent()) {
    if (b->transform()->IsChildOf(ta)) return ta->gameObject();
  }
  return nullptr;
}
}  // namespace

void EventSystem::HandleEnterExit(PointerEventData& p, GameObject* newEnter) {
  if (newEnter == nullptr || p.pointerEnter.get() == nullptr) {
    // Iterates over a copy, because the handlers receive p and could change the list.
    for (const auto& h : std::vector<Ref<GameObject>>(p.hovered)) {
      ExecuteEvents::Execute<IPointerExitHandler>(h.get(), [&](IPointerExitHandler& x) { x.OnPointerExit(p); });
    }
    p.hovered.clear();
    if (newEnter == nullptr) {
      p.pointerEnter = nullptr;
      return;
    }
  }
  if (p.pointerEnter.get() == newEnter && newEnter != nullptr) return;
  // Objects from the root upwards contain both the old and the new target, so they hear nothing.
  // Moving from a label to an icon in the same button exits the label and enters the icon, while
  // the button stays hovered.
  GameObject* root = CommonRoot(p.pointerEnter.get(), newEnter);
  if (GameObject* old = p.pointerEnter.get()) {
    for (Transform* t = old->transform(); t != nullptr; t = t->parent()) {
      GameObject* go = t->gameObject();
      if (go == root) break;
      ExecuteEvents::Execute<IPointerExitHandler>(go, [&](IPointerExitHandler& x) { x.OnPointerExit(p); });
      // Drops references to destroyed objects along the way.
      p.hovered.erase(std::remove_if(p.hovered.begin(), p.hovered.end(),
                                     [go](const Ref<GameObject>& r) { return r.get() == go || r.get() == nullptr; }),
                      p.hovered.end());
    }
  }
  // Set between the two loops: exit handlers still see the old target in pointerEnter, enter
  // handlers the new one.
  p.pointerEnter = newEnter;
  for (Transform* t = newEnter->transform(); t != nullptr; t = t->parent()) {
    GameObject* go = t->gameObject();
    if (go == root) break;
    ExecuteEvents::Execute<IPointerEnterHandler>(go, [&](IPointerEnterHandler& x) { x.OnPointerEnter(p); });
    p.hovered.emplace_back(go);
  }
}

// Both flags can be true for a mouse button that goes down and up within one frame; the press part
// then runs first and the release part finishes the click.
void EventSystem::ProcessPress(PointerEventData& p, bool pressed, bool released) {
  GameObject* over = p.pointerCurrentRaycast.gameObject;
  if (pressed) {
    p.eligibleForClick = true;
    p.delta = Vector2::zero();
    p.dragging = false;
    p.useDragThreshold = true;
    p.pressPosition = p.position;
    p.pointerPressRaycast = p.pointerCurrentRaycast;
    // Comes before the down handlers, so a selection they make is not cleared again.
    DeselectIfSelectionChanged(over);
    if (p.pointerEnter.get() != over) HandleEnterExit(p, over);
    GameObject* newPressed =
        ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(over, [&](IPointerDownHandler& h) { h.OnPointerDown(p); });
    // Without a down handler the press belongs to the nearest click handler, so objects that only
    // handle clicks still get theirs.
    if (newPressed == nullptr) newPressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
    const float now = Time::unscaledTime();
    // lastPress is written at release, so the count only grows after a complete press on the same
    // object.
    if (newPressed != nullptr && newPressed == p.lastPress.get() && now - p.clickTime < kDoubleClickTime) {
      ++p.clickCount;
    } else {
      p.clickCount = 1;
    }
    p.clickTime = now;
    p.pointerPress = newPressed;
    p.rawPointerPress = over;
    // Chosen once at the press: the drag stays with this object wherever the pointer goes.
    p.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(over);
    if (GameObject* drag = p.pointerDrag.get()) {
      ExecuteEvents::Execute<IInitializePotentialDragHandler>(
          drag, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(p); });
    }
  }
  if (released) {
    if (GameObject* press = p.pointerPress.get()) {
      ExecuteEvents::Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(p); });
    }
    // The release may land on another child than the press did; the click counts as long as both
    // lead to the same click handler.
    GameObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
    // Read again, because an up handler may have destroyed the object, and the Ref then gives
    // null.
    GameObject* press = p.pointerPress.get();
    if (press != nullptr && press == clickHandler && p.eligibleForClick) {
      ExecuteEvents::Execute<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(p); });
    }
    if (GameObject* drag = p.pointerDrag.get(); drag && p.dragging) {
      ExecuteEvents::Execute<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(p); });
    }
    // Null when a drag took the press away, so the next press starts a new click count.
    p.lastPress = press;
    p.eligibleForClick = false;
    p.pointerPress = nullptr;
    p.rawPointerPress = nullptr;
    p.dragging = false;
    p.pointerDrag = nullptr;
    // A lifted finger hovers nothing.
    if (p.pointerId >= 0) HandleEnterExit(p, nullptr);
  }
}

void EventSystem::ProcessMove(PointerEventData& p) {
  GameObject* over = p.pointerCurrentRaycast.gameObject;
  if (p.pointerEnter.get() != over) HandleEnterExit(p, over);
}

void EventSystem::ProcessDrag(PointerEventData& p) {
  GameObject* drag = p.pointerDrag.get();
  // A pointer held still sends no drag events.
  if (drag == nullptr || !p.IsPointerMoving()) return;
  if (!p.dragging) {
    const float threshold = static_cast<float>(pixelDragThreshold_);
    // Compares squares to avoid a root. With a threshold of 10, an offset of (6, 6) gives 72 and
    // stays below 100, while (8, 7) gives 113 and starts the drag.
    if (!p.useDragThreshold || (p.pressPosition - p.position).sqrMagnitude() >= threshold * threshold) {
      ExecuteEvents::Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(p); });
      p.dragging = true;
    }
  }
  if (p.dragging) {
    // A drag takes the press away from what was pressed: no click follows.
    if (GameObject* press = p.pointerPress.get(); press != nullptr && press != drag) {
      // The up event is sent now, because clearing pointerPress means the release step will find
      // nothing to send it to.
      ExecuteEvents::Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(p); });
      p.eligibleForClick = false;
      p.pointerPress = nullptr;
      p.rawPointerPress = nullptr;
    }
    // Read again, since the handlers above may have destroyed the object.
    if (GameObject* d = p.pointerDrag.get()) {
      ExecuteEvents::Execute<IDragHandler>(d, [&](IDragHandler& h) { h.OnDrag(p); });
    }
  }
}

void EventSystem::Process() {
  const int32_t touches = Input::touchCount();
  if (touches > 0) {
    touchedSinceMouse_ = true;
    for (int32_t i = 0; i < touches; ++i) {
      const Touch touch = Input::GetTouch(i);
      bool created = false;
      PointerEventData& p = GetPointer(touch.fingerId, created);
      p.Reset();
      const bool pressed = touch.phase == TouchPhase::Began;
      const bool released = touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
      // Must come before the position is overwritten, as it needs last frame's value.
      p.delta = (pressed || created) ? Vector2::zero() : touch.position - p.position;
      p.position = touch.position;
      p.button = InputButton::Left;
      auto hits = RaycastAll(p.position);
      p.pointerCurrentRaycast = hits.empty() ? RaycastResult{} : hits.front();
      ProcessPress(p, pressed, released);
      if (!released) {
        ProcessMove(p);
        ProcessDrag(p);
      } else {
        // Destroys the record p refers to, so nothing may use p after this.
        pointers_.erase(touch.fingerId);
      }
    }
    // The reference for deciding later whether the mouse has moved since the last touch.
    mouseAtLastTouch_ = Vector2(Input::mousePosition());
  } else if (Input::mousePresent()) {
    const Vector2 mouse(Input::mousePosition());
    const bool pressed = Input::GetMouseButtonDown(0);
    const bool released = Input::GetMouseButtonUp(0);
    const Vector2 scroll = Input::mouseScrollDelta();
    const bool scrolled = scroll.x != 0.0f || scroll.y != 0.0f;
    // The mouse that touches simulate only counts once it acts on its own.
    if (touchedSinceMouse_ && (pressed || released || scrolled || mouse != mouseAtLastTouch_)) {
      touchedSinceMouse_ = false;
    }
    if (!touchedSinceMouse_) {
      bool created = false;
      // Unlike a finger's record this one is kept, so hover and click count carry over from frame
      // to frame.
      PointerEventData& p = GetPointer(-1, created);
      p.Reset();
      p.delta = created ? Vector2::zero() : mouse - p.position;
      p.position = mouse;
      p.scrollDelta = scroll;
      p.button = InputButton::Left;
      auto hits = RaycastAll(p.position);
      p.pointerCurrentRaycast = hits.empty() ? RaycastResult{} : hits.front();
      ProcessPress(p, pressed, released);
      ProcessMove(p);
      ProcessDrag(p);
      if (scrolled) {
        ExecuteEvents::ExecuteHierarchy<IScrollHandler>(p.pointerCurrentRaycast.gameObject,
                                                        [&](IScrollHandler& h) { h.OnScroll(p); });
      }
    }
  }
  // Runs with or without pointer input, and after it, so an object selected this frame is already
  // updated.
  if (GameObject* sel = selected_.get()) {
    BaseEventData data;
    ExecuteEvents::Execute<IUpdateSelectedHandler>(sel, [&](IUpdateSelectedHandler& h) { h.OnUpdateSelected(data); });
  }
}

}  // namespace engine::ui
