/*
 * Animates the links of the career path and the prize balloons on them. A link is a lit and an
 * unlit segment whose z scales add up to 1; Setup sets them at once, while AnimateTo stores a
 * target and lets a single routine move them frame by frame. That routine stands still while the
 * map pauses its routines, and part of the way through it tells the link's balloon to shrink and
 * vanish. The balloon runs its own routine for that, with its own duration.
 */
#include "career/map/stages/Career3DLinkInstance.h"

#include "career/map/Career3DManager.h"
#include "core/TimeManager.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "engine/animation/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "presentation/audio/GameAudioManager.h"
#include "presentation/effects/RenderHelpers.h"
#include "ui/widgets/RectTransformPositionByDimension.h"

ENGINE_REGISTER_TYPE(LinkPrizeItem, engine::Component);
ENGINE_REGISTER_TYPE(Career3DLinkInstance, engine::Component);

// ---- balloon ----

void LinkPrizeItem::PrizeIdToSprite::Fields(engine::FieldVisitor& visitor) {
  visitor.Field("prizeId", prizeId);
  visitor.Field("sprite", sprite);
}

void LinkPrizeItem::Fields(engine::FieldVisitor& visitor) {
  engine::MonoBehaviour::Fields(visitor);
  visitor.Field("IconImage", IconImage);
  visitor.Field("QuantityText", QuantityText);
  visitor.Field("imageLeft", imageLeft);
  visitor.Field("imageRight", imageRight);
  visitor.Field("desiredScale", desiredScale);
  visitor.Field("myAnimator", myAnimator);
  visitor.Field("balloonPosition", balloonPosition);
  visitor.Field("prizesToSprites", prizesToSprites);
}

// Called by the first Setup. It copies the serialized pairs into a map for lookup by id; if an id
// occurs twice, the later sprite wins. Pairs added afterwards are not picked up.
void LinkPrizeItem::Initialize() {
  billboarder = gameObject()->GetComponent<Billboard>();
  for (const PrizeIdToSprite& pair : prizesToSprites) allSprites[pair.prizeId] = pair.sprite;
  initialized = true;
}

void LinkPrizeItem::Setup(const std::string& id, const std::string& amount, bool left,
                          engine::GameObject* transformToFollow, float startAnimationNormalizedTime) {
  if (!initialized) Initialize();
  prizeId = id;
  prizeAmount = amount;
  isLeft = left;
  startNormalizedTime = startAnimationNormalizedTime;
  // A balloon that was taken has been shrunk, so a reused one needs its full scale back. Whether
  // the object is active is left to the caller.
  desiredScaleVector = engine::Vector3{desiredScale, desiredScale, desiredScale};
  transform()->SetLocalScale(desiredScaleVector);
  if (Billboard* billboard = billboarder.get()) billboard->camera = transformToFollow;
  if (engine::Animator* animator = myAnimator.get()) animator->Play("PrizeBalloonAnimation", 0, startAnimationNormalizedTime);
  auto it = allSprites.find(id);
  // An id without a sprite changes neither the icon nor the quantity. For a known id, an amount of
  // "5" is shown as "x5".
  if (it != allSprites.end()) {
    if (engine::ui::Image* icon = IconImage.get()) icon->SetSprite(it->second);
    if (engine::ui::Text* quantity = QuantityText.get()) quantity->SetText("x" + amount);
  }
  if (RectTransformPositionByDimension* position = balloonPosition.get())
    position->anchorSide = left ? RectTransformPositionByDimension::AnchorSide::Left
                                : RectTransformPositionByDimension::AnchorSide::Right;
  if (engine::GameObject* look = imageLeft.get()) look->SetActive(left);
  if (engine::GameObject* look = imageRight.get()) look->SetActive(!left);
}

void LinkPrizeItem::AnimateTaking(float duration) {
  StartRoutine(TakingRoutine(engine::Ref<LinkPrizeItem>(this), duration));
}

// Static with a Ref, so the routine can notice that the balloon was destroyed between two frames.
// A duration of 0 skips the loop and hides the balloon straight away.
engine::Routine LinkPrizeItem::TakingRoutine(engine::Ref<LinkPrizeItem> self, float duration) {
  float t = 0;
  if (GameAudioManager* audio = GameAudioManager::Instance()) audio->PlaySound("menu_career_bonuspath", false);
  while (t < duration) {
    if (!self) co_return;
    const float f = engine::Mathf::Clamp01(t / duration);
    // With a duration of 0.5, the balloon is at half its desired scale after 0.25 seconds. The
    // loop ends before the scale reaches zero; deactivating the object removes what is left.
    self->transform()->SetLocalScale(engine::Vector3::Lerp(self->desiredScaleVector, engine::Vector3::zero(), f));
    co_await engine::NextFrame{};
    t += TimeManager::deltaTime();
  }
  if (self) self->gameObject()->SetActive(false);
}

// ---- link ----

void Career3DLinkInstance::Fields(engine::FieldVisitor& visitor) {
  engine::MonoBehaviour::Fields(visitor);
  visitor.Field("onLink", onLink);
  visitor.Field("offLink", offLink);
  visitor.Field("particlePlaceholder", particlePlaceholder);
  visitor.Field("otherItemsPlaceholder", otherItemsPlaceholder);
}

// A fraction of 0.25 gives the lit segment a z scale of 0.25 and the unlit one 0.75. The x and y
// scales are kept, and either segment may be unset.
void Career3DLinkInstance::SetLit(float fraction) {
  if (engine::Transform* on = onLink.get()) {
    engine::Vector3 s = on->localScale();
    s.z = fraction;
    on->SetLocalScale(s);
  }
  if (engine::Transform* off = offLink.get()) {
    engine::Vector3 s = off->localScale();
    s.z = 1.0f - fraction;
    off->SetLocalScale(s);
  }
}

// The scale itself is the record of progress, so this is also right in the middle of an animation.
// Without a lit segment the answer is 0.
float Career3DLinkInstance::LitFraction() const {
  const engine::Transform* on = onLink.get();
  return on != nullptr ? on->localScale().z : 0.0f;
}

void Career3DLinkInstance::Setup(bool active, float scaleBase) {
  engine::Vector3 scale = transform()->localScale();
  // This stretches the whole link; the segments are its fractions, so SetLit need not know the
  // length.
  scale.z = scaleBase;
  transform()->SetLocalScale(scale);
  SetLit(active ? 1.0f : 0.0f);
}

void Career3DLinkInstance::AnimateTo(bool active, float duration, engine::GameObject* particleRef) {
  // These are written before the running_ test below, since a routine already under way reads them
  // afresh each frame.
  animationDuration = duration;
  stateToAnimate = active;
  animationTime = 0;
  if (particleRef != nullptr) {
    engine::Transform* place = particlePlaceholder.get();
    if (place != nullptr) {
      particleRef->transform()->SetParent(place);
      particleRef->transform()->SetPosition(place->position());
    }
    // Set after the parenting because a local scale is relative to the parent.
    particleRef->transform()->SetLocalScale(engine::Vector3::one());
    // Stopping the systems first and playing them once the object is active restarts an effect
    // that was used before at another link.
    for (engine::ParticleSystem* ps : particleRef->GetComponentsInChildren<engine::ParticleSystem>(true)) ps->Stop(false);
    particleRef->SetActive(true);
    for (engine::ParticleSystem* ps : particleRef->GetComponentsInChildren<engine::ParticleSystem>(true)) ps->Play(false);
  }
  if (running_) return;  // the running routine takes the new target, from time 0
  running_ = true;
  routine_ = StartRoutine(AnimationRoutine(engine::Ref<Career3DLinkInstance>(this)));
}

void Career3DLinkInstance::OnDisable() {
  // The bar keeps the fraction it had reached; the next AnimateTo can start a new routine.
  running_ = false;
  routine_ = {};
}

engine::Routine Career3DLinkInstance::AnimationRoutine(engine::Ref<Career3DLinkInstance> self) {
  // Reset once per routine and not per AnimateTo, so a new target given in mid-run does not take
  // the balloon a second time.
  self->balloonTaken_ = false;
  co_await engine::NextFrame{};
  while (self) {
    const Career3DManager* map = Career3DManager::Instance();
    // No time is added while paused, so the animation resumes from where it stood.
    if (map != nullptr && map->RoutinesPaused()) {
      co_await engine::NextFrame{};
      continue;
    }
    self->animationTime += TimeManager::deltaTime();
    // Testing for the end first also keeps the division below from seeing a duration of 0. The
    // final state is set exactly, without rounding left over from the last step.
    if (self->animationTime >= self->animationDuration) {
      self->SetLit(self->stateToAnimate ? 1.0f : 0.0f);
      self->running_ = false;
      co_return;
    }
    // With a duration of 2, half a second gives f = 0.25: the link is a quarter lit when lighting
    // up and three quarters lit when going dark.
    const float f = self->animationTime / self->animationDuration;
    self->SetLit(self->stateToAnimate ? f : 1.0f - f);
    // With a duration of 1.5 the balloon goes just after 0.495 seconds. The flag is set only once
    // a balloon was found, so one assigned later in the run is still taken.
    if (!self->balloonTaken_ && f > 0.33f) {
      if (LinkPrizeItem* balloon = self->linkPrizeItemIngame.get()) {
        balloon->AnimateTaking(0.5f);
        self->balloonTaken_ = true;
      }
    }
    co_await engine::NextFrame{};
  }
}
