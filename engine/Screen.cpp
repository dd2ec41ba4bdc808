/*
 * Keeps one process-wide set of display values that static getters and setters read and write
 * directly. The state is built on first use and has no lock, so use from several threads needs
 * synchronization outside.
 */
#include "engine/Screen.h"

#include <optional>

namespace engine {

namespace {

struct ScreenState {
  int32_t width = 1920;
  int32_t height = 1080;
  float dpi = 0.0f;
  std::optional<Rect> safeArea;
  int32_t sleepTimeout = SleepTimeout::SystemSetting;
  bool fullScreen = true;
  ScreenOrientation orientation = ScreenOrientation::LandscapeLeft;
};

ScreenState& State() {
  static ScreenState state;
  return state;
}

}  // namespace

int32_t Screen::width() { return State().width; }
int32_t Screen::height() { return State().height; }
void Screen::SetResolution(int32_t width, int32_t height, bool fullScreen) {
  SetSize(width, height);
  State().fullScreen = fullScreen;
}
void Screen::SetSize(int32_t width, int32_t height) {
  // Negative sizes are stored as 0: SetSize(-5, 720) gives 0 by 720, so the derived safe area
  // never has a negative extent.
  State().width = width > 0 ? width : 0;
  State().height = height > 0 ? height : 0;
}
float Screen::dpi() { return State().dpi > 0.0f ? State().dpi : kFallbackDpi; }
float Screen::reportedDpi() { return State().dpi; }
void Screen::SetDpi(float dpi) { State().dpi = dpi; }
Rect Screen::safeArea() {
  const auto& s = State();
  // Derived at each call, so an unset area follows later size changes. An explicit one is returned
  // as set, even if the screen has since become smaller.
  return s.safeArea ? *s.safeArea : Rect(0.0f, 0.0f, static_cast<float>(s.width), static_cast<float>(s.height));
}
void Screen::SetSafeArea(Rect area) { State().safeArea = area; }
int32_t Screen::sleepTimeout() { return State().sleepTimeout; }
void Screen::SetSleepTimeout(int32_t timeout) { State().sleepTimeout = timeout; }
bool Screen::fullScreen() { return State().fullScreen; }
void Screen::SetFullScreen(bool value) { State().fullScreen = value; }
ScreenOrientation Screen::orientation() { return State().orientation; }
void Screen::SetOrientation(ScreenOrientation orientation) { State().orientation = orientation; }
void Screen::Reset() { State() = ScreenState{}; }

}  // namespace engine
