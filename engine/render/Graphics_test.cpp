// Textures drawn into render textures leave their pixels there.
#include "engine/render/Graphics.h"

#include <gtest/gtest.h>

#include "engine/render/RenderTexture.h"
#include "engine/render/Texture.h"
#include "testing/EngineFixture.h"

namespace engine {
namespace {

class GraphicsTest : public EngineFixture {};

TEST_F(GraphicsTest, DrawTexturePaintsItsScreenRectangleCountedFromTheTop) {
  const Color32 red(255, 0, 0, 255), blue(0, 0, 255, 255), clear(0, 0, 0, 0);
  // Bottom row red, top row blue (rows bottom first).
  auto source = std::make_shared<Texture2D>(1, 2);
  source->SetFilterMode(FilterMode::Point);
  source->SetPixels32({red, blue});
  auto target = RenderTexture::Create(4, 4, 0);
  RenderTexture::SetActive(target);
  Graphics::DrawTexture(Rect{0, 0, 4, 2}, source, nullptr);  // the upper half
  const std::vector<Color32>& px = target->drawnPixels();
  ASSERT_EQ(px.size(), 16u);
  EXPECT_EQ(px[3 * 4 + 1], blue);   // top row: the source's top
  EXPECT_EQ(px[2 * 4 + 1], red);    // just above the middle: the source's bottom
  EXPECT_EQ(px[1 * 4 + 1], clear);  // the lower half is untouched
  EXPECT_EQ(Graphics::records().size(), 1u);
}

}  // namespace
}  // namespace engine
