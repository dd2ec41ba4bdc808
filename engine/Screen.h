#pragma once
// Screen model: nothing is drawn, but layout and input read these values.

#include <cstdint>

#include "engine/math/Rect.h"

namespace engine {

enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight, AutoRotation };

struct SleepTimeout {
  static constexpr int32_t NeverSleep = -1;
  static constexpr int32_t SystemSetting = -2;
};

class Screen {
 public:
  // Used when the device reports no density (0).
  static constexpr float kFallbackDpi = 160.0f;

  static int32_t width();
  static int32_t height();
  // Sets the size; the safe area follows unless one was set explicitly.
  static void SetResolution(int32_t width, int32_t height, bool fullScreen);
  static void SetSize(int32_t width, int32_t height);

  // The reported density, or kFallbackDpi when the device reports 0.
  static float dpi();
  static float reportedDpi();
  static void SetDpi(float dpi);

  // Defaults to the whole screen.
  static Rect safeArea();
  static void SetSafeArea(Rect area);

  static int32_t sleepTimeout();
  static void SetSleepTimeout(int32_t timeout);

  static bool fullScreen();
  static void SetFullScreen(bool value);

  static ScreenOrientation orientation();
  static void SetOrientation(ScreenOrientation orientation);

  // Defaults: 1920x1080 landscape, dpi 0 (so the fallback applies), full screen.
  static void Reset();
};

}  // namespace engine
