#include "engine/ui/CanvasPainter.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScreenCapture.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITestSupport.h"
#include "testing/EngineFixture.h"

namespace {

using namespace engine;
using namespace engine::ui;
using namespace engine::ui::testsupport;

// Exact colours for assertions: channel values as bytes.
Color Rgb(int r, int g, int b, int a = 255) { return Color32(uint8_t(r), uint8_t(g), uint8_t(b), uint8_t(a)); }

class CanvasPainterTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    canvas_ = MakeCanvas(64, 48, false);
  }
  Image* Box(const std::string& name, GameObject* parent, float x, float y, float w, float h, Color c) {
    auto* image = MakeWith<Image>(name, parent, x, y, w, h);
    image->SetColor(c);
    return image;
  }
  std::shared_ptr<Texture2D> Paint() {
    auto texture = ScreenCapture::CaptureScreenshotAsTexture();
    if (const char* dump = std::getenv("FREEKICK_PAINTER_DUMP")) ScreenCapture::WritePNG(*texture, dump);
    return texture;
  }
  static Color32 At(const Texture2D& t, int x, int y) { return t.GetPixels32()[static_cast<size_t>(y) * t.width() + x]; }

  TestCanvas canvas_;
};

TEST_F(CanvasPainterTest, DrawsImagesInHierarchyOrderWithTintsAndGroupAlpha) {
  Box("Back", canvas_.go, 0, 0, 64, 48, Rgb(0, 0, 255));
  Image* front = Box("Front", canvas_.go, 10, 10, 20, 10, Rgb(255, 0, 0));
  Image* faded = Box("Faded", canvas_.go, 40, 10, 20, 10, Rgb(255, 255, 255));
  faded->gameObject()->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
  Box("Hidden", canvas_.go, 40, 30, 20, 10, Rgb(0, 255, 0))->gameObject()->SetActive(false);
  front->SetCanvasRendererColor(Color{1.0f, 1.0f, 1.0f, 1.0f});
  auto t = Paint();

  EXPECT_EQ(At(*t, 0, 0), Color32(0, 0, 255, 255));
  EXPECT_EQ(At(*t, 10, 10), Color32(255, 0, 0, 255));  // first pixel inside
  EXPECT_EQ(At(*t, 29, 19), Color32(255, 0, 0, 255));  // last pixel inside
  EXPECT_EQ(At(*t, 30, 10), Color32(0, 0, 255, 255));  // just outside
  EXPECT_EQ(At(*t, 45, 15), Color32(128, 128, 255, 255));
  EXPECT_EQ(At(*t, 45, 35), Color32(0, 0, 255, 255));
}

}  // namespace
