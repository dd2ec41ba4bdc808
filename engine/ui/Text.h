/*
 * Holds a string with its style, wrapping and best-fit options, and keeps two results worked out
 * from them: a glyph layout for the current rectangle and the preferred sizes that the layout
 * system asks for. Setters take new values, while the plain getters return the stored ones without
 * touching the layout. Code that needs glyph positions, line counts or the best-fit size goes
 * through cachedTextGenerator(), which is not const because it may lay the text out again.
 */
#pragma once
// Text: a graphic that lays out a string with the font model. Supported
// rich-text tags: <b>, <i>, <size=N>, <color=#RRGGBB[AA]> (or a colour name)
// and their closing forms; other tags stay literal.

#include <memory>
#include <string>

#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

// Overflow stops the width from breaking lines, but a newline in the string still starts a new
// one.
enum class HorizontalWrapMode { Wrap, Overflow };
// Truncate drops whole lines: a rectangle 1.5 lines high shows one line, and one lower than a
// single line shows nothing.
enum class VerticalWrapMode { Truncate, Overflow };

class Text : public Graphic, public ILayoutElement {
 public:
  Text();

  const std::string& text() const { return text_; }
  void SetText(std::string value);
  const std::shared_ptr<Font>& font() const { return font_; }
  void SetFont(std::shared_ptr<Font> font);
  int32_t fontSize() const { return fontSize_; }
  void SetFontSize(int32_t size);
  FontStyle fontStyle() const { return fontStyle_; }
  void SetFontStyle(FontStyle style);
  TextAnchor alignment() const { return alignment_; }
  void SetAlignment(TextAnchor a);
  bool supportRichText() const { return richText_; }
  void SetSupportRichText(bool v);
  float lineSpacing() const { return lineSpacing_; }
  void SetLineSpacing(float v);
  HorizontalWrapMode horizontalOverflow() const { return horizontalOverflow_; }
  void SetHorizontalOverflow(HorizontalWrapMode m);
  VerticalWrapMode verticalOverflow() const { return verticalOverflow_; }
  void SetVerticalOverflow(VerticalWrapMode m);
  bool resizeTextForBestFit() const { return bestFit_; }
  void SetResizeTextForBestFit(bool v);
  int32_t resizeTextMinSize() const { return minSize_; }
  int32_t resizeTextMaxSize() const { return maxSize_; }
  void SetResizeTextMinSize(int32_t v);
  void SetResizeTextMaxSize(int32_t v);

  // The extents are a parameter, so settings can be built for a size other than the current
  // rectangle.
  TextGenerationSettings GetGenerationSettings(Vector2 extents) const;
  // The layout for the current rectangle (regenerated when anything changed).
  const TextGenerator& cachedTextGenerator();
  int32_t fontSizeUsedForBestFit() { return cachedTextGenerator().fontSizeUsedForBestFit(); }

  float preferredWidth() const override;
  float preferredHeight() const override;
  float minWidth() const override { return 0.0f; }
  float minHeight() const override { return 0.0f; }
  float flexibleWidth() const override { return -1.0f; }
  float flexibleHeight() const override { return -1.0f; }

  void Fields(FieldVisitor& v) override;

 protected:
  void OnPopulateMesh(VertexHelper& vh) override;

 private:
  void Changed();
  std::string text_;
  std::shared_ptr<Font> font_;
  std::string fontName_ = "Arial";
  int32_t fontSize_ = 14;
  FontStyle fontStyle_ = FontStyle::Normal;
  TextAnchor alignment_ = TextAnchor::UpperLeft;
  bool richText_ = true;
  float lineSpacing_ = 1.0f;
  HorizontalWrapMode horizontalOverflow_ = HorizontalWrapMode::Wrap;
  VerticalWrapMode verticalOverflow_ = VerticalWrapMode::Truncate;
  bool bestFit_ = false;
  // These bounds matter while bestFit_ is on: the chosen size stays from minSize_ to maxSize_ even
  // when the text does not fit at the minimum.
  int32_t minSize_ = 10;
  int32_t maxSize_ = 40;

  // Layout asks for preferred sizes many times per rebuild.
  mutable float cachedPreferredWidth_ = -1.0f;
  mutable float cachedPreferredHeight_ = -1.0f;
  // With wrapping on, the height depends on the width, so a cached height holds for one width.
  mutable float cachedHeightForWidth_ = -1.0f;
  TextGenerator generator_;
  bool generatorValid_ = false;
  Vector2 generatedFor_;
  Color generatedColor_;
};

}  // namespace engine::ui
