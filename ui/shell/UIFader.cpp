/*
 * Drives the alpha of one full-screen layer. A fade is just a set of start and end times and
 * values: the fade calls fill them in, and Update turns them into an alpha each frame, then sets
 * fadeEndTime to -1 when the fade is done. Update does nothing while the layer's object is
 * inactive, so starting a fade has to activate it first. The static calls work on the current
 * instance, which Awake records and OnDestroy clears.
 */
#include "ui/shell/UIFader.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/TypeRegistry.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"

ENGINE_REGISTER_TYPE(UIFader, engine::Component);

namespace {
engine::Ref<UIFader>& Current() {
  static engine::Ref<UIFader> current;
  // A static initialiser runs once, so the reset hook is registered a single time, on first use;
  // it drops the reference when the engine resets.
  static const bool hooked = (engine::OnEngineReset([] { current.Reset(); }), true);
  (void)hooked;
  return current;
}
float Now() { return engine::Time::realtimeSinceStartup(); }
}  // namespace

UIFader* UIFader::Instance() { return Current().get(); }

void UIFader::Awake() {
  Current() = this;
  ResetFadeOnInstance();
}

void UIFader::OnDestroy() {
  // If a newer fader has already taken over in Awake, destroying the older one must not clear the
  // newer one's entry.
  if (Current().get() == this) Current().Reset();
}

// A layer switched off covers nothing, whatever alpha it was left with.
bool UIFader::IsActive() {
  UIFader* f = Instance();
  return f != nullptr && f->fadeGo && f->fadeGo->gameObject()->activeInHierarchy() && f->fadeGo->alpha() != 0.0f;
}

float UIFader::Alpha() {
  UIFader* f = Instance();
  return f != nullptr && f->fadeGo ? f->fadeGo->alpha() : 0.0f;
}

bool UIFader::IsFaderOverlay(const engine::GameObject* hit) {
  UIFader* f = Instance();
  return f != nullptr && f->fadeGo && hit != nullptr && hit == f->fadeGo->gameObject();
}

void UIFader::FadeToBlack(float t, float delay) {
  UIFader* f = Instance();
  if (f == nullptr) return;
  // Keeps a repeated request from restarting a fade under way: at value 0.3 on the way to black, a
  // second call returns here. After a request for transparent it passes at any value.
  if (!f->fadingToTransparent && f->fadeValue != 0.0f) return;
  f->fadingToTransparent = false;
  f->fadingToBlack = true;
  if (t == 0.0f) {
    // Stops any running fade, but also zeroes the value and switches the object off, so activation
    // and the value 1 have to come after it.
    ResetFade();
    if (f->fadeGo) f->fadeGo->gameObject()->SetActive(true);
    f->fadeStartValue = f->fadeEndValue = f->fadeValue = 1.0f;
    f->ApplyAlpha();
    return;
  }
  f->StartFadeOut(std::max(t, 0.0f), 0.0f, delay);
}

void UIFader::FadeToTransparent(float t, float delay) {
  UIFader* f = Instance();
  if (f == nullptr) return;
  if (!f->fadingToBlack && f->fadeValue != 1.0f) return;
  f->fadingToTransparent = true;
  f->fadingToBlack = false;
  f->StartFadeIn(std::max(t, 0.0f), 1.0f, delay);
}

// A negative startingValue continues from the current value. The duration is for the full range,
// so a partial fade is shorter: from 0.25 with duration 2 it lasts (1 - 0.25) * 2 = 1.5 seconds.
void UIFader::StartFadeOut(float duration, float startingValue, float delay) {
  if (!fadeGo) return;
  fadeGo->gameObject()->SetActive(true);
  if (startingValue >= 0.0f) fadeValue = startingValue;
  const float now = Now();
  fadeStartTime = now + delay;
  fadeEndTime = now + delay + (1.0f - fadeValue) * duration;
  fadeStartValue = fadeValue;
  fadeEndValue = 1.0f;
}

void UIFader::StartFadeIn(float duration, float startingValue, float delay) {
  if (!fadeGo) return;
  fadeGo->gameObject()->SetActive(true);
  if (startingValue >= 0.0f) fadeValue = startingValue;
  const float now = Now();
  fadeStartTime = now + delay;
  // Scaled by the distance left to 0: from 0.25 with duration 2 the fade takes 0.5 seconds.
  fadeEndTime = now + delay + fadeValue * duration;
  fadeStartValue = fadeValue;
  fadeEndValue = 0.0f;
}

void UIFader::FadeInAndOut(float fWait, float fIn, float fOut, RulesCheckFunction pFunction, bool bScoredParam) {
  UIFader* f = Instance();
  if (f == nullptr) return;
  if (f->fadeGo && f->fadeGo->gameObject()->activeInHierarchy()) return;
  f->StartRoutine(FadeInAndOutTask(fWait, fIn, fOut, std::move(pFunction), bScoredParam));
}

engine::Routine UIFader::FadeInAndOutTask(float fWait, float fIn, float fOut, RulesCheckFunction pFunction,
                                          bool bScoredParam) {
  co_await engine::WaitForSeconds{fWait};
  FadeToBlack(fIn, 0.0f);
  // The extra 0.1 second gives Update time to reach full black before the callback runs.
  co_await engine::WaitForSeconds{fIn + 0.1f};
  if (pFunction) pFunction(bScoredParam);
  FadeToTransparent(fOut, 0.0f);
}

void UIFader::ResetFade() {
  if (UIFader* f = Instance()) f->ResetFadeOnInstance();
}

// Leaves the direction flags alone: FadeToBlack sets them before its reset and needs them to
// survive it.
void UIFader::ResetFadeOnInstance() {
  fadeEndTime = -1.0f;
  fadeStartTime = -1.0f;
  fadeValue = 0.0f;
  if (fadeGo) {
    fadeGo->SetAlpha(0.0f);
    fadeGo->SetBlocksRaycasts(false);
    fadeGo->gameObject()->SetActive(false);
  }
}

// Unlike ResetFadeOnInstance, this keeps fadeValue and the layer's alpha and only switches the
// objects off.
void UIFader::Reset() {
  loading = false;
  if (LoadingCanvasGroup && LoadingCanvasGroup->gameObject()->activeSelf()) {
    LoadingCanvasGroup->gameObject()->SetActive(false);
  }
  fadeEndTime = -1.0f;
  if (fadeGo) fadeGo->gameObject()->SetActive(false);
}

void UIFader::ApplyAlpha() {
  if (!fadeGo) return;
  fadeGo->SetAlpha(fadeValue);
  // The comparison is strict, so a value of exactly 0.4 still lets touches through.
  const bool blocks = fadeValue > kBlocksTouchesAbove;
  if (fadeGo->blocksRaycasts() != blocks) fadeGo->SetBlocksRaycasts(blocks);
}

void UIFader::Update() {
  if (!fadeGo || !fadeGo->gameObject()->activeInHierarchy()) return;
  if (LoadingCanvasGroup) {
    engine::GameObject* sign = LoadingCanvasGroup->gameObject();
    if (loading) {
      if (!sign->activeSelf()) sign->SetActive(true);
      if (AnimatedLoadingTransform) {
        // Half a turn per second, whatever the frame rate.
        AnimatedLoadingTransform->Rotate(engine::Vector3(0.0f, 0.0f, -1.0f), 180.0f * engine::Time::deltaTime());
      }
    } else if (sign->activeSelf()) {
      sign->SetActive(false);
    }
  }
  const float now = Now();
  // Still within the delay, or no fade is set: the alpha stays as it is.
  if (fadeEndTime <= 0.0f || now <= fadeStartTime) return;
  if (fadeStartTime < fadeEndTime) {
    // With start 10 and end 12, at time 10.5 k is 0.25, so a fade from 1 to 0 gives 0.25 * 0 +
    // 0.75 * 1 = 0.75.
    const float k = engine::Mathf::Clamp01((now - fadeStartTime) / (fadeEndTime - fadeStartTime));
    fadeValue = k * fadeEndValue + (1.0f - k) * fadeStartValue;
    if (now > fadeEndTime) {
      fadeEndTime = -1.0f;
      fadeValue = fadeEndValue;
      if (fadeValue <= 0.0f) {
        // Applied before the object goes off, so the layer is left at alpha 0 and no longer
        // blocking raycasts.
        ApplyAlpha();
        fadeGo->gameObject()->SetActive(false);
        return;
      }
    }
  } else {
    // A fade of no length: the layer stays up, at alpha 0 after a fade out.
    fadeValue = fadeEndValue;
    fadeEndTime = -1.0f;
  }
  ApplyAlpha();
}

void UIFader::Fields(engine::FieldVisitor& visitor) {
  engine::MonoBehaviour::Fields(visitor);
  visitor.Field("fadeGo", fadeGo);
  visitor.Field("LoadingCanvasGroup", LoadingCanvasGroup);
  visitor.Field("AnimatedLoadingTransform", AnimatedLoadingTransform);
}
