/*
 * Turns an object's movement into a list of time-stamped points: LateUpdate drops the old ones and
 * may then append the current position, and bounds and GetPosition read what is left.
 */
#include "engine/render/TrailRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/FieldVisitor.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"

ENGINE_REGISTER_TYPE(engine::TrailRenderer, engine::Renderer);

namespace engine {

TrailRenderer::TrailRenderer() { SetReceivesFrameHooks(true); }

Vector3 TrailRenderer::GetPosition(int32_t index) const {
  if (index < 0 || index >= positionCount()) return Vector3::zero();
  return points_[static_cast<size_t>(index)].position;
}

void TrailRenderer::Expire(double now) {
  // A point goes once its age reaches time_: with 5 seconds, one born at 10.0 is dropped at 15.0.
  std::erase_if(points_, [&](const Point& p) { return now - p.born >= static_cast<double>(time_); });
}

void TrailRenderer::OnEnable() {
  // Start where the object is, not where it was when last enabled.
  points_.clear();
}

void TrailRenderer::LateUpdate() {
  const double now = Time::timeAsDouble();
  // Comes before the emitting test, so that old points still run out while no new ones are added.
  Expire(now);
  if (!emitting_) return;
  const Vector3 here = transform()->position();
  // Once the last point has expired, even an object at rest gets a fresh one.
  if (points_.empty() || Vector3::Distance(points_.back().position, here) >= minVertexDistance_) {
    points_.push_back({here, now});
  }
}

Bounds TrailRenderer::bounds() const {
  if (points_.empty()) return Bounds(transform()->position(), Vector3::zero());
  Bounds b(points_.front().position, Vector3::zero());
  for (const auto& p : points_) b.Encapsulate(p.position);
  // A negative width counts by its size.
  b.Expand(std::max(std::fabs(startWidth_), std::fabs(endWidth_)));
  return b;
}

void TrailRenderer::Fields(FieldVisitor& v) {
  Renderer::Fields(v);
  v.Field("time", time_);
  v.Field("emitting", emitting_);
  v.Field("minVertexDistance", minVertexDistance_);
  v.Field("startWidth", startWidth_);
  v.Field("endWidth", endWidth_);
  v.Field("startColor", startColor_);
  v.Field("endColor", endColor_);
}

}  // namespace engine
