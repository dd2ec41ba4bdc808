/*
 * Runs one rectangle through four states: at rest, dragged, gliding to a stick target, or thrown
 * out of its parent. Update drives them each frame: a press inside the rectangle starts a drag,
 * and the release chooses what follows from the distance moved, the recent speed and the stick
 * settings. ComputeStick fixes the two ends of a glide, and Update places the element between them
 * by the time since lastDragEndedAt. Calls such as Stick and SetPositon run Initialize first if
 * Start has not yet done so.
 */
#include "ui/widgets/FloatingArea.h"

#include <algorithm>

#include "core/GameUtils.h"
#include "core/TimeManager.h"
#include "core/qrt/QRTEasing.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "ui/UIRoot.h"

ENGINE_REGISTER_ENUM(FloatingArea::StartAnchor, TopLeft, TopCenter, TopRight, MiddleLeft, MiddleCenter, MiddleRight,
                     BottomLeft, BottomCenter, BottomRight, Custom);
ENGINE_REGISTER_TYPE(FloatingArea, engine::Component);

using engine::Vector2;

void FloatingArea::Start() {
  if (!initialized) Initialize();
}

// Runs from Start or from an earlier public call, whichever comes first; the initialized flag
// keeps those callers from repeating it. Without a RectTransform, ConfigureSize and Update return
// early.
void FloatingArea::Initialize() {
  if (!uiCamera) {
    if (UIRoot* root = UIRoot::Instance()) uiCamera = root->UICamera;
  }
  myTransform = engine::ui::RectTransform::Of(gameObject());
  parentTransform = myTransform != nullptr ? myTransform->parentRect() : nullptr;
  myCanvas = GameUtils::GetCanvas(transform());
  timeBuffer = Utils::CircularBuffer<float>(4);
  movementBuffer = Utils::CircularBuffer<Vector2>(4);
  initialized = true;
  ConfigureSize(true);
  pointerDownFrames = -1;
  ignoreTouch = false;
  isDragging_ = false;
  isAtRest_ = true;
}

Vector2 FloatingArea::ParentSize() const { return parentTransform != nullptr ? parentTransform->size() : Vector2{}; }

Vector2 FloatingArea::OwnSize() const {
  return squareSize ? Vector2{desiredSquareSize, desiredSquareSize} : desiredSize;
}

Vector2 FloatingArea::StartPosition() const {
  const Vector2 p = ParentSize();
  const Vector2 s = OwnSize();
  const float left = 0.0f, centreX = p.x / 2 - s.x / 2, right = p.x - s.x;
  const float bottom = 0.0f, middleY = p.y / 2 - s.y / 2, top = p.y - s.y;
  switch (startPositionAnchor) {
    case StartAnchor::TopLeft: return {left, top};
    case StartAnchor::TopCenter: return {centreX, top};
    case StartAnchor::TopRight: return {right, top};
    case StartAnchor::MiddleLeft: return {left, middleY};
    case StartAnchor::MiddleCenter: return {centreX, middleY};
    case StartAnchor::MiddleRight: return {right, middleY};
    case StartAnchor::BottomLeft: return {left, bottom};
    case StartAnchor::BottomCenter: return {centreX, bottom};
    case StartAnchor::BottomRight: return {right, bottom};
    case StartAnchor::Custom: break;
  }
  if (percentageCustomStartPosition) return {customStartPosition.x * right, customStartPosition.y * top};
  return customStartPosition;
}

void FloatingArea::ConfigureSize(bool setPosition) {
  if (myTransform == nullptr) return;
  if (setPosition) {
    // With anchors and pivot at zero, the anchored position runs from the parent's bottom-left
    // corner to the element's own. The clamping and edge arithmetic below count on this. They go
    // first because the position is measured from them.
    myTransform->SetAnchors(Vector2::zero(), Vector2::zero());
    myTransform->SetPivot(Vector2::zero());
    myTransform->SetAnchoredPosition(StartPosition());
  }
  myTransform->SetSizeDelta(OwnSize());
}

// A first call places the element at its start anchor even if resetPosition is false, because
// Initialize does so.
void FloatingArea::ResetArea(bool resetPosition) {
  if (!initialized) {
    Initialize();
    return;
  }
  ConfigureSize(resetPosition);
  isDragging_ = false;
  pointerDownFrames = -1;
  isAtRest_ = true;
}

Vector2 FloatingArea::GetCurrentPosition() {
  if (!initialized) Initialize();
  return myTransform != nullptr ? myTransform->anchoredPosition() : Vector2{};
}

void FloatingArea::SetPositon(Vector2 position) {
  if (!initialized) Initialize();
  if (myTransform != nullptr) myTransform->SetAnchoredPosition(position);
}

// Before a press, the flag makes Update pass over a new one. Just after a press, the drag is
// undone while the count is 0 or 1: OnPointerDown sets 0 and the same Update raises it to 1, so
// one Update later the drag stands.
void FloatingArea::IgnoreTouch() {
  if (!initialized) Initialize();
  if (!isDragging_) {
    ignoreTouch = true;
  } else if (pointerDownFrames >= 0 && pointerDownFrames <= 1) {
    // Too early to be a real drag: undo it.
    isDragging_ = false;
    pointerDownFrames = -1;
    SetPositon(dragStartTransformPosition);
    isAtRest_ = true;
    ClearBuffers();
  }
}

void FloatingArea::SetStickToSide() {
  stickToSide = true;
  stickToPosition = false;
}

void FloatingArea::SetStickToSide(float duration, bool easing) {
  SetStickToSide();
  stickAnimationDuration = duration;
  stickEasing = easing;
}

void FloatingArea::SetStickToPosition() {
  stickToPosition = true;
  stickToSide = false;
}

void FloatingArea::SetStickToPosition(Vector2 destination, float duration, bool easing) {
  SetStickToPosition();
  stickToPositionDestination = destination;
  stickAnimationDuration = duration;
  stickEasing = easing;
}

void FloatingArea::SetStickToCurrentPosition() {
  SetStickToPosition();
  stickToPositionDestination = GetCurrentPosition();
  // The position just read is in units. Taken as a fraction, 150 would be multiplied by the free
  // space.
  percentageStickToPositionDestination = false;
}

void FloatingArea::SetStickToCurrentPosition(float duration, bool easing) {
  SetStickToCurrentPosition();
  stickAnimationDuration = duration;
  stickEasing = easing;
}

void FloatingArea::SetNoStick() {
  stickToSide = false;
  stickToPosition = false;
}

// Starts a glide without a drag. The clock restarts so that the glide gets its full duration, and
// isAtRest_ is cleared because Update would otherwise return before moving anything.
void FloatingArea::Stick() {
  if (!initialized) Initialize();
  if (!stickToSide && !stickToPosition) return;
  isDragging_ = false;
  pointerDownFrames = -1;
  lastDragEndedAt = TimeManager::time();
  isAtRest_ = false;
  ComputeStick();
}

Vector2 FloatingArea::GetValidPosition(Vector2 p) {
  const Vector2 parent = ParentSize();
  const Vector2 own = myTransform != nullptr ? myTransform->size() : OwnSize();
  realSideOffset = percentageSideOffset ? sideOffset * std::min(own.x, own.y) : sideOffset;
  const float r = realSideOffset;
  // With a parent of 400, a size of 100 and an offset of 10, the range is -10 to 310. The inner
  // max keeps the upper bound from dropping below the lower one, which std::clamp forbids; an
  // element too large for its parent is pinned at -r.
  return {std::clamp(p.x, -r, std::max(-r, parent.x - own.x + r)), std::clamp(p.y, -r, std::max(-r, parent.y - own.y + r))};
}

// Changes one coordinate to reach the nearest edge and keeps the other. On equal gaps right wins
// over left, left over top, and top over bottom. A gap is negative where the element hangs over
// that edge. myTransform must be set, which ComputeStick checks.
Vector2 FloatingArea::GetStickPosition() {
  const Vector2 parent = ParentSize();
  const Vector2 own = myTransform->size();
  const Vector2 pos = myTransform->anchoredPosition();
  realSideOffset = percentageSideOffset ? sideOffset * std::min(own.x, own.y) : sideOffset;
  const float r = realSideOffset;
  const float left = pos.x, bottom = pos.y, right = parent.x - (pos.x + own.x), top = parent.y - (pos.y + own.y);
  if (right <= left && right <= top && right <= bottom) return {parent.x - own.x + r, pos.y};
  if (left <= top && left <= bottom) return {-r, pos.y};
  if (top <= bottom) return {pos.x, parent.y - own.y + r};
  return {pos.x, -r};
}

Vector2 FloatingArea::StickToPositionTarget() const {
  if (!percentageStickToPositionDestination) return stickToPositionDestination;
  const Vector2 parent = ParentSize();
  const Vector2 own = myTransform->size();
  return {stickToPositionDestination.x * (parent.x - own.x), stickToPositionDestination.y * (parent.y - own.y)};
}

void FloatingArea::ComputeStick() {
  if (myTransform == nullptr) return;
  const Vector2 current = myTransform->anchoredPosition();
  if (stickToPosition) {
    const Vector2 parent = ParentSize();
    const float threshold = percentageThreshold ? moveThreshold * std::min(parent.x, parent.y) : moveThreshold;
    // Measured from the position at the last press. With 0.15 of a 400 side the threshold is 60,
    // and a move of exactly 60 still returns to the set position. The switch lasts for later
    // drags, and control falls through to the side branch.
    if (changeToStickToSideWhenMovedOverThreshold && Vector2::Distance(current, dragStartTransformPosition) > threshold) {
      SetStickToSide();
    } else {
      stickOrigin = current;
      stickDestination_ = StickToPositionTarget();
      return;
    }
  }
  if (stickToSide) {
    stickOrigin = current;
    stickDestination_ = GetStickPosition();
  }
}

void FloatingArea::OnPointerDown() {
  isDragging_ = true;
  pointerDownFrames = 0;
  isAtRest_ = false;
  dragStartMousePosition = engine::Input::mousePosition();
  dragStartTransformPosition = myTransform->anchoredPosition();
}

// Update calls this before its drag step, so the pointer's movement in the release frame is not
// applied. A drag that ends back at its start counts as a tap too, and no stick follows.
void FloatingArea::OnPointerUp() {
  isDragging_ = false;
  pointerDownFrames = -1;
  lastDragEndedAt = TimeManager::time();
  const Vector2 current = myTransform->anchoredPosition();
  if (engine::Mathf::Approximately(current.x, dragStartTransformPosition.x) &&
      engine::Mathf::Approximately(current.y, dragStartTransformPosition.y)) {
    // A tap: nothing moved.
    myTransform->SetAnchoredPosition(dragStartTransformPosition);
    isAtRest_ = true;
    ClearBuffers();
    return;
  }
  if (enableThrowAway) {
    const std::vector<Vector2> moves = movementBuffer.ToArray();
    const float elapsed = ArraySum(timeBuffer.ToArray());
    // The samples are fractions of the larger parent side, so this is parent sides per second:
    // 0.375 in 4 / 60 s is 5.625. Multiplied by a side of 400, the throw below moves at 2250 units
    // per second.
    const float speed = elapsed > 0.0f ? VectorArrayMagnitude(moves) / elapsed : 0.0f;
    if (speed > throwAwaySpeed) {
      const Vector2 parent = ParentSize();
      isThrowingAway_ = true;
      throwAwayMovement = VectorArrayDirection(moves) * speed * std::max(parent.x, parent.y);
    } else {
      ComputeStick();
    }
  } else {
    ComputeStick();
  }
  ClearBuffers();
}

void FloatingArea::ClearBuffers() {
  timeBuffer.Clear();
  movementBuffer.Clear();
}

// Adds the vectors before taking the length, so steps of 3 right and 3 left give 0, not 6.
float FloatingArea::VectorArrayMagnitude(const std::vector<Vector2>& vectors) {
  Vector2 sum;
  for (const Vector2& v : vectors) sum = sum + v;
  return sum.magnitude();
}

Vector2 FloatingArea::VectorArrayDirection(const std::vector<Vector2>& vectors) {
  Vector2 sum;
  for (const Vector2& v : vectors) sum = sum + v;
  return sum.normalized();
}

float FloatingArea::ArraySum(const std::vector<float>& values) {
  float sum = 0.0f;
  for (float v : values) sum += v;
  return sum;
}

float FloatingArea::ArrayAverage(const std::vector<float>& values) {
  return values.empty() ? 0.0f : ArraySum(values) / static_cast<float>(values.size());
}

void FloatingArea::Update() {
  if (!initialized) Initialize();
  if (myTransform == nullptr || parentTransform == nullptr) return;
  const float now = TimeManager::time();
  const float dt = TimeManager::deltaTime();
  const Vector2 parent = ParentSize();
  const Vector2 own = myTransform->size();
  if (isThrowingAway_) {
    const Vector2 pos = myTransform->anchoredPosition() + throwAwayMovement * dt;
    myTransform->SetAnchoredPosition(pos);
    // The element must be wholly outside: below -100 or above 400 for a size of 100 in a parent of
    // 400. The flags are settled before the event, so a handler sees a finished throw, and the
    // object is switched off after it.
    if (pos.x < -own.x || pos.x > parent.x || pos.y < -own.y || pos.y > parent.y) {
      isThrowingAway_ = false;
      isAtRest_ = true;
      OnThrownAway(this);
      if (disableObjectAfterThrowAway) gameObject()->SetActive(false);
    }
    return;
  }
  if (engine::Input::GetMouseButtonDown(0) && !ignoreTouch) {
    const engine::Vector3 mouse = engine::Input::mousePosition();
    Vector2 local;
    // The upper bounds are exclusive. A glide does not block this test, so a press can catch the
    // element midway and drag it from there.
    if (myTransform->ScreenPointToLocalPoint({mouse.x, mouse.y}, local) && local.x >= 0.0f && local.x < own.x &&
        local.y >= 0.0f && local.y < own.y) {
      OnPointerDown();
    }
  }
  if (isDragging_ && engine::Input::GetMouseButtonUp(0)) OnPointerUp();
  // Cleared after the press test, so that a later press is accepted again.
  ignoreTouch = false;
  if (isThrowingAway_) return;

  if (!isDragging_) {
    if (isAtRest_) return;
    if (stickToSide || stickToPosition) {
      Vector2 pos = stickDestination_;
      if (stickAnimationDuration > 0.0f) {
        // After 0.15 s of a 0.3 s glide k is 0.5, and a linear glide from 150 to 300 stands at
        // 225. From 1 on, the exact destination is set below.
        const float k = (now - lastDragEndedAt) / stickAnimationDuration;
        if (k < 1.0f) {
          const Vector2 delta = stickDestination_ - stickOrigin;
          if (stickEasing) {
            // The curve takes a start and a change, not an end. It runs past the destination
            // before coming back, so an eased glide can briefly cross the edge.
            pos = {QRT::Math::QRTEasing::EaseOutBack(k, stickOrigin.x, delta.x, 1.0f),
                   QRT::Math::QRTEasing::EaseOutBack(k, stickOrigin.y, delta.y, 1.0f)};
          } else {
            pos = stickOrigin + delta * engine::Mathf::Clamp01(k);
          }
          myTransform->SetAnchoredPosition(pos);
          return;
        }
      }
      myTransform->SetAnchoredPosition(pos);
    }
    isAtRest_ = true;
    return;
  }

  ++pointerDownFrames;
  const engine::Vector3 mouse = engine::Input::mousePosition();
  const float scale = myCanvas != nullptr && myCanvas->scaleFactor() > 0.0f ? myCanvas->scaleFactor() : 1.0f;
  const Vector2 before = myTransform->anchoredPosition();
  // Uses the total pointer movement since the press, so an element held back at an edge moves
  // again once the pointer returns to its grip point. At a canvas scale of 2, a pointer movement
  // of 100 gives 50.
  const Vector2 desired = dragStartTransformPosition +
                          Vector2{mouse.x - dragStartMousePosition.x, mouse.y - dragStartMousePosition.y} / scale;
  const Vector2 pos = GetValidPosition(desired);
  myTransform->SetAnchoredPosition(pos);
  // Movement is stored after clamping, so pushing against an edge adds time but no distance. The
  // two buffers are filled together to keep their sums over the same frames.
  if (dt > 0.0f) {
    movementBuffer.PushBack((pos - before) / std::max(parent.x, parent.y));
    timeBuffer.PushBack(dt);
  }
}

// Lists the settings; the state of a drag, glide or throw is left out.
void FloatingArea::Fields(engine::FieldVisitor& v) {
  engine::Behaviour::Fields(v);
  v.Field("uiCamera", uiCamera);
  v.Field("squareSize", squareSize);
  v.Field("desiredSize", desiredSize);
  v.Field("desiredSquareSize", desiredSquareSize);
  v.Field("startPositionAnchor", startPositionAnchor);
  v.Field("customStartPosition", customStartPosition);
  v.Field("percentageCustomStartPosition", percentageCustomStartPosition);
  v.Field("stickToSide", stickToSide);
  v.Field("stickToPosition", stickToPosition);
  v.Field("stickAnimationDuration", stickAnimationDuration);
  v.Field("stickEasing", stickEasing);
  v.Field("stickToPositionDestination", stickToPositionDestination);
  v.Field("percentageStickToPositionDestination", percentageStickToPositionDestination);
  v.Field("changeToStickToSideWhenMovedOverThreshold", changeToStickToSideWhenMovedOverThreshold);
  v.Field("moveThreshold", moveThreshold);
  v.Field("percentageThreshold", percentageThreshold);
  v.Field("percentageSideOffset", percentageSideOffset);
  v.Field("sideOffset", sideOffset);
  v.Field("enableThrowAway", enableThrowAway);
  v.Field("throwAwaySpeed", throwAwaySpeed);
  v.Field("disableObjectAfterThrowAway", disableObjectAfterThrowAway);
}
