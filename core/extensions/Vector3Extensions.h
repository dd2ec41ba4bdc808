#pragma once

#include <string>

#include "engine/math/Vector3.h"

class Vector3Extensions {
 public:
  // "(x,y,z)" with three decimals each, no blanks.
  static std::string LogValues(const engine::Vector3& v);
};
