/*
 * ModifyMesh measures the mesh along the chosen axis and then recolours each vertex by its place
 * in that span, while Refresh marks the graphic dirty when a colour has changed.
 */
#include "ui/widgets/Gradient.h"

#include <algorithm>

#include "engine/FieldVisitor.h"
#include "engine/TypeRegistry.h"

ENGINE_REGISTER_ENUM(Gradient::Type, Vertical, Horizontal);
ENGINE_REGISTER_TYPE(Gradient, engine::Component);

void Gradient::ModifyMesh(engine::ui::VertexHelper& vh) {
  std::vector<engine::ui::UIVertex>& verts = vh.vertices();
  if (verts.empty()) return;
  const auto coord = [this](const engine::ui::UIVertex& v) {
    return GradientType == Type::Vertical ? v.position.y : v.position.x;
  };
  float lo = coord(verts.front());
  float hi = lo;
  for (const auto& v : verts) {
    lo = std::min(lo, coord(v));
    hi = std::max(hi, coord(v));
  }
  const float extent = hi - lo;
  for (auto& v : verts) {
    // A mesh with no extent along the axis has nothing to blend over: it takes the start colour.
    const float t = extent > 0.0f ? (coord(v) - lo) / extent - Offset : 1.0f;
    // With y running from 0 to 100 and Offset 0.25, a vertex at 75 gets t = 0.5, halfway between
    // the colours.
    v.color = engine::Color(engine::Color32::Lerp(EndColor, StartColor, t));
  }
}

void Gradient::Refresh() {
  if (auto* graphic = GetComponent<engine::ui::Graphic>()) graphic->SetVerticesDirty();
}

void Gradient::Fields(engine::FieldVisitor& v) {
  engine::ui::BaseMeshEffect::Fields(v);
  v.Field("GradientType", GradientType);
  v.Field("Offset", Offset);
  // The visitor gets engine::Color copies of the Color32 members, so they must be copied back
  // after a read; a write leaves the members alone.
  engine::Color start = StartColor;
  engine::Color end = EndColor;
  v.Field("StartColor", start);
  v.Field("EndColor", end);
  if (v.IsReading()) {
    StartColor = start;
    EndColor = end;
  }
}
