#pragma once
// One face of a font file, opened with FreeType: metrics in font units (so
// layout does not depend on hinting) and anti-aliased glyph bitmaps, cached
// per size. Main thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace engine::ui {

class FontFace {
 public:
  // Glyphs are not rendered above this many pixels (data may ask for any size).
  static constexpr int32_t kMaxPixelSize = 1024;

  struct Glyph {
    int32_t width = 0, height = 0;  // bitmap size in pixels
    int32_t left = 0, top = 0;      // bitmap's top-left from the pen on the baseline (y up)
    std::vector<uint8_t> coverage;  // rows from the top, 0..255
  };

  // Opens the font file's first face; null, with the reason in `error`, when
  // FreeType cannot read it.
  static std::shared_ptr<FontFace> Open(std::string bytes, std::string name, std::string& error);
  ~FontFace();
  FontFace(const FontFace&) = delete;
  FontFace& operator=(const FontFace&) = delete;

  const std::string& name() const { return name_; }
  bool HasGlyph(char32_t c) const;
  // Pen advance of `c` at `pixelSize`, unhinted.
  float Advance(char32_t c, float pixelSize) const;
  // Above and below the baseline at `pixelSize` (both positive).
  float Ascender(float pixelSize) const;
  float Descender(float pixelSize) const;

  // The glyph of `c` at a pixel size, thickened and/or slanted for a style
  // the font has no face of. Null for sizes outside 1..kMaxPixelSize and for
  // characters FreeType cannot render.
  const Glyph* Render(char32_t c, int32_t pixelSize, bool embolden, bool slant);

 private:
  FontFace() = default;
  struct FaceHandle;
  std::unique_ptr<FaceHandle> face_;
  std::string bytes_;  // FreeType reads the face from this memory
  std::string name_;
  int32_t unitsPerEm_ = 2048;
  int32_t ascender_ = 0, descender_ = 0;
  mutable std::map<char32_t, int32_t> advances_;  // font units
  std::map<std::tuple<char32_t, int32_t, int32_t>, std::unique_ptr<Glyph>> glyphs_;
  int32_t sizeSet_ = 0;
};

}  // namespace engine::ui
