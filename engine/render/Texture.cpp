/*
 * Keeps a texture's pixels as one row-major vector and converts it to and from PNG through libpng.
 * Reads find their pixel through Index, which wraps both coordinates; SetPixel and SetPixels32
 * mark the texture dirty until Apply clears the mark and counts the upload. pixels_ must hold
 * exactly width_ * height_ entries, so code that changes the size replaces the pixels in the same
 * call. Once Apply has dropped readable_, calls such as GetPixel, SetPixels32 and LoadImage log an
 * error and do nothing else.
 */
#include "engine/render/Texture.h"

#include <png.h>

#include <algorithm>
#include <cctype>
#include <cstring>

#include "engine/Debug.h"
#include "engine/math/Mathf.h"

namespace engine {

namespace {

// Deflate makes at most 1032 bytes of one, so a file too short for the rows
// it declares (a filter byte and at least one bit a pixel each) cannot hold
// the image: its header alone must not make us allocate the pixels.
constexpr uint64_t kMaxInflateRatio = 1032;

bool RowsFit(const png_image& image, size_t fileBytes) {
  // Rounds the bits up to whole bytes and adds the filter byte. A 4096x4096 image needs at least
  // 513 * 4096 = 2101248 bytes of rows, so a file under 2037 bytes is refused.
  const uint64_t leastRowBytes = 1 + (static_cast<uint64_t>(image.width) + 7) / 8;
  return static_cast<uint64_t>(fileBytes) * kMaxInflateRatio >= leastRowBytes * image.height;
}

// libpng allocates a chunk's declared length before it reads the chunk, so a
// file of a few dozen bytes can ask for 2 GB. No chunk of a real file runs
// past its end; such a file is refused before libpng sees it.
std::optional<std::string> ChunkPastEnd(const uint8_t* data, size_t size) {
  static constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  // Data without the signature is passed on rather than refused here, so that libpng reports why
  // it is no PNG.
  if (size < sizeof kSignature || std::memcmp(data, kSignature, sizeof kSignature) != 0) return std::nullopt;
  uint64_t at = sizeof kSignature;
  // Each step needs the 8 bytes of length and type; a shorter remainder ends the walk and is left
  // to libpng.
  while (at + 8 <= size) {
    const uint64_t length = static_cast<uint64_t>(data[at]) << 24 | static_cast<uint64_t>(data[at + 1]) << 16 |
                            static_cast<uint64_t>(data[at + 2]) << 8 | data[at + 3];
    std::string type(reinterpret_cast<const char*>(data + at + 4), 4);
    // This test comes before the length check so that bytes trailing the end chunk are not read as
    // chunks.
    if (type == "IEND") break;
    // The 12 bytes are the length, type and checksum fields, 4 each, which the declared length
    // leaves out. The sum is 64-bit, so a length near 4 GB cannot wrap round and pass.
    if (at + 12 + length > size) {
      for (char& c : type) {
        // The type comes straight from the file and goes into a message, so anything but a letter
        // is masked.
        if (!std::isalpha(static_cast<unsigned char>(c))) c = '?';
      }
      return "chunk '" + type + "' of " + std::to_string(length) + " bytes runs past the end of the file (" +
             std::to_string(size) + " bytes)";
    }
    at += 12 + length;
  }
  return std::nullopt;
}

int32_t Wrap(int32_t v, int32_t size, TextureWrapMode mode) {
  switch (mode) {
    case TextureWrapMode::Clamp:
      return std::clamp(v, 0, size - 1);
    case TextureWrapMode::Repeat: {
      // The remainder takes the sign of v, so negatives need a shift: at size 3, -1 gives -1 and
      // then 2, the last pixel.
      int32_t m = v % size;
      return m < 0 ? m + size : m;
    }
    case TextureWrapMode::Mirror: {
      // One period is the row forwards and then backwards, with the edge pixels doubled. At size 3
      // the period is 6: v = 3 folds to 6 - 1 - 3 = 2, and v = -1 becomes 5 and folds to 0.
      const int32_t period = size * 2;
      int32_t m = v % period;
      if (m < 0) m += period;
      return m < size ? m : period - 1 - m;
    }
    case TextureWrapMode::MirrorOnce: {
      const int32_t m = v < 0 ? -v - 1 : v;
      return std::clamp(m, 0, size - 1);
    }
  }
  return 0;
}

int32_t MipCount(int32_t w, int32_t h) {
  int32_t count = 1;
  int32_t side = std::max(w, h);
  // Halves the larger side, rounding down, until it reaches 1: 200x100 goes 200, 100, 50, 25, 12,
  // 6, 3, 1, which makes 8 levels.
  while (side > 1) {
    side /= 2;
    ++count;
  }
  return count;
}

}  // namespace

void Texture::SetAnisoLevel(int32_t level) { anisoLevel_ = std::clamp(level, 0, 16); }

Texture2D::Texture2D(int32_t width, int32_t height, TextureFormat format, bool mipChain) : format_(format) {
  if (width < 1 || height < 1) {
    Debug::LogWarning("Texture2D: size " + std::to_string(width) + "x" + std::to_string(height) + " raised to at least 1x1");
  }
  if (width > kMaxSide || height > kMaxSide) {
    Debug::LogError("Texture2D: size " + std::to_string(width) + "x" + std::to_string(height) + " clamped to " +
                    std::to_string(kMaxSide) + " a side");
  }
  width_ = std::clamp(width, 1, kMaxSide);
  height_ = std::clamp(height, 1, kMaxSide);
  // Counted from the clamped sides, so it has to follow them; Fill below needs them too, to size
  // the pixel vector.
  mipmapCount_ = mipChain ? MipCount(width_, height_) : 1;
  Fill(Color32(255, 255, 255, 255));
}

void Texture2D::Fill(Color32 color) {
  pixels_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_), color);
}

size_t Texture2D::Index(int32_t x, int32_t y) const {
  // Wrapping first keeps the result inside pixels_ for coordinates off the texture; with width 3
  // and Repeat, (-1, 0) reads index 2.
  const int32_t wx = Wrap(x, width_, wrapMode());
  const int32_t wy = Wrap(y, height_, wrapMode());
  return static_cast<size_t>(wy) * static_cast<size_t>(width_) + static_cast<size_t>(wx);
}

Color Texture2D::GetPixel(int32_t x, int32_t y) const {
  if (!readable_) {
    Debug::LogError("Texture2D '" + name() + "' is not readable");
    return Color::clear();
  }
  return Color(pixels_[Index(x, y)]);
}

void Texture2D::SetPixel(int32_t x, int32_t y, Color color) {
  if (!readable_) {
    Debug::LogError("Texture2D '" + name() + "' is not readable");
    return;
  }
  // Writes outside the texture are dropped, not wrapped.
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  pixels_[Index(x, y)] = Color32(color);
  dirty_ = true;
}

std::vector<Color> Texture2D::GetPixels() const {
  if (!readable_) {
    Debug::LogError("Texture2D '" + name() + "' is not readable");
    return {};
  }
  std::vector<Color> out;
  out.reserve(pixels_.size());
  for (const auto& p : pixels_) out.emplace_back(p);
  return out;
}

std::vector<Color32> Texture2D::GetPixels32() const {
  if (!readable_) {
    Debug::LogError("Texture2D '" + name() + "' is not readable");
    return {};
  }
  return pixels_;
}

bool Texture2D::SetPixels(const std::vector<Color>& pixels) {
  std::vector<Color32> converted;
  converted.reserve(pixels.size());
  for (const auto& c : pixels) converted.emplace_back(c);
  // The readable and count checks, the error messages and the dirty mark all come from
  // SetPixels32.
  return SetPixels32(converted);
}

bool Texture2D::SetPixels32(const std::vector<Color32>& pixels) {
  if (!readable_) {
    Debug::LogError("Texture2D '" + name() + "' is not readable");
    return false;
  }
  if (pixels.size() != pixels_.size()) {
    Debug::LogError("Texture2D::SetPixels: " + std::to_string(pixels.size()) + " pixels given, " +
                    std::to_string(pixels_.size()) + " needed");
    return false;
  }
  pixels_ = pixels;
  dirty_ = true;
  return true;
}

void Texture2D::Apply(bool /*updateMipmaps*/, bool makeNoLongerReadable) {
  dirty_ = false;
  ++applyCount_;
  // The pixels stay as the device's copy: still drawn, no longer readable.
  if (makeNoLongerReadable) readable_ = false;
}

bool Texture2D::Reinitialize(int32_t width, int32_t height) {
  // Unlike the constructor, this refuses a bad size instead of clamping it, and does so before any
  // field changes, so a failed call leaves the texture as it was.
  if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide || !readable_) {
    Debug::LogError("Texture2D::Reinitialize: cannot resize '" + name() + "' to " + std::to_string(width) + "x" +
                    std::to_string(height));
    return false;
  }
  width_ = width;
  height_ = height;
  if (mipmapCount_ > 1) mipmapCount_ = MipCount(width_, height_);
  Fill(Color32(255, 255, 255, 255));
  dirty_ = true;
  return true;
}

std::vector<uint8_t> Texture2D::EncodeToPNG() const {
  if (!readable_) {
    Debug::LogError("Texture2D '" + name() + "' is not readable");
    return {};
  }
  std::vector<uint8_t> out;
  if (auto why = EncodePNG(pixels_.data(), width_, height_, out)) {
    Debug::LogError("Texture2D::EncodeToPNG: " + *why);
    return {};
  }
  return out;
}

std::optional<std::string> Texture2D::EncodePNG(const Color32* pixels, int32_t width, int32_t height,
                                                std::vector<uint8_t>& png) {
  png.clear();
  if (pixels == nullptr || width < 1 || height < 1) return std::string("no pixels");
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = PNG_FORMAT_RGBA;
  static_assert(sizeof(Color32) == 4);
  // libpng counts the stride in components, not bytes; the two agree here because each of the four
  // components is 8 bits wide.
  const auto stride = static_cast<png_int_32>(width) * 4;
  // A negative stride walks our bottom-up rows from the top. Asking libpng for
  // the size first compresses the whole picture once more, so the buffer gets
  // the largest size an encoding can take and is cut down after.
  png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(image);
  // With a null buffer the call only measures and puts the needed size in `size`.
  if (size == 0 && !png_image_write_to_memory(&image, nullptr, &size, 0, pixels, -stride, nullptr)) {
    std::string why = image.message;
    png_image_free(&image);
    return why;
  }
  png.resize(size);
  // `size` goes in as the buffer's capacity and comes back as the bytes written, which the resize
  // below cuts the vector to.
  if (!png_image_write_to_memory(&image, png.data(), &size, 0, pixels, -stride, nullptr)) {
    std::string why = image.message;
    png_image_free(&image);
    png.clear();
    return why;
  }
  png.resize(size);
  return std::nullopt;
}

std::optional<std::string> Texture2D::DecodePNG(const uint8_t* data, size_t size, int32_t& width, int32_t& height,
                                                std::vector<Color32>& pixels) {
  if (data == nullptr || size == 0) return std::string("no data");
  if (auto why = ChunkPastEnd(data, size)) return why;
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, data, size)) {
    std::string why = std::string("not a readable PNG (") + image.message + ")";
    png_image_free(&image);
    return why;
  }
  const auto side = static_cast<png_uint_32>(kMaxSide);
  // Only the header has been read so far, so these tests run before the pixels are allocated. The
  // side limit alone is not enough: 8193x8192 passes it but has 67117056 pixels, above the limit
  // of 67108864.
  if (image.width == 0 || image.height == 0 || image.width > side || image.height > side ||
      static_cast<int64_t>(image.width) * image.height > kMaxPixels || !RowsFit(image, size)) {
    std::string why = "image size " + std::to_string(image.width) + "x" + std::to_string(image.height) + " refused";
    png_image_free(&image);
    return why;
  }
  // Set after the header is read, since that call fills in the file's own format; this makes
  // libpng convert palette, grey or 16-bit images to 8-bit RGBA.
  image.format = PNG_FORMAT_RGBA;
  std::vector<Color32> decoded(static_cast<size_t>(image.width) * image.height);
  const auto stride = static_cast<png_int_32>(image.width) * 4;
  // A negative stride writes the rows bottom-up, as textures keep them.
  if (!png_image_finish_read(&image, nullptr, decoded.data(), -stride, nullptr)) {
    std::string why = std::string("corrupt PNG (") + image.message + ")";
    png_image_free(&image);
    return why;
  }
  // The outputs are written only here, so a failed decode leaves the caller's values untouched.
  // png_image_finish_read has already released libpng's state.
  width = static_cast<int32_t>(image.width);
  height = static_cast<int32_t>(image.height);
  pixels = std::move(decoded);
  return std::nullopt;
}

bool Texture2D::LoadImage(const std::vector<uint8_t>& data, bool markNonReadable) {
  if (!readable_) {
    Debug::LogError("Texture2D::LoadImage: '" + name() + "' is not readable");
    return false;
  }
  int32_t w = 0, h = 0;
  std::vector<Color32> pixels;
  // Decoding goes into locals, so bad data cannot leave a new size with old pixels.
  if (auto why = DecodePNG(data.data(), data.size(), w, h, pixels)) {
    Debug::LogError("Texture2D::LoadImage: " + *why);
    return false;
  }
  width_ = w;
  height_ = h;
  if (mipmapCount_ > 1) mipmapCount_ = MipCount(width_, height_);
  pixels_ = std::move(pixels);
  // Runs after the new pixels are in place: it clears any pending mark, counts as an upload and,
  // if asked, locks the texture, after which another LoadImage is refused.
  Apply(true, markNonReadable);
  return true;
}

}  // namespace engine
