#pragma once
// freekick --window: the client's frames in a desktop window, and the person's
// mouse and keys as the device's touches and back key. Around each frame of
// the app's loop: BeforeFrame hands the engine what the person did, AfterFrame
// shows the frame's page picture (the same one --snapshots writes).

#include <cstdint>
#include <memory>
#include <string>

namespace platform {
class DesktopWindow;
}

namespace freekick::app {

class ClientWindow {
 public:
  // The frame is scaled to fit; a window this size shows a 1920x1080 frame at two thirds.
  static constexpr int32_t kDefaultWidth = 1280;
  static constexpr int32_t kDefaultHeight = 720;
  // The finger the mouse is.
  static constexpr int32_t kFinger = 0;
  // The client's exit code when its window's display went away (README).
  static constexpr int32_t kDisplayLostExitCode = 3;

  // Null, with the reason in `error`, when no window can be opened.
  static std::unique_ptr<ClientWindow> Open(int32_t width, int32_t height, std::string* error);
  ~ClientWindow();

  // The mouse as one finger, Escape as the back key; closing the window quits
  // as the quit dialog's "yes" does. Minimising or hiding the window pauses
  // the engine as a device's background does, showing it again resumes;
  // focus is lost before the pause and regained after the resume. A
  // display that went away pauses (every store on disk) and quits as "yes"
  // does, with kDisplayLostExitCode.
  void BeforeFrame();
  // Shows what the screen holds now.
  void AfterFrame();

  platform::DesktopWindow& window() { return *window_; }

 private:
  explicit ClientWindow(std::unique_ptr<platform::DesktopWindow> window);
  void QuitAsChosen(int32_t exitCode);
  std::unique_ptr<platform::DesktopWindow> window_;
  bool paused_ = false;
};

}  // namespace freekick::app
