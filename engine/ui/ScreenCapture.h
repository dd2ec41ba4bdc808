#pragma once
// Pictures of the screen: what the canvases show now, as a texture or a PNG
// file. Layout is brought up to date first.

#include <memory>
#include <string>

namespace engine {
class Texture2D;
}

namespace engine::ui {

class ScreenCapture {
 public:
  // The screen (Screen::width x height pixels, capped to the largest
  // texture) as a new texture.
  static std::shared_ptr<Texture2D> CaptureScreenshotAsTexture();
  // Writes the screen as a PNG file, through a temporary file beside it; the
  // folder must exist. False, with the reason logged, when it cannot.
  static bool CaptureScreenshot(const std::string& path);
  // Writes a texture as a PNG file the same way.
  static bool WritePNG(const Texture2D& texture, const std::string& path);
};

}  // namespace engine::ui
