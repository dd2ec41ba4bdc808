/*
 * Moves a band of light over an icon by running routines that share one flag, animatingLight_.
 * OnEnable starts the endless loop and the one-shot calls start a single pass; both switch the
 * mask on, wait for Sweep to move and fade the band, and switch the mask off. The flag keeps two
 * sweeps from moving the band at once. Awake has to run first, because it records the position
 * each sweep starts from.
 */
#include "presentation/effects/UILightEffect.h"

#include "core/qrt/QRTEasing.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"

ENGINE_REGISTER_TYPE(UILightEffect, engine::Component);

void UILightEffect::Awake() {
  if (engine::ui::RectTransform* band = lightEffectContainer.get()) {
    lightContainerStartPosition = band->anchoredPosition();
    lightContainerStartPosition.x += startPositionOffset;
    // The true argument includes inactive children, so a band that starts out hidden can still be
    // recoloured.
    lightImages = band->gameObject()->GetComponentsInChildren<engine::ui::Image>(true);
  }
  if (engine::ui::Mask* mask = iconMask.get()) maskImg = mask->GetComponent<engine::ui::Image>();
  animatingLight_ = false;
}

void UILightEffect::OnEnable() {
  if (autoRepeating && !animatingLight_) StartAutoAnimation();
}

void UILightEffect::OnDisable() {
  StopAllRoutines();
  // A stopped routine never reaches the line that clears the flag. Left set, it would block each
  // later start, including the one in OnEnable.
  animatingLight_ = false;
}

void UILightEffect::OnDestroy() {
  StopAllRoutines();
  SetLightActive(false);
  animatingLight_ = false;
}

void UILightEffect::PlayOneShotLightAnimation() {
  if (animatingLight_ || !gameObject()->activeInHierarchy()) return;
  StartRoutine(OneShot(engine::Ref<UILightEffect>(this), 0.0f));
}

// Does not look at the flag here: what matters is whether a sweep runs when the delay ends, and
// OneShot checks that.
void UILightEffect::PlayOneShotLightAnimation(float delay) {
  if (!gameObject()->activeInHierarchy()) return;
  StartRoutine(OneShot(engine::Ref<UILightEffect>(this), delay));
}

void UILightEffect::StartAutoAnimation() {
  if (animatingLight_ || !isActiveAndEnabled()) return;
  StartRoutine(Repeating(engine::Ref<UILightEffect>(this)));
}

void UILightEffect::SetLightActive(bool val) {
  if (engine::ui::RectTransform* band = lightEffectContainer.get()) band->gameObject()->SetActive(val);
}

void UILightEffect::ChangeLightColor(engine::Color c) {
  for (engine::ui::Image* image : lightImages) image->SetColor(c);
}

void UILightEffect::ShowMask(bool show) {
  engine::ui::Mask* mask = iconMask.get();
  if (mask == nullptr) return;
  mask->SetEnabled(show);
  // When the mask shows its own graphic, that image is part of the visible icon and stays on;
  // otherwise it is switched together with the mask.
  if (maskImg != nullptr && !mask->showMaskGraphic()) maskImg->SetEnabled(show);
}

void UILightEffect::PlaceBand(float x, float alpha) {
  if (engine::ui::RectTransform* band = lightEffectContainer.get()) {
    band->SetAnchoredPosition({x, lightContainerStartPosition.y});
  }
  if (engine::ui::CanvasGroup* group = lightCanvasGroup.get()) group->SetAlpha(alpha);
}

engine::Routine UILightEffect::Sweep(engine::Ref<UILightEffect> self) {
  const float startX = self->lightContainerStartPosition.x;
  self->PlaceBand(startX, 0.8f);
  // A duration of zero or less skips the loop, which also keeps it out of the easing's division.
  // With 0.3 seconds and frames of 0.125 the band is placed at 0, 0.125 and 0.25; 0.375 ends the
  // loop.
  for (float t = 0.0f; self->lightAnimationDuration > 0.0f && t <= self->lightAnimationDuration;
       t += engine::Time::deltaTime()) {
    self->PlaceBand(QRT::Math::QRTEasing::EaseOutCubic(t, startX, self->endPositionOffset, self->lightAnimationDuration),
                    0.8f);
    co_await engine::NextFrame{};
    // The component may have been destroyed during the wait, so self is tested after each one
    // before it is used.
    if (!self) co_return;
  }
  // Ends exactly at the far position whatever the last frame's time was, and with alpha 0 so that
  // the resting band is not seen.
  self->PlaceBand(startX + self->endPositionOffset, 0.0f);
}

engine::Routine UILightEffect::Repeating(engine::Ref<UILightEffect> self) {
  self->animatingLight_ = true;
  while (self) {
    // Covers a mask that was assigned after Awake had looked for its image.
    if (self->maskImg == nullptr && self->iconMask) self->maskImg = self->iconMask->GetComponent<engine::ui::Image>();
    self->ShowMask(true);
    co_await Sweep(self);
    if (!self) co_return;
    self->ShowMask(false);
    co_await engine::WaitForSeconds{self->waitTimeBetweenAnimation};
    if (!self) co_return;
    // A sweep of no length with no wait must still yield.
    if (!(self->waitTimeBetweenAnimation > 0.0f)) co_await engine::NextFrame{};
  }
}

engine::Routine UILightEffect::OneShot(engine::Ref<UILightEffect> self, float delay) {
  if (delay > 0.0f) {
    co_await engine::WaitForSeconds{delay};
    if (!self) co_return;
  }
  // The delayed call meets the same guard as a direct one, a zero delay too.
  if (self->animatingLight_) co_return;
  self->ShowMask(true);
  self->animatingLight_ = true;
  co_await Sweep(self);
  if (!self) co_return;
  self->animatingLight_ = false;
  self->ShowMask(false);
}

void UILightEffect::Fields(engine::FieldVisitor& v) {
  engine::Behaviour::Fields(v);
  v.Field("iconMask", iconMask);
  v.Field("lightAnimationDuration", lightAnimationDuration);
  v.Field("lightEffectContainer", lightEffectContainer);
  v.Field("lightCanvasGroup", lightCanvasGroup);
  v.Field("endPositionOffset", endPositionOffset);
  v.Field("startPositionOffset", startPositionOffset);
  v.Field("autoRepeating", autoRepeating);
  v.Field("waitTimeBetweenAnimation", waitTimeBetweenAnimation);
}

const engine::MessageTable& UILightEffect::Messages() const {
  static const engine::MessageTable table(Behaviour::Messages(), {
      engine::Message("PlayOneShotLightAnimation",
                      static_cast<void (UILightEffect::*)()>(&UILightEffect::PlayOneShotLightAnimation)),
  });
  return table;
}
