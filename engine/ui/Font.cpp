/*
 * Measures characters and turns text into positioned quads. Text is decoded from UTF-8, Parse
 * strips the rich text tags into styled glyphs, LayOut breaks these into lines, and Populate
 * aligns the lines and emits four vertices per visible character. Font supplies the advances and
 * line metrics, from its faces or from the width model, and records the characters requested. The
 * preferred size queries share the same parsing and layout, so they measure text the way Populate
 * places it.
 */
#include "engine/ui/Font.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/Engine.h"
#include "engine/ui/FontFace.h"

namespace engine::ui {

namespace {

// The map is a function-local static, so it exists by the time any other static initialiser asks
// for it.
std::map<std::string, std::shared_ptr<Font>>& Fonts() {
  static std::map<std::string, std::shared_ptr<Font>> fonts;
  return fonts;
}
// Initialising this constant registers the hook. Clearing the map drops only its own references: a
// font still held elsewhere lives on, and the next Get of that name makes a new one.
[[maybe_unused]] const bool kResetHook = (OnEngineReset([] { Fonts().clear(); }), true);

bool IsBlank(char32_t c) { return c == U' ' || c == U'\t' || c == U'\n' || c == U'\r' || c == 0x3000 || c == 0xA0; }

// Width as a fraction of the font size. The narrow and wide sets are tested before the letter
// ranges, so 'I' gets 0.33 and 'M' 0.85 rather than the 0.65 of other capitals.
float EmWidth(char32_t c) {
  if (c == U' ' || c == 0xA0) return 0.25f;
  if (c == U'\t') return 1.0f;
  if (c >= 0x2E80) return 1.0f;  // CJK and friends: full width
  if (c < 128) {
    const char a = static_cast<char>(c);
    if (std::string_view("il.,:;'|!").find(a) != std::string_view::npos) return 0.25f;
    if (std::string_view("fjrtI()[]{}").find(a) != std::string_view::npos) return 0.33f;
    if (std::string_view("mwMW@").find(a) != std::string_view::npos) return 0.85f;
    if (a >= 'A' && a <= 'Z') return 0.65f;
    if (a >= '0' && a <= '9') return 0.55f;
    return 0.5f;
  }
  return 0.6f;
}

bool IsBold(FontStyle s) { return s == FontStyle::Bold || s == FontStyle::BoldAndItalic; }
bool IsItalic(FontStyle s) { return s == FontStyle::Italic || s == FontStyle::BoldAndItalic; }
FontStyle Combine(bool bold, bool italic) {
  return bold ? (italic ? FontStyle::BoldAndItalic : FontStyle::Bold) : (italic ? FontStyle::Italic : FontStyle::Normal);
}

}  // namespace

// A bad lead byte, a cut-off sequence or a wrong continuation byte gives one U+FFFD and skips a
// single byte, so decoding picks up again at the next valid lead. The bytes E2 82 41 give two
// U+FFFD and then 'A'.
std::u32string DecodeUtf8(std::string_view s) {
  std::u32string out;
  out.reserve(s.size());
  size_t i = 0;
  while (i < s.size()) {
    const auto b = static_cast<unsigned char>(s[i]);
    // The lead byte's top bits give the length: 110 means two bytes, 1110 three, 11110 four. A
    // continuation byte in lead position gets 0.
    int len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
    if (len == 0 || i + static_cast<size_t>(len) > s.size()) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    char32_t c = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
    bool ok = true;
    for (int k = 1; k < len; ++k) {
      const auto cb = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
      if ((cb >> 6) != 2) {
        ok = false;
        break;
      }
      c = (c << 6) | (cb & 0x3F);
    }
    if (!ok) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    out.push_back(c);
    i += static_cast<size_t>(len);
  }
  return out;
}

// ---------------------------------------------------------------- Font

Font::Font(std::string name) : name_(std::move(name)) {}
Font::Font(std::string name, FontFaces faces) : name_(std::move(name)), faces_(std::move(faces)) {}

// Tries the exact face first, then the nearest one with the missing trait imitated: bold italic
// goes to bold slanted, then italic thickened, then regular with both. The flags are reset before
// the first return, so they are set even when the result is null. The pointer is borrowed from the
// face set.
FontFace* Font::FaceFor(FontStyle style, bool& embolden, bool& slant) const {
  const FontFaces* faces = hasFaces() ? &faces_ : FallbackFaces();
  embolden = slant = false;
  if (faces == nullptr || !faces->regular) return nullptr;
  const bool bold = IsBold(style), italic = IsItalic(style);
  if (bold && italic && faces->boldItalic) return faces->boldItalic.get();
  if (bold && italic && faces->bold) return slant = true, faces->bold.get();
  if (bold && italic && faces->italic) return embolden = true, faces->italic.get();
  if (bold && !italic && faces->bold) return faces->bold.get();
  if (italic && !bold && faces->italic) return faces->italic.get();
  embolden = bold;
  slant = italic;
  return faces->regular.get();
}

// Callers asking for the same name share one object, and with it the record of requested
// characters.
std::shared_ptr<Font> Font::Get(const std::string& name) {
  auto& fonts = Fonts();
  auto it = fonts.find(name);
  if (it != fonts.end()) return it->second;
  auto font = std::make_shared<Font>(name);
  fonts.emplace(name, font);
  return font;
}

std::shared_ptr<Font> Font::Default() { return Get("Arial"); }

float Font::Advance(char32_t c, int32_t size, FontStyle style) const {
  if (c == U'\n' || c == U'\r') return 0.0f;
  if (hasFaces()) {
    bool embolden = false, slant = false;
    const FontFace* face = FaceFor(style, embolden, slant);
    // Thickening widens the glyph by a 24th of the size but at least one pixel: 2 at size 48, 1 at
    // size 12.
    const float extra = embolden ? std::max(1.0f, static_cast<float>(size) / 24.0f) : 0.0f;
    // A tab is measured as four spaces. The face can't be null here, because hasFaces means there
    // is a regular one to fall back on.
    return std::round(face->Advance(c == U'\t' ? U' ' : c, static_cast<float>(size)) * (c == U'\t' ? 4.0f : 1.0f) + extra);
  }
  const float scale = IsBold(style) ? 1.1f : 1.0f;
  // At size 20 an 'a' advances 0.5 * 20 = 10 pixels, or 11 in bold.
  return std::round(EmWidth(c) * static_cast<float>(size) * scale);
}

float Font::Ascent(int32_t size) const {
  if (hasFaces()) return std::round(faces_.regular->Ascender(static_cast<float>(size)));
  // Ascent and descent are rounded separately, so their sum, the line height, is whole too: size
  // 20 gives 16 + 5 = 21.
  return std::round(static_cast<float>(size) * 0.8f);
}
float Font::Descent(int32_t size) const {
  if (hasFaces()) return std::round(faces_.regular->Descender(static_cast<float>(size)));
  return std::round(static_cast<float>(size) * 0.25f);
}

void Font::RequestCharacter(char32_t c, int32_t size, FontStyle style) {
  // The revision rises only when the character, size and style were not yet in the set; repeated
  // requests leave it alone.
  if (texture_.emplace(c, size, static_cast<int32_t>(style)).second) ++revision_;
}

void Font::RequestCharactersInTexture(std::string_view utf8, int32_t size, FontStyle style) {
  for (char32_t c : DecodeUtf8(utf8)) {
    if (!IsBlank(c)) RequestCharacter(c, size, style);
  }
}

bool Font::HasCharacterInTexture(char32_t c, int32_t size, FontStyle style) const {
  return texture_.count({c, size, static_cast<int32_t>(style)}) > 0;
}

bool Font::GetCharacterInfo(char32_t c, CharacterInfo& info, int32_t size, FontStyle style) const {
  if (!HasCharacterInTexture(c, size, style)) return false;
  info.index = c;
  info.size = size;
  info.style = style;
  info.advance = Advance(c, size, style);
  // The box spans the full advance and the font's line metrics, not the glyph's own outline.
  info.minX = 0.0f;
  info.maxX = info.advance;
  info.minY = -Descent(size);
  info.maxY = Ascent(size);
  return true;
}

// ---------------------------------------------------------------- layout

namespace {

struct Glyph {
  char32_t c;
  int32_t size;  // 0: the base size
  FontStyle style;
  Color color;
  // Index into the decoded source, which runs ahead of the glyph's position in the list once tags
  // have been removed.
  int32_t source;
};

bool ParseColorTag(std::u32string_view v, Color& out) {
  std::string ascii;
  for (char32_t c : v) {
    // Refused before the cast to char, which would turn other code points into unrelated
    // characters.
    if (c > 127) return false;
    ascii.push_back(static_cast<char>(c));
  }
  return Color::TryParseHtmlString(ascii, out);
}

bool ParseInt(std::u32string_view v, int32_t& out) {
  // Six digits at most keep the value to 999999, so the sum can't overflow. Signs are refused, and
  // out is written only on success.
  if (v.empty() || v.size() > 6) return false;
  int32_t n = 0;
  for (char32_t c : v) {
    if (c < U'0' || c > U'9') return false;
    n = n * 10 + static_cast<int32_t>(c - U'0');
  }
  out = n;
  return true;
}

// Splits off the supported tags; anything else stays literal text.
std::vector<Glyph> Parse(const std::u32string& text, const TextGenerationSettings& s) {
  std::vector<Glyph> out;
  out.reserve(text.size());
  // Depths rather than flags, so that nested tags close one at a time; a bold or italic base style
  // counts as one open level.
  int32_t boldDepth = IsBold(s.fontStyle) ? 1 : 0;
  int32_t italicDepth = IsItalic(s.fontStyle) ? 1 : 0;
  // The innermost open size or colour is at the back. A closing tag with nothing open is still
  // removed from the text.
  std::vector<int32_t> sizes;
  std::vector<Color> colors;
  for (size_t i = 0; i < text.size(); ++i) {
    if (s.richText && text[i] == U'<') {
      const size_t close = text.find(U'>', i);
      if (close != std::u32string::npos) {
        std::u32string_view tag(text.data() + i + 1, close - i - 1);
        bool known = true;
        if (tag == U"b") {
          ++boldDepth;
        } else if (tag == U"/b") {
          boldDepth = std::max(0, boldDepth - 1);
        } else if (tag == U"i") {
          ++italicDepth;
        } else if (tag == U"/i") {
          italicDepth = std::max(0, italicDepth - 1);
        } else if (tag.substr(0, 5) == U"size=") {
          int32_t n = 0;
          if (ParseInt(tag.substr(5), n) && n > 0) {
            sizes.push_back(n);
          } else {
            known = false;
          }
        } else if (tag == U"/size") {
          if (!sizes.empty()) sizes.pop_back();
        } else if (tag.substr(0, 6) == U"color=") {
          Color c;
          if (ParseColorTag(tag.substr(6), c)) {
            colors.push_back(c);
          } else {
            known = false;
          }
        } else if (tag == U"/color") {
          if (!colors.empty()) colors.pop_back();
        } else {
          known = false;
        }
        if (known) {
          // The loop's own increment then steps past the '>'. An unknown tag falls through
          // instead, so its '<' is kept as a glyph and the rest follows as ordinary text.
          i = close;
          continue;
        }
      }
    }
    // Size 0 defers to the base size, so best fit can lay out one parsed list at many sizes.
    out.push_back(Glyph{text[i], sizes.empty() ? 0 : sizes.back(), Combine(boldDepth > 0, italicDepth > 0),
                        colors.empty() ? s.color : colors.back(), static_cast<int32_t>(i)});
  }
  return out;
}

struct Line {
  // Indices into the parsed glyph list.
  std::vector<size_t> glyphs;
  float width = 0.0f;   // without trailing blanks
  float height = 0.0f;
  float ascent = 0.0f;
  int32_t start = 0;
};

struct Layout {
  std::vector<Line> lines;
  float maxWidth = 0.0f;
  float totalHeight = 0.0f;
};

// Fills lines greedily, a word at a time. Two measures are kept: pen includes trailing blanks and
// decides where the next glyph goes, while line.width stops at the last visible glyph and serves
// alignment and extents.
Layout LayOut(const std::vector<Glyph>& glyphs, int32_t baseSize, const TextGenerationSettings& s, const Font& font,
              int32_t sourceLength) {
  Layout result;
  const float width = s.generationExtents.x;
  const bool wrap = s.wrapHorizontal && width > 0.0f;
  auto sizeOf = [&](const Glyph& g) { return g.size > 0 ? g.size : baseSize; };
  auto adv = [&](const Glyph& g) { return font.Advance(g.c, sizeOf(g), g.style); };

  Line line;
  line.start = glyphs.empty() ? sourceLength : glyphs[0].source;
  float pen = 0.0f;  // includes trailing blanks
  // Closes the current line with the metrics of its tallest glyph and starts a new one at
  // nextStart. A line without glyphs takes the base size's metrics, so an empty line still has
  // height.
  auto finish = [&](int32_t nextStart) {
    float h = 0.0f, a = 0.0f;
    for (size_t gi : line.glyphs) {
      h = std::max(h, font.LineHeight(sizeOf(glyphs[gi])));
      a = std::max(a, font.Ascent(sizeOf(glyphs[gi])));
    }
    if (line.glyphs.empty() || h == 0.0f) {
      h = std::max(h, font.LineHeight(baseSize));
      a = std::max(a, font.Ascent(baseSize));
    }
    // Spacing stretches the distance to the next line but leaves the baseline where it was below
    // the top.
    line.height = h * s.lineSpacing;
    line.ascent = a;
    result.maxWidth = std::max(result.maxWidth, line.width);
    result.totalHeight += line.height;
    result.lines.push_back(std::move(line));
    line = Line{};
    line.start = nextStart;
    pen = 0.0f;
  };
  auto place = [&](size_t gi) {
    line.glyphs.push_back(gi);
    pen += adv(glyphs[gi]);
    if (!IsBlank(glyphs[gi].c)) line.width = pen;
  };

  size_t i = 0;
  while (i < glyphs.size()) {
    const Glyph& g = glyphs[i];
    if (g.c == U'\n') {
      // The newline stays in the line it ends, so it counts towards the height and appears in
      // layoutText.
      line.glyphs.push_back(i);
      finish(i + 1 < glyphs.size() ? glyphs[i + 1].source : sourceLength);
      ++i;
      continue;
    }
    if (IsBlank(g.c)) {
      place(i);
      ++i;
      continue;
    }
    size_t end = i;
    float wordWidth = 0.0f;
    while (end < glyphs.size() && !IsBlank(glyphs[end].c)) wordWidth += adv(glyphs[end++]);
    // With a width of 100 and pen at 60, a word of 50 would reach 110 and moves to the next line.
    // A line holding only blanks isn't broken, since the word would gain an empty line above it.
    if (wrap && line.width > 0.0f && pen + wordWidth > width) finish(glyphs[i].source);
    for (size_t k = i; k < end; ++k) {
      // A word wider than the whole line breaks between characters.
      if (wrap && line.width > 0.0f && pen + adv(glyphs[k]) > width) finish(glyphs[k].source);
      place(k);
    }
    i = end;
  }
  // Runs for empty text too, so a layout has at least one line; text ending in a newline gets an
  // empty last line.
  finish(sourceLength);
  return result;
}

// An axis that may overflow is not checked, nor is the width when wrapping. The small tolerance
// absorbs rounding error in the summed heights.
bool Fits(const Layout& l, const TextGenerationSettings& s) {
  if (s.truncateVertical && l.totalHeight > s.generationExtents.y + 0.001f) return false;
  if (!s.wrapHorizontal && l.maxWidth > s.generationExtents.x + 0.001f) return false;
  return true;
}

}  // namespace

// Earlier results are cleared before the font check, so a failed call leaves no stale vertices
// behind.
bool TextGenerator::Populate(std::string_view text, const TextGenerationSettings& s) {
  positions_.clear();
  colors_.clear();
  glyphs_.clear();
  font_ = s.font;
  lines_.clear();
  laidOut_.clear();
  visible_ = 0;
  extents_ = Rect{};
  sizeUsed_ = s.fontSize;
  if (!s.font) return false;
  Font& font = *s.font;
  const std::u32string source = DecodeUtf8(text);
  const auto sourceLength = static_cast<int32_t>(source.size());
  const std::vector<Glyph> glyphs = Parse(source, s);

  int32_t size = std::max(0, s.fontSize);
  // Binary search for the largest size that fits, relying on larger sizes being harder to fit. For
  // 10 to 40 it tries 25, and if that fits, 33. When nothing fits, the minimum is used. Sizes set
  // by tags stay fixed throughout.
  if (s.resizeTextForBestFit) {
    int32_t lo = std::max(1, s.resizeTextMinSize), hi = std::max(lo, s.resizeTextMaxSize);
    int32_t best = lo;
    while (lo <= hi) {
      const int32_t mid = lo + (hi - lo) / 2;
      if (Fits(LayOut(glyphs, mid, s, font, sourceLength), s)) {
        best = mid;
        lo = mid + 1;
      } else {
        hi = mid - 1;
      }
    }
    size = best;
  }
  sizeUsed_ = size;
  const Layout layout = LayOut(glyphs, size, s, font, sourceLength);

  // Lines that do not fit whole are dropped when truncating (even the first).
  size_t kept = layout.lines.size();
  float keptHeight = layout.totalHeight;
  if (s.truncateVertical) {
    float h = 0.0f;
    kept = 0;
    for (const Line& l : layout.lines) {
      // Stops at the first line that doesn't fit, even if a later one is shorter. With height 50
      // and lines of 21, two are kept.
      if (h + l.height > s.generationExtents.y + 0.001f) break;
      h += l.height;
      ++kept;
    }
    keptHeight = h;
  }

  const Vector2 ext = s.generationExtents;
  // Coordinates are relative to the pivot with y upwards: a 200 by 100 area with a centred pivot
  // runs from -100 to 100 and from 50 down to -50.
  const float xMin = -s.pivot.x * ext.x;
  const float yMax = (1.0f - s.pivot.y) * ext.y;
  // The remainder picks the column and the quotient the row: alignment 5 gives 1.0 and 0.5, which
  // is right and middle.
  const float hAlign = static_cast<float>(s.alignment % 3) * 0.5f;
  const float vAlign = static_cast<float>(s.alignment / 3) * 0.5f;
  // Only the kept lines count, so truncated text is still aligned by what is shown.
  float top = yMax - (ext.y - keptHeight) * vAlign;
  float minX = 0, maxX = 0, minY = 0, maxY = 0;
  bool any = false;
  for (size_t li = 0; li < kept; ++li) {
    const Line& line = layout.lines[li];
    lines_.push_back(TextLineInfo{line.start, line.height, top});
    const float baseline = top - line.ascent;
    float pen = xMin + (ext.x - line.width) * hAlign;
    for (size_t gi : line.glyphs) {
      const Glyph& g = glyphs[gi];
      const int32_t gs = g.size > 0 ? g.size : size;
      const float a = font.Advance(g.c, gs, g.style);
      // Blanks are recorded here and move the pen below, but get no quad, so glyphs_ and
      // layoutText have different indices.
      laidOut_.push_back(g.c);
      if (!IsBlank(g.c)) {
        font.RequestCharacter(g.c, gs, g.style);
        const float y0 = baseline - font.Descent(gs), y1 = baseline + font.Ascent(gs);
        // Bottom left, top left, top right, bottom right; the colours follow with one copy per
        // vertex.
        positions_.insert(positions_.end(), {Vector3{pen, y0, 0.0f}, Vector3{pen, y1, 0.0f}, Vector3{pen + a, y1, 0.0f},
                                             Vector3{pen + a, y0, 0.0f}});
        colors_.insert(colors_.end(), 4, g.color);
        glyphs_.push_back(GlyphQuad{g.c, gs, g.style});
        ++visible_;
        if (!any) {
          minX = pen, maxX = pen + a, minY = y0, maxY = y1;
          any = true;
        }
        minX = std::min(minX, pen);
        maxX = std::max(maxX, pen + a);
        minY = std::min(minY, y0);
        maxY = std::max(maxY, y1);
      }
      pen += a;
    }
    top -= line.height;
  }
  if (any) extents_ = Rect::MinMaxRect(minX, minY, maxX, maxY);
  return true;
}

// With wrapping off, only newlines end lines, so the result is the widest of them. Best fit is off
// as well, so fontSize is used as given.
float TextGenerator::GetPreferredWidth(std::string_view text, const TextGenerationSettings& settings) {
  if (!settings.font) return 0.0f;
  TextGenerationSettings s = settings;
  s.wrapHorizontal = false;
  s.truncateVertical = false;
  s.resizeTextForBestFit = false;
  const std::u32string source = DecodeUtf8(text);
  return LayOut(Parse(source, s), s.fontSize, s, *s.font, static_cast<int32_t>(source.size())).maxWidth;
}

// Wrapping is left as set, so the height depends on generationExtents.x; the height limit is
// lifted to count all lines.
float TextGenerator::GetPreferredHeight(std::string_view text, const TextGenerationSettings& settings) {
  if (!settings.font) return 0.0f;
  TextGenerationSettings s = settings;
  s.truncateVertical = false;
  s.resizeTextForBestFit = false;
  const std::u32string source = DecodeUtf8(text);
  return LayOut(Parse(source, s), s.fontSize, s, *s.font, static_cast<int32_t>(source.size())).totalHeight;
}

}  // namespace engine::ui
