#pragma once
// A synched animation event with three optional plain callbacks of its own,
// run at once inside the syncher's callbacks (not a frame later).

#include <functional>

#include "core/scene/SynchedAnimationEvent.h"

class GenericEvent : public SynchedAnimationEvent {
 public:
  std::function<void()> animationStartAction;
  std::function<void()> animationEndAction;
  std::function<void()> eventTriggerAction;

  GenericEvent(float delayTime, std::function<void()> eventTrigger)
      : SynchedAnimationEvent(delayTime), eventTriggerAction(std::move(eventTrigger)) {}
  GenericEvent(float delayTime, std::function<void()> eventTrigger, std::function<void()> animationStart,
               std::function<void()> animationEnd)
      : SynchedAnimationEvent(delayTime), animationStartAction(std::move(animationStart)),
        animationEndAction(std::move(animationEnd)), eventTriggerAction(std::move(eventTrigger)) {}

  // Each runs its own callback, then the base's; none hands back follow-up work.
  Actions AnimationStart(engine::Ref<engine::Animator>& animator) override;
  Actions AnimationEnd(engine::Ref<engine::Animator>& animator) override;
  Actions EventTriggered(engine::Ref<engine::Animator>& animator) override;
};
