/*
 * Stores a line's points and derives its width, colour and bounds from them on request, with
 * nothing cached. Width and colour are blended between a start and an end value. Both bounds
 * methods build on PointBox and differ only in whether the box still needs moving into world
 * space.
 */
#include "engine/render/LineRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/TypeRegistry.h"
#include "engine/math/Mathf.h"

ENGINE_REGISTER_TYPE(engine::LineRenderer, engine::Renderer);

namespace engine {

void LineRenderer::SetPositionCount(int32_t count) { positions_.resize(static_cast<size_t>(std::max(count, 0))); }

void LineRenderer::SetPosition(int32_t index, Vector3 position) {
  if (index < 0 || index >= positionCount()) {
    Debug::LogError("LineRenderer::SetPosition: index " + std::to_string(index) + " out of bounds (" +
                    std::to_string(positionCount()) + " positions)");
    return;
  }
  positions_[static_cast<size_t>(index)] = position;
}

Vector3 LineRenderer::GetPosition(int32_t index) const {
  if (index < 0 || index >= positionCount()) return Vector3::zero();
  return positions_[static_cast<size_t>(index)];
}

void LineRenderer::SetPositions(std::vector<Vector3> positions) { positions_ = std::move(positions); }

float LineRenderer::WidthAt(float t) const {
  // Widths 1 and 3 with multiplier 2 give 4 at t = 0.5.
  return Mathf::Lerp(startWidth_, endWidth_, t) * widthMultiplier_;
}

Color LineRenderer::ColorAt(float t) const { return Color::Lerp(startColor_, endColor_, t); }

Bounds LineRenderer::PointBox() const {
  if (positions_.empty()) return {};
  // Starting from the first point keeps the origin out of the box unless a point lies there.
  Bounds b(positions_.front(), Vector3::zero());
  for (const auto& p : positions_) b.Encapsulate(p);
  // Absolute values keep a negative width or multiplier from shrinking the box. Widths 1 and 3
  // with multiplier 2 expand it by 6, which is 3 on each side.
  b.Expand(std::max(std::fabs(startWidth_), std::fabs(endWidth_)) * std::fabs(widthMultiplier_));
  return b;
}

Bounds LineRenderer::localBounds() const { return PointBox(); }

Bounds LineRenderer::bounds() const {
  // World-space points already are in the space asked for, so the object's transform must not be
  // applied.
  if (useWorldSpace_) return PointBox();
  return ToWorld(PointBox());
}

void LineRenderer::Fields(FieldVisitor& v) {
  Renderer::Fields(v);
  v.Field("positions", positions_);
  v.Field("startWidth", startWidth_);
  v.Field("endWidth", endWidth_);
  v.Field("widthMultiplier", widthMultiplier_);
  v.Field("startColor", startColor_);
  v.Field("endColor", endColor_);
  v.Field("useWorldSpace", useWorldSpace_);
  v.Field("loop", loop_);
}

}  // namespace engine
