#pragma once
// A timed event of a composite animation run by the animations syncher: its
// start, trigger and end callbacks fire on the group's clock. Concrete kinds
// (sound, instancing, re-parenting...) override the three operations and call
// the base, which runs the plain callbacks.

#include <functional>
#include <vector>

#include "engine/Ref.h"

namespace engine {
class Animator;
}

class SynchedAnimationEvent {
 public:
  // Work an event hands back to run at the start of the syncher's next update.
  using ActionToTriggerNextFrame = std::function<void()>;
  using Actions = std::vector<ActionToTriggerNextFrame>;
  // Takes the composite animation's animator by reference, so an event can
  // supply the animator it plays (an instancing event does).
  using OnAnimationTrigger = std::function<Actions(engine::Ref<engine::Animator>& animator)>;

  OnAnimationTrigger OnAnimationStart;
  OnAnimationTrigger OnAnimationEnd;
  OnAnimationTrigger OnEventTriggered;
  // Seconds on the group's clock.
  float delayTime = 0.0f;

  explicit SynchedAnimationEvent(float delay) : delayTime(delay) {}
  virtual ~SynchedAnimationEvent() = default;

  bool Triggered() const { return triggered_; }

  virtual Actions AnimationStart(engine::Ref<engine::Animator>& animator);
  virtual Actions AnimationEnd(engine::Ref<engine::Animator>& animator);
  // Marks the event triggered first: it triggers once.
  virtual Actions EventTriggered(engine::Ref<engine::Animator>& animator);

 private:
  bool triggered_ = false;
};
