/*
 * Runs an optional callback at animation start, end and trigger, then calls the base handler. The
 * callback comes first, an unset one is skipped, and the base result is dropped in favour of an
 * empty one.
 */
#include "core/GenericEvent.h"

SynchedAnimationEvent::Actions GenericEvent::AnimationStart(engine::Ref<engine::Animator>& animator) {
  if (animationStartAction) animationStartAction();
  (void)SynchedAnimationEvent::AnimationStart(animator);
  return {};
}

SynchedAnimationEvent::Actions GenericEvent::AnimationEnd(engine::Ref<engine::Animator>& animator) {
  if (animationEndAction) animationEndAction();
  (void)SynchedAnimationEvent::AnimationEnd(animator);
  return {};
}

SynchedAnimationEvent::Actions GenericEvent::EventTriggered(engine::Ref<engine::Animator>& animator) {
  if (eventTriggerAction) eventTriggerAction();
  (void)SynchedAnimationEvent::EventTriggered(animator);
  return {};
}
