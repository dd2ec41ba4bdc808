/*
 * Awake copies the configured speed once into the state of the animation's own clip.
 */
#include "ui/widgets/UIAnimSetup.h"

#include "engine/FieldVisitor.h"
#include "engine/TypeRegistry.h"

ENGINE_REGISTER_TYPE(UIAnimSetup, engine::Component);

void UIAnimSetup::Awake() {
  engine::Animation* a = anim.get();
  // Without an animation, a clip or a state, nothing changes.
  if (a == nullptr || !a->clip()) return;
  if (engine::AnimationState* state = a->GetState(a->clip()->name)) state->speed = speed;
}

void UIAnimSetup::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("anim", anim);
  v.Field("speed", speed);
}
