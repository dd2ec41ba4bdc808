#pragma once
// TrailRenderer: leaves points behind its object as it moves; each point
// lives `time` seconds (scaled time). Points are added after Update
// (LateUpdate) when the object has moved at least minVertexDistance.

#include <cstdint>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Renderer.h"

namespace engine {

class TrailRenderer : public Renderer {
 public:
  TrailRenderer();

  float time() const { return time_; }
  void SetTime(float seconds) { time_ = seconds; }
  // While false no new points are added; the old ones still fade out.
  bool emitting() const { return emitting_; }
  void SetEmitting(bool value) { emitting_ = value; }
  float minVertexDistance() const { return minVertexDistance_; }
  void SetMinVertexDistance(float d) { minVertexDistance_ = d; }
  float startWidth() const { return startWidth_; }
  void SetStartWidth(float w) { startWidth_ = w; }
  float endWidth() const { return endWidth_; }
  void SetEndWidth(float w) { endWidth_ = w; }
  Color startColor() const { return startColor_; }
  void SetStartColor(Color c) { startColor_ = c; }
  Color endColor() const { return endColor_; }
  void SetEndColor(Color c) { endColor_ = c; }

  // Removes every point (e.g. after a teleport).
  void Clear() { points_.clear(); }
  int32_t positionCount() const { return static_cast<int32_t>(points_.size()); }
  // Oldest first; zero when out of range.
  Vector3 GetPosition(int32_t index) const;

  // World box of the points, grown by half the widest width.
  Bounds bounds() const override;

  void OnEnable() override;
  void LateUpdate() override;
  void Fields(FieldVisitor& v) override;

 private:
  struct Point {
    Vector3 position;
    double born = 0.0;
  };
  void Expire(double now);

  std::vector<Point> points_;
  float time_ = 5.0f;
  bool emitting_ = true;
  float minVertexDistance_ = 0.1f;
  float startWidth_ = 1.0f;
  float endWidth_ = 0.0f;
  Color startColor_ = Color::white();
  Color endColor_ = Color::white();
};

}  // namespace engine
