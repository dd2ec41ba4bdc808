/*
 * Blurs a texture by alternating vertical and horizontal box averages, each pass reading the
 * result of the one before. Blur sets the window size and the source, then Pass slides three
 * colour sums along each line. Alpha is not averaged: every written pixel gets 255. Sums, source
 * and sizes live in the object, so one instance must not run two blurs at once.
 */
#include "presentation/effects/LinearBlur.h"

#include <algorithm>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Mathf.h"
#include "engine/render/Texture.h"

namespace {

uint8_t ToByte(float v) { return static_cast<uint8_t>(std::clamp(engine::Mathf::RoundToInt(v), 0, 255)); }

}  // namespace

std::shared_ptr<engine::Texture2D> LinearBlur::Blur(const std::shared_ptr<engine::Texture2D>& image, int32_t radius,
                                                    int32_t iterations) {
  if (!image) return nullptr;
  radius = std::max<int32_t>(radius, 0);
  _windowSize = radius * 2 + 1;
  std::shared_ptr<engine::Texture2D> current = image;
  for (int32_t i = 0; i < iterations; ++i) {
    // A plain pointer is enough: current owns this texture until Pass has returned and the result
    // replaces it.
    _sourceImage = current.get();
    current = Pass(radius, true);
    _sourceImage = current.get();
    current = Pass(radius, false);
  }
  _sourceImage = nullptr;
  return current;
}

std::shared_ptr<engine::Texture2D> LinearBlur::Pass(int32_t radius, bool vertical) {
  _sourceWidth = _sourceImage->width();
  _sourceHeight = _sourceImage->height();
  const int32_t w = _sourceWidth;
  const int32_t h = _sourceHeight;
  const std::vector<engine::Color32>& src = _sourceImage->drawnPixels();
  auto out = std::make_shared<engine::Texture2D>(w, h, _sourceImage->format(), false);
  engine::Color32* dst = out->MutablePixels();
  // One line (a column or a row): `count` samples, `stride` apart, from `base`.
  const int32_t lines = vertical ? w : h;
  const int32_t count = vertical ? h : w;
  // In an image 4 wide, sample 3 of column 2 is index 2 + 3 * 4 = 14, and sample 3 of row 2 is 2 *
  // 4 + 3 = 11.
  const int32_t stride = vertical ? w : 1;
  const int32_t lineStep = vertical ? 1 : w;
  const float window = static_cast<float>(_windowSize);
  for (int32_t line = 0; line < lines; ++line) {
    const int32_t base = line * lineStep;
    const auto at = [&](int32_t p) -> const engine::Color32& {
      return src[static_cast<size_t>(base + std::clamp(p, 0, count - 1) * stride)];
    };
    _rSum = _gSum = _bSum = 0.0f;
    for (int32_t p = -radius; p <= radius; ++p) {
      const engine::Color32& c = at(p);
      _rSum += c.r;
      _gSum += c.g;
      _bSum += c.b;
    }
    for (int32_t p = 0; p < count; ++p) {
      if (p > 0) {
        // Going on to sample 1 of that line, 10 leaves and 40 enters: 80 - 10 + 40 = 110, average
        // 22.
        const engine::Color32& leaving = at(p - radius - 1);
        const engine::Color32& entering = at(p + radius);
        _rSum += static_cast<float>(entering.r) - static_cast<float>(leaving.r);
        _gSum += static_cast<float>(entering.g) - static_cast<float>(leaving.g);
        _bSum += static_cast<float>(entering.b) - static_cast<float>(leaving.b);
      }
      dst[base + p * stride] = engine::Color32(ToByte(_rSum / window), ToByte(_gSum / window), ToByte(_bSum / window), 255);
    }
  }
  out->Apply(false);
  return out;
}
