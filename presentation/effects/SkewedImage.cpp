/*
 * Replaces the mesh of a UI image with a single slanted quad, built from the object's rectangle
 * and two skew amounts. With both skews at zero it is the plain rectangle.
 */
#include "presentation/effects/SkewedImage.h"

#include "engine/FieldVisitor.h"
#include "engine/TypeRegistry.h"

ENGINE_REGISTER_TYPE(SkewedImage, engine::ui::Image);

namespace {

engine::ui::UIVertex Vertex(engine::Vector3 position, engine::Color color, engine::Vector2 uv) {
  engine::ui::UIVertex v;
  v.position = position;
  v.color = color;
  v.uv0 = uv;
  return v;
}

}  // namespace

void SkewedImage::OnPopulateMesh(engine::ui::VertexHelper& vh) {
  engine::ui::Image::OnPopulateMesh(vh);
  // Drops whatever the base class generated; otherwise the indices 0 to 3 used below would not
  // refer to the four corners added here.
  vh.Clear();
  const engine::Rect r = rectTransform() != nullptr ? rectTransform()->rect() : engine::Rect{};
  // Through 32-bit colour, as the canvas stores vertex colours.
  const engine::Color c{engine::Color32(color())};
  // With x from 0 to 100, skewX 10 and skewY 0, the bottom edge runs from -10 to 90 and the top
  // edge from 10 to 110.
  const float xMin = r.xMin(), yMin = r.yMin(), xMax = r.xMax(), yMax = r.yMax();
  // The whole texture, not the sprite's part of an atlas.
  vh.AddVert(Vertex({xMin - skewX, yMin - skewY, 0.0f}, c, {0.0f, 0.0f}));
  vh.AddVert(Vertex({xMin + skewX, yMax - skewY, 0.0f}, c, {0.0f, 1.0f}));
  vh.AddVert(Vertex({xMax + skewX, yMax + skewY, 0.0f}, c, {1.0f, 1.0f}));
  vh.AddVert(Vertex({xMax - skewX, yMin + skewY, 0.0f}, c, {1.0f, 0.0f}));
  // The corners go bottom left, top left, top right, bottom right; the two triangles share the
  // diagonal from 0 to 2.
  vh.AddTriangle(0, 1, 2);
  vh.AddTriangle(2, 3, 0);
}

void SkewedImage::Fields(engine::FieldVisitor& v) {
  engine::ui::Image::Fields(v);
  v.Field("skewX", skewX);
  v.Field("skewY", skewY);
}
