/*
 * Formats a vector as text with fixed decimals, so 1, 2.5 and 0 give "(1.000,2.500,0.000)".
 */
#include "core/extensions/Vector3Extensions.h"

#include "core/qrt/StringUtils.h"

std::string Vector3Extensions::LogValues(const engine::Vector3& v) {
  using QRT::Core::StringUtils;
  return "(" + StringUtils::FormatFloat(v.x, "F3") + "," + StringUtils::FormatFloat(v.y, "F3") + "," +
         StringUtils::FormatFloat(v.z, "F3") + ")";
}
