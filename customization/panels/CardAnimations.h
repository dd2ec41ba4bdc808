#pragma once
// What the ball and stat cards share to drive their clips and timed steps:
// the clip on a part's parent, restarting it, and the two frame clocks.

#include <string_view>

namespace engine {
class Animation;
class Component;
}  // namespace engine

class CardAnimations {
 public:
  // The clip component on the parent of the part's object, or null.
  static engine::Animation* ParentAnimation(const engine::Component* part);
  // Rewinds, stops and plays the clip (the named state, else the default one).
  static void Restart(engine::Animation* clip, std::string_view state = {});
  // Whether the state has played past `normalized` of its length. Without the
  // clip or the state, whether `elapsed` has passed that share of `fallbackLength`,
  // so a template without the clip still reaches the step.
  static bool Reached(const engine::Animation* clip, std::string_view state, float normalized, float elapsed,
                      float fallbackLength);
  // The game clock's frame time and the interface clock's (the page manager's
  // source, else the engine's frame time).
  static float GameDelta();
  static float UIDelta();
};
