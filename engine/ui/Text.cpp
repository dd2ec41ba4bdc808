/*
 * Turns a string and its style settings into text quads for the canvas, and reports the preferred
 * size that layout asks for. Setters store a value and call Changed, which drops the cached
 * results and marks vertices and layout dirty; the work itself waits until a mesh or a size is
 * requested. The mesh and the two preferred sizes are cached separately because they depend on
 * different inputs. Loading through Fields writes the members directly and therefore resets the
 * caches itself.
 */
#include "engine/ui/Text.h"

#include "engine/FieldVisitor.h"
#include "engine/TypeRegistry.h"

namespace engine::ui {

// The names are listed by hand, so a new FontStyle value has no name in data until it is added
// here.
ENGINE_REGISTRATION {
  TypeRegistry::Instance().RegisterEnum<FontStyle>(
      "UI.FontStyle", {{"Normal", FontStyle::Normal}, {"Bold", FontStyle::Bold}, {"Italic", FontStyle::Italic},
                       {"BoldAndItalic", FontStyle::BoldAndItalic}});
}
ENGINE_REGISTER_ENUM(HorizontalWrapMode, Wrap, Overflow);
ENGINE_REGISTER_ENUM(VerticalWrapMode, Truncate, Overflow);
ENGINE_REGISTER_TYPE(engine::ui::Text, engine::ui::Graphic);

Text::Text() : font_(Font::Default()) {}

void Text::Changed() {
  generatorValid_ = false;
  // A negative size means "not computed"; 0 cannot serve, as it may be a real result, for instance
  // for empty text.
  cachedPreferredWidth_ = -1.0f;
  cachedPreferredHeight_ = -1.0f;
  SetVerticesDirty();
  SetLayoutDirty();
}

void Text::SetText(std::string value) {
  // Assigning the same text again costs no new layout; the other setters invalidate without
  // comparing.
  if (value == text_) return;
  text_ = std::move(value);
  Changed();
}
void Text::SetFont(std::shared_ptr<Font> font) {
  font_ = std::move(font);
  fontName_ = font_ ? font_->name() : std::string();
  Changed();
}
void Text::SetFontSize(int32_t size) { fontSize_ = size; Changed(); }
void Text::SetFontStyle(FontStyle style) { fontStyle_ = style; Changed(); }
void Text::SetAlignment(TextAnchor a) { alignment_ = a; Changed(); }
void Text::SetSupportRichText(bool v) { richText_ = v; Changed(); }
void Text::SetLineSpacing(float v) { lineSpacing_ = v; Changed(); }
void Text::SetHorizontalOverflow(HorizontalWrapMode m) { horizontalOverflow_ = m; Changed(); }
void Text::SetVerticalOverflow(VerticalWrapMode m) { verticalOverflow_ = m; Changed(); }
void Text::SetResizeTextForBestFit(bool v) { bestFit_ = v; Changed(); }
void Text::SetResizeTextMinSize(int32_t v) { minSize_ = v; Changed(); }
void Text::SetResizeTextMaxSize(int32_t v) { maxSize_ = v; Changed(); }

TextGenerationSettings Text::GetGenerationSettings(Vector2 extents) const {
  TextGenerationSettings s;
  // With neither a font nor a font name, the generator receives a null font.
  s.font = font_ ? font_ : (fontName_.empty() ? nullptr : Font::Get(fontName_));
  s.fontSize = fontSize_;
  s.fontStyle = fontStyle_;
  s.color = color();
  // Passed as a number, so the order of the TextAnchor values matters to the generator.
  s.alignment = static_cast<int32_t>(alignment_);
  s.richText = richText_;
  s.lineSpacing = lineSpacing_;
  s.wrapHorizontal = horizontalOverflow_ == HorizontalWrapMode::Wrap;
  s.truncateVertical = verticalOverflow_ == VerticalWrapMode::Truncate;
  s.generationExtents = extents;
  if (auto* rt = rectTransform()) s.pivot = rt->pivot();
  s.resizeTextForBestFit = bestFit_;
  s.resizeTextMinSize = minSize_;
  s.resizeTextMaxSize = maxSize_;
  return s;
}

const TextGenerator& Text::cachedTextGenerator() {
  const Vector2 extents = rectTransform() ? rectTransform()->size() : Vector2::zero();
  const Color c = color();
  // Size and colour can change without passing through Changed, so they are compared with those of
  // the last run.
  if (!generatorValid_ || extents.x != generatedFor_.x || extents.y != generatedFor_.y || !(c == generatedColor_)) {
    generator_.Populate(text_, GetGenerationSettings(extents));
    generatorValid_ = true;
    generatedFor_ = extents;
    generatedColor_ = c;
  }
  return generator_;
}

float Text::preferredWidth() const {
  if (cachedPreferredWidth_ < 0.0f) {
    // A local generator leaves generator_, which holds the layout for the mesh, untouched.
    TextGenerator g;
    cachedPreferredWidth_ = g.GetPreferredWidth(text_, GetGenerationSettings(Vector2::zero()));
  }
  return cachedPreferredWidth_;
}

float Text::preferredHeight() const {
  const float width = rectTransform() ? rectTransform()->size().x : 0.0f;
  // Height depends on where lines wrap, so the cache holds for one width only: after a resize from
  // 200 to 150 it is computed again.
  if (cachedPreferredHeight_ < 0.0f || width != cachedHeightForWidth_) {
    TextGenerator g;
    cachedPreferredHeight_ = g.GetPreferredHeight(text_, GetGenerationSettings(Vector2{width, 0.0f}));
    cachedHeightForWidth_ = width;
  }
  return cachedPreferredHeight_;
}

void Text::OnPopulateMesh(VertexHelper& vh) {
  const TextGenerator& g = cachedTextGenerator();
  std::vector<UIVertex> verts;
  verts.reserve(g.vertexPositions().size());
  for (size_t i = 0; i < g.vertexPositions().size(); ++i) {
    // Positions and colours are parallel arrays, so one index serves both.
    verts.push_back(UIVertex{g.vertexPositions()[i], g.vertexColors()[i], Vector2{}});
  }
  vh.SetQuads(std::move(verts));
}

void Text::Fields(FieldVisitor& v) {
  Graphic::Fields(v);
  v.Field("text", text_);
  v.Field("font", font_);
  v.Field("fontSize", fontSize_);
  v.Field("fontStyle", fontStyle_);
  v.Field("alignment", alignment_);
  v.Field("richText", richText_);
  v.Field("lineSpacing", lineSpacing_);
  v.Field("horizontalOverflow", horizontalOverflow_);
  v.Field("verticalOverflow", verticalOverflow_);
  v.Field("bestFit", bestFit_);
  v.Field("minSize", minSize_);
  v.Field("maxSize", maxSize_);
  // Only reading can change the members; writing them out keeps the caches valid.
  if (v.IsReading()) {
    fontName_ = font_ ? font_->name() : std::string();
    generatorValid_ = false;
    cachedPreferredWidth_ = -1.0f;
    cachedPreferredHeight_ = -1.0f;
  }
}

}  // namespace engine::ui
