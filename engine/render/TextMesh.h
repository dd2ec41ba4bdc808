#pragma once
// A 3D text mesh: text laid out in world units from the font's glyph
// advances. Nothing is drawn; its bounds are what game code measures.
// One world unit holds 10 font pixels at character size 1, and a font size
// of 0 means the font's own size (13).

#include <cstdint>
#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/ui/Font.h"
#include "engine/ui/Layout.h"

namespace engine {

enum class TextAlignment : int32_t { Left = 0, Center = 1, Right = 2 };

class TextMesh : public Component {
 public:
  static constexpr int32_t kDefaultFontSize = 13;
  static constexpr float kPixelsPerUnit = 10.0f;

  std::string text;
  std::shared_ptr<ui::Font> font;
  int32_t fontSize = 0;
  ui::FontStyle fontStyle = ui::FontStyle::Normal;
  float characterSize = 1.0f;
  float lineSpacing = 1.0f;
  float tabSize = 4.0f;
  float offsetZ = 0.0f;
  ui::TextAnchor anchor = ui::TextAnchor::UpperLeft;
  TextAlignment alignment = TextAlignment::Left;
  bool richText = true;
  Color color = Color::white();

  // In the object's own space, placed by the anchor around the origin.
  Bounds localBounds() const;
  // The renderer's bounds: local bounds through the object's position and scale.
  Bounds bounds() const;

  void Fields(FieldVisitor& v) override;
};

}  // namespace engine
