#pragma once
// ScrollRect: drags move a content rectangle inside a viewport; on release
// the content keeps its velocity, which decays by decelerationRate per
// second (inertia), and springs back inside the bounds (elastic) or stops at
// them (clamped). All motion is computed in LateUpdate with unscaled time.

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIEvent.h"

namespace engine::ui {

class Scrollbar;

struct Bounds2 {
  Vector2 min;
  Vector2 max;
  Vector2 size() const { return max - min; }
  Vector2 center() const { return (min + max) * 0.5f; }
};

class ScrollRect : public Behaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
 public:
  enum class MovementType { Unrestricted, Elastic, Clamped };

  ScrollRect();

  RectTransform* content() const { return content_.get(); }
  void SetContent(RectTransform* r) { content_ = r; }
  // The visible area; this object's rectangle when none is set.
  RectTransform* viewport() const { return viewport_.get(); }
  void SetViewport(RectTransform* r) { viewport_ = r; }
  RectTransform* viewRect() const;
  bool horizontal = true;
  bool vertical = true;
  MovementType movementType = MovementType::Elastic;
  float elasticity = 0.1f;
  bool inertia = true;
  float decelerationRate = 0.135f;  // velocity kept after one second
  float scrollSensitivity = 1.0f;
  Scrollbar* horizontalScrollbar() const { return horizontalScrollbar_.get(); }
  Scrollbar* verticalScrollbar() const { return verticalScrollbar_.get(); }
  void SetHorizontalScrollbar(Scrollbar* s);
  void SetVerticalScrollbar(Scrollbar* s);

  UIEvent<Vector2> onValueChanged;

  Vector2 velocity() const { return velocity_; }
  void SetVelocity(Vector2 v) { velocity_ = v; }
  bool dragging() const { return dragging_; }
  void StopMovement() { velocity_ = Vector2::zero(); }

  // 0 = left / bottom, 1 = right / top.
  Vector2 normalizedPosition();
  void SetNormalizedPosition(Vector2 v);
  float horizontalNormalizedPosition();
  float verticalNormalizedPosition();
  void SetHorizontalNormalizedPosition(float v) { SetNormalizedPosition(v, 0); }
  void SetVerticalNormalizedPosition(float v) { SetNormalizedPosition(v, 1); }

  const Bounds2& viewBounds() const { return viewBounds_; }
  const Bounds2& contentBounds() const { return contentBounds_; }

  // The steps subclasses may override (calling the base to keep the motion).
  void OnInitializePotentialDrag(PointerEventData& e) override;
  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnEndDrag(PointerEventData& e) override;
  void OnScroll(PointerEventData& e) override;
  void LateUpdate() override;

  void Rebuild() { UpdateBounds(); UpdatePrevData(); }
  void Fields(FieldVisitor& v) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  virtual void SetContentAnchoredPosition(Vector2 position);
  void SetNormalizedPosition(float value, int axis);
  void UpdateBounds();
  Vector2 CalculateOffset(Vector2 delta) const;
  static float RubberDelta(float overStretching, float viewSize);
  void UpdatePrevData();
  void UpdateScrollbars(Vector2 offset);

 private:
  Ref<RectTransform> content_;
  Ref<RectTransform> viewport_;
  Ref<Scrollbar> horizontalScrollbar_;
  Ref<Scrollbar> verticalScrollbar_;
  Vector2 velocity_;
  bool dragging_ = false;
  bool scrolling_ = false;
  Vector2 pointerStartLocalCursor_;
  Vector2 contentStartPosition_;
  Bounds2 viewBounds_;
  Bounds2 contentBounds_;
  Bounds2 prevViewBounds_;
  Bounds2 prevContentBounds_;
  Vector2 prevPosition_;
  bool hasPrev_ = false;
  EventToken hToken_ = 0, vToken_ = 0;
};

}  // namespace engine::ui
