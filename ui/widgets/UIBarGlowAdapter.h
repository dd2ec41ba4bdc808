#pragma once
// Sizes a glow image around two stacked bars.

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/ui/Graphic.h"

class UIBarGlowAdapter : public engine::MonoBehaviour {
 public:
  engine::Ref<engine::ui::Image> upperbar;
  engine::Ref<engine::ui::Image> lowerbar;
  float horizontalBorder = 0.0f;
  float verticalBorder = 0.0f;

  void Update() override;
  void Fields(engine::FieldVisitor& visitor) override;
};
