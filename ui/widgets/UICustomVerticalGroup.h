#pragma once
// Stacks elements top to bottom in a fixed height: shrinks them all together
// (each between its own smallest and largest height) until they fit with the
// smallest gap, then widens the gaps as far as the height allows.

#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/ui/RectTransform.h"

class UICustomVerticalGroupElement : public engine::MonoBehaviour {
 public:
  float maxHeight = 0.0f;
  float minHeight = 0.0f;

  float MaxHeight() const { return maxHeight; }
  float MinHeight() const { return minHeight; }
  engine::ui::RectTransform* Rt() const { return rt.get(); }

  void Awake() override { rt = engine::ui::RectTransform::Of(gameObject()); }
  void Fields(engine::FieldVisitor& v) override;

 private:
  engine::Ref<engine::ui::RectTransform> rt;
};

class UICustomVerticalGroup : public engine::MonoBehaviour {
 public:
  std::vector<engine::Ref<UICustomVerticalGroupElement>> elements;
  engine::Ref<engine::ui::RectTransform> groupRectTransform;
  float minSpacing = 10.0f;
  float decreasingStep = 10.0f;
  float spacingIncreaseStep = 5.0f;
  bool useFinalSpacing = false;

  // False, logged, with nothing moved, when the steps cannot end the passes.
  bool RefreshLayout();
  bool Validate(float calculatedHeight, int32_t elementsCount, float spacing) const;

  void Start() override;
  void Fields(engine::FieldVisitor& v) override;

 private:
  float GapRoom(float spacing, int32_t activeCount) const;

  float groupHeight = 0.0f;
};
