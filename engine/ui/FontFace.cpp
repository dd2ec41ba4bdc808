/*
 * Opens a font held in memory through FreeType and serves advances, line metrics and glyph bitmaps
 * from it. Open checks the face and copies its metrics; the measuring methods scale font units by
 * the pixel size and need no size set in FreeType. Render does set one, then loads, restyles and
 * rasterises the outline into a cached Glyph. HasGlyph, Advance and Render share one FT_Face,
 * whose glyph slot holds one glyph at a time, so Render copies the pixels out.
 */
#include "engine/ui/FontFace.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include FT_OUTLINE_H

#include <algorithm>
#include <cmath>

namespace engine::ui {

namespace {

// One library for the process; faces come and go with their fonts.
FT_Library Library(std::string& error) {
  static FT_Library library = nullptr;
  static FT_Error initError = FT_Init_FreeType(&library);
  if (initError != 0) {
    error = "FreeType could not start (error " + std::to_string(initError) + ")";
    return nullptr;
  }
  return library;
}

// Glyph caches are dropped whole past this, rather than growing without end.
constexpr size_t kMaxCachedGlyphs = 8192;

}  // namespace

struct FontFace::FaceHandle {
  FT_Face face = nullptr;
  ~FaceHandle() {
    if (face != nullptr) FT_Done_Face(face);
  }
};

std::shared_ptr<FontFace> FontFace::Open(std::string bytes, std::string name, std::string& error) {
  FT_Library library = Library(error);
  if (library == nullptr) return nullptr;
  std::shared_ptr<FontFace> font(new FontFace());
  font->bytes_ = std::move(bytes);
  font->name_ = std::move(name);
  font->face_ = std::make_unique<FaceHandle>();
  // The pointer is taken after the move into bytes_, as moving a short string would change the
  // address FreeType goes on reading.
  const FT_Error e = FT_New_Memory_Face(library, reinterpret_cast<const FT_Byte*>(font->bytes_.data()),
                                        static_cast<FT_Long>(font->bytes_.size()), 0, &font->face_->face);
  if (e != 0 || font->face_->face == nullptr) {
    font->face_->face = nullptr;
    error = "FreeType cannot open it as a font (error " + std::to_string(e) + ")";
    return nullptr;
  }
  FT_Face f = font->face_->face;
  // Advance, Ascender and Descender divide by the units per em, so a face without them is refused.
  if (!FT_IS_SCALABLE(f) || f->units_per_EM == 0) {
    error = "not a scalable font";
    return nullptr;
  }
  font->unitsPerEm_ = f->units_per_EM;
  font->ascender_ = f->ascender;
  font->descender_ = f->descender;
  return font;
}

FontFace::~FontFace() = default;

bool FontFace::HasGlyph(char32_t c) const { return FT_Get_Char_Index(face_->face, c) != 0; }

float FontFace::Advance(char32_t c, float pixelSize) const {
  auto it = advances_.find(c);
  if (it == advances_.end()) {
    FT_Fixed units = 0;
    const FT_UInt index = FT_Get_Char_Index(face_->face, c);
    // Kept in font units, one entry serves every pixel size: 1024 units of a 2048 em at 32 pixels
    // make 16. A failure is stored as 0.
    if (FT_Get_Advance(face_->face, index, FT_LOAD_NO_SCALE, &units) != 0) units = 0;
    it = advances_.emplace(c, static_cast<int32_t>(units)).first;
  }
  return static_cast<float>(it->second) * pixelSize / static_cast<float>(unitsPerEm_);
}

float FontFace::Ascender(float pixelSize) const {
  return static_cast<float>(ascender_) * pixelSize / static_cast<float>(unitsPerEm_);
}

float FontFace::Descender(float pixelSize) const {
  return static_cast<float>(-descender_) * pixelSize / static_cast<float>(unitsPerEm_);
}

// Null means only a size out of range; a character that fails yields a glyph of zero size. The
// pointer belongs to the cache, and a later call may clear it, so use it before rendering again.
const FontFace::Glyph* FontFace::Render(char32_t c, int32_t pixelSize, bool embolden, bool slant) {
  if (pixelSize < 1 || pixelSize > kMaxPixelSize) return nullptr;
  const auto key = std::make_tuple(c, pixelSize, (embolden ? 1 : 0) | (slant ? 2 : 0));
  if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second.get();
  if (glyphs_.size() >= kMaxCachedGlyphs) glyphs_.clear();

  FT_Face f = face_->face;
  auto glyph = std::make_unique<Glyph>();
  bool ok = true;
  if (sizeSet_ != pixelSize) {
    ok = FT_Set_Pixel_Sizes(f, 0, static_cast<FT_UInt>(pixelSize)) == 0;
    if (ok) sizeSet_ = pixelSize;
  }
  // Unhinted outlines: the same shapes whatever the FreeType build's hinting.
  ok = ok && FT_Load_Char(f, c, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) == 0;
  if (ok && f->glyph->format == FT_GLYPH_FORMAT_OUTLINE) {
    // Outline units are 1/64 pixel: the strength is 1/24 of the size, but at least half a pixel.
    // 48 pixels give 128, or 2 pixels; 10 give 26, raised to 32.
    if (embolden) FT_Outline_Embolden(&f->glyph->outline, std::max<FT_Pos>(pixelSize * 64 / 24, 32));
    if (slant) {
      FT_Matrix shear{0x10000, 0x0366A, 0, 0x10000};  // about 12 degrees
      FT_Outline_Transform(&f->glyph->outline, &shear);
    }
  }
  ok = ok && FT_Render_Glyph(f->glyph, FT_RENDER_MODE_NORMAL) == 0;
  if (ok) {
    const FT_Bitmap& bm = f->glyph->bitmap;
    glyph->width = static_cast<int32_t>(bm.width);
    glyph->height = static_cast<int32_t>(bm.rows);
    glyph->left = f->glyph->bitmap_left;
    glyph->top = f->glyph->bitmap_top;
    glyph->coverage.resize(static_cast<size_t>(glyph->width) * static_cast<size_t>(glyph->height));
    for (int32_t y = 0; y < glyph->height; ++y) {
      // With a negative pitch the last row lies first in memory: for 3 rows and pitch -8, y 0
      // reads at offset 16. Only width bytes are copied, leaving row padding out.
      const uint8_t* row = bm.pitch >= 0 ? bm.buffer + static_cast<ptrdiff_t>(y) * bm.pitch
                                         : bm.buffer + static_cast<ptrdiff_t>(glyph->height - 1 - y) * -bm.pitch;
      std::copy(row, row + glyph->width, glyph->coverage.begin() + static_cast<ptrdiff_t>(y) * glyph->width);
    }
  }
  // Failures are cached as empty glyphs: a character is tried once.
  return glyphs_.emplace(key, std::move(glyph)).first->second.get();
}

}  // namespace engine::ui
