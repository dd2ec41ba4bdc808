/*
 * Drives the ad break from fade-in to the saved page. OnShow fades the panel in, waits, and then
 * requests the interstitial alongside a time-out; whichever finishes first opens the page. Every
 * fade runs through one routine handle, so a new fade or a disabled panel cancels the running one
 * together with its callback.
 */
#include "ads/ui/UIAdBreakPanel.h"

#include <algorithm>
#include <cmath>

#include "ads/ReroraVideoAds.h"
#include "ads/ui/InterstitialsUtils.h"
#include "config/ConfigurationManager.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/TypeRegistry.h"
#include "engine/input/Input.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"
#include "services/TimerFactory.h"
#include "ui/UIRoot.h"

// Constructor and destructor are defined here because the header only forward-declares the timer,
// and unique_ptr needs the full type to delete it.
UIAdBreakPanel::UIAdBreakPanel() = default;
UIAdBreakPanel::~UIAdBreakPanel() = default;

UIAdBreakPanel* UIAdBreakPanel::Registered() {
  UIRoot* root = UIRoot::Instance();
  engine::GameObject* panel = root != nullptr ? root->AdBreakPanel.get() : nullptr;
  return panel != nullptr ? panel->GetComponent<UIAdBreakPanel>() : nullptr;
}

void UIAdBreakPanel::Awake() {
  ParseValues();
  SetAlphaPanel();
}

void UIAdBreakPanel::ParseValues() {
  const ConfigurationManager* config = ConfigurationManager::Instance();
  // Without a configuration the header's initial values stay, and they equal the fallbacks below.
  if (config == nullptr) return;
  fadeInSeconds = config->GetInterstitialsParameter("adBreakFadeInSeconds", 1.0f);
  fadeOutSeconds = config->GetInterstitialsParameter("adBreakFadeOutSeconds", 0.0f);
  waitSeconds = config->GetInterstitialsParameter("secondsBeforeOpeningVideoAds", 1.0f);
  panelAlphaValue = config->GetInterstitialsParameter("panelNormalizedAlpha", 0.8f);
}

void UIAdBreakPanel::SetAlphaPanel() {
  if (engine::ui::Image* panel = myPanel.get()) {
    // Only the alpha of the image changes, its colour is kept. This alpha is separate from the
    // canvas group's, which the fades drive.
    engine::Color color = panel->color();
    color.a = panelAlphaValue;
    panel->SetColor(color);
  }
}

void UIAdBreakPanel::Update() {
  // Developer shortcuts: Shift+Return shows the break, Shift+Backspace hides it.
  if (!engine::Input::GetKey(engine::KeyCode::LeftShift) && !engine::Input::GetKey(engine::KeyCode::RightShift)) return;
  if (engine::Input::GetKeyDown(engine::KeyCode::Return)) OnShow();
  else if (engine::Input::GetKeyDown(engine::KeyCode::Backspace)) OnHide();
}

void UIAdBreakPanel::OnDisable() {
  // A fade cut short by a hidden panel never calls back.
  if (fade_.valid()) StopRoutine(fade_);
  fade_ = {};
}

void UIAdBreakPanel::OnShow() {
  if (!gameObject()->activeSelf()) gameObject()->SetActive(true);
  // The break covers the page from its first frame: a tap during the fade-in
  // would reach the page below.
  if (engine::ui::CanvasGroup* group = myCanvasGroup.get()) group->SetBlocksRaycasts(true);
  Fade(1.0f, [this] { ShowInterstitialsVideo(); }, true);
}

void UIAdBreakPanel::OnHide() {
  if (!gameObject()->activeSelf()) return;
  // The object is switched off only after the fade has ended, since disabling it earlier would
  // stop the routine.
  Fade(0.0f, [this] { gameObject()->SetActive(false); }, false);
}

// Without a canvas group no fade starts and the callback is not called.
void UIAdBreakPanel::Fade(float target, std::function<void()> callback, bool shouldWait) {
  if (!myCanvasGroup) return;
  // The handle stays valid through the wait after a fade-in, so OnHide during that wait also
  // cancels the pending interstitial.
  if (fade_.valid()) StopRoutine(fade_);
  fade_ = StartRoutine(FadeCO(target, std::move(callback), shouldWait));
}

engine::Routine UIAdBreakPanel::FadeCO(float target, std::function<void()> callback, bool shouldWait) {
  engine::ui::CanvasGroup* group = myCanvasGroup.get();
  // Starting from the current alpha lets a replaced fade carry on without a jump.
  const float startAlpha = group->alpha();
  // Only a target of exactly 1 fades in; anything short of it fades out.
  const int32_t targetAlpha = std::clamp(static_cast<int32_t>(target), 0, 1);
  const float d = static_cast<float>(targetAlpha) - startAlpha;
  // The time shrinks with the distance left: from alpha 0.25 to 1 with fadeInSeconds at 2, the
  // fade takes 0.75 * 2 = 1.5 seconds.
  const float totalSeconds = d > 0 ? std::fabs(d) * fadeInSeconds : d < 0 ? std::fabs(d) * fadeOutSeconds : 0.0f;
  float step = 0.0f;
  while (step < 1.0f) {
    // A fade of zero seconds jumps to infinity, which the clamp turns into 1, so the target is
    // reached in a single step without dividing by zero.
    step = totalSeconds > 0.0f ? step + engine::Time::deltaTime() / totalSeconds : INFINITY;
    const float t = std::clamp(step, 0.0f, 1.0f);
    group->SetAlpha(startAlpha + (static_cast<float>(targetAlpha) - startAlpha) * t);
    co_await engine::NextFrame{};
    // The group may be gone after a frame's pause, and the raw pointer taken above must not be
    // used then.
    if (!myCanvasGroup) co_return;
  }
  SetCanvasGroup(targetAlpha == 1);
  if (shouldWait) co_await engine::WaitForSeconds{waitSeconds};
  // Cleared before the callback, because the callback may hide the panel: OnDisable would
  // otherwise stop the routine that is still running it. A fade started by the callback also keeps
  // its new handle.
  fade_ = {};
  if (callback) callback();
}

void UIAdBreakPanel::SetCanvasGroup(bool value) {
  engine::ui::CanvasGroup* group = myCanvasGroup.get();
  if (group == nullptr) return;
  group->SetAlpha(value ? 1.0f : 0.0f);
  // A transparent panel must let taps through to the page below.
  group->SetBlocksRaycasts(value);
  group->SetInteractable(value);
}

void UIAdBreakPanel::ShowInterstitialsVideo() {
  ReroraVideoAds* ads = ReroraVideoAds::Instance();
  timeoutExceeded_ = false;
  // The timer starts before the advert is requested, so the page opens even if no answer comes.
  // With no ads service the time-out is zero seconds.
  timeoutTimer_ = Vel_ServicesUtils::TimeOutTimerFactory().CreateTimer("AdBreakPanelShowInterstitial", this, [this] {
    timeoutExceeded_ = true;
    InterstitialsUtils::GoToSavedPage();
  });
  timeoutTimer_->SetTimeOutSeconds(ads != nullptr ? ads->GetPreloadTimeoutSeconds() : 0.0f);
  timeoutTimer_->ResetAndStartTimer();
  if (ads == nullptr) return;  // the time-out opens the page
  // The advert can outlast the panel, so the callback holds a Ref and checks it instead of
  // capturing this.
  engine::Ref<UIAdBreakPanel> self(this);
  ads->ShowInterstitialVideo([self](const Adcenter::AdShownData&) {
    UIAdBreakPanel* panel = self.get();
    // A destroyed panel has released its timer too, so the page is opened from here.
    if (panel == nullptr) {
      InterstitialsUtils::GoToSavedPage();
      return;
    }
    if (panel->timeoutTimer_) panel->timeoutTimer_->StopTimer();
    // A time-out has opened the page already: a late end only stops the timer.
    if (!panel->timeoutExceeded_) InterstitialsUtils::GoToSavedPage();
  });
}

void UIAdBreakPanel::SimulateInterstitialShown() {
  if (ReroraVideoAds* ads = ReroraVideoAds::Instance()) {
    Adcenter::AdShownData shown;
    shown.Result = Adcenter::ShowResult::Success;
    shown.Clicked = false;
    shown.NetworkName = "FakeNetwork";
    ads->OnInterstitialVideoShown(shown);
  }
}

void UIAdBreakPanel::Fields(engine::FieldVisitor& visitor) {
  engine::MonoBehaviour::Fields(visitor);
  visitor.Field("myCanvasGroup", myCanvasGroup);
  visitor.Field("myPanel", myPanel);
}

ENGINE_REGISTER_TYPE(UIAdBreakPanel, engine::Component);
