#pragma once
// The screen's notches as the native side reports them, for layouts that must
// keep clear of them.

#include <cstdint>
#include <vector>

class NotchUtils {
 public:
  enum class NotchPosition : int32_t { None = 0, Top = 1, Bottom = 2, Right = 3, Left = 4 };

  struct NotchData {
    int32_t height = 0;  // pixels
    int32_t width = 0;   // never reported by the native side
    NotchPosition position = NotchPosition::None;
  };

  static bool IsNotchActive();
  // Notches with a known position and a positive height, in the order reported.
  static std::vector<NotchData> GetNotchesData();
};
