/*
 * Poses an object at the start of its default clip by sampling that clip alone, then puts the
 * playback state back.
 */
#include "ui/widgets/AnimationExtensions.h"

#include <utility>
#include <vector>

#include "engine/animation/Animation.h"

void AnimationExtensions::Reset(engine::Animation* animation) {
  if (animation == nullptr || !animation->clip()) return;
  engine::AnimationState* state = animation->GetState(animation->clip()->name);
  if (state == nullptr) return;
  // Sample the default clip alone at 0, then leave every state as it was.
  std::vector<std::pair<engine::AnimationState*, std::pair<bool, float>>> saved;
  for (const auto& s : animation->states()) {
    saved.push_back({s.get(), {s->enabled, s->time}});
    s->enabled = false;
  }
  state->enabled = true;
  state->time = 0.0f;
  animation->Sample();
  for (auto& [s, was] : saved) {
    // Restoring both enabled and time lets an animation that was already running carry on from
    // where it was.
    s->enabled = was.first;
    s->time = was.second;
  }
}
