/*
 * Checks the blitter from two sides: the draw records show which rectangles, material and target
 * reached the graphics layer, and the target's pixels show what was kept, drawn or cleared. The
 * fixture supplies a source and a target of different sizes, so a rectangle scaled by the wrong
 * texture would show up.
 */
#include "presentation/stage/TextureBlitter.h"

#include <gtest/gtest.h>

#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "testing/EngineFixture.h"

namespace {

class TextureBlitterTest : public EngineFixture {
 protected:
  std::shared_ptr<engine::Texture2D> source = std::make_shared<engine::Texture2D>(64, 64);
  // Width and height differ, so swapping them in the scaling would fail the checks as well.
  std::shared_ptr<engine::RenderTexture> target = engine::RenderTexture::Create(256, 128, 0);
};

TEST_F(TextureBlitterTest, RectanglesAreNormalisedAndTheTargetIsRestored) {
  auto screenTarget = engine::RenderTexture::Create(32, 32, 0);
  // Something other than the target is made active first, so that the restore at the end of the
  // blit can be observed.
  engine::RenderTexture::SetActive(screenTarget);
  auto material = engine::Material::Create("Hidden/Tint");
  TextureBlitter::Blit(target, source, engine::Rect(0.5f, 0.0f, 0.5f, 1.0f), engine::Rect(0.0f, 0.25f, 1.0f, 0.5f),
                       material, false);
  ASSERT_EQ(engine::Graphics::records().size(), 1u);
  const engine::DrawRecord& draw = engine::Graphics::records()[0];
  EXPECT_EQ(draw.destination, target);
  EXPECT_EQ(draw.material, material);
  // x 128..255, the full height counted from the top.
  EXPECT_FLOAT_EQ(draw.destinationRect.x, 128.0f);
  EXPECT_FLOAT_EQ(draw.destinationRect.width, 128.0f);
  EXPECT_FLOAT_EQ(draw.destinationRect.y, 0.0f);
  EXPECT_FLOAT_EQ(draw.destinationRect.height, 128.0f);
  EXPECT_FLOAT_EQ(draw.sourceRect.y, 0.25f);
  EXPECT_FLOAT_EQ(draw.sourceRect.height, 0.5f);
  EXPECT_EQ(engine::RenderTexture::active(), screenTarget);

  // Absent rectangles are the whole textures.
  TextureBlitter::Blit(target, source, nullptr, false);
  // The second blit adds its own record, hence back() rather than the first one.
  const engine::DrawRecord& whole = engine::Graphics::records().back();
  EXPECT_FLOAT_EQ(whole.destinationRect.width, 256.0f);
  EXPECT_FLOAT_EQ(whole.sourceRect.width, 1.0f);
}

TEST_F(TextureBlitterTest, OnlyADiscardingBlitClearsWhatWasDrawnBefore) {
  const engine::Color32 red{255, 0, 0, 255}, green{0, 255, 0, 255};
  source->SetPixels32(std::vector<engine::Color32>(64 * 64, green));
  engine::Color32* pixels = target->ColorBuffer();
  ASSERT_NE(pixels, nullptr);
  // Marks a pixel in the left half, which the next blit must not touch.
  pixels[0] = red;
  // Into the right half only: the left keeps what was drawn.
  TextureBlitter::Blit(target, source, engine::Rect(0.5f, 0.0f, 0.5f, 1.0f), std::nullopt, nullptr, false);
  EXPECT_EQ(target->discardCount(), 0);
  EXPECT_EQ(target->drawnPixels()[0], red);
  // Rows are 256 pixels wide, so index 200 is x 200 in the first row, inside the right half that
  // starts at 128; index 100 lies in the left half and was never drawn.
  EXPECT_EQ(target->drawnPixels()[200], green);
  EXPECT_EQ(target->drawnPixels()[100].a, 0);
  // A transparent source over a discarded target leaves it clear.
  auto clear = std::make_shared<engine::Texture2D>(4, 4);
  clear->SetPixels32(std::vector<engine::Color32>(16, engine::Color32{0, 0, 0, 0}));
  TextureBlitter::Blit(target, clear, nullptr, true);
  EXPECT_EQ(target->discardCount(), 1);
  // The transparent source cannot cover the red and green pixels itself, so their absence proves
  // the clear.
  EXPECT_EQ(target->drawnPixels()[0].a, 0);
  EXPECT_EQ(target->drawnPixels()[200].a, 0);
}

TEST_F(TextureBlitterTest, NoTargetNoDraw) {
  // A null target must be harmless even with discarding asked for, as that step comes before the
  // draw.
  TextureBlitter::Blit(nullptr, source, nullptr, true);
  TextureBlitter::DiscardBlits(nullptr);
  EXPECT_TRUE(engine::Graphics::records().empty());
}

}  // namespace
