/*
 * Feeds the window's polled events to the engine as touches, key presses, focus and pause calls or
 * a quit, and hands the drawn frame back to the window. The paused_ flag is shared by hiding,
 * showing and losing the display, and keeps a pause from being sent twice. Closing and display
 * loss both end in QuitAsChosen and differ in the exit code passed on.
 */
#include "app/ClientWindow.h"

#include <cstring>
#include <utility>

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/Texture.h"
#include "engine/ui/ScreenCapture.h"
#include "platform/DesktopWindow.h"
#include "ui/shell/BackButtonManager.h"

namespace freekick::app {

ClientWindow::ClientWindow(std::unique_ptr<platform::DesktopWindow> window) : window_(std::move(window)) {}

ClientWindow::~ClientWindow() = default;

std::unique_ptr<ClientWindow> ClientWindow::Open(int32_t width, int32_t height, std::string* error) {
  std::unique_ptr<platform::DesktopWindow> window = platform::DesktopWindow::Open("freekick", width, height, error);
  if (window == nullptr) return nullptr;
  // The constructor is private and std::make_unique cannot reach it, hence the plain new.
  return std::unique_ptr<ClientWindow>(new ClientWindow(std::move(window)));
}

void ClientWindow::BeforeFrame() {
  using Kind = platform::WindowEvent::Kind;
  for (const platform::WindowEvent& event : window_->Poll()) {
    const engine::Vector2 at{event.x, event.y};
    switch (event.kind) {
      case Kind::FingerDown:
        engine::Input::InjectTouchBegin(kFinger, at);
        break;
      case Kind::FingerMove:
        engine::Input::InjectTouchMove(kFinger, at);
        break;
      case Kind::FingerUp:
        engine::Input::InjectTouchEnd(kFinger, at);
        break;
      case Kind::BackKey:
        engine::Input::InjectKeyPress(engine::KeyCode::Escape);
        break;
      case Kind::Close:
        QuitAsChosen(0);
        break;
      // Minimised or hidden is a device's app sent to the background: focus
      // goes before the pause, and comes back after the resume.
      case Kind::Hidden:
        // Hidden, Hidden, Shown gives one pause and one resume: a repeated Hidden changes nothing,
        // nor does a Shown with no pause before it.
        if (!paused_) {
          paused_ = true;
          engine::Engine::Require().ApplicationFocus(false);
          engine::Engine::Require().ApplicationPause(true);
        }
        break;
      case Kind::Shown:
        if (paused_) {
          paused_ = false;
          engine::Engine::Require().ApplicationPause(false);
          engine::Engine::Require().ApplicationFocus(true);
        }
        break;
      case Kind::DisplayLost:
        engine::Debug::LogError("freekick: the window's display is gone; saving and quitting");
        // Everything to disk now, as a device's pause: what the quit writes comes after.
        if (!paused_) {
          // A window that was already hidden has had its pause, so it goes straight to the quit.
          paused_ = true;
          engine::Engine::Require().ApplicationPause(true);
        }
        QuitAsChosen(kDisplayLostExitCode);
        break;
    }
  }
}

void ClientWindow::QuitAsChosen(int32_t exitCode) {
  // The back button manager hears of the choice first. Quit is called here only if no quit is
  // requested by then, which also covers having no manager.
  if (BackButtonManager* back = BackButtonManager::instance()) back->OnQuitChosen();
  if (!engine::Application::quitRequested()) engine::Application::Quit(exitCode);
}

void ClientWindow::AfterFrame() {
  // The pixels below are a reference into this texture, so the shared pointer must live until
  // Present returns.
  const std::shared_ptr<engine::Texture2D> frame = engine::ui::ScreenCapture::CaptureScreenshotAsTexture();
  const std::vector<engine::Color32>& pixels = frame->drawnPixels();
  // Present gets the pixels as raw bytes, four to a pixel: 1920x1080 makes 8,294,400. Padding in
  // Color32 would shift every pixel after the first.
  static_assert(sizeof(engine::Color32) == 4, "RGBA bytes");
  window_->Present(reinterpret_cast<const uint8_t*>(pixels.data()), frame->width(), frame->height());
}

}  // namespace freekick::app
