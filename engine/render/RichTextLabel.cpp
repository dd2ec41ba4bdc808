/*
 * Turns a label's text and settings into glyph quads in the object's space and caches them.
 * Reading the geometry compares the current settings with those of the last layout and rebuilds on
 * a difference, so edits to the cached vertices last until then. The text generator works in
 * pixels, so the box is scaled up going in and the positions scaled down coming out.
 */
#include "engine/render/RichTextLabel.h"

#include <algorithm>
#include <cmath>

#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "engine/render/Material.h"

ENGINE_REGISTER_TYPE(engine::RichTextLabel, engine::Component);

namespace engine {

void CountedValue::Fields(FieldVisitor& v) {
  v.Field("characterCount", characterCount);
  v.Field("value", value);
}

float ValueForCount(const std::vector<CountedValue>& table, int32_t count, float fallback) {
  float found = fallback;
  for (const CountedValue& row : table) {
    // Stopping here relies on rising counts. With rows (3, 1.0) and (6, 0.8), a count of 5 gives
    // 1.0 and a count of 2 gives the fallback.
    if (row.characterCount > count) break;
    found = row.value;
  }
  return found;
}

RichTextLabel::Key RichTextLabel::CurrentKey() const {
  // The values must follow Key's declaration order, as swapped floats would still compile. Outline
  // and material are left out, so changing them keeps the layout and any bend.
  return Key{text,         font.get(), fontSize, fontSizeMin, fontSizeMax, lineSpacing, enableAutoSizing,
             richText,     fontStyle,  alignment, size,       color};
}

void RichTextLabel::EnsureMesh() {
  if (!laidOut_ || !(CurrentKey() == laidOutFor_)) ForceMeshUpdate();
}

void RichTextLabel::ForceMeshUpdate() {
  laidOutFor_ = CurrentKey();
  laidOut_ = true;
  ++meshVersion_;
  vertices_.clear();
  glyphs_.clear();
  colors_.clear();
  ui::TextGenerationSettings s;
  s.font = font ? font : ui::Font::Default();
  // Negative sizes become 0 and fractions round to the nearest whole pixel, so 36.5 becomes 37.
  s.fontSize = static_cast<int32_t>(std::lround(std::max(0.0f, fontSize)));
  s.fontStyle = fontStyle;
  s.color = color;
  s.alignment = static_cast<int32_t>(alignment);
  s.richText = richText;
  s.lineSpacing = lineSpacing;
  // One line per line break, never cut: the box only sizes and aligns.
  s.wrapHorizontal = false;
  s.truncateVertical = false;
  // The default box of 20 by 5 units becomes 200 by 50 pixels.
  s.generationExtents = Vector2{size.x * kPixelsPerUnit, size.y * kPixelsPerUnit};
  // A central pivot puts the object's origin in the middle of the box.
  s.pivot = Vector2{0.5f, 0.5f};
  s.resizeTextForBestFit = enableAutoSizing;
  s.resizeTextMinSize = static_cast<int32_t>(std::lround(std::max(0.0f, fontSizeMin)));
  s.resizeTextMaxSize = static_cast<int32_t>(std::lround(std::max(0.0f, fontSizeMax)));
  ui::TextGenerator gen;
  gen.Populate(text, s);
  sizeUsed_ = static_cast<float>(gen.fontSizeUsedForBestFit());
  vertices_.reserve(gen.vertexPositions().size());
  for (const Vector3& p : gen.vertexPositions()) vertices_.push_back(p / kPixelsPerUnit);
  glyphs_ = gen.glyphs();
  // Each glyph has four vertices, so glyph 2 takes its colour from vertex 8, its first corner.
  for (size_t q = 0; q < glyphs_.size(); ++q) colors_.push_back(gen.vertexColors()[q * 4]);
}

Bounds RichTextLabel::localBounds() {
  const std::vector<Vector3>& verts = vertices();
  if (verts.empty()) return Bounds{};
  // Starting at a real vertex keeps the origin out of the box when the text lies away from it.
  Bounds b(verts.front(), Vector3::zero());
  for (const Vector3& p : verts) b.Encapsulate(p);
  return b;
}

Bounds RichTextLabel::bounds() {
  const Bounds local = localBounds();
  const Transform* t = transform();
  if (t == nullptr) return local;
  const Vector3 scale = t->lossyScale();
  return Bounds{t->TransformPoint(local.center),
                Vector3{std::abs(local.size().x * scale.x), std::abs(local.size().y * scale.y), 0.0f}};
}

void RichTextLabel::Fields(FieldVisitor& v) {
  Component::Fields(v);
  v.Field("text", text);
  v.Field("font", font);
  v.Field("fontSharedMaterial", fontSharedMaterial);
  v.Field("fontSize", fontSize);
  v.Field("enableAutoSizing", enableAutoSizing);
  v.Field("fontSizeMin", fontSizeMin);
  v.Field("fontSizeMax", fontSizeMax);
  v.Field("fontStyle", fontStyle);
  v.Field("richText", richText);
  v.Field("lineSpacing", lineSpacing);
  v.Field("color", color);
  v.Field("outlineWidth", outlineWidth);
  v.Field("outlineColor", outlineColor);
  v.Field("alignment", alignment);
  v.Field("size", size);
}

}  // namespace engine
