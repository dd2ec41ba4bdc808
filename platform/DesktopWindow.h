#pragma once
// A desktop window that shows the client's frames and hands back what the
// person does in it: the left mouse button as one finger, Escape as the
// device's back key, and the window's close. The frame is scaled to the
// window with its proportions kept (bars fill the rest); positions come back
// in the frame's pixels from its bottom left, as the engine's input reads them.
//
// Over SDL2's video; its types stay in the .cpp. The video driver is SDL's
// choice, so SDL_VIDEODRIVER=offscreen runs it without a display; without a
// display and without that, there is no window.
//
// The window is hidden (minimised) and shown again as a device's app goes to
// the background and back. Losing the display (an I/O error of the X
// connection, the last screen gone) is an event too: no library's handler may
// end the process from inside a frame, with the stores' writers running.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

struct WindowEvent {
  enum class Kind { FingerDown, FingerMove, FingerUp, BackKey, Close, Hidden, Shown, DisplayLost };
  Kind kind = Kind::Close;
  // Frame pixels from the bottom left (fingers only).
  float x = 0.0f;
  float y = 0.0f;
};

class DesktopWindow {
 public:
  // Opens a resizable window of `width` x `height` screen pixels; null, with
  // the reason in `error`, when there is no video (no display, no driver).
  static std::unique_ptr<DesktopWindow> Open(const std::string& title, int32_t width, int32_t height,
                                             std::string* error);
  ~DesktopWindow();
  DesktopWindow(const DesktopWindow&) = delete;
  DesktopWindow& operator=(const DesktopWindow&) = delete;

  // What happened since the last call, in order. Positions map into the last
  // frame presented; before the first frame there is nothing to touch.
  std::vector<WindowEvent> Poll();

  // Shows a frame of RGBA bytes, rows from the bottom, scaled to the window.
  // False, and nothing shown changes, when the size is not a picture's.
  bool Present(const uint8_t* rgba, int32_t width, int32_t height);

  // What the window shows now, as RGBA bytes of its pixels, rows from the
  // bottom (the bars included); width and height out.
  std::vector<uint8_t> Shown(int32_t* width, int32_t* height) const;

  // The window's size in screen pixels.
  void Size(int32_t* width, int32_t* height) const;

  // What the display's I/O error handler does (any thread, inside any call):
  // the next Poll of every window reports DisplayLost once, then nothing;
  // nothing more is drawn, until a window is opened again.
  static void LoseDisplay();

 private:
  struct Sdl;
  explicit DesktopWindow(std::unique_ptr<Sdl> sdl);
  // Where the frame sits in a window of `w` x `h`.
  struct Place {
    float x = 0, y = 0, w = 0, h = 0;
  };
  Place PlaceIn(int32_t w, int32_t h) const;
  // A window position as a frame position; false when outside the picture.
  bool ToFrame(int32_t windowX, int32_t windowY, float* x, float* y) const;
  void Draw() const;

  std::unique_ptr<Sdl> sdl_;
  int32_t frameWidth_ = 0;
  int32_t frameHeight_ = 0;
  bool fingerDown_ = false;
};

}  // namespace platform
