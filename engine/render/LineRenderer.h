#pragma once
// LineRenderer: a polyline with widths and colours along it.

#include <cstdint>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Renderer.h"

namespace engine {

class LineRenderer : public Renderer {
 public:
  int32_t positionCount() const { return static_cast<int32_t>(positions_.size()); }
  // Growing adds points at the origin; negative counts become 0.
  void SetPositionCount(int32_t count);
  // Out-of-range indices log an error (set) or read zero (get).
  void SetPosition(int32_t index, Vector3 position);
  Vector3 GetPosition(int32_t index) const;
  // Also sets the count.
  void SetPositions(std::vector<Vector3> positions);
  const std::vector<Vector3>& GetPositions() const { return positions_; }

  float startWidth() const { return startWidth_; }
  void SetStartWidth(float w) { startWidth_ = w; }
  float endWidth() const { return endWidth_; }
  void SetEndWidth(float w) { endWidth_ = w; }
  float widthMultiplier() const { return widthMultiplier_; }
  void SetWidthMultiplier(float m) { widthMultiplier_ = m; }
  // Width at t in 0..1 along the line.
  float WidthAt(float t) const;
  Color startColor() const { return startColor_; }
  void SetStartColor(Color c) { startColor_ = c; }
  Color endColor() const { return endColor_; }
  void SetEndColor(Color c) { endColor_ = c; }
  Color ColorAt(float t) const;

  // Points in world space (default) or in the object's space.
  bool useWorldSpace() const { return useWorldSpace_; }
  void SetUseWorldSpace(bool value) { useWorldSpace_ = value; }
  bool loop() const { return loop_; }
  void SetLoop(bool value) { loop_ = value; }

  // The points' box, grown by half the widest width on every side.
  Bounds bounds() const override;
  Bounds localBounds() const override;

  void Fields(FieldVisitor& v) override;

 private:
  Bounds PointBox() const;

  std::vector<Vector3> positions_;
  float startWidth_ = 1.0f;
  float endWidth_ = 1.0f;
  float widthMultiplier_ = 1.0f;
  Color startColor_ = Color::white();
  Color endColor_ = Color::white();
  bool useWorldSpace_ = true;
  bool loop_ = false;
};

}  // namespace engine
