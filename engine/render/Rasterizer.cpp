/*
 * Draws triangles, quads and coverage bitmaps into a Color32 buffer on the CPU. Each draw call
 * cuts its shape to the clip rectangle and hands the pixels to Plot, which applies the stencil and
 * blends; an opaque untextured quad can fill rows directly instead. Textures arrive as a
 * RasterImage view, sampled by a row step and a column step so that quads can reuse both. Clip,
 * stencil mode and depth map are state that lasts from one draw to the next, so they must be set
 * beforehand. Pixel centres lie at half coordinates and y grows upwards.
 */
#include "engine/render/Rasterizer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/RenderTexture.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {

// x / 255, rounded, for x in 0..255*255.
inline int32_t Div255(int32_t x) {
  // Adding 128 rounds to nearest, and adding x >> 8 corrects for dividing by 256 instead of 255.
  // For 65025 (255 * 255) the steps give 65153, then 65153 + 254 = 65407, then 255.
  x += 128;
  return (x + (x >> 8)) >> 8;
}

inline int32_t Channel(float c) { return static_cast<int32_t>(std::lround(std::clamp(c, 0.0f, 1.0f) * 255.0f)); }

// Twice the signed area of triangle a, b, p: positive when p lies to the left of the line from a
// to b with y up, zero when it is on the line.
inline float Edge(float ax, float ay, float bx, float by, float px, float py) {
  return (bx - ax) * (py - ay) - (by - ay) * (px - ax);
}

// Top-left rule: a pixel centre on an edge belongs to one of the two triangles sharing it.
inline bool IsTopLeft(float ax, float ay, float bx, float by) {
  // Expects the edges of a counter-clockwise triangle. With y up, an edge going down is a left
  // edge and a level edge going right is the bottom one, so centres on left and bottom edges are
  // kept.
  const float dx = bx - ax, dy = by - ay;
  return (dy < 0.0f) || (dy == 0.0f && dx > 0.0f);
}

inline int32_t WrapIndex(int32_t i, int32_t size, bool repeat) {
  if (repeat) {
    // C++ % keeps the sign of i, so a negative remainder is moved up: with size 4, -1 gives 3. The
    // size must not be zero.
    const int32_t m = i % size;
    return m < 0 ? m + size : m;
  }
  return std::clamp(i, 0, size - 1);
}

}  // namespace

// The result points into the texture's own pixels and owns nothing, so it must not be used after
// the texture is destroyed or its pixel storage is reallocated.
RasterImage RasterImage::Of(const Texture* texture) {
  RasterImage image;
  if (texture == nullptr) return image;
  const std::vector<Color32>* pixels = nullptr;
  if (const auto* t2 = dynamic_cast<const Texture2D*>(texture)) {
    pixels = &t2->drawnPixels();
  } else if (const auto* rt = dynamic_cast<const RenderTexture*>(texture)) {
    pixels = &rt->drawnPixels();
  }
  const size_t count = static_cast<size_t>(texture->width()) * static_cast<size_t>(texture->height());
  // The samplers index by width and height without checking, so a pixel list of another length is
  // refused and the image goes back unfilled.
  if (pixels == nullptr || pixels->size() != count || count == 0) return image;
  image.pixels = pixels->data();
  image.width = texture->width();
  image.height = texture->height();
  image.bilinear = texture->filterMode() != FilterMode::Point;
  image.repeat = texture->wrapMode() == TextureWrapMode::Repeat;
  return image;
}

// The target must hold width * height pixels, row after row, for as long as this object draws.
// Negative sizes become zero.
Rasterizer::Rasterizer(Color32* target, int32_t width, int32_t height)
    : target_(target), width_(std::max(width, 0)), height_(std::max(height, 0)) {
  ResetClip();
}

void Rasterizer::Clear(Color color) {
  const Color32 c(color);
  std::fill(target_, target_ + static_cast<size_t>(width_) * static_cast<size_t>(height_), c);
}

// Ignores the clip rectangle and the stencil. The end is clamped to no less than the start, so a
// reversed rectangle clears nothing.
void Rasterizer::ClearRect(int32_t x0, int32_t y0, int32_t x1, int32_t y1, Color color) {
  const Color32 c(color);
  x0 = std::clamp(x0, 0, width_), x1 = std::clamp(x1, x0, width_);
  y0 = std::clamp(y0, 0, height_), y1 = std::clamp(y1, y0, height_);
  for (int32_t y = y0; y < y1; ++y) {
    Color32* row = target_ + static_cast<size_t>(y) * static_cast<size_t>(width_);
    std::fill(row + x0, row + x1, c);
  }
}

// The range is half-open and stays inside the target, which is what lets Plot index without a
// bounds check. On a target 100 wide, -5 to 120 becomes 0 to 100; a reversed range becomes empty.
void Rasterizer::SetClip(int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
  clipX0_ = std::clamp(x0, 0, width_);
  clipY0_ = std::clamp(y0, 0, height_);
  clipX1_ = std::clamp(x1, clipX0_, width_);
  clipY1_ = std::clamp(y1, clipY0_, height_);
}

void Rasterizer::ResetClip() { SetClip(0, 0, width_, height_); }

void Rasterizer::EnsureStencil() {
  // Allocated on the first mask, so drawing without masks costs no stencil memory.
  if (stencil_.empty()) stencil_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_), 0);
}

void Rasterizer::ClearStencil() {
  if (!stencil_.empty()) std::fill(stencil_.begin(), stencil_.end(), 0);
}

// From here draws mark the stencil instead of the colours. Level 1 marks pixels that hold 0 and
// level 2 only those that hold 1, so a nested mask is cut to its parent. A level must fit in a
// byte, as Plot stores it in one.
void Rasterizer::BeginStencilWrite(int32_t level) {
  EnsureStencil();
  stencilWrite_ = level;
}

inline bool Rasterizer::StencilPasses(size_t index) const {
  // Writing takes precedence over testing. BeginStencilWrite has already allocated the stencil, so
  // it can be indexed here.
  if (stencilWrite_ >= 0) return stencil_[index] == stencilWrite_ - 1;
  if (stencilTest_ < 0) return true;
  // A stencil that was never allocated reads as all zeros: a test for 0 passes and a test for any
  // higher level fails.
  const int32_t have = stencil_.empty() ? 0 : stencil_[index];
  return have == stencilTest_;
}

inline Rasterizer::Rgba Rasterizer::ToRgba(const Color& c) { return Rgba{Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)}; }

inline Rasterizer::Rgba Rasterizer::Modulate(Rgba t, Rgba k) {
  return Rgba{Div255(t.r * k.r), Div255(t.g * k.g), Div255(t.b * k.b), Div255(t.a * k.a)};
}

namespace {

// The texture rows a sample at height v reads; one quad row reads the same ones.
struct SampleRows {
  const Color32* near = nullptr;  // point sampling: the row
  const Color32* far = nullptr;   // bilinear: the row above
  int32_t weight = 0;             // bilinear: of the row above, in 1/256
};

inline SampleRows RowsAt(const RasterImage& im, float v) {
  const size_t w = static_cast<size_t>(im.width);
  if (!im.bilinear) {
    const int32_t y = WrapIndex(static_cast<int32_t>(std::floor(v * static_cast<float>(im.height))), im.height, im.repeat);
    return SampleRows{im.pixels + static_cast<size_t>(y) * w, nullptr, 0};
  }
  // Texel centres sit at half coordinates, hence the 0.5. With height 4, v = 0.5 gives 1.5, an
  // even blend of rows 1 and 2; v = 0 gives -0.5, so row -1 blends with row 0 and wraps to 3 or
  // clamps to 0.
  const float fy = v * static_cast<float>(im.height) - 0.5f;
  const float y0f = std::floor(fy);
  const auto wy = static_cast<int32_t>((fy - y0f) * 256.0f);
  const int32_t y0 = WrapIndex(static_cast<int32_t>(y0f), im.height, im.repeat);
  const int32_t y1 = WrapIndex(static_cast<int32_t>(y0f) + 1, im.height, im.repeat);
  return SampleRows{im.pixels + static_cast<size_t>(y0) * w, im.pixels + static_cast<size_t>(y1) * w, wy};
}

// The texture columns a sample at u reads; one quad column reads the same ones.
struct SampleColumns {
  int32_t left = 0;    // point sampling: the column
  int32_t right = 0;   // bilinear: the column to the right
  int32_t weight = 0;  // bilinear: of the right column, in 1/256
};

inline SampleColumns ColumnsAt(const RasterImage& im, float u) {
  if (!im.bilinear) {
    const int32_t x = WrapIndex(static_cast<int32_t>(std::floor(u * static_cast<float>(im.width))), im.width, im.repeat);
    return SampleColumns{x, x, 0};
  }
  const float fx = u * static_cast<float>(im.width) - 0.5f;
  const float x0f = std::floor(fx);
  const auto wx = static_cast<int32_t>((fx - x0f) * 256.0f);
  const int32_t x0 = WrapIndex(static_cast<int32_t>(x0f), im.width, im.repeat);
  const int32_t x1 = WrapIndex(static_cast<int32_t>(x0f) + 1, im.width, im.repeat);
  return SampleColumns{x0, x1, wx};
}

// The rows and columns must come from the same image, since its filter mode decides whether `far`,
// null for point sampling, is read.
inline Color32 SampleAt(const RasterImage& im, const SampleRows& rows, const SampleColumns& columns) {
  if (!im.bilinear) return rows.near[columns.left];
  const int32_t x0 = columns.left, x1 = columns.right, wx = columns.weight;
  const int32_t wy = rows.weight;
  const Color32 a = rows.near[x0];
  const Color32 b = rows.near[x1];
  const Color32 c = rows.far[x0];
  const Color32 d = rows.far[x1];
  auto mix = [&](int32_t pa, int32_t pb, int32_t pc, int32_t pd) {
    const int32_t top = pa * (256 - wx) + pb * wx;
    const int32_t bottom = pc * (256 - wx) + pd * wx;
    // The two weightings each scale by 256, so the sum is shifted by 16, with 32768 added to
    // round. Mixing 100 and 200 with wx = 128 and wy = 0 gives 150.
    return static_cast<uint8_t>((top * (256 - wy) + bottom * wy + 32768) >> 16);
  };
  return Color32(mix(a.r, b.r, c.r, d.r), mix(a.g, b.g, c.g, d.g), mix(a.b, b.b, c.b, d.b), mix(a.a, b.a, c.a, d.a));
}

}  // namespace

inline Rasterizer::Rgba Rasterizer::Sample(const RasterImage& im, float u, float v) {
  const Color32 p = SampleAt(im, RowsAt(im, v), ColumnsAt(im, u));
  return Rgba{p.r, p.g, p.b, p.a};
}

// Does not check the clip: x and y must already be inside it.
inline void Rasterizer::Plot(int32_t x, int32_t y, Rgba s) {
  const size_t index = static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x);
  if (!StencilPasses(index)) return;
  // Comes before the stencil write, so fully transparent pixels do not mark a mask and its shape
  // follows the texture's alpha.
  if (s.a <= 0) return;
  if (stencilWrite_ >= 0) {
    stencil_[index] = static_cast<uint8_t>(stencilWrite_);
    return;
  }
  Color32& d = target_[index];
  if (s.a >= 255) {
    d = Color32(static_cast<uint8_t>(s.r), static_cast<uint8_t>(s.g), static_cast<uint8_t>(s.b), 255);
    return;
  }
  // Source-over blending with colours not premultiplied by alpha. Red 200 at alpha 128 over red
  // 100 gives (200 * 128 + 100 * 127) / 255, which rounds to 150.
  const int32_t inv = 255 - s.a;
  d.r = static_cast<uint8_t>(Div255(s.r * s.a + d.r * inv));
  d.g = static_cast<uint8_t>(Div255(s.g * s.a + d.g * inv));
  d.b = static_cast<uint8_t>(Div255(s.b * s.a + d.b * inv));
  // Cannot pass 255, since the second term is at most 255 - s.a.
  d.a = static_cast<uint8_t>(s.a + Div255(d.a * inv));
}

// Tests each pixel centre in the clipped bounding box against the three edges. Both windings are
// drawn, and colour and texture coordinates are interpolated linearly across the target, with no
// perspective correction.
void Rasterizer::DrawTriangle(const RasterVertex& a, const RasterVertex& b, const RasterVertex& c,
                              const RasterImage* image) {
  if (image != nullptr && image->pixels == nullptr) image = nullptr;
  float area = Edge(a.x, a.y, b.x, b.y, c.x, c.y);
  // Written as a negated comparison so that a NaN area is rejected along with a vanishing one.
  if (!(std::fabs(area) > 1e-12f)) return;
  // Counter-clockwise from here on.
  const RasterVertex* v0 = &a;
  const RasterVertex* v1 = &b;
  const RasterVertex* v2 = &c;
  // Swapping two corners flips the sign of all edge values, so inside is non-negative for either
  // winding.
  if (area < 0.0f) {
    std::swap(v1, v2);
    area = -area;
  }
  const float minX = std::min({v0->x, v1->x, v2->x}), maxX = std::max({v0->x, v1->x, v2->x});
  const float minY = std::min({v0->y, v1->y, v2->y}), maxY = std::max({v0->y, v1->y, v2->y});
  const int32_t x0 = std::max(clipX0_, static_cast<int32_t>(std::floor(minX)));
  const int32_t x1 = std::min(clipX1_, static_cast<int32_t>(std::ceil(maxX)) + 1);
  const int32_t y0 = std::max(clipY0_, static_cast<int32_t>(std::floor(minY)));
  const int32_t y1 = std::min(clipY1_, static_cast<int32_t>(std::ceil(maxY)) + 1);
  if (x0 >= x1 || y0 >= y1) return;
  const bool tl0 = IsTopLeft(v1->x, v1->y, v2->x, v2->y);
  const bool tl1 = IsTopLeft(v2->x, v2->y, v0->x, v0->y);
  const bool tl2 = IsTopLeft(v0->x, v0->y, v1->x, v1->y);
  // With one colour at all corners the tint is converted once instead of for each pixel.
  const bool flat = v0->color == v1->color && v1->color == v2->color;
  const Rgba flatTint = ToRgba(v0->color);
  for (int32_t y = y0; y < y1; ++y) {
    const float py = static_cast<float>(y) + 0.5f;
    for (int32_t x = x0; x < x1; ++x) {
      const float px = static_cast<float>(x) + 0.5f;
      const float w0 = Edge(v1->x, v1->y, v2->x, v2->y, px, py);
      const float w1 = Edge(v2->x, v2->y, v0->x, v0->y, px, py);
      const float w2 = Edge(v0->x, v0->y, v1->x, v1->y, px, py);
      if (w0 < 0.0f || w1 < 0.0f || w2 < 0.0f) continue;
      if ((w0 == 0.0f && !tl0) || (w1 == 0.0f && !tl1) || (w2 == 0.0f && !tl2)) continue;
      // Each weight is the share of the area opposite its corner: w0 belongs to the edge v1-v2, so
      // b0 is 1 at v0. Taking b2 as the remainder keeps the sum at 1.
      const float b0 = w0 / area, b1 = w1 / area, b2 = 1.0f - b0 - b1;
      Rgba tint = flatTint;
      if (!flat) {
        tint = ToRgba(Color{v0->color.r * b0 + v1->color.r * b1 + v2->color.r * b2,
                            v0->color.g * b0 + v1->color.g * b1 + v2->color.g * b2,
                            v0->color.b * b0 + v1->color.b * b1 + v2->color.b * b2,
                            v0->color.a * b0 + v1->color.a * b1 + v2->color.a * b2});
      }
      if (image != nullptr) {
        const float u = v0->u * b0 + v1->u * b1 + v2->u * b2;
        const float v = v0->v * b0 + v1->v * b1 + v2->v * b2;
        Plot(x, y, Modulate(Sample(*image, u, v), tint));
      } else {
        Plot(x, y, tint);
      }
    }
  }
}

// Quads along the axes with one colour take a direct path that needs no edge tests.
void Rasterizer::DrawQuad(const RasterVertex (&q)[4], const RasterImage* image) {
  if (image != nullptr && image->pixels == nullptr) image = nullptr;
  // The UI's quads: corners bottom-left, top-left, top-right, bottom-right,
  // edges along the axes, texture coordinates along them too.
  const bool axisAligned = q[0].x == q[1].x && q[2].x == q[3].x && q[1].y == q[2].y && q[0].y == q[3].y &&
                           q[0].u == q[1].u && q[2].u == q[3].u && q[1].v == q[2].v && q[0].v == q[3].v &&
                           q[0].color == q[1].color && q[1].color == q[2].color && q[2].color == q[3].color;
  if (!axisAligned) {
    // The two triangles share the diagonal q[0]-q[2], and the edge rule keeps a pixel centre on it
    // from being blended twice.
    DrawTriangle(q[0], q[1], q[2], image);
    DrawTriangle(q[2], q[3], q[0], image);
    return;
  }
  float left = q[0].x, right = q[2].x, bottom = q[0].y, top = q[1].y;
  float uLeft = q[0].u, uRight = q[2].u, vBottom = q[0].v, vTop = q[1].v;
  // Texture coordinates move with their edges, so a quad given right to left still shows its
  // texture mirrored.
  if (left > right) std::swap(left, right), std::swap(uLeft, uRight);
  if (bottom > top) std::swap(bottom, top), std::swap(vBottom, vTop);
  // Centres in [left, right) and [bottom, top), as the top-left rule gives.
  const int32_t x0 = std::max(clipX0_, static_cast<int32_t>(std::ceil(left - 0.5f)));
  // With left = 1.5 and right = 3.5 this covers columns 1 and 2: centre 1.5 is in and 3.5 is out.
  const int32_t x1 = std::min(clipX1_, static_cast<int32_t>(std::ceil(right - 0.5f)));
  const int32_t y0 = std::max(clipY0_, static_cast<int32_t>(std::ceil(bottom - 0.5f)));
  const int32_t y1 = std::min(clipY1_, static_cast<int32_t>(std::ceil(top - 0.5f)));
  // A quad of zero width or height also ends here, before its size is divided by below.
  if (x0 >= x1 || y0 >= y1) return;
  const Rgba tint = ToRgba(q[0].color);
  if (image == nullptr) {
    if (tint.a <= 0) return;
    // An opaque fill with no stencil in play: whole rows at once.
    if (tint.a >= 255 && stencilWrite_ < 0 && stencilTest_ < 0) {
      const Color32 c(static_cast<uint8_t>(tint.r), static_cast<uint8_t>(tint.g), static_cast<uint8_t>(tint.b), 255);
      for (int32_t y = y0; y < y1; ++y) {
        Color32* row = target_ + static_cast<size_t>(y) * static_cast<size_t>(width_);
        std::fill(row + x0, row + x1, c);
      }
      return;
    }
    for (int32_t y = y0; y < y1; ++y) {
      for (int32_t x = x0; x < x1; ++x) Plot(x, y, tint);
    }
    return;
  }
  const float du = (uRight - uLeft) / (right - left);
  const float dv = (vTop - vBottom) / (top - bottom);
  // Every row reads the same texture columns: found once for the quad.
  thread_local std::vector<SampleColumns> columns;
  // The buffer is kept per thread and keeps its capacity, so repeated quads seldom allocate.
  columns.resize(static_cast<size_t>(x1 - x0));
  for (int32_t x = x0; x < x1; ++x) {
    // Measured from the quad's own left edge, not from x0, so clipping does not shift the texture.
    // For a quad from 10 to 20 with u from 0 to 1, column 15 reads u = 0.55 wherever the clip
    // starts.
    const float u = uLeft + (static_cast<float>(x) + 0.5f - left) * du;
    columns[static_cast<size_t>(x - x0)] = ColumnsAt(*image, u);
  }
  // A white tint leaves the texel as it is (Div255(t * 255) == t).
  const bool tinted = tint.r != 255 || tint.g != 255 || tint.b != 255 || tint.a != 255;
  for (int32_t y = y0; y < y1; ++y) {
    const float v = vBottom + (static_cast<float>(y) + 0.5f - bottom) * dv;
    const SampleRows rows = RowsAt(*image, v);
    for (int32_t x = x0; x < x1; ++x) {
      const Color32 p = SampleAt(*image, rows, columns[static_cast<size_t>(x - x0)]);
      const Rgba texel{p.r, p.g, p.b, p.a};
      Plot(x, y, tinted ? Modulate(texel, tint) : texel);
    }
  }
}

// Draws a w by h bitmap of coverage bytes in one colour, as for text, with its first row at yTop
// and later rows below it. Coverage scales the alpha: 128 under an opaque colour blends at alpha
// 128.
void Rasterizer::DrawCoverage(int32_t x, int32_t yTop, const uint8_t* coverage, int32_t w, int32_t h, Color color) {
  const Rgba tint = ToRgba(color);
  for (int32_t row = 0; row < h; ++row) {
    const int32_t y = yTop - row;
    if (y < clipY0_ || y >= clipY1_) continue;
    const uint8_t* line = coverage + static_cast<size_t>(row) * static_cast<size_t>(w);
    for (int32_t col = 0; col < w; ++col) {
      const int32_t px = x + col;
      if (px < clipX0_ || px >= clipX1_ || line[col] == 0) continue;
      if (depthMap_ != nullptr) {
        const double z = depthSurface_.At(px + 0.5, y + 0.5);
        // Depths outside 0..1 are dropped, and a depth equal to the stored one counts as hidden.
        if (z < 0.0 || z > 1.0 || z >= depthMap_->At(px, y)) continue;
      }
      Plot(px, y, Rgba{tint.r, tint.g, tint.b, Div255(tint.a * line[col])});
    }
  }
}

// Walks the target pixels and maps each centre back into the bitmap, so a turned or enlarged
// bitmap leaves no holes. The nearest cell is used, without smoothing.
void Rasterizer::DrawCoverageTurned(Vector2 origin, Vector2 right, Vector2 up, const uint8_t* coverage, int32_t w,
                                    int32_t h, Color color) {
  // Bitmap (col, row) lands at origin + right * col - up * row.
  const float det = right.x * -up.y - (-up.x) * right.y;
  // The determinant vanishes when `right` and `up` are parallel or one is zero, and the mapping
  // then has no inverse.
  if (w <= 0 || h <= 0 || std::fabs(det) < 1e-6f) return;
  const Vector2 corners[4] = {origin, origin + right * static_cast<float>(w), origin - up * static_cast<float>(h),
                              origin + right * static_cast<float>(w) - up * static_cast<float>(h)};
  float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
  // The turned bitmap's bounding box limits the pixels to visit; those outside the bitmap itself
  // are rejected one by one below.
  for (const Vector2& c : corners) {
    minX = std::min(minX, c.x), maxX = std::max(maxX, c.x);
    minY = std::min(minY, c.y), maxY = std::max(maxY, c.y);
  }
  const Rgba tint = ToRgba(color);
  const int32_t x0 = std::max(clipX0_, static_cast<int32_t>(std::floor(minX)));
  const int32_t x1 = std::min(clipX1_, static_cast<int32_t>(std::ceil(maxX)));
  const int32_t y0 = std::max(clipY0_, static_cast<int32_t>(std::floor(minY)));
  const int32_t y1 = std::min(clipY1_, static_cast<int32_t>(std::ceil(maxY)));
  for (int32_t y = y0; y < y1; ++y) {
    for (int32_t x = x0; x < x1; ++x) {
      const float dx = static_cast<float>(x) + 0.5f - origin.x, dy = static_cast<float>(y) + 0.5f - origin.y;
      // Solve [right, -up] * (col, row) = (dx, dy).
      const float col = (dx * -up.y - (-up.x) * dy) / det;
      // With right = (2, 0) and up = (0, 2) the determinant is -4, so an offset of (3, -1) gives
      // col 1.5 and row 0.5, which is column 1 of row 0.
      const float row = (right.x * dy - right.y * dx) / det;
      // Must come before the casts: -0.3 would truncate to cell 0 and smear the bitmap's edge, and
      // larger negatives cannot be converted to size_t.
      if (col < 0.0f || row < 0.0f || col >= static_cast<float>(w) || row >= static_cast<float>(h)) continue;
      const uint8_t c = coverage[static_cast<size_t>(row) * static_cast<size_t>(w) + static_cast<size_t>(col)];
      if (c == 0) continue;
      if (depthMap_ != nullptr) {
        const double z = depthSurface_.At(x + 0.5, y + 0.5);
        if (z < 0.0 || z > 1.0 || z >= depthMap_->At(x, y)) continue;
      }
      Plot(x, y, Rgba{tint.r, tint.g, tint.b, Div255(tint.a * c)});
    }
  }
}

}  // namespace engine
