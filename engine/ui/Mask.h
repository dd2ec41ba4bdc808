#pragma once
// Masks clip what their children show and where they can be hit; canvas
// groups fade, disable or let raycasts through whole subtrees.

#include "engine/Behaviour.h"
#include "engine/math/Vector2.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

// Clips children to the graphic on the same object.
class Mask : public Behaviour {
 public:
  Mask();
  ~Mask() override;
  bool showMaskGraphic() const { return showMaskGraphic_; }
  void SetShowMaskGraphic(bool v) { showMaskGraphic_ = v; }
  // Whether a screen point lies inside the mask's rectangle.
  bool IsPointInside(Vector2 screenPoint) const;
  void Fields(FieldVisitor& v) override;

 private:
  bool showMaskGraphic_ = true;
};

// Clips children to this object's rectangle (no graphic needed).
class RectMask2D : public Behaviour {
 public:
  RectMask2D();
  ~RectMask2D() override;
  bool IsPointInside(Vector2 screenPoint) const;
};

class CanvasGroup : public Behaviour {
 public:
  CanvasGroup();
  ~CanvasGroup() override;
  float alpha() const { return alpha_; }
  void SetAlpha(float a);  // clamped to [0, 1]
  bool interactable() const { return interactable_; }
  void SetInteractable(bool v) { interactable_ = v; }
  bool blocksRaycasts() const { return blocksRaycasts_; }
  void SetBlocksRaycasts(bool v) { blocksRaycasts_ = v; }
  bool ignoreParentGroups() const { return ignoreParentGroups_; }
  void SetIgnoreParentGroups(bool v) { ignoreParentGroups_ = v; }

  // The groups at and above `go` (up to one that ignores its parents), combined.
  static bool AllowsInteraction(const GameObject* go);
  static bool AllowsRaycasts(const GameObject* go);
  static float EffectiveAlpha(const GameObject* go);
  void Fields(FieldVisitor& v) override;

 private:
  float alpha_ = 1.0f;
  bool interactable_ = true;
  bool blocksRaycasts_ = true;
  bool ignoreParentGroups_ = false;
};

}  // namespace engine::ui
