#pragma once
// An image drawn as one parallelogram: the top edge moved by +skew, the
// bottom by -skew (x), the right edge by +skew, the left by -skew (y).

#include "engine/ui/Graphic.h"

class SkewedImage : public engine::ui::Image {
 public:
  float skewX = 0.0f;
  float skewY = 0.0f;

  void Fields(engine::FieldVisitor& v) override;

 protected:
  void OnPopulateMesh(engine::ui::VertexHelper& vh) override;
};
