/*
 * The settings are plain public fields, while the state of a drag, glide or throw is private and
 * read through accessors. Size and start fields take effect in Initialize, ConfigureSize or
 * ResetArea, so a later change needs one of those calls. The stick setters choose a mode without
 * moving the element; the glide starts at the next release or with Stick.
 */
#pragma once
// A rectangle the player drags around inside its parent. On release it stays,
// glides to a set position or to the nearest edge, or, flung fast enough,
// flies out of the parent. Positions are anchored positions from the
// parent's bottom-left corner.

#include <cstdint>

#include "core/utils/CircularBuffer.h"
#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {
class Camera;
namespace ui {
class Canvas;
class RectTransform;
}  // namespace ui
}  // namespace engine

class FloatingArea : public engine::Behaviour {
 public:
  enum class StartAnchor : int32_t {
    TopLeft = 0, TopCenter, TopRight, MiddleLeft, MiddleCenter, MiddleRight, BottomLeft, BottomCenter, BottomRight, Custom
  };

  engine::Event<FloatingArea*> OnThrownAway;
  engine::Ref<engine::Camera> uiCamera;
  bool squareSize = true;
  engine::Vector2 desiredSize;
  float desiredSquareSize = 0.0f;
  StartAnchor startPositionAnchor = StartAnchor::TopLeft;
  engine::Vector2 customStartPosition;
  bool percentageCustomStartPosition = false;
  // The setters leave at most one of the two stick modes on. If both are set directly, the set
  // position goes first, and the side takes over past the move threshold when that change is
  // enabled.
  bool stickToSide = false;
  bool stickToPosition = false;
  // In seconds; at zero or below the element jumps to its destination.
  float stickAnimationDuration = 0.3f;
  bool stickEasing = true;
  engine::Vector2 stickToPositionDestination;
  bool percentageStickToPositionDestination = false;
  bool changeToStickToSideWhenMovedOverThreshold = false;
  // With percentageThreshold on, a fraction of the parent's smaller side: 0.15 of 400 is 60.
  float moveThreshold = 0.15f;
  bool percentageThreshold = true;
  bool percentageSideOffset = false;
  // Positive values let the element pass the edges, negative ones keep it inside them. As a
  // percentage, 0.1 of a smaller own side of 100 is 10.
  float sideOffset = 0.0f;
  bool enableThrowAway = false;
  // In larger parent sides per second, so 5 in a parent of 400 means 2000 units per second.
  float throwAwaySpeed = 5.0f;
  bool disableObjectAfterThrowAway = false;

  void Initialize();
  void ConfigureSize(bool setPosition);
  void ResetArea(bool resetPosition);
  engine::Vector2 GetCurrentPosition();
  void SetPositon(engine::Vector2 position);
  void IgnoreTouch();
  void SetStickToSide();
  void SetStickToSide(float duration, bool easing);
  void SetStickToPosition();
  void SetStickToPosition(engine::Vector2 destination, float duration, bool easing);
  void SetStickToCurrentPosition();
  void SetStickToCurrentPosition(float duration, bool easing);
  void SetNoStick();
  void Stick();

  engine::Vector2 GetValidPosition(engine::Vector2 desiredPosition);
  engine::Vector2 GetStickPosition();
  void ComputeStick();
  void OnPointerDown();
  void OnPointerUp();

  static float VectorArrayMagnitude(const std::vector<engine::Vector2>& vectors);
  static engine::Vector2 VectorArrayDirection(const std::vector<engine::Vector2>& vectors);
  static float ArraySum(const std::vector<float>& values);
  static float ArrayAverage(const std::vector<float>& values);

  bool isAtRest() const { return isAtRest_; }
  bool isDragging() const { return isDragging_; }
  bool isThrowingAway() const { return isThrowingAway_; }
  engine::Vector2 stickDestination() const { return stickDestination_; }

  void Fields(engine::FieldVisitor& v) override;

 protected:
  void Start() override;
  void Update() override;

 private:
  engine::Vector2 ParentSize() const;
  engine::Vector2 OwnSize() const;
  engine::Vector2 StartPosition() const;
  engine::Vector2 StickToPositionTarget() const;
  void ClearBuffers();

  engine::ui::RectTransform* myTransform = nullptr;
  engine::ui::RectTransform* parentTransform = nullptr;
  engine::ui::Canvas* myCanvas = nullptr;
  bool initialized = false;
  bool ignoreTouch = false;
  // It is -1 with no press held, 0 at the press, then one more for each frame of dragging.
  int32_t pointerDownFrames = -1;
  bool isDragging_ = false;
  engine::Vector3 dragStartMousePosition;
  engine::Vector2 dragStartTransformPosition;
  // Must be false for a glide to run, since Update skips a resting element.
  bool isAtRest_ = true;
  float lastDragEndedAt = 0.0f;
  engine::Vector2 stickOrigin;
  engine::Vector2 stickDestination_;
  float realSideOffset = 0.0f;
  bool isThrowingAway_ = false;
  engine::Vector2 throwAwayMovement;
  Utils::CircularBuffer<float> timeBuffer{4};
  // Pushed and cleared together with timeBuffer; the release divides the sum of one by that of the
  // other.
  Utils::CircularBuffer<engine::Vector2> movementBuffer{4};
};
