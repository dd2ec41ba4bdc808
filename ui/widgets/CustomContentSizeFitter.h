#pragma once
// Sizes its element to the preferred size of its content along one axis,
// capped by an optional largest and raised to an optional smallest size.

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/ui/RectTransform.h"

class CustomContentSizeFitter : public engine::MonoBehaviour {
 public:
  float maxSize = 100.0f;
  bool checkMaxSize = true;
  float minSize = 0.0f;
  bool checkMinSize = false;
  bool isVertical = false;

  engine::ui::RectTransform* rectTransform();
  void HandleSelfFittingAlongAxis(int32_t axis);
  void SetLayoutHorizontal() { HandleSelfFittingAlongAxis(isVertical ? 1 : 0); }

  void Update() override { SetLayoutHorizontal(); }
  void Fields(engine::FieldVisitor& v) override;

 private:
  engine::Ref<engine::ui::RectTransform> m_Rect;
};
