/*
 * Draws a value out of a total and can move it over time. Setup stores the total and the strip's
 * full width, which UpdateProgress then uses for the sliders, strip, tints and text. An animated
 * fill calls UpdateProgress once per frame, so Setup has to come first. The currentlyAnimating
 * flag is shared by all of this: it makes Setup do nothing, lines up later fills and is cleared
 * when a fill ends or the object is deactivated.
 */
#include "missions/ReroraMissionProgressBar.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/StringUtils.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/TypeRegistry.h"
#include "engine/animation/Animation.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "persistence/LocalizationManager.h"
#include "presentation/audio/GameAudioManager.h"

ENGINE_REGISTER_TYPE(ReroraMissionProgressBar, engine::MonoBehaviour);

namespace {

int32_t TowardZero(float value) {
  const double cut = std::trunc(static_cast<double>(value));
  return static_cast<int32_t>(std::clamp(cut, static_cast<double>(std::numeric_limits<int32_t>::min()),
                                         static_cast<double>(std::numeric_limits<int32_t>::max())));
}

void Show(engine::GameObject* go, bool active) {
  if (go != nullptr) go->SetActive(active);
}

}  // namespace

// The total, the bar width and the animating flag are left out, as they are set while the bar
// runs.
void ReroraMissionProgressBar::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("topBar", topBar);
  v.Field("bottomBar", bottomBar);
  v.Field("topColorIncomplete", topColorIncomplete);
  v.Field("bottomColorIncomplete", bottomColorIncomplete);
  v.Field("topColorComplete", topColorComplete);
  v.Field("bottomColorComplete", bottomColorComplete);
  v.Field("topSlider", topSlider);
  v.Field("bottomSlider", bottomSlider);
  v.Field("progressAnimationDuration", progressAnimationDuration);
  v.Field("completeParticles", completeParticles);
  v.Field("explosionParticles", explosionParticles);
  v.Field("fillParticles", fillParticles);
  v.Field("fillParticleRt", fillParticleRt);
  v.Field("particleRootRt", particleRootRt);
  v.Field("anim", anim);
  v.Field("fxClip", fxClip);
  v.Field("hasText", hasText);
  v.Field("tfProgress", tfProgress);
  v.Field("completedTextLocalID", completedTextLocalID);
  v.Field("hasCompletedText", hasCompletedText);
  v.Field("hasHardEdges", hasHardEdges);
  v.Field("squareFillBar", squareFillBar);
  v.Field("progressCallbackCallsOnComplete", progressCallbackCallsOnComplete);
}

void ReroraMissionProgressBar::Awake() {
  if (!hasHardEdges) return;
  if (topBar.get() != nullptr) topBar->SetSprite(squareFillBar);
  if (bottomBar.get() != nullptr) bottomBar->SetSprite(squareFillBar);
}

// Does nothing while the object itself is still active, as when just this component is disabled.
// The callback of a fill cut short is not called from here.
void ReroraMissionProgressBar::OnDisable() {
  // Deactivating stops the fill's routine; a flag left set would refuse every
  // later set-up and hold every later fill for good.
  if (gameObject()->activeInHierarchy() || !currentlyAnimating) return;
  currentlyAnimating = false;
  Show(explosionParticles.get(), false);
  if (completeParticles.get() != nullptr) completeParticles->gameObject()->SetActive(false);
  if (fillParticles.get() != nullptr) fillParticles->gameObject()->SetActive(false);
}

std::string ReroraMissionProgressBar::ProgressText(float value, float total) {
  return Quillon::Core::StringUtils::FormatGroupSeparator(TowardZero(value)) + "/" +
         Quillon::Core::StringUtils::FormatGroupSeparator(TowardZero(total));
}

void ReroraMissionProgressBar::Setup(float currentProgress, float maxProgress) {
  if (currentlyAnimating) return;
  // Total and width must be stored before UpdateProgress, which divides by the one and multiplies
  // by the other.
  totalProgress = maxProgress;
  maxBarWidth = particleRootRt.get() != nullptr ? particleRootRt->rect().width : 0.0f;
  UpdateProgress(currentProgress);
}

void ReroraMissionProgressBar::Tint(engine::ui::Image* bar, engine::Color colour) {
  // UpdateProgress runs on each frame of a fill, so a colour that has not changed is not set
  // again.
  if (bar != nullptr && bar->color() != colour) bar->SetColor(colour);
}

void ReroraMissionProgressBar::UpdateProgress(float currentProgress) {
  // A total of 0 reads as full rather than dividing by nothing.
  const float ratio = totalProgress > 0.0f ? currentProgress / totalProgress : 1.0f;
  // With 5 out of 20 the ratio is 0.25, so a root 200 wide gives a strip 50 wide.
  if (fillParticleRt.get() != nullptr)
    fillParticleRt->SetSizeWithCurrentAnchors(engine::ui::Axis::Horizontal, ratio * maxBarWidth);
  if (topSlider.get() != nullptr) topSlider->SetValue(ratio);
  if (bottomSlider.get() != nullptr) bottomSlider->SetValue(ratio);
  const bool full = currentProgress >= totalProgress;
  Tint(topBar.get(), full ? topColorComplete : topColorIncomplete);
  Tint(bottomBar.get(), full ? bottomColorComplete : bottomColorIncomplete);
  if (!hasText || tfProgress.get() == nullptr) return;
  if (full) {
    const LocalizationManager* localization = LocalizationManager::Instance();
    const std::string done = localization != nullptr ? localization->GetLocaleString(completedTextLocalID) : completedTextLocalID;
    // With hasCompletedText off, a full bar clears the text instead of leaving the last numbers
    // standing. Without a localization manager the text id itself is shown.
    tfProgress->SetText(hasCompletedText ? done : std::string());
  } else {
    tfProgress->SetText(ProgressText(currentProgress, totalProgress));
  }
}

// Stores the colours without touching the bars; they show from the next UpdateProgress that finds
// the bar not yet full.
void ReroraMissionProgressBar::SetStandardColours(engine::Color top, engine::Color bottom) {
  topColorIncomplete = top;
  bottomColorIncomplete = bottom;
}

// Unlike the standard colours, these are applied at once, even to a bar that is not full. The next
// UpdateProgress chooses by progress again.
void ReroraMissionProgressBar::SetCompletedColours(engine::Color top, engine::Color bottom) {
  topColorComplete = top;
  bottomColorComplete = bottom;
  Tint(topBar.get(), top);
  Tint(bottomBar.get(), bottom);
}

void ReroraMissionProgressBar::Sound(const std::string& name, float volume) {
  if (GameAudioManager* audio = GameAudioManager::Instance()) audio->PlaySound(name, volume);
}

void ReroraMissionProgressBar::InvokeAnimateProgress(float startVal, float endVal, float waitFor,
                                                     std::function<void()> callback) {
  StartRoutine(AnimateProgress(startVal, endVal, waitFor, std::move(callback)));
}

// The callback is taken by value because the routine goes on long after the caller has returned.
engine::Routine ReroraMissionProgressBar::AnimateProgress(float startVal, float endVal, float waitFor,
                                                          std::function<void()> callback) {
  while (currentlyAnimating) co_await engine::NextFrame{};
  // Taken before the delay, so Setup is already refused while this fill waits to begin.
  currentlyAnimating = true;
  if (waitFor > 0.0f) co_await engine::WaitForSeconds{waitFor};
  Sound("lucky_circle_vanishes", 0.5f);
  Show(explosionParticles.get(), true);
  if (engine::ParticleSystem* fill = fillParticles.get()) {
    fill->gameObject()->SetActive(true);
    fill->Clear();
    fill->Play();
  }
  // A last step into a full bar shows the end numbers for the whole fill, not the completion text.
  const bool endNumbersOnly = endVal - startVal <= 1.0f && endVal >= totalProgress && hasText;
  float elapsed = 0.0f;
  while (elapsed < progressAnimationDuration) {
    elapsed += engine::Time::deltaTime();
    // The last frame usually overshoots; with a duration of 1, an elapsed 1.03 is cut to 1 so the
    // bar does not pass endVal.
    const float t = progressAnimationDuration > 0.0f ? std::min(elapsed / progressAnimationDuration, 1.0f) : 1.0f;
    UpdateProgress(startVal + (endVal - startVal) * t);
    // Has to follow UpdateProgress, which has just written its own text. Going from 4 to 5 out of
    // 5 shows "5/5" on each frame.
    if (endNumbersOnly && tfProgress.get() != nullptr) tfProgress->SetText(ProgressText(endVal, totalProgress));
    co_await engine::NextFrame{};
  }
  // Lands exactly on the end value and puts the completion text in place of the held numbers. With
  // a duration of 0 the loop is skipped and this call alone moves the bar.
  UpdateProgress(endVal);
  // Cleared before either callback below, so a callback can call Setup again without being
  // ignored.
  currentlyAnimating = false;
  if (endVal >= totalProgress) {
    if (engine::ParticleSystem* complete = completeParticles.get()) {
      complete->gameObject()->SetActive(true);
      complete->Play(true);
    }
    Sound("menu_cup_bar_won", 0.5f);
    // In this mode the callback runs at once and just for a fill that reaches the total; a fill
    // ending at 3 out of 5 never calls it.
    if (progressCallbackCallsOnComplete && callback) callback();
  }
  Show(explosionParticles.get(), false);
  if (anim.get() != nullptr && !fxClip.empty()) anim->Play(fxClip);
  co_await engine::WaitForSeconds{0.5f};
  if (completeParticles.get() != nullptr) completeParticles->gameObject()->SetActive(false);
  if (fillParticles.get() != nullptr) fillParticles->gameObject()->SetActive(false);
  // In the other mode a fill that runs to its end calls back whether or not the bar is full, after
  // the half-second pause and once the particles are hidden.
  if (!progressCallbackCallsOnComplete && callback) callback();
}
