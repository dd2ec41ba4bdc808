/*
 * Measures a text mesh without caching anything. localBounds splits the text into lines, takes the
 * widest sum of glyph advances and scales font pixels to world units. The anchor places that box
 * around the origin, and bounds carries it through the transform.
 */
#include "engine/render/TextMesh.h"

#include <algorithm>
#include <vector>

#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"

ENGINE_REGISTER_ENUM(engine::TextAlignment, Left, Center, Right);
ENGINE_REGISTER_TYPE(engine::TextMesh, engine::Component);

namespace engine {

namespace {

// Plain ASCII and UTF-8 bytes alike advance per byte here; names on kits are
// upper-case Latin, and the count matters more than exact glyphs.
std::vector<std::string> Lines(const std::string& text) {
  // Starting with one line means a break opens the next: a text ending in a line break has an
  // empty last line, which counts towards the height.
  std::vector<std::string> lines(1);
  for (char c : text) {
    if (c == '\n') {
      lines.emplace_back();
    } else {
      lines.back() += c;
    }
  }
  return lines;
}

}  // namespace

Bounds TextMesh::localBounds() const {
  if (text.empty()) return Bounds{};
  const std::shared_ptr<ui::Font> f = font ? font : ui::Font::Default();
  const int32_t size = fontSize > 0 ? fontSize : kDefaultFontSize;
  const float unit = characterSize / kPixelsPerUnit;
  float widest = 0.0f;
  const std::vector<std::string> lines = Lines(text);
  for (const std::string& line : lines) {
    float w = 0.0f;
    for (char c : line) {
      const float advance = f ? f->Advance(static_cast<unsigned char>(c), size, fontStyle) : size * 0.5f;
      w += c == '\t' ? advance * tabSize : advance;
    }
    widest = std::max(widest, w);
  }
  const float lineHeight = f ? f->LineHeight(size) : static_cast<float>(size);
  const float width = widest * unit;
  // The first line takes a full line height and each further one adds lineSpacing of it: three
  // lines at spacing 0.5 give 1 + 2 * 0.5 = 2 line heights.
  const float height = lineHeight * unit * (1.0f + (static_cast<float>(lines.size()) - 1.0f) * lineSpacing);
  const int32_t a = static_cast<int32_t>(anchor);
  // The anchor value is read as a cell of a 3x3 grid, row by row from the top left, so the enum's
  // order matters: value 5 is column 2, row 1, giving left = -width and top = height / 2.
  const float left = a % 3 == 0 ? 0.0f : (a % 3 == 1 ? -width / 2 : -width);
  const float top = a / 3 == 0 ? 0.0f : (a / 3 == 1 ? height / 2 : height);
  return Bounds{Vector3{left + width / 2, top - height / 2, offsetZ}, Vector3{width, height, 0.0f}};
}

Bounds TextMesh::bounds() const {
  const Bounds local = localBounds();
  const Transform* t = transform();
  if (t == nullptr) return local;
  const Vector3 scale = t->lossyScale();
  // A negative scale mirrors the box; abs keeps its size positive.
  const Vector3 size{std::abs(local.size().x * scale.x), std::abs(local.size().y * scale.y), 0.0f};
  return Bounds{t->TransformPoint(local.center), size};
}

void TextMesh::Fields(FieldVisitor& v) {
  Component::Fields(v);
  v.Field("text", text);
  v.Field("font", font);
  v.Field("fontSize", fontSize);
  v.Field("fontStyle", fontStyle);
  v.Field("characterSize", characterSize);
  v.Field("lineSpacing", lineSpacing);
  v.Field("tabSize", tabSize);
  v.Field("offsetZ", offsetZ);
  v.Field("anchor", anchor);
  v.Field("alignment", alignment);
  v.Field("richText", richText);
  v.Field("color", color);
}

}  // namespace engine
