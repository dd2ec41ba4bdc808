#pragma once
// Compares a picture with a reference PNG kept beside the tests (a path from
// the source folder). Regenerate a reference with FREEKICK_UPDATE_REFERENCE=1
// on the test's command line, and look at it before committing.

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/Texture.h"
#include "engine/ui/ScreenCapture.h"

namespace freekick::testing {

// Glyph edges may move a little between FreeType builds: at most 2% of the
// pixels may differ by more than 24 in a channel.
inline void ExpectMatchesReference(const engine::Texture2D& picture, const std::string& relativePath) {
  const char* source = std::getenv("FREEKICK_SOURCE_DIR");
  const std::filesystem::path file = std::filesystem::path(source ? source : ".") / relativePath;
  if (std::getenv("FREEKICK_UPDATE_REFERENCE") != nullptr) {
    std::filesystem::create_directories(file.parent_path());
    ASSERT_TRUE(engine::ui::ScreenCapture::WritePNG(picture, file.string()));
    GTEST_SKIP() << "reference written to " << file << ": compare nothing this run";
  }
  std::ifstream in(file, std::ios::binary);
  ASSERT_TRUE(in) << "missing " << file;
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  engine::Texture2D reference(1, 1);
  ASSERT_TRUE(reference.LoadImage(bytes));
  ASSERT_EQ(reference.width(), picture.width());
  ASSERT_EQ(reference.height(), picture.height());
  const auto a = picture.GetPixels32(), b = reference.GetPixels32();
  size_t off = 0;
  for (size_t i = 0; i < a.size(); ++i) {
    const int d = std::max({std::abs(a[i].r - b[i].r), std::abs(a[i].g - b[i].g), std::abs(a[i].b - b[i].b),
                            std::abs(a[i].a - b[i].a)});
    off += d > 24;
  }
  EXPECT_LE(off, a.size() / 50) << off << " of " << a.size() << " pixels differ from " << file;
}

}  // namespace freekick::testing
