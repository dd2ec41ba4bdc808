#include "platform/DesktopWindow.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <cstring>

#define SDL_MAIN_HANDLED
#include <SDL.h>
#include <SDL_syswm.h>
#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xlib.h>
#endif

namespace platform {

namespace {

// Larger frames are refused rather than allocated.
constexpr int32_t kMaxSide = 16384;

// Set from inside whatever library call met the loss; the frame loop reads it.
std::atomic<bool> g_displayLost{false};

#if defined(SDL_VIDEO_DRIVER_X11)
// Xlib's own handlers exit the process from inside the call that failed (a
// present, mid-frame), with the stores' threads still running. Ours note the
// loss and return: Xlib then marks the display dead and returns to its caller.
int OnDisplayIoError(Display*) {
  DesktopWindow::LoseDisplay();
  return 0;
}
void OnDisplayIoErrorExit(Display*, void*) { DesktopWindow::LoseDisplay(); }

void KeepOnDisplayLoss(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) return;
  XSetIOErrorHandler(&OnDisplayIoError);
  XSetIOErrorExitHandler(info.info.x11.display, &OnDisplayIoErrorExit, nullptr);
}
#else
void KeepOnDisplayLoss(SDL_Window*) {}
#endif

}  // namespace

struct DesktopWindow::Sdl {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* texture = nullptr;
  bool closed = false;
  bool hidden = false;
  bool lost = false;
  bool onX11 = false;

  ~Sdl() {
    // An X display that is gone takes no more calls: what SDL holds goes with the process.
    if (lost && onX11) return;
    if (texture != nullptr) SDL_DestroyTexture(texture);
    if (renderer != nullptr) SDL_DestroyRenderer(renderer);
    if (window != nullptr) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
};

DesktopWindow::DesktopWindow(std::unique_ptr<Sdl> sdl) : sdl_(std::move(sdl)) {}

DesktopWindow::~DesktopWindow() = default;

std::unique_ptr<DesktopWindow> DesktopWindow::Open(const std::string& title, int32_t width, int32_t height,
                                                   std::string* error) {
  auto fail = [error](const std::string& what) {
    if (error != nullptr) *error = what + ": " + SDL_GetError();
    return nullptr;
  };
  if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) {
    if (error != nullptr) *error = "a window of " + std::to_string(width) + "x" + std::to_string(height) + " pixels";
    return nullptr;
  }
  SDL_SetMainReady();
  // The client stops on its own signals; SDL would turn them into a close.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail("no video");
  auto sdl = std::make_unique<Sdl>();
  // SDL falls back to a window nobody sees when there is no display; only one asked for is taken.
  const char* driver = SDL_GetCurrentVideoDriver();
  const bool headless = driver != nullptr && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
  sdl->onX11 = driver != nullptr && std::strcmp(driver, "x11") == 0;
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  if (headless && (asked == nullptr || std::strcmp(asked, driver) != 0)) {
    if (error != nullptr) *error = "no display (SDL_VIDEODRIVER=offscreen runs the window unseen)";
    return nullptr;
  }
  // Nor is there a screen to accelerate: backing the unseen window's pixels with the GL stack
  // would load it for nothing (and its unloaded libraries leak at exit).
  if (headless) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  sdl->window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                 SDL_WINDOW_RESIZABLE);
  if (sdl->window == nullptr) return fail("no window");
  // A window opened is on a display that is there.
  g_displayLost.store(false);
  KeepOnDisplayLoss(sdl->window);
  // Without a display there is no graphics device to try: the window's own pixels do.
  if (!headless) sdl->renderer = SDL_CreateRenderer(sdl->window, -1, 0);
  if (sdl->renderer == nullptr) sdl->renderer = SDL_CreateRenderer(sdl->window, -1, SDL_RENDERER_SOFTWARE);
  if (sdl->renderer == nullptr) return fail("no renderer");
  SDL_SetRenderDrawColor(sdl->renderer, 0, 0, 0, 255);
  SDL_RenderClear(sdl->renderer);
  SDL_RenderPresent(sdl->renderer);
  return std::unique_ptr<DesktopWindow>(new DesktopWindow(std::move(sdl)));
}

void DesktopWindow::Size(int32_t* width, int32_t* height) const {
  int w = 0, h = 0;
  SDL_GetWindowSize(sdl_->window, &w, &h);
  *width = w;
  *height = h;
}

DesktopWindow::Place DesktopWindow::PlaceIn(int32_t w, int32_t h) const {
  Place place;
  if (frameWidth_ <= 0 || frameHeight_ <= 0 || w <= 0 || h <= 0) return place;
  const float scale = std::min(static_cast<float>(w) / static_cast<float>(frameWidth_),
                               static_cast<float>(h) / static_cast<float>(frameHeight_));
  place.w = static_cast<float>(frameWidth_) * scale;
  place.h = static_cast<float>(frameHeight_) * scale;
  place.x = (static_cast<float>(w) - place.w) * 0.5f;
  place.y = (static_cast<float>(h) - place.h) * 0.5f;
  return place;
}

bool DesktopWindow::ToFrame(int32_t windowX, int32_t windowY, float* x, float* y) const {
  int32_t w = 0, h = 0;
  Size(&w, &h);
  const Place place = PlaceIn(w, h);
  if (place.w <= 0 || place.h <= 0) return false;
  const float fx = (static_cast<float>(windowX) - place.x) * static_cast<float>(frameWidth_) / place.w;
  const float fromTop = (static_cast<float>(windowY) - place.y) * static_cast<float>(frameHeight_) / place.h;
  const float fy = static_cast<float>(frameHeight_) - fromTop;
  const bool inside = fx >= 0 && fx < static_cast<float>(frameWidth_) && fy > 0 && fy <= static_cast<float>(frameHeight_);
  // A finger dragged off the picture stays on its edge.
  *x = std::clamp(fx, 0.0f, static_cast<float>(frameWidth_));
  *y = std::clamp(fy, 0.0f, static_cast<float>(frameHeight_));
  return inside;
}

void DesktopWindow::LoseDisplay() { g_displayLost.store(true); }

std::vector<WindowEvent> DesktopWindow::Poll() {
  std::vector<WindowEvent> out;
  if (sdl_->lost) return out;
  if (g_displayLost.load()) {
    sdl_->lost = true;
    out.push_back(WindowEvent{WindowEvent::Kind::DisplayLost});
    return out;
  }
  SDL_Event e;
  while (SDL_PollEvent(&e) != 0) {
    WindowEvent event;
    switch (e.type) {
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_MINIMIZED || e.window.event == SDL_WINDOWEVENT_HIDDEN) {
          if (sdl_->hidden) break;
          sdl_->hidden = true;
          out.push_back(WindowEvent{WindowEvent::Kind::Hidden});
          break;
        }
        if (e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_SHOWN) {
          if (!sdl_->hidden) break;
          sdl_->hidden = false;
          out.push_back(WindowEvent{WindowEvent::Kind::Shown});
          break;
        }
        if (e.window.event != SDL_WINDOWEVENT_CLOSE) break;
        [[fallthrough]];
      case SDL_QUIT:
        // The last window's close comes as both: the client quits once.
        if (sdl_->closed) break;
        sdl_->closed = true;
        event.kind = WindowEvent::Kind::Close;
        out.push_back(event);
        break;
      case SDL_DISPLAYEVENT:
        // The last screen gone: nothing can show the window again.
        if (e.display.event != SDL_DISPLAYEVENT_DISCONNECTED || SDL_GetNumVideoDisplays() > 0) break;
        sdl_->lost = true;
        out.push_back(WindowEvent{WindowEvent::Kind::DisplayLost});
        return out;
      case SDL_KEYDOWN:
        if (e.key.repeat == 0 && (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK)) {
          event.kind = WindowEvent::Kind::BackKey;
          out.push_back(event);
        }
        break;
      case SDL_MOUSEBUTTONDOWN:
        // One finger: the left button, pressed on the picture.
        if (e.button.button != SDL_BUTTON_LEFT || fingerDown_) break;
        if (!ToFrame(e.button.x, e.button.y, &event.x, &event.y)) break;
        fingerDown_ = true;
        event.kind = WindowEvent::Kind::FingerDown;
        out.push_back(event);
        break;
      case SDL_MOUSEMOTION:
        if (!fingerDown_) break;
        ToFrame(e.motion.x, e.motion.y, &event.x, &event.y);
        event.kind = WindowEvent::Kind::FingerMove;
        out.push_back(event);
        break;
      case SDL_MOUSEBUTTONUP:
        if (e.button.button != SDL_BUTTON_LEFT || !fingerDown_) break;
        ToFrame(e.button.x, e.button.y, &event.x, &event.y);
        fingerDown_ = false;
        event.kind = WindowEvent::Kind::FingerUp;
        out.push_back(event);
        break;
      default:
        break;
    }
  }
  return out;
}

void DesktopWindow::Draw() const {
  SDL_SetRenderDrawColor(sdl_->renderer, 0, 0, 0, 255);
  SDL_RenderClear(sdl_->renderer);
  if (sdl_->texture == nullptr) return;
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(sdl_->renderer, &w, &h);
  const Place place = PlaceIn(w, h);
  const SDL_Rect target{static_cast<int>(std::lround(place.x)), static_cast<int>(std::lround(place.y)),
                        static_cast<int>(std::lround(place.w)), static_cast<int>(std::lround(place.h))};
  SDL_RenderCopy(sdl_->renderer, sdl_->texture, nullptr, &target);
}

bool DesktopWindow::Present(const uint8_t* rgba, int32_t width, int32_t height) {
  if (sdl_->lost || g_displayLost.load()) return false;
  if (rgba == nullptr || width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) return false;
  if (sdl_->texture == nullptr || width != frameWidth_ || height != frameHeight_) {
    SDL_Texture* texture =
        SDL_CreateTexture(sdl_->renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, width, height);
    if (texture == nullptr) return false;
    // What the page shows, not blended over the bars.
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    if (sdl_->texture != nullptr) SDL_DestroyTexture(sdl_->texture);
    sdl_->texture = texture;
    frameWidth_ = width;
    frameHeight_ = height;
  }
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(sdl_->texture, nullptr, &pixels, &pitch) != 0) return false;
  const size_t row = static_cast<size_t>(width) * 4;
  // The frame's rows start at the bottom, the window's at the top.
  for (int32_t y = 0; y < height; ++y) {
    std::memcpy(static_cast<uint8_t*>(pixels) + static_cast<size_t>(pitch) * static_cast<size_t>(y),
                rgba + row * static_cast<size_t>(height - 1 - y), row);
  }
  SDL_UnlockTexture(sdl_->texture);
  Draw();
  SDL_RenderPresent(sdl_->renderer);
  return true;
}

std::vector<uint8_t> DesktopWindow::Shown(int32_t* width, int32_t* height) const {
  if (sdl_->lost) {
    *width = *height = 0;
    return {};
  }
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(sdl_->renderer, &w, &h);
  *width = w;
  *height = h;
  if (w <= 0 || h <= 0) return {};
  // What was presented is drawn again into the back buffer, which reads back.
  Draw();
  const size_t row = static_cast<size_t>(w) * 4;
  std::vector<uint8_t> top(row * static_cast<size_t>(h));
  if (SDL_RenderReadPixels(sdl_->renderer, nullptr, SDL_PIXELFORMAT_RGBA32, top.data(), static_cast<int>(row)) != 0)
    return {};
  std::vector<uint8_t> out(top.size());
  for (int y = 0; y < h; ++y)
    std::memcpy(out.data() + row * static_cast<size_t>(y), top.data() + row * static_cast<size_t>(h - 1 - y), row);
  return out;
}

}  // namespace platform
