/*
 * Fits a text mesh into a box by setting a uniform scale on its transform. The fit is made once in
 * Awake and, for dynamic texts, again when Update sees that the string has changed.
 */
#include "presentation/effects/TextMeshBounds.h"

#include <algorithm>

#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"
#include "engine/render/TextMesh.h"

ENGINE_REGISTER_TYPE(TextMeshBounds, engine::Component);

void TextMeshBounds::Awake() {
  textMesh = GetComponent<engine::TextMesh>();
  const engine::Vector3 scale = transform()->localScale();
  // Must be read before the first fit, which overwrites the scale. The larger of x and y stands
  // for both.
  prevRatio = std::max(scale.x, scale.y);
  if (textMesh != nullptr) oldText = textMesh->text;
  UpdateInBounds();
}

void TextMeshBounds::Update() {
  if (!isDynamic || textMesh == nullptr || textMesh->text == oldText) return;
  oldText = textMesh->text;
  UpdateInBounds();
}

void TextMeshBounds::UpdateInBounds() {
  if (textMesh == nullptr) return;
  // An empty text has nothing to fit (a ratio over zero): it keeps its scale.
  const engine::Vector3 local = textMesh->localBounds().size();
  // Written as negated comparisons so that a NaN size is turned away as well.
  if (!(local.x > 0.0f) || !(local.y > 0.0f)) return;
  // Measured at scale one, so the ratio below is a full scale and does not build on the previous
  // fit.
  transform()->SetLocalScale({1.0f, 1.0f, 1.0f});
  const engine::Vector3 size = textMesh->bounds().size();
  // For a box of 4 by 2, a text of 8 by 2 gives min(0.5, 1) = 0.5 and is shrunk. A text of 2 by 1
  // gives 2, which is used with fillBounds; otherwise a starting scale of 1 stays.
  const float r = std::min(bounds.x / size.x, bounds.y / size.y);
  const float s = r < prevRatio || fillBounds ? r : prevRatio;
  transform()->SetLocalScale({s, s, s});
}

void TextMeshBounds::Fields(engine::FieldVisitor& v) {
  engine::Behaviour::Fields(v);
  v.Field("bounds", bounds);
  v.Field("isDynamic", isDynamic);
  v.Field("fillBounds", fillBounds);
}
