#pragma once
// The screen's safe area in pixels, as the platform reports it.

#include "engine/Screen.h"
#include "engine/math/Rect.h"

namespace Quillon::Core {

class SafeArea {
 public:
  static engine::Rect Rect() { return engine::Screen::safeArea(); }
};

}  // namespace Quillon::Core
