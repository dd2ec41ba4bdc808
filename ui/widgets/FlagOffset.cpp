/*
 * On enabling, plays the named clip and then moves its time to a random point within its length.
 */
#include "ui/widgets/FlagOffset.h"

#include "engine/FieldVisitor.h"
#include "engine/TypeRegistry.h"
#include "engine/math/Random.h"

ENGINE_REGISTER_TYPE(FlagOffset, engine::Component);

void FlagOffset::OnEnable() {
  anim = GetComponent<engine::Animation>();
  engine::Animation* a = anim.get();
  if (a == nullptr || !a->Play(animName)) return;
  // With a 2 s clip, a random value of 0.25 starts it at 0.5 s.
  if (engine::AnimationState* state = a->GetState(animName)) state->time = state->length() * engine::Random::value();
}

void FlagOffset::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("animName", animName);
}
