/*
 * Moves the vertices of a laid-out RichTextLabel so that its text follows a curve. CurveText
 * rebuilds the label's mesh, measures its horizontal extent, then lifts and turns each group of
 * four vertices as one rigid quad.
 */
#include "engine/render/CurvedText.h"

#include <algorithm>
#include <cmath>

#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"
#include "engine/math/Mathf.h"

ENGINE_REGISTER_TYPE(engine::CurvedText, engine::Behaviour);

namespace engine {

void CurvedText::Setup(AnimationCurve curve, std::vector<CountedValue> scales) {
  vertexCurve = std::move(curve);
  curveScales = std::move(scales);
}

float CurvedText::ScaleFor(const RichTextLabel& label) const {
  // Counts decoded characters, not bytes, so a two-byte letter counts once.
  const auto count = static_cast<int32_t>(ui::DecodeUtf8(label.text).size());
  return ValueForCount(curveScales, count, curveScale);
}

void CurvedText::CurveText() {
  auto* label = GetComponent<RichTextLabel>();
  if (label == nullptr) return;
  // The vertices are edited in place, so without this a second call would bend them again.
  label->ForceMeshUpdate();
  std::vector<Vector3>& verts = label->mutableVertices();
  if (verts.size() < 4) return;
  float minX = verts.front().x, maxX = minX;
  for (const Vector3& p : verts) {
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
  }
  const float width = maxX - minX;
  if (width <= 0.0f) return;
  const float scale = ScaleFor(*label);
  constexpr float kStep = 0.0001f;
  for (size_t q = 0; q + 3 < verts.size(); q += 4) {
    // Around the middle of the glyph's baseline.
    const float midX = (verts[q].x + verts[q + 3].x) * 0.5f;
    const float baseY = verts[q].y;
    const float x0 = (midX - minX) / width;
    const float y0 = vertexCurve.Evaluate(x0) * scale;
    const float y1 = vertexCurve.Evaluate(x0 + kStep) * scale;
    // With width 200, scale 20 and a curve rising evenly from 0 to 1, the rise is 0.002 over a run
    // of 0.02, about 5.7 degrees.
    const float angle = std::atan2(y1 - y0, kStep * width);
    const float c = std::cos(angle), s = std::sin(angle);
    for (size_t k = q; k < q + 4; ++k) {
      // Both offsets are taken before x is overwritten, since each new coordinate needs both.
      const float dx = verts[k].x - midX, dy = verts[k].y - baseY;
      verts[k].x = midX + dx * c - dy * s;
      verts[k].y = baseY + dx * s + dy * c + y0;
    }
  }
}

void CurvedText::Fields(FieldVisitor& v) {
  Behaviour::Fields(v);
  v.Field("vertexCurve", vertexCurve);
  v.Field("curveScale", curveScale);
  v.Field("curveScales", curveScales);
}

}  // namespace engine
