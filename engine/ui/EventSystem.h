#pragma once
// EventSystem: turns the engine's touches and mouse into pointer events on
// UI objects. Each frame (EarlyUpdate, after input) every pointer is raycast
// against the graphics of the enabled canvases; enter, exit, down, up, click,
// begin-drag, drag, end-drag and scroll go to handler interfaces on the hit
// object or the nearest parent that has one. A touch in progress wins over
// the mouse; the mouse only counts once it moves or clicks on its own.

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine::ui {

class Graphic;

struct RaycastResult {
  GameObject* gameObject = nullptr;
  Graphic* graphic = nullptr;
  int32_t sortingOrder = 0;
  int32_t depth = 0;  // draw order within its canvas: higher is on top
  Vector2 screenPosition;
  bool isValid() const { return gameObject != nullptr; }
};

class BaseEventData {
 public:
  virtual ~BaseEventData() = default;
  bool used() const { return used_; }
  void Use() { used_ = true; }
  void Reset() { used_ = false; }

 private:
  bool used_ = false;
};

enum class InputButton { Left, Right, Middle };

class PointerEventData : public BaseEventData {
 public:
  int32_t pointerId = -1;  // finger id, or -1 for the mouse
  Vector2 position;
  Vector2 delta;
  Vector2 pressPosition;
  Vector2 scrollDelta;
  InputButton button = InputButton::Left;
  // Held as Refs: an object destroyed between frames reads as null.
  Ref<GameObject> pointerEnter;
  Ref<GameObject> pointerPress;     // the object that got the press (or will get the click)
  Ref<GameObject> rawPointerPress;  // the object hit at the press
  Ref<GameObject> pointerDrag;
  Ref<GameObject> lastPress;
  RaycastResult pointerCurrentRaycast;
  RaycastResult pointerPressRaycast;
  std::vector<Ref<GameObject>> hovered;
  bool eligibleForClick = false;
  bool dragging = false;
  bool useDragThreshold = true;
  int32_t clickCount = 0;
  float clickTime = 0.0f;
  bool IsPointerMoving() const { return delta.sqrMagnitude() > 0.0f; }
};

// ---- handler interfaces (implemented by components) ----
class IEventSystemHandler {
 public:
  virtual ~IEventSystemHandler() = default;
};
class IPointerEnterHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnPointerEnter(PointerEventData& e) = 0;
};
class IPointerExitHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnPointerExit(PointerEventData& e) = 0;
};
class IPointerDownHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnPointerDown(PointerEventData& e) = 0;
};
class IPointerUpHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnPointerUp(PointerEventData& e) = 0;
};
class IPointerClickHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnPointerClick(PointerEventData& e) = 0;
};
class IInitializePotentialDragHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnInitializePotentialDrag(PointerEventData& e) = 0;
};
class IBeginDragHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnBeginDrag(PointerEventData& e) = 0;
};
class IDragHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnDrag(PointerEventData& e) = 0;
};
class IEndDragHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnEndDrag(PointerEventData& e) = 0;
};
class IScrollHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnScroll(PointerEventData& e) = 0;
};
class ISelectHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnSelect(BaseEventData& e) = 0;
};
class IDeselectHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnDeselect(BaseEventData& e) = 0;
};
// Called every frame on the selected object (text fields read typing here).
class IUpdateSelectedHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnUpdateSelected(BaseEventData& e) = 0;
};

class ExecuteEvents {
 public:
  // Calls `fn` on every enabled handler of type H on `go`; true when there was one.
  template <class H, class F>
  static bool Execute(GameObject* go, F&& fn);
  // Execute on `go` or the nearest parent with a handler; returns that object.
  template <class H, class F>
  static GameObject* ExecuteHierarchy(GameObject* go, F&& fn);
  template <class H>
  static bool CanHandle(const GameObject* go);
  // The object at or above `go` with an enabled handler of type H.
  template <class H>
  static GameObject* GetEventHandler(GameObject* go);
};

class EventSystem : public Behaviour {
 public:
  EventSystem();
  ~EventSystem() override;

  static EventSystem* current();

  int32_t pixelDragThreshold() const { return pixelDragThreshold_; }
  void SetPixelDragThreshold(int32_t px) { pixelDragThreshold_ = px < 0 ? 0 : px; }

  GameObject* currentSelectedGameObject() const { return selected_.get(); }
  void SetSelectedGameObject(GameObject* go);
  bool alreadySelecting() const { return selecting_; }

  // Every raycast-target graphic under `screenPoint`, top-most first: overlay
  // canvases, then camera canvases by camera depth, each by sorting order,
  // then draw order. Canvases with a camera are hit through it, inside its
  // view only. Masks, rect masks and canvas groups
  // that block raycasts are respected; `exclude` and its children are skipped.
  static std::vector<RaycastResult> RaycastAll(Vector2 screenPoint, const GameObject* exclude = nullptr);
  bool IsPointerOverGameObject(int32_t pointerId = -1) const;
  // The state of a pointer (null when it is not known).
  const PointerEventData* pointer(int32_t pointerId) const;

  // One frame of input handling; the UI system calls it in EarlyUpdate.
  void Process();

  void Fields(FieldVisitor& v) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Awake() override;

 private:
  PointerEventData& GetPointer(int32_t id, bool& created);
  void ProcessPress(PointerEventData& p, bool pressed, bool released);
  void ProcessMove(PointerEventData& p);
  void ProcessDrag(PointerEventData& p);
  void HandleEnterExit(PointerEventData& p, GameObject* newEnter);
  void DeselectIfSelectionChanged(GameObject* over);

  int32_t pixelDragThreshold_ = 10;
  Ref<GameObject> selected_;
  bool selecting_ = false;
  std::map<int32_t, std::unique_ptr<PointerEventData>> pointers_;
  Vector2 lastMouse_;
  bool mouseSeen_ = false;
  Vector2 mouseAtLastTouch_;
  bool touchedSinceMouse_ = false;
};

// ---------------------------------------------------------------- templates

namespace detail {
bool HandlerLive(const Component* c);
}

template <class H, class F>
bool ExecuteEvents::Execute(GameObject* go, F&& fn) {
  if (go == nullptr || go->IsDestroyed()) return false;
  std::vector<Component*> targets;
  for (const auto& c : go->components()) {
    if (dynamic_cast<H*>(c.get()) && detail::HandlerLive(c.get())) targets.push_back(c.get());
  }
  for (Component* c : targets) {
    if (!c->IsDestroyed()) fn(*dynamic_cast<H*>(c));
  }
  return !targets.empty();
}

template <class H>
bool ExecuteEvents::CanHandle(const GameObject* go) {
  if (go == nullptr) return false;
  for (const auto& c : go->components()) {
    if (dynamic_cast<H*>(c.get()) && detail::HandlerLive(c.get())) return true;
  }
  return false;
}

template <class H>
GameObject* ExecuteEvents::GetEventHandler(GameObject* go) {
  for (Transform* t = go ? go->transform() : nullptr; t != nullptr; t = t->parent()) {
    if (CanHandle<H>(t->gameObject())) return t->gameObject();
  }
  return nullptr;
}

template <class H, class F>
GameObject* ExecuteEvents::ExecuteHierarchy(GameObject* go, F&& fn) {
  GameObject* handler = GetEventHandler<H>(go);
  if (handler != nullptr) Execute<H>(handler, fn);
  return handler;
}

}  // namespace engine::ui
