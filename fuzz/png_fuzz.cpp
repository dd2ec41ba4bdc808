// PNG bytes decoded into a texture, as a downloaded image becomes one. A
// decoded image must encode and decode again to the same pixels. The bytes go
// in as they are and, when their chunk checksums do not hold, once more with
// the checksums mended: a mutated chunk otherwise never gets past its
// checksum into the decoder.
#include <cstddef>
#include <cstdint>
#include <vector>

#include <zlib.h>

#include "engine/render/Texture.h"
#include "fuzz/FuzzHarness.h"

namespace {

uint32_t Get32(const std::vector<uint8_t>& b, size_t at) {
  return static_cast<uint32_t>(b[at]) << 24 | static_cast<uint32_t>(b[at + 1]) << 16 |
         static_cast<uint32_t>(b[at + 2]) << 8 | b[at + 3];
}

// True when a checksum was rewritten.
bool MendChecksums(std::vector<uint8_t>& b) {
  bool mended = false;
  size_t at = 8;  // the signature
  while (at + 12 <= b.size()) {
    const uint64_t length = Get32(b, at);
    if (length > b.size() - at - 12) break;
    const size_t crcAt = at + 8 + static_cast<size_t>(length);
    const auto crc = static_cast<uint32_t>(crc32(0, b.data() + at + 4, static_cast<uInt>(length + 4)));
    if (Get32(b, crcAt) != crc) {
      for (int i = 0; i < 4; ++i) b[crcAt + static_cast<size_t>(i)] = static_cast<uint8_t>(crc >> (24 - 8 * i));
      mended = true;
    }
    at = crcAt + 4;
  }
  return mended;
}

void Decode(const std::vector<uint8_t>& bytes) {
  engine::Texture2D texture(2, 2);
  if (!texture.LoadImage(bytes)) {
    // A refused image leaves the texture as it was.
    if (texture.width() != 2 || texture.height() != 2) fuzz::Fail("a refused image changed the texture");
    return;
  }
  // The round trip holds four more copies of the pixels: only for images of
  // a size a device shows, so that a large one stays within the memory limit.
  if (static_cast<int64_t>(texture.width()) * texture.height() > (int64_t{1} << 22)) return;
  const std::vector<uint8_t> encoded = texture.EncodeToPNG();
  engine::Texture2D again(1, 1);
  if (!again.LoadImage(encoded)) fuzz::Fail("the texture's own PNG does not load");
  if (again.GetPixels32() != texture.GetPixels32()) fuzz::Fail("the texture's own PNG gives other pixels");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLog();
  std::vector<uint8_t> bytes(data, data + size);
  Decode(bytes);
  if (MendChecksums(bytes)) Decode(bytes);
  return 0;
}
