#pragma once
// Holds an element at a fixed distance from its left edge, or with its right
// edge at a fixed value, whatever its width.

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/ui/RectTransform.h"

class RectTransformPositionByDimension : public engine::MonoBehaviour {
 public:
  enum class AnchorSide : int32_t { Left = 0, Right = 1 };

  float desiredOffsettedValueLeft = 0.0f;
  float desiredOffsettedValueRight = 0.0f;
  AnchorSide anchorSide = AnchorSide::Left;
  engine::Ref<engine::ui::RectTransform> rectTransform;

  void Update() override;
  void Fields(engine::FieldVisitor& v) override;
};
