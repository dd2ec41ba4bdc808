/*
 * Start launches one routine for each entry that has a font, and the routines run side by side,
 * each requesting a single glyph and then yielding until the next frame.
 */
#include "ui/widgets/ForcedCacheFont.h"

#include "engine/FieldVisitor.h"
#include "engine/TypeRegistry.h"

ENGINE_REGISTER_TYPE(ForcedCacheFont, engine::Component);

const char* const ForcedCacheFont::kPrecacheFontGlyphsString =
    "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789!@#$%^&*()-_+=~`[]{}|\\:;\"'<>,.?/ ";

void ForcedCacheFont::CacheFont::Fields(engine::FieldVisitor& v) {
  v.Field("font", font);
  v.Field("size", size);
  v.Field("style", style);
}

// Parameters are taken by value because the routine outlives the call: Start has returned long
// before the last glyph. With 95 characters, an entry takes 95 frames.
engine::Routine ForcedCacheFont::PrecacheFontGlyphs(std::shared_ptr<engine::ui::Font> font, int32_t fontSize,
                                                    engine::ui::FontStyle style, std::string glyphs) {
  for (char c : glyphs) {
    if (!font) co_return;
    font->RequestCharactersInTexture(std::string_view(&c, 1), fontSize, style);
    co_await engine::NextFrame{};
  }
}

void ForcedCacheFont::Start() {
  for (const CacheFont& entry : cacheFonts) {
    if (entry.font) StartRoutine(PrecacheFontGlyphs(entry.font, entry.size, entry.style, kPrecacheFontGlyphsString));
  }
}

void ForcedCacheFont::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("cacheFonts", cacheFonts);
}
