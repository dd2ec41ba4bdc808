#pragma once
// Runs groups of composite animations on a common clock. A composite
// animation plays one animator state after its delay, lasts clipLength and
// carries timed events whose times are on the group's clock. Each update
// (every frame, and once inside every Synch) walks the groups in order; a
// group leaves after the first update in which none of its animations started
// or was still playing.
//
// Callbacks the syncher runs may call Synch again: the new group is appended
// and taken by the walk already under way, in the same update (it is not
// stepped a second time), so its delay-0 animations start before that update
// ends rather than before the nested Synch returns. Deferred actions queued
// while actions run wait for the next update.

#include <memory>
#include <string>
#include <vector>

#include "core/Manager.h"
#include "engine/Ref.h"
#include "core/scene/SynchedAnimationEvent.h"

namespace engine {
class Animator;
}

class AnimationsSyncher : public Manager<AnimationsSyncher> {
 public:
  using ActionToTriggerNextFrame = SynchedAnimationEvent::ActionToTriggerNextFrame;
  using Actions = SynchedAnimationEvent::Actions;
  using EventPtr = std::shared_ptr<SynchedAnimationEvent>;

  class CompositeAnimation {
   public:
    float delay = 0.0f;
    // May be empty: the state is then not played, the events still run.
    engine::Ref<engine::Animator> animator;
    float clipLength = 0.0f;
    bool hasbeenPlayed = false;
    std::string stateName;
    std::vector<EventPtr> events;

    CompositeAnimation(engine::Animator* animator, std::string stateName, float clipLength, float delay,
                       std::vector<EventPtr> events);
    CompositeAnimation(engine::Animator* animator, std::string stateName, float clipLength)
        : CompositeAnimation(animator, std::move(stateName), clipLength, 0.0f, {}) {}
    CompositeAnimation(engine::Animator* animator, std::string stateName)
        : CompositeAnimation(animator, std::move(stateName), 0.0f, 0.0f, {}) {}

    bool HasEvents() const { return !events.empty(); }
    Actions AnimationStart();
    Actions AnimationEnd();
    Actions TriggerEvent(int32_t index);
    // Length of the first clip of that name in the animator's controller;
    // -1 (logged) when there is none.
    float GetClipLength(const std::string& clipName) const;
  };

  class AnimationsGroup {
   public:
    float internalTimer = 0.0f;
    std::vector<CompositeAnimation> compositeAnimations;

    explicit AnimationsGroup(std::vector<CompositeAnimation> animations)
        : compositeAnimations(std::move(animations)) {}
    bool IsAborted() const { return isAborted_; }
    // Ends every animation at once (started or not); the group leaves at the
    // next update without further callbacks.
    void Abort();

   private:
    bool isAborted_ = false;
  };
  using GroupPtr = std::shared_ptr<AnimationsGroup>;

  std::vector<GroupPtr> animationsGroups;
  Actions actionsQueue;

  static AnimationsSyncher* Instance() { return GetOrCreate(); }

  GroupPtr Synch(std::vector<CompositeAnimation> compositeAnimations);
  // Pairs animators and states up to the shorter list (delay 0, length 0, no events).
  GroupPtr Synch(const std::vector<engine::Animator*>& animators, const std::vector<std::string>& stateNames);

  void Update() override;

 private:
  void Step();
  void StepGroup(AnimationsGroup& group, bool& finished);

  bool walking_ = false;
};
