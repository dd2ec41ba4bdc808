#include "engine/ui/ScreenCapture.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/Debug.h"
#include "engine/Screen.h"
#include "engine/render/Texture.h"
#include "engine/ui/CanvasPainter.h"

namespace engine::ui {

std::shared_ptr<Texture2D> ScreenCapture::CaptureScreenshotAsTexture() {
  const int32_t w = std::clamp(Screen::width(), 1, Texture::kMaxSide);
  const int32_t h = std::clamp(Screen::height(), 1, Texture::kMaxSide);
  auto texture = std::make_shared<Texture2D>(w, h, TextureFormat::RGBA32, false);
  texture->SetName("Screenshot");
  CanvasPainter::PaintScreen(*texture);
  texture->Apply(false, false);
  return texture;
}

bool ScreenCapture::CaptureScreenshot(const std::string& path) {
  auto texture = CaptureScreenshotAsTexture();
  return WritePNG(*texture, path);
}

bool ScreenCapture::WritePNG(const Texture2D& texture, const std::string& path) {
  const std::vector<uint8_t> png = texture.EncodeToPNG();
  if (png.empty()) {
    Debug::LogError("screenshot " + path + ": the picture could not be encoded");
    return false;
  }
  const std::filesystem::path target(path);
  std::filesystem::path temp = target;
  temp += ".part";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    if (!out) {
      Debug::LogError("screenshot " + path + ": cannot be written");
      std::error_code ec;
      std::filesystem::remove(temp, ec);
      return false;
    }
  }
  std::error_code ec;
  std::filesystem::rename(temp, target, ec);
  if (ec) {
    Debug::LogError("screenshot " + path + ": cannot be written (" + ec.message() + ")");
    std::filesystem::remove(temp, ec);
    return false;
  }
  return true;
}

}  // namespace engine::ui
