/*
 * Captures a numbered series of PNG frames with alpha, one per routine. Awake checks the names,
 * builds a white and a black background camera and fixes the capture frame rate. LateUpdate then
 * starts CaptureFrame whenever none is waiting, and CaptureFrame renders both cameras at the end
 * of the frame, combines the pictures and writes the file. The flags done, capturing_ and
 * namesValid_ carry the state between the two, and videoFrame advances only after a successful
 * write.
 */
#include "lobby/developer/ScreenshotsMaker.h"

#include <filesystem>

#include <fmt/format.h>

#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture.h"
#include "engine/ui/ScreenCapture.h"
#include "lobby/developer/DeveloperBuild.h"

namespace {

// Blends the captured screen over the background by the capture's own alpha and returns an opaque
// picture, or null when the capture fails. Red at alpha 0.5 becomes (0.5, 0, 0) over black and (1,
// 0.5, 0.5) over white, the pair ComposeTransparent needs.
std::shared_ptr<engine::Texture2D> CaptureOver(engine::Camera& camera, engine::Color background) {
  camera.Render();
  auto shot = engine::ui::ScreenCapture::CaptureScreenshotAsTexture();
  if (!shot) return nullptr;
  auto out = std::make_shared<engine::Texture2D>(shot->width(), shot->height(), engine::TextureFormat::RGB24, false);
  for (int32_t y = 0; y < shot->height(); ++y)
    for (int32_t x = 0; x < shot->width(); ++x) {
      const engine::Color c = shot->GetPixel(x, y);
      out->SetPixel(x, y,
                    engine::Color(c.r * c.a + background.r * (1.0f - c.a), c.g * c.a + background.g * (1.0f - c.a),
                                  c.b * c.a + background.b * (1.0f - c.a), 1.0f));
    }
  out->Apply(false);
  return out;
}

engine::Camera* MakeBackgroundCamera(engine::GameObject* parent, engine::Camera* main, const char* name,
                                     engine::Color background) {
  engine::GameObject* go = engine::GameObject::Create(name);
  go->transform()->SetParent(parent->transform(), true);
  auto* camera = go->AddComponent<engine::Camera>();
  // The engine keeps no per-camera settings that a capture needs beyond the background.
  (void)main;
  camera->SetBackgroundColor(background);
  // Left disabled because CaptureOver calls Render on it explicitly.
  camera->SetEnabled(false);
  return camera;
}

}  // namespace

void ScreenshotsMaker::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("fileName", fileName);
  v.Field("frameRate", frameRate);
  v.Field("framesToCapture", framesToCapture);
}

void ScreenshotsMaker::Awake() {
  if (!Development::toolsEnabled) {
    // Both flags are set before the destroy, so a LateUpdate that still runs returns at once and
    // logs no completion.
    done = true;
    namesValid_ = false;
    engine::Destroy(gameObject());
    return;
  }
  // Names come from data: keep every write inside the working folder.
  namesValid_ = Development::IsPlainRelativeName(folderBaseName, false) &&
                fileName.find_first_of("/\\") == std::string::npos &&
                (fileName.empty() || Development::IsPlainRelativeName(fileName, true));
  if (!namesValid_) {
    engine::Debug::LogError("ScreenshotsMaker: the capture folder and file name must be plain relative names");
    done = true;
    return;
  }
  mainCam = GetComponent<engine::Camera>();
  whiteCam = MakeBackgroundCamera(gameObject(), mainCam.get(), "White Background Camera", engine::Color(1, 1, 1, 1));
  blackCam = MakeBackgroundCamera(gameObject(), mainCam.get(), "Black Background Camera", engine::Color(0, 0, 0, 1));
  std::error_code ec;
  // The error_code overload does not throw on failure, and a folder that already exists is no
  // error.
  std::filesystem::create_directories(folderBaseName, ec);
  screenWidth = engine::Screen::width();
  screenHeight = engine::Screen::height();
  // Game time moves by exactly one frame per saved picture, however slow the capture.
  engine::Time::SetCaptureFramerate(frameRate);
}

void ScreenshotsMaker::LateUpdate() {
  if (!namesValid_) return;
  if (done) {
    // Once, not every frame; and break only into a debugger that is there.
    if (!completeLogged_) {
      completeLogged_ = true;
      engine::Debug::Log(fmt::format("Complete! {} videoframes rendered. File names are 0 indexed)", framesToCapture));
      Development::DebugBreakIfAttached();
    }
    return;
  }
  // capturing_ stays true from the routine's start until its end-of-frame wait is over, so a
  // second routine cannot start for the same frame.
  if (!capturing_) StartRoutine(CaptureFrame());
}

// Frame 7 of "shot" gives "Screenshots/shot.0007.png" with the default folder. Four digits is a
// minimum width, so frame 12345 keeps all five.
std::string ScreenshotsMaker::FramePath(int32_t frame) const {
  return fmt::format("{}/{}.{:04d}.png", folderBaseName, fileName, frame);
}

std::shared_ptr<engine::Texture2D> ScreenshotsMaker::ComposeTransparent(const engine::Texture2D& black,
                                                                        const engine::Texture2D& white) {
  auto out = std::make_shared<engine::Texture2D>(black.width(), black.height(), engine::TextureFormat::ARGB32, false);
  for (int32_t y = 0; y < black.height(); ++y)
    for (int32_t x = 0; x < black.width(); ++x) {
      const engine::Color b = black.GetPixel(x, y);
      // Red alone is enough, since the backgrounds differ equally in every channel. Black red 0.5
      // and white red 1 give alpha 0.5 and restore red to 0.5 / 0.5 = 1; equal reds mean opaque,
      // and 0 against 1 means clear, which the test below keeps from dividing by zero.
      const float alpha = b.r - white.GetPixel(x, y).r + 1.0f;
      const engine::Color c = alpha != 0.0f ? engine::Color(b.r / alpha, b.g / alpha, b.b / alpha, b.a / alpha)
                                            : engine::Color(0, 0, 0, 0);
      out->SetPixel(x, y, engine::Color(c.r, c.g, c.b, alpha));
    }
  out->Apply(false);
  return out;
}

engine::Routine ScreenshotsMaker::CaptureFrame() {
  capturing_ = true;
  co_await engine::EndOfFrame{};
  capturing_ = false;
  // Checked before rendering, so with framesToCapture 2 the files are 0000 and 0001, and a third
  // routine only sets done.
  if (videoFrame >= framesToCapture) {
    done = true;
    co_return;
  }
  // The conditional yields a temporary std::function, and binding it to a const reference keeps it
  // alive to the end of the routine.
  const auto& render = renderCamera ? renderCamera : CaptureOver;
  engine::Camera* black = blackCam.get();
  engine::Camera* white = whiteCam.get();
  if (black == nullptr || white == nullptr) co_return;
  auto textureBlack = render(*black, engine::Color(0, 0, 0, 1));
  auto textureWhite = render(*white, engine::Color(1, 1, 1, 1));
  if (!textureBlack || !textureWhite) co_return;
  auto output = ComposeTransparent(*textureBlack, *textureWhite);
  // A frame that cannot be written keeps its number and is tried again.
  if (!engine::ui::ScreenCapture::WritePNG(*output, FramePath(videoFrame))) co_return;
  ++videoFrame;
  engine::Debug::Log("Rendered frame " + std::to_string(videoFrame));
}

ENGINE_REGISTER_TYPE(ScreenshotsMaker, engine::Component);
