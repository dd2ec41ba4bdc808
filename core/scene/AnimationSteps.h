/*
 * Declares steps that plug into the start, trigger and end hooks of a common base. A step holds
 * its settings together with what it needs to undo itself, and that saved state covers one run at
 * a time. Hooks return actions for the caller to run, so part of a step's work can happen after
 * the hook itself.
 */
#pragma once
// Steps of the synchronised animation sequences (victory and matchmaking
// emotes): spawn an object at a joint, re-parent an object for the length of
// the animation, and swap clips of the animator through an override controller.

#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Template.h"
#include "engine/Transform.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "core/scene/SynchedAnimationEvent.h"

// Places a clone under a parent or one of its joints, and can lend existing objects to the clone
// until the animation ends.
class InstancingEvent : public SynchedAnimationEvent {
 public:
  InstancingEvent(float delay, std::shared_ptr<engine::Template> templateObject, engine::Transform* parent,
                  engine::Vector3 position, engine::Quaternion rotation, engine::Vector3 scale, bool destroyOnEnd,
                  bool looping, bool forceOverrideAnimator, std::string childJoint,
                  std::vector<engine::Ref<engine::Transform>> childs);

  Actions EventTriggered(engine::Ref<engine::Animator>& animator) override;
  Actions AnimationEnd(engine::Ref<engine::Animator>& animator) override;
  // Null before the step has fired, after a failed spawn and once the clone is destroyed.
  engine::Transform* GetInstantiatedObject() const { return instance.get(); }

 private:
  std::shared_ptr<engine::Template> template_;
  // Replaced by the joint named childJoint when the trigger finds one below it.
  engine::Ref<engine::Transform> parent;
  engine::Vector3 position;
  engine::Quaternion rotation;
  engine::Vector3 scale;
  // Also decides whether the children are given back, since they have to leave the clone before it
  // goes.
  bool destroyOnEnd = false;
  bool forceOverrideAnimator = false;
  // Searched twice: below parent for the clone's place, and inside the clone for the children's
  // place. Empty means parent itself and the clone's root.
  std::string childJoint;
  std::vector<engine::Ref<engine::Transform>> childs;
  // This list and the three after it run parallel to childs.
  std::vector<engine::Ref<engine::Transform>> oldChildsParents;
  std::vector<engine::Vector3> oldChildslocalPos;
  std::vector<engine::Quaternion> oldChildslocalRot;
  std::vector<engine::Vector3> oldChildslocalScale;
  bool looping = false;
  engine::Ref<engine::Transform> instance;
};

class ParentingEvent : public SynchedAnimationEvent {
 public:
  ParentingEvent(float delay, engine::Transform* parent, engine::Transform* obj, bool restoreOnEnd);
  Actions AnimationStart(engine::Ref<engine::Animator>& animator) override;
  Actions AnimationEnd(engine::Ref<engine::Animator>& animator) override;

 private:
  engine::Ref<engine::Transform> parent;
  engine::Ref<engine::Transform> obj;
  // Held as a reference because the old parent may be destroyed during the animation.
  engine::Ref<engine::Transform> oldParent;
  engine::Vector3 oldLocalPos;
  bool restoreOnEnd = false;
};

class CreateAndApplyOverrideControllerEvent : public SynchedAnimationEvent {
 public:
  CreateAndApplyOverrideControllerEvent(float delay, engine::AnimationClipPtr clip, std::string clipId,
                                        bool restoreOldControllerOnEnd, engine::Animator* localAnimator);
  // Arrays of unequal length apply their common length only.
  CreateAndApplyOverrideControllerEvent(float delay, std::vector<engine::AnimationClipPtr> clips,
                                        std::vector<std::string> clipIds, bool restoreOldControllerOnEnd,
                                        engine::Animator* localAnimator);
  Actions EventTriggered(engine::Ref<engine::Animator>& animator) override;
  Actions AnimationEnd(engine::Ref<engine::Animator>& animator) override;

 private:
  engine::Animator* Target(engine::Ref<engine::Animator>& animator) const;

  std::vector<engine::AnimationClipPtr> overrideClips;
  std::vector<std::string> clipIdToOverrides;
  bool restoreOldControllerOnEnd = false;
  // Shared ownership keeps the replaced controller alive while the override is in use.
  std::shared_ptr<const engine::RuntimeAnimatorController> oldController;
  // Optional; when null, the step works on the animator handed to the hook.
  engine::Ref<engine::Animator> localAnimator;
};
