/*
 * Picks one of two sprites from the character flags, or switches the renderer's whole object off
 * when the flags cover both sides or neither.
 */
#include "rewards/bags/GenderTokenSprite.h"

#include "engine/FieldVisitor.h"
#include "engine/TypeRegistry.h"
#include "engine/render/SpriteRenderer.h"

ENGINE_REGISTER_TYPE(GenderTokenSprite, engine::Component);

void GenderTokenSprite::SetCharacter(int32_t flags) {
  engine::SpriteRenderer* renderer = spriteRenderer.get();
  if (renderer == nullptr) return;
  // One bit of a pair is enough: 1, 2 or 3 gives MaleOnly, while 5 (1 and 4) counts for both sides
  // and hides the marker.
  const bool male = (flags & 1) != 0 || (flags & 2) != 0;
  const bool female = (flags & 4) != 0 || (flags & 8) != 0;
  if (male && !female) {
    renderer->gameObject()->SetActive(true);
    renderer->SetSprite(MaleOnly);
  } else if (female && !male) {
    renderer->gameObject()->SetActive(true);
    renderer->SetSprite(FemaleOnly);
  } else {
    renderer->gameObject()->SetActive(false);
  }
}

void GenderTokenSprite::Fields(engine::FieldVisitor& v) {
  v.Field("spriteRenderer", spriteRenderer);
  v.Field("MaleOnly", MaleOnly);
  v.Field("FemaleOnly", FemaleOnly);
}
