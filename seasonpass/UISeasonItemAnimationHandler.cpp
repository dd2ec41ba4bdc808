/*
 * Hands out clips by stored name and tracks a two-step animation sequence.
 * UISeasonItemAnimationClipHolder reads the names as fields and loads a clip when its accessor is
 * called. UISeasonItemAnimationHandler queues the current and the next status animation and
 * enables itself, so that Update can drop ended steps and disable the component again once none is
 * left.
 */
#include "seasonpass/UISeasonItemAnimationHandler.h"

#include "engine/FieldVisitor.h"
#include "engine/TypeRegistry.h"
#include "engine/animation/Animation.h"

ENGINE_REGISTER_TYPE(UISeasonItemAnimationClipHolder);
ENGINE_REGISTER_TYPE(UISeasonItemAnimationHandler, engine::MonoBehaviour);

namespace {
engine::AnimationClipPtr ClipNamed(const std::string& name) {
  // An unset name gives a null clip without a load, so callers must expect null.
  return name.empty() ? nullptr : engine::AnimationClip::Load(name);
}
}  // namespace

void UISeasonItemAnimationClipHolder::Fields(engine::FieldVisitor& v) {
  v.Field("premiumUnlockedAnim", premiumUnlocked_);
  v.Field("claimEnterAnim", claimEnter_);
  v.Field("claimedEnterAnim", claimedEnter_);
}

engine::AnimationClipPtr UISeasonItemAnimationClipHolder::premiumUnlockedAnim() const {
  return ClipNamed(premiumUnlocked_);
}
engine::AnimationClipPtr UISeasonItemAnimationClipHolder::claimEnterAnim() const { return ClipNamed(claimEnter_); }
engine::AnimationClipPtr UISeasonItemAnimationClipHolder::claimedEnterAnim() const { return ClipNamed(claimedEnter_); }

void UISeasonItemAnimationHandler::PlayAnimationSequence(engine::Animation* currentStatusAnim,
                                                         engine::Animation* nextStatusAnim) {
  animQueue.clear();
  animQueue.emplace_back(currentStatusAnim);
  animQueue.emplace_back(nextStatusAnim);
  SetEnabled(true);
}

void UISeasonItemAnimationHandler::StopAnimationSequence() {
  animQueue.clear();
  SetEnabled(false);
}

// At most one step goes per update: two ended steps take two updates, and a third finds the queue
// empty and disables the component.
void UISeasonItemAnimationHandler::Update() {
  if (animQueue.empty()) {
    StopAnimationSequence();
    return;
  }
  const engine::Animation* head = animQueue.front().get();
  // A step that is gone counts as ended.
  if (head == nullptr || !head->isPlaying()) animQueue.pop_front();
}
