#pragma once
// Fonts. A font loaded from a font resource (engine/Assets.h) is measured
// and drawn with its own faces through FreeType. Other fonts (the default
// "Arial", fonts made by name) are a deterministic model: glyph advances come
// from a fixed table of widths per character class, scaled by size and style;
// pictures draw them with the fallback faces. Either way advances and line
// metrics are whole pixels. Characters a text needs are requested into the
// font's texture and recorded, as a real font atlas would rasterise them.

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace engine::ui {

class FontFace;

// The faces of a font by style; only the regular one is required.
struct FontFaces {
  std::shared_ptr<FontFace> regular, bold, italic, boldItalic;
};

enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };

struct CharacterInfo {
  char32_t index = 0;
  int32_t size = 0;
  FontStyle style = FontStyle::Normal;
  float advance = 0.0f;
  // Glyph box relative to the pen on the baseline.
  float minX = 0.0f, maxX = 0.0f, minY = 0.0f, maxY = 0.0f;
};

class Font {
 public:
  explicit Font(std::string name);
  Font(std::string name, FontFaces faces);
  const std::string& name() const { return name_; }

  // Shared model fonts by name; the default font is "Arial". Cleared with the engine.
  static std::shared_ptr<Font> Get(const std::string& name);
  static std::shared_ptr<Font> Default();

  bool hasFaces() const { return faces_.regular != nullptr; }
  // The face that draws `style`, and whether it must be thickened or slanted
  // for want of a face of that style. Model fonts answer with the fallback
  // faces; null when there are none.
  FontFace* FaceFor(FontStyle style, bool& embolden, bool& slant) const;
  // What draws model fonts: the font resource "fonts/Default", else DejaVu
  // Sans from the system fonts. Null (logged once) when neither opens.
  static const FontFaces* FallbackFaces();

  float Advance(char32_t c, int32_t size, FontStyle style) const;
  float Ascent(int32_t size) const;
  float Descent(int32_t size) const;  // positive, below the baseline
  float LineHeight(int32_t size) const { return Ascent(size) + Descent(size); }

  void RequestCharactersInTexture(std::string_view utf8, int32_t size, FontStyle style = FontStyle::Normal);
  void RequestCharacter(char32_t c, int32_t size, FontStyle style);
  bool HasCharacterInTexture(char32_t c, int32_t size, FontStyle style) const;
  // False when the character was never requested at that size and style.
  bool GetCharacterInfo(char32_t c, CharacterInfo& info, int32_t size, FontStyle style) const;
  size_t textureCharacterCount() const { return texture_.size(); }

 private:
  std::string name_;
  FontFaces faces_;
  std::set<std::tuple<char32_t, int32_t, int32_t>> texture_;
  int32_t revision_ = 0;
};

// UTF-8 to code points; invalid bytes become U+FFFD.
std::u32string DecodeUtf8(std::string_view text);

struct TextGenerationSettings {
  std::shared_ptr<Font> font;
  int32_t fontSize = 14;
  FontStyle fontStyle = FontStyle::Normal;
  Color color = Color::white();
  int32_t alignment = 0;  // a TextAnchor value
  bool richText = true;
  float lineSpacing = 1.0f;
  bool wrapHorizontal = true;   // false: lines overflow the width
  bool truncateVertical = true; // false: lines overflow the height
  Vector2 generationExtents;
  Vector2 pivot{0.5f, 0.5f};
  bool resizeTextForBestFit = false;
  int32_t resizeTextMinSize = 10;
  int32_t resizeTextMaxSize = 40;
};

struct TextLineInfo {
  int32_t startCharIdx = 0;  // index in the source text
  float height = 0.0f;
  float topY = 0.0f;
};

// A visible character of a layout, matching its four vertices.
struct GlyphQuad {
  char32_t c = 0;
  int32_t size = 0;
  FontStyle style = FontStyle::Normal;
};

class TextGenerator {
 public:
  // Lays `text` out; returns false when no font is given.
  bool Populate(std::string_view text, const TextGenerationSettings& settings);
  // Four vertices per visible (non-blank) character, in text order.
  const std::vector<Vector3>& vertexPositions() const { return positions_; }
  const std::vector<Color>& vertexColors() const { return colors_; }
  // One per visible character (four vertices each).
  const std::vector<GlyphQuad>& glyphs() const { return glyphs_; }
  // The font laid out with.
  const std::shared_ptr<Font>& font() const { return font_; }
  const std::vector<TextLineInfo>& lines() const { return lines_; }
  int32_t characterCountVisible() const { return visible_; }
  int32_t lineCount() const { return static_cast<int32_t>(lines_.size()); }
  int32_t fontSizeUsedForBestFit() const { return sizeUsed_; }
  Rect rectExtents() const { return extents_; }
  // The characters laid out (source order), visible or blank, with truncation applied.
  const std::u32string& layoutText() const { return laidOut_; }

  float GetPreferredWidth(std::string_view text, const TextGenerationSettings& settings);
  float GetPreferredHeight(std::string_view text, const TextGenerationSettings& settings);

 private:
  std::vector<Vector3> positions_;
  std::vector<Color> colors_;
  std::vector<GlyphQuad> glyphs_;
  std::shared_ptr<Font> font_;
  std::vector<TextLineInfo> lines_;
  std::u32string laidOut_;
  int32_t visible_ = 0;
  int32_t sizeUsed_ = 0;
  Rect extents_;
};

}  // namespace engine::ui
