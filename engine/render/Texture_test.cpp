#include "engine/render/Texture.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"
#include "testing/EngineFixture.h"

using namespace engine;

namespace {

class TextureTest : public EngineFixture {};

TEST_F(TextureTest, PixelsWrapOnReadAndDropOutsideWrites) {
  Texture2D t(3, 2, TextureFormat::RGBA32, false);
  t.SetPixel(0, 0, Color::red());
  t.SetPixel(2, 1, Color::blue());
  t.SetPixel(5, 5, Color::green());  // outside: ignored
  EXPECT_TRUE(t.hasPendingChanges());
  t.SetWrapMode(TextureWrapMode::Repeat);
  EXPECT_EQ(t.GetPixel(3, 2), Color::red());
  EXPECT_EQ(t.GetPixel(-1, -1), Color::blue());
  t.SetWrapMode(TextureWrapMode::Clamp);
  EXPECT_EQ(t.GetPixel(-4, -4), Color::red());
  EXPECT_EQ(t.GetPixel(9, 9), Color::blue());
  // Rows run from the bottom left.
  auto pixels = t.GetPixels32();
  EXPECT_EQ(pixels[0], Color32(255, 0, 0, 255));
  EXPECT_EQ(pixels[5], Color32(0, 0, 255, 255));
  t.Apply();
  EXPECT_FALSE(t.hasPendingChanges());
  EXPECT_EQ(t.applyCount(), 1);
}

TEST_F(TextureTest, SetPixelsNeedsTheRightCount) {
  Texture2D t(2, 2);
  EXPECT_FALSE(t.SetPixels(std::vector<Color>(3, Color::black())));
  EXPECT_EQ(t.GetPixel(0, 0), Color::white());
  EXPECT_TRUE(t.SetPixels(std::vector<Color>(4, Color::black())));
  EXPECT_EQ(t.GetPixel(1, 1), Color::black());
}

TEST_F(TextureTest, NonReadableTextureRefusesCpuAccess) {
  Texture2D t(2, 2);
  t.Apply(false, true);
  EXPECT_FALSE(t.isReadable());
  EXPECT_EQ(t.GetPixel(0, 0), Color::clear());
  EXPECT_TRUE(t.EncodeToPNG().empty());
  EXPECT_GE(log().Count(LogLevel::Error, "not readable"), 2u);
}

TEST_F(TextureTest, PngRoundTripKeepsPixelsAndOrientation) {
  Texture2D t(4, 3, TextureFormat::RGBA32, false);
  for (int32_t y = 0; y < 3; ++y)
    for (int32_t x = 0; x < 4; ++x)
      t.SetPixel(x, y, Color32(static_cast<uint8_t>(x * 60), static_cast<uint8_t>(y * 100), 7, static_cast<uint8_t>(255 - x)));
  const auto png = t.EncodeToPNG();
  ASSERT_GT(png.size(), 8u);
  EXPECT_EQ(png[1], 'P');

  Texture2D back(1, 1);
  ASSERT_TRUE(back.LoadImage(png));
  EXPECT_EQ(back.width(), 4);
  EXPECT_EQ(back.height(), 3);
  EXPECT_EQ(back.GetPixels32(), t.GetPixels32());
}

TEST_F(TextureTest, PngTopRowIsTheTextureTopRow) {
  // A 1x2 image: red on top, blue below, as a PNG stores it top first.
  Texture2D t(1, 2, TextureFormat::RGBA32, false);
  t.SetPixel(0, 1, Color::red());
  t.SetPixel(0, 0, Color::blue());
  Texture2D flipped(1, 1);
  ASSERT_TRUE(flipped.LoadImage(t.EncodeToPNG()));
  EXPECT_EQ(flipped.GetPixel(0, 1), Color::red());
  EXPECT_EQ(flipped.GetPixel(0, 0), Color::blue());
}

TEST_F(TextureTest, BadImageDataLeavesTextureAlone) {
  Texture2D t(2, 2);
  t.SetPixel(0, 0, Color::red());
  auto png = t.EncodeToPNG();
  std::vector<uint8_t> truncated(png.begin(), png.begin() + static_cast<long>(png.size() / 2));
  for (const auto& data : {std::vector<uint8_t>{}, std::vector<uint8_t>{1, 2, 3, 4, 5, 6, 7, 8, 9}, truncated}) {
    Texture2D target(5, 5);
    EXPECT_FALSE(target.LoadImage(data));
    EXPECT_EQ(target.width(), 5);
    EXPECT_EQ(target.GetPixel(0, 0), Color::white());
  }
  EXPECT_EQ(log().Count(LogLevel::Error, "LoadImage"), 3u);
}

// The PNG of a small texture whose header claims another size (checksum mended).
std::vector<uint8_t> PngClaimingSize(uint32_t width, uint32_t height) {
  Texture2D t(2, 2);
  std::vector<uint8_t> png = t.EncodeToPNG();
  auto put = [&](size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) png[at + static_cast<size_t>(i)] = static_cast<uint8_t>(v >> (24 - 8 * i));
  };
  // Signature (8), then the header chunk: length (4), "IHDR", width, height, ..., CRC at 29.
  put(16, width);
  put(20, height);
  put(29, static_cast<uint32_t>(crc32(0, png.data() + 12, 17)));
  return png;
}

TEST_F(TextureTest, ImageHeadersThatCannotBeRealAreRefusedBeforeAllocating) {
  // Each header below asks for up to a gigabyte of pixels from a file of a few
  // dozen bytes; none may be allocated.
  const struct {
    uint32_t width, height;
  } cases[] = {
      {16384, 16384},  // within the largest side, but 1 GiB of pixels
      {8193, 8192},    // past the pixel bound
      {4096, 4096},    // within every bound, but far more rows than the file can inflate to
      {20000, 1},      // past the largest side
  };
  for (const auto& c : cases) {
    Texture2D target(3, 3);
    EXPECT_FALSE(target.LoadImage(PngClaimingSize(c.width, c.height))) << c.width << "x" << c.height;
    EXPECT_EQ(target.width(), 3);
  }
  EXPECT_EQ(log().Count(LogLevel::Error, "refused"), 4u);
  // The header patch itself leaves a loadable image.
  Texture2D same(1, 1);
  EXPECT_TRUE(same.LoadImage(PngClaimingSize(2, 2)));
}

TEST_F(TextureTest, AChunkLongerThanTheFileIsRefused) {
  // A small image with a text chunk after its header that claims 2 GB: the
  // decoder would allocate that much before finding the bytes missing.
  std::vector<uint8_t> png = PngClaimingSize(2, 2);
  const uint8_t chunk[] = {0x7a, 0x54, 0x58, 0x74, 'z', 'T', 'X', 't', 0, 0, 0, 0};
  png.insert(png.begin() + 33, std::begin(chunk), std::end(chunk));
  Texture2D target(3, 3);
  EXPECT_FALSE(target.LoadImage(png));
  EXPECT_EQ(target.width(), 3);
  EXPECT_EQ(log().Count(LogLevel::Error, "chunk 'zTXt' of 2052348020 bytes runs past the end of the file"), 1u);

  // Trailing bytes after the end chunk are not chunks.
  std::vector<uint8_t> trailing = PngClaimingSize(2, 2);
  trailing.insert(trailing.end(), std::begin(chunk), std::end(chunk));
  Texture2D same(1, 1);
  EXPECT_TRUE(same.LoadImage(trailing));
  EXPECT_EQ(same.width(), 2);
}

TEST_F(TextureTest, SpriteClipsRectAndPlacesBoundsAroundPivot) {
  auto tex = std::make_shared<Texture2D>(200, 100);
  auto s = Sprite::Create(tex, Rect(0, 0, 200, 100), {0.0f, 0.0f}, 100.0f);
  EXPECT_EQ(s->texture(), tex);
  EXPECT_EQ(s->pivot(), Vector2(0, 0));
  EXPECT_EQ(s->bounds().center, Vector3(1.0f, 0.5f, 0));
  EXPECT_EQ(s->bounds().size(), Vector3(2, 1, 0));
  auto clipped = Sprite::Create(tex, Rect(150, 50, 100, 100));
  EXPECT_EQ(clipped->rect().width, 50.0f);
  EXPECT_EQ(clipped->rect().height, 50.0f);
  EXPECT_TRUE(log().Contains(LogLevel::Error, "outside"));
}

TEST_F(TextureTest, RenderTextureLocksItsShapeOnceCreated) {
  auto rt = RenderTexture::Create(256, 128, 16, RenderTextureFormat::ARGB32);
  rt->SetAntiAliasing(4);
  rt->SetAntiAliasing(3);  // refused
  EXPECT_EQ(rt->antiAliasing(), 4);
  rt->SetAnisoLevel(40);
  EXPECT_EQ(rt->anisoLevel(), 16);
  ASSERT_TRUE(rt->CreateBuffers());
  rt->SetWidth(512);
  rt->SetUseMipMap(true);
  EXPECT_EQ(rt->width(), 256);
  EXPECT_FALSE(rt->useMipMap());
  rt->SetFilterMode(FilterMode::Point);  // sampling state may change
  EXPECT_EQ(rt->filterMode(), FilterMode::Point);
  rt->DiscardContents();
  EXPECT_EQ(rt->discardCount(), 1);
  rt->Release();
  EXPECT_FALSE(rt->IsCreated());
  rt->SetWidth(512);
  EXPECT_EQ(rt->width(), 512);
  EXPECT_EQ(RenderTexture(8, 8, 20).depth(), 24);
}

TEST_F(TextureTest, UnsupportedFormatIsNotCreated) {
  EXPECT_TRUE(RenderTexture::SupportsFormat(RenderTextureFormat::ARGBHalf));
  RenderTexture::SetFormatSupported(RenderTextureFormat::ARGBHalf, false);
  RenderTexture rt(4, 4, 0, RenderTextureFormat::ARGBHalf);
  EXPECT_FALSE(rt.CreateBuffers());
  EXPECT_FALSE(rt.IsCreated());
  Restart();
  EXPECT_TRUE(RenderTexture::SupportsFormat(RenderTextureFormat::ARGBHalf));
}

TEST_F(TextureTest, BlitAndDrawTextureAreRecordedAgainstTheTarget) {
  auto src = std::make_shared<Texture2D>(16, 16);
  auto dst = RenderTexture::Create(64, 32, 0);
  auto mat = Material::Create("Hidden/Mask");
  Graphics::Blit(src, dst, mat, 1);
  EXPECT_EQ(RenderTexture::active(), dst);
  EXPECT_EQ(dst->contentsVersion(), 1);
  EXPECT_TRUE(dst->IsCreated());
  Graphics::DrawTexture(Rect(4, 4, 8, 8), src, Rect(0, 0, 0.5f, 0.5f), mat);
  RenderTexture::SetActive(nullptr);
  Graphics::DrawTexture(Rect(0, 0, 10, 10), src);

  const auto& r = Graphics::records();
  ASSERT_EQ(r.size(), 3u);
  EXPECT_EQ(r[0].kind, DrawRecord::Kind::Blit);
  EXPECT_EQ(r[0].material, mat);
  EXPECT_EQ(r[0].pass, 1);
  EXPECT_EQ(r[0].destinationRect.width, 64.0f);
  EXPECT_EQ(r[1].destination, dst);
  EXPECT_EQ(r[1].sourceRect.width, 0.5f);
  EXPECT_EQ(r[1].destinationRect.x, 4.0f);
  EXPECT_EQ(r[2].destination, nullptr);
  EXPECT_EQ(dst->contentsVersion(), 2);

  // A released target stops being the active one.
  RenderTexture::SetActive(dst);
  dst->Release();
  EXPECT_EQ(RenderTexture::active(), nullptr);
  Graphics::Blit(nullptr, dst);
  EXPECT_EQ(Graphics::records().size(), 3u);

  Graphics::Blit(src, dst, Vector2(0.5f, 0.25f), Vector2(0.5f, 0.0f));
  ASSERT_EQ(Graphics::records().size(), 4u);
  const Rect part = Graphics::records().back().sourceRect;
  EXPECT_EQ(part.x, 0.5f);
  EXPECT_EQ(part.width, 0.5f);
  EXPECT_EQ(part.height, 0.25f);
  EXPECT_EQ(Graphics::records().back().material, nullptr);
}

TEST_F(TextureTest, ARegisteredPixelShaderWritesEachCoveredPixelOfTheTarget) {
  // The shader paints its uv into red and green, so the test sees which part of
  // the source each pixel read and that only the rectangle was written.
  Graphics::RegisterPixelShader("Test/UvShader", [](const Material&, Vector2 uv) { return Color(uv.x, uv.y, 0, 1); });
  auto target = RenderTexture::Create(4, 2, 0, RenderTextureFormat::ARGB32);
  auto material = Material::Create("Test/UvShader");
  RenderTexture::SetActive(target);
  Graphics::DrawTexture(Rect{0, 0, 2, 2}, nullptr, Rect{0, 0, 1, 1}, material, -1);
  RenderTexture::SetActive(nullptr);
  const Color32* px = target->ColorBuffer();
  ASSERT_NE(px, nullptr);
  EXPECT_EQ(px[0].r, Color32(Color(0.25f, 0, 0, 1)).r);  // bottom left: uv (0.25, 0.25)
  EXPECT_EQ(px[1].r, Color32(Color(0.75f, 0, 0, 1)).r);
  EXPECT_EQ(px[4].g, Color32(Color(0, 0.75f, 0, 1)).g);  // second row from the bottom
  EXPECT_EQ(px[2].a, 0);                                 // outside the rectangle: untouched
  EXPECT_TRUE(Graphics::HasPixelShader("Test/UvShader"));
  EXPECT_FALSE(Graphics::HasPixelShader("Standard"));
}

}  // namespace
