#pragma once
// Screen pixels to input length units, so that a swipe measures the same on
// every screen: the diagonal measures baseScreenInches units. The density and
// the diagonal are read on first use and kept.

namespace Rerora::Player {

class InputUtils {
 public:
  static float dpi();
  static float oodpi();
  static float screenInches();
  static float baseScreenInches();
  static void SetBaseScreenInches(float inches);
  // Input length units per pixel.
  static float screenToUnits();
  // Pixels per input length unit.
  static float unitsToScreen();

  // The diagonal taken when the screen reports no usable size.
  static constexpr float kFallbackScreenInches = 5.0f;

 private:
  struct Values {
    float dpi = 0, oodpi = 0, screenInches = 0, baseScreenInches = 4.0f;
  };
  static Values& Get();
};

}  // namespace Rerora::Player
