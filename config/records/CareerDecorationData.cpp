/*
 * Works out the vertical span of a turned rectangle on first request and keeps it. After a change
 * to position, size or rotation, ComputeBounds must be called again.
 */
#include "config/records/CareerDecorationData.h"

#include <algorithm>
#include <cmath>

float CareerDecorationData::GetLowerBound() {
  // 0 doubles as "not computed", so a true bound of 0 is worked out again with the same result.
  if (lowerBound == 0.0f) ComputeBounds();
  return lowerBound;
}

float CareerDecorationData::GetUpperBound() {
  if (upperBound == 0.0f) ComputeBounds();
  return upperBound;
}

void CareerDecorationData::ComputeBounds() {
  const float radians = rotation.z * 0.017453292f;
  const float s = std::sin(radians);
  const float c = std::cos(radians);
  const float hx = size.x / 2.0f;
  const float hy = size.y / 2.0f;
  // A corner's height is x * sin + y * cos about the centre. Size 200 by 100 at y 10, turned 90
  // degrees, gives 10 + 100 = 110 and 10 - 100 = -90. `scale` plays no part.
  const float corners[] = {position.y + hx * s + hy * c, position.y - hx * s + hy * c, position.y - hx * s - hy * c,
                           position.y + hx * s - hy * c};
  lowerBound = *std::min_element(std::begin(corners), std::end(corners));
  upperBound = *std::max_element(std::begin(corners), std::end(corners));
}
