/*
 * Implements three steps that change the scene during an animation and can put it back in
 * AnimationEnd. Spawning and clip swapping happen in EventTriggered, re-parenting in
 * AnimationStart. The animator comes in by reference, and the spawning step may replace it with
 * its clone's. Scene objects are held through engine::Ref and tested before use, because they can
 * disappear between two calls.
 */
#include "core/scene/AnimationSteps.h"

#include <algorithm>

#include "core/extensions/TransformExtensions.h"
#include "engine/Debug.h"
#include "engine/animation/AnimatorOverrideController.h"

InstancingEvent::InstancingEvent(float delay, std::shared_ptr<engine::Template> templateObject,
                                 engine::Transform* parent_, engine::Vector3 position_, engine::Quaternion rotation_,
                                 engine::Vector3 scale_, bool destroyOnEnd_, bool looping_, bool forceOverrideAnimator_,
                                 std::string childJoint_, std::vector<engine::Ref<engine::Transform>> childs_)
    : SynchedAnimationEvent(delay),
      template_(std::move(templateObject)),
      parent(parent_),
      position(position_),
      rotation(rotation_),
      scale(scale_),
      destroyOnEnd(destroyOnEnd_),
      forceOverrideAnimator(forceOverrideAnimator_),
      childJoint(std::move(childJoint_)),
      childs(std::move(childs_)),
      looping(looping_) {
  // The children's placement is recorded at construction, before the step moves them. A null child
  // still gets an entry in each list, which keeps index i of all four lists matched to childs[i].
  for (const engine::Ref<engine::Transform>& child : childs) {
    engine::Transform* t = child.get();
    oldChildsParents.emplace_back(t != nullptr ? t->parent() : nullptr);
    oldChildslocalPos.push_back(t != nullptr ? t->localPosition() : engine::Vector3());
    oldChildslocalRot.push_back(t != nullptr ? t->localRotation() : engine::Quaternion::identity());
    oldChildslocalScale.push_back(t != nullptr ? t->localScale() : engine::Vector3(1, 1, 1));
  }
}

// Spawns and places the clone at once, but leaves moving the children to an action in the returned
// list. Until the caller runs that action, they stay under their old parents. If nothing can be
// spawned, an error is logged and the base step still runs.
SynchedAnimationEvent::Actions InstancingEvent::EventTriggered(engine::Ref<engine::Animator>& animator) {
  engine::GameObject* clone = template_ ? engine::Instantiate(template_) : nullptr;
  if (clone == nullptr) {
    engine::Debug::LogError("InstancingEvent: nothing to spawn");
    return SynchedAnimationEvent::EventTriggered(animator);
  }
  instance = clone->transform();
  // Set before parenting, so SetParent keeps it as a world size: a scale of 1 under a parent
  // scaled by 2 becomes a local 0.5. Position and rotation are set after parenting and are
  // therefore local to the parent.
  clone->transform()->SetLocalScale(scale);
  // A joint that is found takes the place of parent; if it is missing, the error is logged and the
  // clone joins the original parent.
  if (!childJoint.empty() && parent.get() != nullptr) {
    if (engine::Transform* joint = TransformExtensions::FindChildRecursive(parent.get(), childJoint)) {
      parent = joint;
    } else {
      engine::Debug::LogError("Joint " + childJoint + " not found");
    }
  }
  if (engine::Transform* p = parent.get()) {
    clone->transform()->SetParent(p, true);
    clone->transform()->SetLocalPosition(position);
    clone->transform()->SetLocalRotation(rotation);
  }
  // Must come before the base call below, which receives the same reference and so works with the
  // animator chosen here.
  if (animator.get() == nullptr || forceOverrideAnimator) animator = clone->GetComponent<engine::Animator>();

  engine::Transform* jointOfChilds = clone->transform();
  // The same joint name is now looked up inside the clone, this time as the place for the
  // children. Without a match they go to the clone's root, and nothing is logged.
  if (!childJoint.empty()) {
    if (engine::Transform* found = TransformExtensions::FindChildRecursive(clone->transform(), childJoint)) {
      jointOfChilds = found;
    }
  }
  Actions actions = SynchedAnimationEvent::EventTriggered(animator);
  engine::Ref<engine::Transform> joint(jointOfChilds);
  std::vector<engine::Ref<engine::Transform>> moved = childs;
  // The action captures references and a copy of the list rather than this, so it does not depend
  // on the step's lifetime. It does nothing if the joint is gone by then. Inserting it at the
  // front puts the children's move ahead of the base's actions.
  actions.insert(actions.begin(), [joint, moved] {
    engine::Transform* target = joint.get();
    if (target == nullptr) return;
    for (const engine::Ref<engine::Transform>& child : moved) {
      if (engine::Transform* t = child.get()) {
        t->SetParent(target, true);
        t->SetLocalPosition(engine::Vector3(0, 0, 0));
      }
    }
  });
  return actions;
}

// Without destroyOnEnd, both the clone and the children stay where they are. Otherwise the
// children must leave before Destroy, which would take them along with the clone.
SynchedAnimationEvent::Actions InstancingEvent::AnimationEnd(engine::Ref<engine::Animator>& animator) {
  if (destroyOnEnd) {
    for (size_t i = 0; i < childs.size(); ++i) {
      engine::Transform* t = childs[i].get();
      if (t == nullptr) continue;
      t->SetParent(oldChildsParents[i].get(), true);
      // SetParent has kept the world placement. A looping step stops there, so the child remains
      // where the joint left it; other steps also return to the recorded local values.
      if (!looping) {
        t->SetLocalPosition(oldChildslocalPos[i]);
        t->SetLocalRotation(oldChildslocalRot[i]);
        t->SetLocalScale(oldChildslocalScale[i]);
      }
    }
    if (engine::Transform* spawned = instance.get()) engine::Object::Destroy(spawned->gameObject());
  }
  SynchedAnimationEvent::AnimationEnd(animator);
  return {};
}

ParentingEvent::ParentingEvent(float delay, engine::Transform* parent_, engine::Transform* obj_, bool restoreOnEnd_)
    : SynchedAnimationEvent(delay), parent(parent_), obj(obj_), restoreOnEnd(restoreOnEnd_) {
  // Recorded at construction, while the object is still under its original parent.
  if (obj_ != nullptr) {
    oldParent = obj_->parent();
    oldLocalPos = obj_->localPosition();
  }
}

SynchedAnimationEvent::Actions ParentingEvent::AnimationStart(engine::Ref<engine::Animator>& animator) {
  Actions actions = SynchedAnimationEvent::AnimationStart(animator);
  if (engine::Transform* t = obj.get()) t->SetParent(parent.get(), true);
  return actions;
}

SynchedAnimationEvent::Actions ParentingEvent::AnimationEnd(engine::Ref<engine::Animator>& animator) {
  Actions actions = SynchedAnimationEvent::AnimationEnd(animator);
  if (restoreOnEnd) {
    if (engine::Transform* t = obj.get()) {
      // Parent first, then position: the stored position is relative to the old parent and would
      // mean another place under the temporary one.
      t->SetParent(oldParent.get(), true);
      t->SetLocalPosition(oldLocalPos);
    }
  }
  return actions;
}

CreateAndApplyOverrideControllerEvent::CreateAndApplyOverrideControllerEvent(float delay, engine::AnimationClipPtr clip,
                                                                             std::string clipId,
                                                                             bool restoreOldControllerOnEnd_,
                                                                             engine::Animator* localAnimator_)
    : CreateAndApplyOverrideControllerEvent(delay, std::vector<engine::AnimationClipPtr>{std::move(clip)},
                                            std::vector<std::string>{std::move(clipId)}, restoreOldControllerOnEnd_,
                                            localAnimator_) {}

CreateAndApplyOverrideControllerEvent::CreateAndApplyOverrideControllerEvent(
    float delay, std::vector<engine::AnimationClipPtr> clips, std::vector<std::string> clipIds,
    bool restoreOldControllerOnEnd_, engine::Animator* localAnimator_)
    : SynchedAnimationEvent(delay),
      overrideClips(std::move(clips)),
      clipIdToOverrides(std::move(clipIds)),
      restoreOldControllerOnEnd(restoreOldControllerOnEnd_),
      localAnimator(localAnimator_) {
  if (overrideClips.size() != clipIdToOverrides.size()) {
    engine::Debug::LogError("overrideClips length and clipIdToOverrides length must be the same");
  }
}

// The step's own animator wins over the one passed in. Trigger and end both choose through here,
// so the swap and its undoing reach the same animator as long as localAnimator lives.
engine::Animator* CreateAndApplyOverrideControllerEvent::Target(engine::Ref<engine::Animator>& animator) const {
  if (engine::Animator* local = localAnimator.get()) return local;
  return animator.get();
}

SynchedAnimationEvent::Actions CreateAndApplyOverrideControllerEvent::EventTriggered(
    engine::Ref<engine::Animator>& animator) {
  if (engine::Animator* target = Target(animator)) {
    // Saved when the step fires, not at construction, so the end brings back whichever controller
    // was active just before the swap. The override controller is built on top of that same one.
    oldController = target->runtimeAnimatorController();
    auto overrides = std::make_shared<engine::AnimatorOverrideController>(oldController);
    // Only the pairs both arrays hold.
    const size_t count = std::min(overrideClips.size(), clipIdToOverrides.size());
    for (size_t i = 0; i < count; ++i) {
      // An id the controller does not know is logged and skipped; the remaining pairs are still
      // applied.
      if (!overrides->Set(clipIdToOverrides[i], overrideClips[i])) {
        engine::Debug::LogWarning("CreateAndApplyOverrideControllerEvent: no clip " + clipIdToOverrides[i]);
      }
    }
    target->SetRuntimeAnimatorController(overrides);
  }
  SynchedAnimationEvent::EventTriggered(animator);
  return {};
}

SynchedAnimationEvent::Actions CreateAndApplyOverrideControllerEvent::AnimationEnd(
    engine::Ref<engine::Animator>& animator) {
  // Relies on EventTriggered having run first, since that is where oldController is stored.
  if (restoreOldControllerOnEnd) {
    if (engine::Animator* target = Target(animator)) target->SetRuntimeAnimatorController(oldController);
  }
  SynchedAnimationEvent::AnimationEnd(animator);
  return {};
}
