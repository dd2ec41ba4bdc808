// Image shape and colour effects: gradients, skew, blur, material floats,
// forced colours and colour text.
#include <gtest/gtest.h>

#include <vector>

#include "engine/math/Random.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UITestSupport.h"
#include "presentation/effects/BlurredImage.h"
#include "presentation/effects/ColorConverter.h"
#include "presentation/effects/ImageColor.h"
#include "presentation/effects/LinearBlur.h"
#include "presentation/effects/MultiGradient.h"
#include "presentation/effects/SkewedImage.h"
#include "presentation/effects/UIMaterialFloatChanger.h"
#include "testing/EngineFixture.h"

namespace {

using engine::Color;
using engine::Color32;
using engine::Texture2D;
namespace ts = engine::ui::testsupport;

// Gives each test its own 800 x 600 canvas. MakeOnImage puts the component under test on a fresh
// 100 x 50 image and hands the image back on request.
class ImageEffectsTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    canvas_ = ts::MakeCanvas(800, 600, false);
  }
  template <class T>
  T* MakeOnImage(engine::ui::Image** image = nullptr) {
    auto* img = ts::MakeWith<engine::ui::Image>("Image", canvas_.go, 0, 0, 100, 50);
    if (image != nullptr) *image = img;
    // The image is made first, so T finds it on its object from the moment it is added.
    return img->gameObject()->AddComponent<T>();
  }
  ts::TestCanvas canvas_;
};

// Random colours with an alpha of i % 200, so at most 199. No source pixel is opaque, and an alpha
// of 255 after a blur must have been written by the blur itself.
std::shared_ptr<Texture2D> RandomTexture(int32_t w, int32_t h) {
  auto tex = std::make_shared<Texture2D>(w, h, engine::TextureFormat::RGBA32, false);
  std::vector<Color32> pixels;
  for (int32_t i = 0; i < w * h; ++i) {
    pixels.emplace_back(static_cast<uint8_t>(engine::Random::Range(0, 256)),
                        static_cast<uint8_t>(engine::Random::Range(0, 256)),
                        static_cast<uint8_t>(engine::Random::Range(0, 256)), static_cast<uint8_t>(i % 200));
  }
  tex->SetPixels32(pixels);
  tex->Apply();
  return tex;
}

// The blur written the slow way: every window summed afresh.
std::vector<Color32> BruteBoxBlur(std::vector<Color32> px, int32_t w, int32_t h, int32_t radius, int32_t iterations) {
  // One pass averages 2 * radius + 1 pixels along a single axis. Clamping repeats the edge pixel:
  // at x = 0 with radius 2 the window reads columns 0, 0, 0, 1 and 2, so the divisor is the same
  // everywhere.
  const auto pass = [&](const std::vector<Color32>& src, bool vertical) {
    std::vector<Color32> out(src.size());
    for (int32_t y = 0; y < h; ++y) {
      for (int32_t x = 0; x < w; ++x) {
        int32_t r = 0, g = 0, b = 0;
        for (int32_t d = -radius; d <= radius; ++d) {
          const int32_t sx = vertical ? x : std::clamp(x + d, 0, w - 1);
          const int32_t sy = vertical ? std::clamp(y + d, 0, h - 1) : y;
          const Color32& c = src[static_cast<size_t>(sy * w + sx)];
          r += c.r;
          g += c.g;
          b += c.b;
        }
        // A float, so that the division keeps its fraction for the rounding: with radius 1, values
        // 10, 20 and 25 sum to 55, and 55 / 3 = 18.33 gives 18.
        const float n = static_cast<float>(2 * radius + 1);
        out[static_cast<size_t>(y * w + x)] =
            Color32(static_cast<uint8_t>(std::lround(r / n)), static_cast<uint8_t>(std::lround(g / n)),
                    static_cast<uint8_t>(std::lround(b / n)), 255);
      }
    }
    return out;
  };
  // Vertical first, then horizontal, in each iteration. The result is rounded to bytes between
  // passes, so swapping them could change a value slightly.
  for (int32_t i = 0; i < iterations; ++i) px = pass(pass(px, true), false);
  return px;
}

TEST_F(ImageEffectsTest, GradientTextureSpansTheGradientEndToEnd) {
  auto* gradient = MakeOnImage<MultiGradient>();
  // Colour and alpha have separate key lists: red to blue, and 1 to 0.5.
  gradient->gradient.SetKeys({{Color::red(), 0.0f}, {Color::blue(), 1.0f}}, {{1.0f, 0.0f}, {0.5f, 1.0f}});
  gradient->textureSize = MultiGradient::TextureSize::_32;
  gradient->Resample();
  const auto& tex = gradient->texture();
  ASSERT_NE(tex, nullptr);
  EXPECT_EQ(tex->width(), 32);
  EXPECT_EQ(tex->height(), 1);
  EXPECT_EQ(tex->format(), engine::TextureFormat::ARGB32);
  EXPECT_EQ(tex->mipmapCount(), 1);
  EXPECT_EQ(Color32(tex->GetPixel(0, 0)), Color32(gradient->gradient.Evaluate(0.0f)));
  // The last of 32 pixels must hold the gradient at exactly 1. Sampling at i / 32 would stop at 31
  // / 32 and miss the end colour.
  EXPECT_EQ(Color32(tex->GetPixel(31, 0)), Color32(gradient->gradient.Evaluate(1.0f)));
  // A new size resizes the same texture.
  gradient->textureSize = MultiGradient::TextureSize::_128;
  gradient->Resample();
  EXPECT_EQ(gradient->texture(), tex);
  EXPECT_EQ(tex->width(), 128);
  EXPECT_FALSE(gradient->EncodeTextureToPNG().empty());
}

TEST_F(ImageEffectsTest, GradientModifiesACopyOfTheImagesMaterial) {
  engine::ui::Image* image = nullptr;
  auto* gradient = MakeOnImage<MultiGradient>(&image);
  auto atlas = std::make_shared<Texture2D>(256, 128);
  image->SetSprite(engine::Sprite::Create(atlas, engine::Rect{64, 32, 50, 20}));
  auto base = engine::Material::Create("UI/Gradient");
  image->SetMaterial(base);
  gradient->offset = {0.25f, -0.5f};
  gradient->angle = 30.0f;
  // The fields were written directly, so the gradient is told to take them up before the material
  // is read.
  gradient->OnValidate();

  auto first = image->materialForRendering();
  ASSERT_NE(first, base);
  EXPECT_EQ(first->shaderName(), "UI/Gradient");
  EXPECT_FLOAT_EQ(first->GetFloat("_OffsetX"), 0.25f);
  EXPECT_FLOAT_EQ(first->GetFloat("_OffsetY"), -0.5f);
  EXPECT_FLOAT_EQ(first->GetFloat("_Angle"), 30.0f);
  EXPECT_EQ(first->GetTexture("_AddedTex"), gradient->texture());
  // x and y are the sprite's corner within the atlas, while z and w are the reciprocals of its
  // size, 1 / 50 and 1 / 20.
  const engine::Vector4 rect = first->GetVector("_SpriteRect");
  EXPECT_FLOAT_EQ(rect.x, 64.0f);
  EXPECT_FLOAT_EQ(rect.y, 32.0f);
  EXPECT_FLOAT_EQ(rect.z, 1.0f / 50.0f);
  EXPECT_FLOAT_EQ(rect.w, 1.0f / 20.0f);
  // The material given to the image must stay untouched, since the gradient's values belong in the
  // copy.
  EXPECT_FALSE(base->HasProperty("_AddedTex"));

  // Cached until the material is dirtied; then a fresh copy replaces the old one.
  EXPECT_EQ(image->materialForRendering(), first);
  image->SetMaterialDirty();
  auto second = image->materialForRendering();
  EXPECT_NE(second, first);
  EXPECT_EQ(gradient->sharedMaterial(), second);
  // A disabled gradient leaves the image's own material.
  gradient->SetEnabled(false);
  EXPECT_EQ(image->materialForRendering(), base);
}

TEST_F(ImageEffectsTest, SkewTurnsTheImageIntoAParallelogram) {
  auto* image = ts::MakeWith<SkewedImage>("Skewed", canvas_.go, 0, 0, 100, 50);
  // The bottom corners move by -10 and the top ones by +10, so the edges lean 20 in all: x goes
  // from 0, 0, 100, 100 to -10, 10, 110, 90.
  image->skewX = 10.0f;
  image->SetColor(Color{1.0f, 0.5f, 0.0f, 1.0f});
  const std::vector<engine::ui::UIVertex> verts = image->GenerateMesh();
  ASSERT_EQ(verts.size(), 4u);
  // Bottom-left, top-left, top-right, bottom-right of a 100 x 50 rect pivoted at its bottom left.
  EXPECT_FLOAT_EQ(verts[0].position.x, -10.0f);
  EXPECT_FLOAT_EQ(verts[1].position.x, 10.0f);
  EXPECT_FLOAT_EQ(verts[2].position.x, 110.0f);
  EXPECT_FLOAT_EQ(verts[3].position.x, 90.0f);
  EXPECT_FLOAT_EQ(verts[1].position.x - verts[0].position.x, 20.0f);
  EXPECT_FLOAT_EQ(verts[1].position.y, 50.0f);
  EXPECT_FLOAT_EQ(verts[0].position.y, 0.0f);
  // Only positions are skewed; the top-right corner still maps to the top right of the picture.
  EXPECT_EQ(verts[2].uv0, (engine::Vector2{1.0f, 1.0f}));
  EXPECT_EQ(Color32(verts[0].color), Color32(Color{1.0f, 0.5f, 0.0f, 1.0f}));
}

TEST_F(ImageEffectsTest, BlurMatchesTheSlowWindowWithEdgesClamped) {
  LinearBlur blur;
  // Radius 0 has a window of one pixel. Radius 7 has one of 15, wider than the 13 x 9 texture in
  // both directions, so every window is clamped somewhere.
  for (int32_t radius : {0, 1, 2, 7}) {
    SCOPED_TRACE(radius);
    auto source = RandomTexture(13, 9);
    auto blurred = blur.Blur(source, radius, 2);
    // The blur hands back another texture, and the source's pixels are read below as the
    // reference's input.
    ASSERT_NE(blurred, source);
    EXPECT_EQ(blurred->width(), 13);
    EXPECT_EQ(blurred->height(), 9);
    EXPECT_EQ(blurred->mipmapCount(), 1);
    const auto expected = BruteBoxBlur(source->GetPixels32(), 13, 9, radius, 2);
    const auto got = blurred->GetPixels32();
    for (size_t i = 0; i < got.size(); ++i) {
      // Rounding after each pass may differ by one from the reference's.
      ASSERT_NEAR(got[i].r, expected[i].r, 1) << i;
      ASSERT_NEAR(got[i].g, expected[i].g, 1) << i;
      ASSERT_NEAR(got[i].b, expected[i].b, 1) << i;
      ASSERT_EQ(got[i].a, 255) << i;
    }
  }
}

// A negative radius counts as 0. Colours come through exactly, with no tolerance, but alpha still
// becomes 255.
TEST_F(ImageEffectsTest, BlurOfRadiusZeroOrLessKeepsEveryColour) {
  LinearBlur blur;
  auto source = RandomTexture(8, 5);
  for (int32_t radius : {0, -3}) {
    const auto got = blur.Blur(source, radius, 1)->GetPixels32();
    const auto src = source->GetPixels32();
    for (size_t i = 0; i < got.size(); ++i) {
      ASSERT_EQ(got[i], Color32(src[i].r, src[i].g, src[i].b, 255)) << i;
    }
  }
}

TEST_F(ImageEffectsTest, BlurredImageShowsTheBlurredScreenInWhite) {
  engine::ui::Image* image = nullptr;
  auto* host = ts::MakeBox("Blur", canvas_.go, 0, 0, 800, 600)->gameObject();
  // The host is kept off until radius is set, because the blurred picture is there as soon as the
  // host is switched on.
  host->SetActive(false);
  image = host->AddComponent<engine::ui::Image>();
  image->SetColor(Color::red());
  auto* blurred = host->AddComponent<BlurredImage>();
  blurred->radius = 3;
  host->SetActive(true);
  ASSERT_NE(image->sprite(), nullptr);
  EXPECT_EQ(image->sprite()->texture()->width(), 800);
  EXPECT_EQ(image->sprite()->texture()->height(), 600);
  EXPECT_EQ(image->sprite()->normalizedPivot(), (engine::Vector2{0.5f, 0.5f}));
  // The red set earlier has to be replaced, or it would tint the blurred picture.
  EXPECT_EQ(image->color(), Color::white());
}

TEST(ColorConverterTest, ReadsAndWritesHexadecimalText) {
  LogCapture log;
  struct Case {
    const char* text;
    Color32 expected;
  };
  // Short forms double each digit: F80 reads as FF 88 00, which is 255, 136, 0, and the c in f80c
  // as CC, which is 204. In the long form 80 is an alpha of 128. Without alpha digits the colour
  // is opaque, and text that cannot be read gives white.
  const Case cases[] = {
      {"ff0000", {255, 0, 0, 255}}, {"00FF0080", {0, 255, 0, 128}}, {"F80", {255, 136, 0, 255}},
      {"f80c", {255, 136, 0, 204}}, {"nothex", {255, 255, 255, 255}},  {"", {255, 255, 255, 255}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(Color32(ColorConverter::StringToColor(c.text)), c.expected);
  }
  EXPECT_EQ(log.Count(engine::LogLevel::Warning, "Could not parse color string nothex correctly"), 1u);
  // Two of the six texts cannot be read, and each logs one warning.
  EXPECT_EQ(log.Count(engine::LogLevel::Warning, "Could not parse color string"), 2u);
  // Writing drops alpha, so neither 0.3 nor 0 shows in the text. Each channel takes two digits,
  // which keeps the leading zero of 0A.
  EXPECT_EQ(ColorConverter::ColorToString(Color{1.0f, 0.0f, 0.0f, 0.3f}), "FF0000");
  EXPECT_EQ(ColorConverter::ColorToString(Color32{0x0A, 0xBC, 0xDE, 0}), "0ABCDE");
}

TEST_F(ImageEffectsTest, MaterialFloatGoesToPrivateCopiesInImageOrder) {
  auto shared = engine::Material::Create("UI/Shine");
  auto* a = ts::MakeWith<engine::ui::Image>("A", canvas_.go, 0, 0, 10, 10);
  auto* b = ts::MakeWith<engine::ui::Image>("B", canvas_.go, 0, 0, 10, 10);
  a->SetMaterial(shared);
  b->SetMaterial(shared);
  auto* changer = CreateWith<UIMaterialFloatChanger>("Changer");
  // The order of this list decides which copy belongs to which image: index 0 is A's and index 1
  // is B's.
  changer->images = {engine::Ref<engine::ui::Image>(a), engine::Ref<engine::ui::Image>(b)};
  changer->parameterId = "_Shine";
  Step();
  EXPECT_TRUE(changer->materialCopies().empty());  // unchanged value: nothing copied yet

  changer->parameterValue = 0.75f;
  Step();
  ASSERT_EQ(changer->materialCopies().size(), 2u);
  EXPECT_EQ(a->material(), changer->materialCopies()[0]);
  EXPECT_EQ(b->material(), changer->materialCopies()[1]);
  EXPECT_NE(a->material(), shared);
  EXPECT_FLOAT_EQ(a->material()->GetFloat("_Shine"), 0.75f);
  EXPECT_FLOAT_EQ(b->material()->GetFloat("_Shine"), 0.75f);
  // Both images began with the same material. Writing the value there would have changed every
  // other user of it, so it must not even have gained the property.
  EXPECT_FALSE(shared->HasProperty("_Shine"));

  // Later values reuse the copies.
  const auto copyA = a->material();
  changer->parameterValue = 0.25f;
  Step();
  // The same pointer shows that a second change writes into the existing copy instead of making
  // another.
  EXPECT_EQ(a->material(), copyA);
  EXPECT_FLOAT_EQ(copyA->GetFloat("_Shine"), 0.25f);
}

TEST_F(ImageEffectsTest, ImageColorHoldsItsColourEveryFrame) {
  engine::ui::Image* image = nullptr;
  auto* forced = MakeOnImage<ImageColor>(&image);
  forced->ImgColor = Color{0.2f, 0.4f, 0.6f, 1.0f};
  Step();
  EXPECT_EQ(image->color(), forced->ImgColor);
  // Stands for any other code that tints the image; the next Update must overwrite it.
  image->SetColor(Color::red());
  Step();
  EXPECT_EQ(image->color(), forced->ImgColor);
}

}  // namespace
