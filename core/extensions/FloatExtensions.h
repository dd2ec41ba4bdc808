#pragma once

class FloatExtensions {
 public:
  // |b - a| below the larger of 1e-6 x max(|a|, |b|) and 8 x the smallest float.
  static bool AlmostEqual(float f, float other);
  static bool AlmostZero(float f) { return AlmostEqual(f, 0.0f); }
};
