#pragma once
// Textures hold pixels in memory only. Row 0 is the bottom row, as texture
// coordinates run upwards; PNG files start at the top, so encoding and
// decoding flip the rows.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/Object.h"
#include "engine/math/Color.h"

namespace engine {

enum class TextureWrapMode { Repeat, Clamp, Mirror, MirrorOnce };
enum class FilterMode { Point, Bilinear, Trilinear };
enum class TextureFormat { Alpha8, RGB24, RGBA32, ARGB32, RGB565, RGBA4444 };

class Texture : public Object {
 public:
  // Largest side of any texture; bigger ones are refused (or clamped, with
  // an error) rather than allocated.
  static constexpr int32_t kMaxSide = 16384;
  // Decoded images are refused above this many pixels (256 MiB of RGBA).
  static constexpr int64_t kMaxPixels = 64ll * 1024 * 1024;

  int32_t width() const { return width_; }
  int32_t height() const { return height_; }
  TextureWrapMode wrapMode() const { return wrapMode_; }
  void SetWrapMode(TextureWrapMode mode) { wrapMode_ = mode; }
  FilterMode filterMode() const { return filterMode_; }
  void SetFilterMode(FilterMode mode) { filterMode_ = mode; }
  // 0..16; values outside are clamped.
  int32_t anisoLevel() const { return anisoLevel_; }
  void SetAnisoLevel(int32_t level);
  float mipMapBias() const { return mipMapBias_; }
  void SetMipMapBias(float bias) { mipMapBias_ = bias; }

 protected:
  Texture() = default;
  int32_t width_ = 0;
  int32_t height_ = 0;

 private:
  TextureWrapMode wrapMode_ = TextureWrapMode::Repeat;
  FilterMode filterMode_ = FilterMode::Bilinear;
  int32_t anisoLevel_ = 1;
  float mipMapBias_ = 0.0f;
};

class Texture2D : public Texture {
 public:
  // Sizes below 1 become 1 (with a warning). New textures are opaque white
  // until written, as a blank upload reads on most devices.
  Texture2D(int32_t width, int32_t height, TextureFormat format = TextureFormat::RGBA32, bool mipChain = true);

  TextureFormat format() const { return format_; }
  int32_t mipmapCount() const { return mipmapCount_; }
  bool isReadable() const { return readable_; }

  // Coordinates outside the texture follow the wrap mode (Clamp or Repeat;
  // the mirror modes fold back). Reading a non-readable texture logs an error
  // and returns clear.
  Color GetPixel(int32_t x, int32_t y) const;
  void SetPixel(int32_t x, int32_t y, Color color);
  // Row by row from the bottom left.
  std::vector<Color> GetPixels() const;
  std::vector<Color32> GetPixels32() const;
  // The count must match width * height; otherwise an error and no change.
  bool SetPixels(const std::vector<Color>& pixels);
  bool SetPixels32(const std::vector<Color32>& pixels);

  // Uploads the pending writes. After makeNoLongerReadable the pixels can no
  // longer be read or written from the CPU.
  void Apply(bool updateMipmaps = true, bool makeNoLongerReadable = false);
  // Writes since the last Apply.
  bool hasPendingChanges() const { return dirty_; }
  int32_t applyCount() const { return applyCount_; }

  // Resizes; the contents become undefined (here: opaque white).
  bool Reinitialize(int32_t width, int32_t height);

  // 8-bit RGBA PNG of the current pixels; empty when not readable.
  std::vector<uint8_t> EncodeToPNG() const;
  // Replaces size and pixels with a decoded PNG and applies them. On bad data
  // logs an error, returns false and leaves the texture as it was.
  bool LoadImage(const std::vector<uint8_t>& data, bool markNonReadable = false);
  // Encodes bottom-up rows as an 8-bit RGBA PNG into `png` without logging (any
  // thread may call it); the reason when it cannot.
  static std::optional<std::string> EncodePNG(const Color32* pixels, int32_t width, int32_t height,
                                              std::vector<uint8_t>& png);
  // Decodes a PNG into bottom-up rows without logging; the reason when it cannot.
  static std::optional<std::string> DecodePNG(const uint8_t* data, size_t size, int32_t& width, int32_t& height,
                                              std::vector<Color32>& pixels);

  // What the device would draw with, readable or not (the rasterizer reads it).
  const std::vector<Color32>& drawnPixels() const { return pixels_; }
  // Direct access for drawing into the texture; marks it written.
  Color32* MutablePixels() {
    dirty_ = true;
    return pixels_.data();
  }

 private:
  size_t Index(int32_t x, int32_t y) const;
  void Fill(Color32 color);

  TextureFormat format_;
  int32_t mipmapCount_ = 1;
  bool readable_ = true;
  bool dirty_ = false;
  int32_t applyCount_ = 0;
  std::vector<Color32> pixels_;
};

}  // namespace engine
