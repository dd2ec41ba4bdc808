/*
 * Drives the loading indicator through animator states: LoadingStart plays the start or idle
 * state, LoadingEnd plays the stop state or leaves a request, and Update carries out that request
 * and switches the object off once the inactive state is reached. The progress bar runs beside
 * this: SetProgressBar only stores a wish and a value, and Update does the fading and writing.
 * Both LoadingEnd and Update do nothing while the object is inactive.
 */
#include "ui/panels/UILoader.h"

#include <cmath>

#include "core/TimeManager.h"
#include "engine/FieldVisitor.h"
#include "engine/Time.h"
#include "engine/TypeRegistry.h"
#include "engine/animation/AnimatorHash.h"
#include "engine/math/Quaternion.h"
#include "ui/shell/LocalizedText.h"

// The hash covers layer and state name because it is compared with fullPathHash; like the three
// below, it is computed once.
int32_t UILoader::StartLoadingHash() {
  static const int32_t hash = engine::StringToHash("Base Layer.Loader_StartLoading");
  return hash;
}
int32_t UILoader::IdleHash() {
  static const int32_t hash = engine::StringToHash("Base Layer.Loader_idle");
  return hash;
}
int32_t UILoader::StopLoadingHash() {
  static const int32_t hash = engine::StringToHash("Base Layer.Loader_StopLoading");
  return hash;
}
int32_t UILoader::InactiveHash() {
  static const int32_t hash = engine::StringToHash("Base Layer.Loader_Inactive");
  return hash;
}

void UILoader::Awake() {
  Manager<UILoader>::Awake();
  updateTextString_ = UIDynamic::LocalizedText("menu_updating");
}

// Gives 0 without an animator, so callers test the animator before they rely on the state.
int32_t UILoader::CurrentState() const {
  const engine::Animator* a = myAnimator.get();
  return a != nullptr ? a->GetCurrentAnimatorStateInfo(0).fullPathHash : 0;
}

// Plays take effect at once (an update of 0 applies them), so that an end
// right after a start sees the start state.
void UILoader::LoadingStart(bool showProgressBar, bool noFade) {
  if (!gameObject()->activeSelf()) gameObject()->SetActive(true);
  if (engine::Animator* a = myAnimator.get()) {
    a->Play(noFade ? IdleHash() : StartLoadingHash(), 0, 0.0f);
    a->Update(0.0f);
  }
  progressBar_ = showProgressBar;
  // A new start cancels an end still waiting from the one before.
  endRequested_ = false;
  // Only hiding happens here; a wanted bar is switched on and faded in by Update.
  if (!showProgressBar && updateBar) updateBar->SetActive(false);
  progressBarPerc_ = 0.0f;
}

void UILoader::SetProgressBar(bool visibility, float percentage) {
  progressBarPerc_ = percentage;
  progressBar_ = visibility;
}

void UILoader::LoadingEnd() {
  if (!gameObject()->activeInHierarchy()) return;
  engine::Animator* a = myAnimator.get();
  if (a != nullptr && CurrentState() == StartLoadingHash()) {
    endRequested_ = true;
    return;
  }
  if (a != nullptr) {
    a->Play(StopLoadingHash(), 0, 0.0f);
    a->Update(0.0f);
  } else {
    // Without an animator no inactive state would ever be reached, so the object goes off at once.
    gameObject()->SetActive(false);
  }
  progressBar_ = false;
}

// Writes the rounded percentage, 0.426 as 43%, and remembers the value so that Update writes only
// on a change. The remembered value starts at -1, so even a first 0 is written.
void UILoader::WriteBar() {
  if (updateBarText) {
    const long percent = std::lround(progressBarPerc_ * 100.0f);
    updateBarText->SetText(updateTextString_ + " " + std::to_string(percent) + "%");
  }
  if (updateBarUIBar) updateBarUIBar->SetValue(progressBarPerc_, 1.0f);
  oldProgressBarPerc_ = progressBarPerc_;
}

void UILoader::Update() {
  if (!gameObject()->activeInHierarchy()) return;
  if (engine::ui::RectTransform* spinner = loadSpinner.get()) {
    // spinSpeed is in turns per second: 1.0 over a 0.02 s frame turns the spinner by 7.2 degrees.
    const float degrees = spinSpeed * 360.0f * TimeManager::deltaTime();
    spinner->SetLocalRotation(spinner->localRotation() * engine::Quaternion::AngleAxis(degrees, rotationAxis));
  }
  if (engine::Animator* a = myAnimator.get()) {
    // Carries out a waiting end in the first update that finds the start state left.
    if (endRequested_ && CurrentState() != StartLoadingHash()) {
      endRequested_ = false;
      a->Play(StopLoadingHash(), 0, 0.0f);
      a->Update(0.0f);
    }
    if (CurrentState() == InactiveHash()) {
      gameObject()->SetActive(false);
      return;
    }
  }
  const float dt = engine::Time::deltaTime();
  engine::ui::CanvasGroup* group = updateBarCanvasGroup.get();
  if (progressBar_) {
    if (updateBar && !updateBar->activeSelf()) updateBar->SetActive(true);
    // The fade speed is alpha per second, so the default 2.0 takes half a second from 0 to 1.
    if (group != nullptr && group->alpha() < 1.0f) group->SetAlpha(group->alpha() + updateBarFadeSpeed * dt);
    if (progressBarPerc_ != oldProgressBarPerc_) WriteBar();
    return;
  }
  if (group != nullptr && group->alpha() > 0.0f) {
    const float alpha = group->alpha() - updateBarFadeSpeed * dt;
    group->SetAlpha(alpha);
    // The value is still written during the fade-out, so a last change shows before the bar is
    // gone.
    if (progressBarPerc_ != oldProgressBarPerc_) WriteBar();
    if (alpha <= 0.0f) {
      group->SetAlpha(0.0f);
      if (updateBar) updateBar->SetActive(false);
    }
    return;
  }
  // Reached when the bar is unwanted and has no group to fade, or its group is already at 0.
  if (updateBar && updateBar->activeSelf()) updateBar->SetActive(false);
}

void UILoader::Fields(engine::FieldVisitor& visitor) {
  Manager<UILoader>::Fields(visitor);
  visitor.Field("myAnimator", myAnimator);
  visitor.Field("loadSpinner", loadSpinner);
  visitor.Field("spinSpeed", spinSpeed);
  visitor.Field("updateBar", updateBar);
  visitor.Field("updateBarCanvasGroup", updateBarCanvasGroup);
  visitor.Field("updateBarText", updateBarText);
  visitor.Field("updateBarUIBar", updateBarUIBar);
  visitor.Field("updateBarFadeSpeed", updateBarFadeSpeed);
}

ENGINE_REGISTER_TYPE(UILoader, engine::Component);
