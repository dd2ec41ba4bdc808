/*
 * Runs groups of animations that share one timer per group. Both Synch calls end in one that
 * appends a group and, unless a walk is under way, runs Step at once; Update runs the same Step.
 * Step first runs the deferred actions, then hands each group to StepGroup, which fires due
 * events, starts or ends animations and collects the actions their callbacks return into
 * actionsQueue for a later Step. The walking_ flag keeps a Synch made inside a callback from
 * starting a second walk.
 */
#include "ui/widgets/AnimationsSyncher.h"

#include <algorithm>

#include "engine/Debug.h"
#include "engine/Time.h"
#include "engine/TypeRegistry.h"
#include "engine/animation/Animator.h"

ENGINE_REGISTER_TYPE(AnimationsSyncher, engine::Component);

namespace {
void Append(AnimationsSyncher::Actions& to, AnimationsSyncher::Actions&& from) {
  for (auto& action : from) to.push_back(std::move(action));
}
}  // namespace

AnimationsSyncher::CompositeAnimation::CompositeAnimation(engine::Animator* animatorIn, std::string stateNameIn,
                                                          float clipLengthIn, float delayIn,
                                                          std::vector<EventPtr> eventsIn)
    : delay(delayIn), animator(animatorIn), clipLength(clipLengthIn), stateName(std::move(stateNameIn)),
      events(std::move(eventsIn)) {}

// Callbacks run before the state is played and before hasbeenPlayed is set, so they still see the
// animation as not started.
AnimationsSyncher::Actions AnimationsSyncher::CompositeAnimation::AnimationStart() {
  Actions out;
  // Copies of the event handles: a callback may not change the list under us.
  const std::vector<EventPtr> snapshot = events;
  for (const EventPtr& e : snapshot) {
    if (e) Append(out, e->AnimationStart(animator));
  }
  if (engine::Animator* a = animator.get()) a->Play(stateName, 0, 0.0f);
  hasbeenPlayed = true;
  return out;
}

AnimationsSyncher::Actions AnimationsSyncher::CompositeAnimation::AnimationEnd() {
  Actions out;
  const std::vector<EventPtr> snapshot = events;
  for (const EventPtr& e : snapshot) {
    if (e) Append(out, e->AnimationEnd(animator));
  }
  return out;
}

AnimationsSyncher::Actions AnimationsSyncher::CompositeAnimation::TriggerEvent(int32_t index) {
  if (index < 0 || static_cast<size_t>(index) >= events.size() || !events[static_cast<size_t>(index)]) return {};
  // The local handle keeps the event alive during its callback even if the callback drops it from
  // the list.
  EventPtr e = events[static_cast<size_t>(index)];
  return e->EventTriggered(animator);
}

float AnimationsSyncher::CompositeAnimation::GetClipLength(const std::string& clipName) const {
  const engine::Animator* a = animator.get();
  if (a != nullptr && a->runtimeAnimatorController()) {
    for (const auto& clip : a->runtimeAnimatorController()->animationClips()) {
      if (clip && clip->name == clipName) {
        // A clip of zero or negative length is logged under the same message, but its own length
        // is returned; -1 is kept for no match.
        if (clip->length <= 0.0f) engine::Debug::LogError("clip not found");
        return clip->length;
      }
    }
  }
  engine::Debug::LogError("clip not found");
  return -1.0f;
}

// The flag is set first, so callbacks already see the group as aborted and StepGroup stops at its
// next check. The actions the ends return are dropped, not queued.
void AnimationsSyncher::AnimationsGroup::Abort() {
  isAborted_ = true;
  for (auto& animation : compositeAnimations) (void)animation.AnimationEnd();
}

// Step walks every group, so calling this between frames also advances the older groups by one
// deltaTime.
AnimationsSyncher::GroupPtr AnimationsSyncher::Synch(std::vector<CompositeAnimation> compositeAnimations) {
  auto group = std::make_shared<AnimationsGroup>(std::move(compositeAnimations));
  animationsGroups.push_back(group);
  // From inside our own walk the running update takes the group in its turn.
  if (!walking_) Step();
  return group;
}

AnimationsSyncher::GroupPtr AnimationsSyncher::Synch(const std::vector<engine::Animator*>& animators,
                                                     const std::vector<std::string>& stateNames) {
  if (animators.size() != stateNames.size()) {
    engine::Debug::LogError("animators array and clipsNames array must have the same size");
  }
  std::vector<CompositeAnimation> animations;
  const size_t count = std::min(animators.size(), stateNames.size());
  animations.reserve(count);
  for (size_t i = 0; i < count; ++i) animations.emplace_back(animators[i], stateNames[i]);
  return Synch(std::move(animations));
}

void AnimationsSyncher::Update() { Step(); }

void AnimationsSyncher::Step() {
  // With no group left, actions still in the queue stay there until a later Synch adds one.
  if (animationsGroups.empty()) return;
  walking_ = true;
  struct Guard {
    bool& flag;
    ~Guard() { flag = false; }
  } guard{walking_};

  if (!actionsQueue.empty()) {
    // Actions queued while these run wait for the next update.
    Actions due;
    due.swap(actionsQueue);
    for (auto& action : due) {
      if (action) action();
    }
  }

  // By index, re-reading the size: groups synched from callbacks are appended
  // and walked in this same pass.
  for (size_t i = 0; i < animationsGroups.size();) {
    // The copied handle keeps the group alive while callbacks append to or reallocate the list.
    GroupPtr group = animationsGroups[i];
    bool finished = true;
    if (group) StepGroup(*group, finished);
    if (finished) {
      // Callbacks may have shifted the list, so the group is looked up again. Erasing it puts its
      // successor at i, hence no increment.
      auto it = std::find(animationsGroups.begin(), animationsGroups.end(), group);
      if (it != animationsGroups.end()) {
        i = static_cast<size_t>(it - animationsGroups.begin());
        animationsGroups.erase(it);
      }
    } else {
      ++i;
    }
  }
}

// An animation still waiting for its delay does not clear finished, so it cannot hold the group by
// itself.
void AnimationsSyncher::StepGroup(AnimationsGroup& group, bool& finished) {
  finished = true;
  for (size_t a = 0; a < group.compositeAnimations.size() && !group.IsAborted(); ++a) {
    CompositeAnimation& animation = group.compositeAnimations[a];
    for (size_t e = 0; e < animation.events.size(); ++e) {
      EventPtr event = animation.events[e];
      if (!event || event->Triggered()) continue;
      // Event times are not offset by the animation's delay, so an event may fire before its
      // animation starts.
      if (group.internalTimer >= event->delayTime) {
        Append(actionsQueue, animation.TriggerEvent(static_cast<int32_t>(e)));
      }
    }
    if (group.IsAborted()) break;
    if (group.internalTimer < animation.delay) continue;
    if (!animation.hasbeenPlayed) {
      Append(actionsQueue, animation.AnimationStart());
      finished = false;
    } else if (group.internalTimer >= animation.delay + animation.clipLength) {
      // Nothing marks an animation as ended, so this runs again in each update for as long as
      // another animation keeps the group.
      Append(actionsQueue, animation.AnimationEnd());
    } else {
      finished = false;
    }
  }
  // An aborted group ended its animations already and leaves now.
  if (group.IsAborted()) finished = true;
  // Advancing after the walk lets the first update see time 0, which is what starts delay-0
  // animations inside Synch.
  group.internalTimer += engine::Time::deltaTime();
}
