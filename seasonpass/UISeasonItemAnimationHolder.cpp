/*
 * Drives one layer's container and its enter and exit clips. Awake loads the clips into the
 * layer's player, the getters make one of them current, and the caller starts playback.
 * SetContainerActive instead shows or hides the layer at once. The claimable subclass begins
 * floating in OnAnimationEnded, which UISeasonItemBase calls.
 */
#include "seasonpass/UISeasonItemAnimationHolder.h"

#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"
#include "engine/animation/Animation.h"
#include "engine/ui/RectTransform.h"
#include "ui/widgets/UIAnimateFloating.h"

ENGINE_REGISTER_TYPE(UISeasonItemAnimationHolder, engine::MonoBehaviour);
ENGINE_REGISTER_TYPE(UISeasonItemClaimableAnimHolder, UISeasonItemAnimationHolder);

void UISeasonItemAnimationHolder::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("enterAnim", enterAnim);
  v.Field("exitAnim", exitAnim);
  v.Field("anim", anim);
  v.Field("container", container);
}

// An empty name leaves its clip null, and its length then reads 0. A clip is added under its own
// name unless the player already has a state of that name.
void UISeasonItemAnimationHolder::Awake() {
  if (!enterAnim.empty()) enterClip_ = engine::AnimationClip::Load(enterAnim);
  if (!exitAnim.empty()) exitClip_ = engine::AnimationClip::Load(exitAnim);
  if (engine::Animation* player = anim.get()) {
    if (enterClip_ && player->GetState(enterClip_->name) == nullptr) player->AddClip(enterClip_, enterClip_->name);
    if (exitClip_ && player->GetState(exitClip_->name) == nullptr) player->AddClip(exitClip_, exitClip_->name);
  }
}

// Enter and exit share one player, so the last call decides which clip it holds. Without a clip
// the player comes back unchanged; the result is null just when there is no player.
engine::Animation* UISeasonItemAnimationHolder::Load(const engine::AnimationClipPtr& clip) {
  engine::Animation* player = anim.get();
  if (player != nullptr && clip) player->SetClip(clip);
  return player;
}

engine::Animation* UISeasonItemAnimationHolder::GetEnterAnimation() { return Load(enterClip_); }
engine::Animation* UISeasonItemAnimationHolder::GetExitAnimation() { return Load(exitClip_); }
float UISeasonItemAnimationHolder::EnterLength() const { return enterClip_ ? enterClip_->length : 0.0f; }
float UISeasonItemAnimationHolder::ExitLength() const { return exitClip_ ? exitClip_->length : 0.0f; }
// Reads the container's and the layer's own active flags, so an inactive parent does not count.
bool UISeasonItemAnimationHolder::ContainerActive() const {
  return container && container->activeSelf() && gameObject()->activeSelf();
}

void UISeasonItemAnimationHolder::SetContainerActive(bool on) {
  if (container) container->SetActive(on);
  if (!on || !enterClip_) return;
  // Shown without its transition: posed where the enter clip leaves it.
  if (engine::Animation* player = anim.get()) {
    if (engine::AnimationState* state = player->GetState(enterClip_->name)) {
      state->enabled = true;
      state->time = 1.0f;
      player->Sample();
      // Switched off again, so the clip serves for this one sample and does not go on playing.
      state->enabled = false;
    }
  }
}

void UISeasonItemClaimableAnimHolder::Fields(engine::FieldVisitor& v) {
  UISeasonItemAnimationHolder::Fields(v);
  v.Field("floatingAnim", floatingAnim);
  v.Field("floatingAnimTarget", floatingAnimTarget);
}

void UISeasonItemClaimableAnimHolder::OnAnimationEnded() {
  // Back to full size first, so the float does not start from a scale left by an earlier
  // animation.
  if (engine::ui::RectTransform* target = floatingAnimTarget.get()) target->SetLocalScale({1.0f, 1.0f, 1.0f});
  if (UIAnimateFloating* floating = floatingAnim.get()) floating->StartAnimation();
}

bool UISeasonItemClaimableAnimHolder::Floating() const { return floatingAnim && floatingAnim->animating(); }

void UISeasonItemClaimableAnimHolder::OnDisable() {
  if (UIAnimateFloating* floating = floatingAnim.get()) floating->StopAnimation();
}
