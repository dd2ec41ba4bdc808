// PNG bytes decoded into a texture, as a downloaded image becomes one. A
// decoded image must encode and decode again to the same pixels.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/render/Texture.h"
#include "fuzz/FuzzHarness.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLog();
  engine::Texture2D texture(2, 2);
  const std::vector<uint8_t> bytes(data, data + size);
  if (!texture.LoadImage(bytes)) {
    // A refused image leaves the texture as it was.
    if (texture.width() != 2 || texture.height() != 2) fuzz::Fail("a refused image changed the texture");
    return 0;
  }
  const std::vector<uint8_t> encoded = texture.EncodeToPNG();
  engine::Texture2D again(1, 1);
  if (!again.LoadImage(encoded)) fuzz::Fail("the texture's own PNG does not load");
  if (again.GetPixels32() != texture.GetPixels32()) fuzz::Fail("the texture's own PNG gives other pixels");
  return 0;
}
