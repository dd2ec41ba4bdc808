#pragma once
// A software rasterizer for pictures of what the game shows: textured,
// coloured triangles and glyph coverage blended over an RGBA image, clipped
// to a rectangle and, for masks, to a stencil. Coordinates are pixels from
// the bottom-left corner, y up (texture rows run the same way); a pixel is
// covered when its centre is inside (top-left rule on shared edges).

#include <cstdint>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace engine {

class Texture;

struct RasterVertex {
  float x = 0.0f, y = 0.0f;
  float u = 0.0f, v = 0.0f;
  Color color = Color::white();
};

// A texture's pixels as sampled: bottom row first.
struct RasterImage {
  const Color32* pixels = nullptr;
  int32_t width = 0, height = 0;
  bool bilinear = true;
  bool repeat = false;
  // The pixels a texture is drawn with; empty (null pixels) when it has none.
  static RasterImage Of(const Texture* texture);
};

struct Clip32 {
  int32_t x0, y0, x1, y1;
};

// The depth a 3D scene left over the pixels [x0, x1) x [y0, y1) of a
// picture, row by row from the bottom: 0 at the near plane, 1 at the far one
// and where nothing was drawn.
struct DepthMap {
  std::vector<float> depth;
  int32_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  // 1 outside the rect.
  float At(int32_t x, int32_t y) const {
    if (x < x0 || x >= x1 || y < y0 || y >= y1) return 1.0f;
    return depth[static_cast<size_t>(y - y0) * static_cast<size_t>(x1 - x0) + static_cast<size_t>(x - x0)];
  }
};

// A flat surface's depth over a picture: z0 + dx * x + dy * y at a pixel
// centre (x, y), as depth is linear in a plane's picture.
struct DepthPlane {
  double z0 = 0.0, dx = 0.0, dy = 0.0;
  double At(double x, double y) const { return z0 + dx * x + dy * y; }
};

class Rasterizer {
 public:
  Rasterizer(Color32* target, int32_t width, int32_t height);

  int32_t width() const { return width_; }
  int32_t height() const { return height_; }
  void Clear(Color color);
  // Replaces the pixels of [x0, x1) x [y0, y1) (inside the target), alpha included.
  void ClearRect(int32_t x0, int32_t y0, int32_t x1, int32_t y1, Color color);

  // Drawing stays inside [x0, x1) x [y0, y1), and inside the target.
  void SetClip(int32_t x0, int32_t y0, int32_t x1, int32_t y1);
  void ResetClip();
  Clip32 clip() const { return {clipX0_, clipY0_, clipX1_, clipY1_}; }

  // With a level, drawing only touches pixels whose stencil holds it.
  void SetStencilTest(int32_t level) { stencilTest_ = level; }
  void ClearStencil();
  // Raises the stencil from level - 1 to `level` where the triangles drawn
  // next cover with some alpha, instead of drawing colour.
  void BeginStencilWrite(int32_t level);
  void EndStencilWrite() { stencilWrite_ = -1; }

  // Glyph coverage over a 3D scene: with a map, coverage touches only pixels
  // where `surface` lies in front of what the map holds (nothing when it lies
  // outside 0..1). Null: no test. The map must outlive its use.
  void SetDepthTest(const DepthMap* map, DepthPlane surface = {}) {
    depthMap_ = map;
    depthSurface_ = surface;
  }

  // `image` null: the vertex colour alone.
  void DrawTriangle(const RasterVertex& a, const RasterVertex& b, const RasterVertex& c, const RasterImage* image);
  // Four corners in order (two triangles 0-1-2 and 2-3-0); an axis-aligned
  // quad takes a faster path with the same coverage.
  void DrawQuad(const RasterVertex (&q)[4], const RasterImage* image);
  // An 8-bit coverage bitmap (rows from the top) with its top-left pixel at
  // (x, yTop), in `color`.
  void DrawCoverage(int32_t x, int32_t yTop, const uint8_t* coverage, int32_t w, int32_t h, Color color);
  // The same bitmap turned (or mirrored): its top-left pixel's corner at
  // `origin`, one column to the right along `right`, one row down along
  // -`up` (pixel vectors of the target); each target pixel takes the
  // coverage of the bitmap pixel its centre falls in.
  void DrawCoverageTurned(Vector2 origin, Vector2 right, Vector2 up, const uint8_t* coverage, int32_t w, int32_t h,
                          Color color);

 private:
  struct Rgba {
    int32_t r, g, b, a;  // 0..255
  };
  void Plot(int32_t x, int32_t y, Rgba src);
  bool StencilPasses(size_t index) const;
  static Rgba Sample(const RasterImage& image, float u, float v);
  static Rgba ToRgba(const Color& c);
  static Rgba Modulate(Rgba texel, Rgba tint);
  void EnsureStencil();

  Color32* target_;
  int32_t width_, height_;
  int32_t clipX0_ = 0, clipY0_ = 0, clipX1_ = 0, clipY1_ = 0;
  int32_t stencilTest_ = -1;
  int32_t stencilWrite_ = -1;
  std::vector<uint8_t> stencil_;
  const DepthMap* depthMap_ = nullptr;
  DepthPlane depthSurface_;
};

}  // namespace engine
