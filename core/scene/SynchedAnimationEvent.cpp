/*
 * Runs the plain callback set for each stage and returns the work it hands back, or an empty list
 * when none is set.
 */
#include "core/scene/SynchedAnimationEvent.h"

SynchedAnimationEvent::Actions SynchedAnimationEvent::AnimationStart(engine::Ref<engine::Animator>& animator) {
  return OnAnimationStart ? OnAnimationStart(animator) : Actions{};
}

SynchedAnimationEvent::Actions SynchedAnimationEvent::AnimationEnd(engine::Ref<engine::Animator>& animator) {
  return OnAnimationEnd ? OnAnimationEnd(animator) : Actions{};
}

SynchedAnimationEvent::Actions SynchedAnimationEvent::EventTriggered(engine::Ref<engine::Animator>& animator) {
  // Set before the callback runs, so the callback already sees Triggered() as true.
  triggered_ = true;
  return OnEventTriggered ? OnEventTriggered(animator) : Actions{};
}
