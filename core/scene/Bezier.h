#pragma once
// A cubic curve whose inner control points are given relative to the end
// points (the career map maps a drag position to a camera position with it).
// Coefficients are recomputed only when a point moved (engine vector equality).

#include "engine/math/Vector3.h"

class Bezier {
 public:
  engine::Vector3 p0, p1, p2, p3;
  float ti = 0;

  Bezier() = default;
  Bezier(engine::Vector3 start, engine::Vector3 startHandle, engine::Vector3 endHandle, engine::Vector3 end);
  void SetCurve(engine::Vector3 start, engine::Vector3 startHandle, engine::Vector3 endHandle, engine::Vector3 end);
  // t is clamped to [0, 1].
  engine::Vector3 GetPointAtTime(float t);

 private:
  void SetConstant();

  engine::Vector3 b0, b1, b2, b3;
  float Ax = 0, Ay = 0, Az = 0, Bx = 0, By = 0, Bz = 0, Cx = 0, Cy = 0, Cz = 0;
};
