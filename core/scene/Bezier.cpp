/*
 * Evaluates a cubic curve as a polynomial per axis, with coefficients cached until a control point
 * changes.
 */
#include "core/scene/Bezier.h"

#include <algorithm>

Bezier::Bezier(engine::Vector3 start, engine::Vector3 startHandle, engine::Vector3 endHandle, engine::Vector3 end) {
  SetCurve(start, startHandle, endHandle, end);
}

void Bezier::SetCurve(engine::Vector3 start, engine::Vector3 startHandle, engine::Vector3 endHandle,
                      engine::Vector3 end) {
  p0 = start;
  p1 = startHandle;
  p2 = endHandle;
  p3 = end;
}

void Bezier::SetConstant() {
  // p1 is an offset from p0, and p2 an offset from p3. With x values 0, 1, -1 and 4 the inner
  // points lie at 1 and 3, giving Cx = 3, Bx = 3 and Ax = -2; at t = 1 the sum is 4, which is p3.
  Cx = 3.0f * ((p0.x + p1.x) - p0.x);
  Bx = 3.0f * ((p3.x + p2.x) - (p0.x + p1.x)) - Cx;
  Ax = p3.x - p0.x - Cx - Bx;
  Cy = 3.0f * ((p0.y + p1.y) - p0.y);
  By = 3.0f * ((p3.y + p2.y) - (p0.y + p1.y)) - Cy;
  Ay = p3.y - p0.y - Cy - By;
  Cz = 3.0f * ((p0.z + p1.z) - p0.z);
  Bz = 3.0f * ((p3.z + p2.z) - (p0.z + p1.z)) - Cz;
  Az = p3.z - p0.z - Cz - Bz;
}

engine::Vector3 Bezier::GetPointAtTime(float t) {
  if (!(p0 == b0) || !(p1 == b1) || !(p2 == b2) || !(p3 == b3)) {
    SetConstant();
    b0 = p0;
    b1 = p1;
    b2 = p2;
    b3 = p3;
  }
  t = std::clamp(t, 0.0f, 1.0f);
  const float t2 = t * t;
  const float t3 = t2 * t;
  return engine::Vector3(Ax * t3 + Bx * t2 + Cx * t + p0.x, Ay * t3 + By * t2 + Cy * t + p0.y,
                         Az * t3 + Bz * t2 + Cz * t + p0.z);
}
