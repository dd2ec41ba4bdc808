#pragma once
// A colour gradient over a screen graphic's mesh: the end colour at the bottom
// (or left) edge blending to the start colour at the top (or right) edge.
// The vertex colours are replaced, not multiplied.

#include "engine/math/Color.h"
#include "engine/ui/Graphic.h"

class Gradient : public engine::ui::BaseMeshEffect {
 public:
  enum class Type : int32_t { Vertical = 0, Horizontal = 1 };

  Type GradientType = Type::Vertical;
  float Offset = 0.0f;
  engine::Color32 StartColor{255, 255, 255, 255};
  engine::Color32 EndColor{0, 0, 0, 255};

  void ModifyMesh(engine::ui::VertexHelper& vh) override;
  // Rebuilds the graphic's mesh after the colours change.
  void Refresh();
  void Fields(engine::FieldVisitor& v) override;
};
