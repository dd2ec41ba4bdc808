#pragma once
// A box blur on the processor: per iteration a vertical then a horizontal
// pass, each a running sum over a window of 2 * radius + 1 pixels, so the
// cost does not grow with the radius. Samples past an edge repeat it.

#include <cstdint>
#include <memory>

namespace engine {
class Texture2D;
}

class LinearBlur {
 public:
  // A new texture per pass (same size and format, no mipmaps); the image
  // itself when there are no iterations. A negative radius counts as 0.
  std::shared_ptr<engine::Texture2D> Blur(const std::shared_ptr<engine::Texture2D>& image, int32_t radius,
                                          int32_t iterations);

 private:
  std::shared_ptr<engine::Texture2D> Pass(int32_t radius, bool vertical);

  float _rSum = 0.0f;
  float _gSum = 0.0f;
  float _bSum = 0.0f;
  const engine::Texture2D* _sourceImage = nullptr;
  int32_t _sourceWidth = 0;
  int32_t _sourceHeight = 0;
  int32_t _windowSize = 1;
};
