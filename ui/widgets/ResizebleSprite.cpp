/*
 * Turns reported bounds into a sprite size, axis by axis, using the renderer that Awake looks up;
 * without one a report does nothing.
 */
#include "ui/widgets/ResizebleSprite.h"

#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"

ENGINE_REGISTER_TYPE(ResizebleSprite, engine::Component);

void ResizebleSprite::OnSizeChanged(const engine::Bounds& bounds) {
  engine::SpriteRenderer* target = renderer.get();
  if (target == nullptr) return;
  // The sprite's size is in local units, so dividing by the world scale cancels the object's own
  // scaling; the padding is added after that.
  const engine::Vector3 worldScale = transform()->lossyScale();
  const engine::Vector3 wanted = bounds.size();
  engine::Vector2 size = target->size();
  // A flat object has no size to divide by: that axis stays.
  if (scale.x != 0.0f && worldScale.x != 0.0f) size.x = wanted.x * scale.x / worldScale.x + extra.x;
  if (scale.y != 0.0f && worldScale.y != 0.0f) size.y = wanted.y * scale.y / worldScale.y + extra.y;
  target->SetSize(size);
}

void ResizebleSprite::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("scale", scale);
  v.Field("extra", extra);
}
