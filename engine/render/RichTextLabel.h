#pragma once
// A rich-text label in the world (names and numbers drawn on kits): the UI
// text model's tags (<b>, <i>, <size=N>, <color=...>), automatic sizing
// between a minimum and a maximum font size to fit its box's width, an outline, and
// glyph quads that a curve component may bend. Nothing is drawn by it; a
// camera's picture draws its quads. One world unit holds 10 font pixels.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/ui/Font.h"
#include "engine/ui/Layout.h"

namespace engine {

class Material;

// One row of a table keyed by character count.
struct CountedValue {
  int32_t characterCount = 0;
  float value = 0.0f;
  void Fields(FieldVisitor& v);
};
// The value of the last row whose count is at most `count` (rows in rising
// order), else `fallback`.
float ValueForCount(const std::vector<CountedValue>& table, int32_t count, float fallback);

class RichTextLabel : public Component {
 public:
  static constexpr float kPixelsPerUnit = 10.0f;

  std::string text;
  std::shared_ptr<ui::Font> font;
  std::shared_ptr<Material> fontSharedMaterial;
  float fontSize = 36.0f;
  bool enableAutoSizing = false;
  float fontSizeMin = 18.0f;
  float fontSizeMax = 72.0f;
  ui::FontStyle fontStyle = ui::FontStyle::Normal;
  bool richText = true;
  float lineSpacing = 1.0f;
  Color color = Color::white();
  // Outline thickness as a share of the font size (0 none, 1 a fifth of it).
  float outlineWidth = 0.0f;
  Color outlineColor = Color::black();
  ui::TextAnchor alignment = ui::TextAnchor::MiddleCenter;
  // The box the text is aligned in and sized to (by its width), centred on the object.
  Vector2 size{20.0f, 5.0f};

  // Lays the text out again when anything it depends on changed since the
  // last layout; a bent layout stays bent until then.
  void EnsureMesh();
  // Lays the text out now, undoing any bend.
  void ForceMeshUpdate();
  // Four corners per visible character (bottom-left, top-left, top-right,
  // bottom-right) in the object's space; writable for curve components.
  const std::vector<Vector3>& vertices() { EnsureMesh(); return vertices_; }
  std::vector<Vector3>& mutableVertices() { EnsureMesh(); return vertices_; }
  const std::vector<ui::GlyphQuad>& glyphs() { EnsureMesh(); return glyphs_; }
  const std::vector<Color>& glyphColors() { EnsureMesh(); return colors_; }
  // The font size the layout used (the automatic one when sizing is on).
  float fontSizeUsed() { EnsureMesh(); return sizeUsed_; }

  // The visible glyphs' box in the object's space (empty text: a zero box).
  Bounds localBounds();
  Bounds bounds();

  void Fields(FieldVisitor& v) override;

 private:
  struct Key {
    std::string text;
    const ui::Font* font = nullptr;
    float fontSize = 0, fontSizeMin = 0, fontSizeMax = 0, lineSpacing = 0;
    bool enableAutoSizing = false, richText = false;
    ui::FontStyle fontStyle = ui::FontStyle::Normal;
    ui::TextAnchor alignment = ui::TextAnchor::MiddleCenter;
    Vector2 size;
    Color color;
    bool operator==(const Key&) const = default;
  };
  Key CurrentKey() const;

  Key laidOutFor_;
  bool laidOut_ = false;
  std::vector<Vector3> vertices_;
  std::vector<ui::GlyphQuad> glyphs_;
  std::vector<Color> colors_;
  float sizeUsed_ = 0.0f;
  int32_t meshVersion_ = 0;
};

}  // namespace engine
