#pragma once
// Renders the common characters of some fonts into their glyph textures
// ahead of use, one character a frame for each font, so the first text that
// needs them does not stall.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Routine.h"
#include "engine/ui/Font.h"

class ForcedCacheFont : public engine::MonoBehaviour {
 public:
  struct CacheFont {
    std::shared_ptr<engine::ui::Font> font;
    int32_t size = 14;
    engine::ui::FontStyle style = engine::ui::FontStyle::Normal;
    void Fields(engine::FieldVisitor& v);
  };

  // a-z, A-Z, 0-9, 32 punctuation characters and a space: 95 in all.
  static const char* const kPrecacheFontGlyphsString;

  std::vector<CacheFont> cacheFonts;

  static engine::Routine PrecacheFontGlyphs(std::shared_ptr<engine::ui::Font> font, int32_t fontSize,
                                            engine::ui::FontStyle style, std::string glyphs);

  void Start() override;
  void Fields(engine::FieldVisitor& v) override;
};
