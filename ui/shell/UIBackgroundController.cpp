/*
 * Drives the menu background from a state machine keyed by page. Awake finds the parts and
 * registers the states, SetState or Start enters the first one, and LateUpdate runs the current
 * one. Enter handlers switch objects and start fades, update handlers advance the fades, and some
 * exit handlers put pieces back. Each fade lives in members that hold its start time, duration and
 * end values. The VIP dissolve runs apart from the states, as a routine on its own copy of the
 * material.
 */
#include "ui/shell/UIBackgroundController.h"

#include <algorithm>

#include "core/TimeManager.h"
#include "engine/Engine.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/TypeRegistry.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"
#include "ui/UIRoot.h"
#include "ui/shell/UIBackgroundSpriteSwapper.h"

ENGINE_REGISTER_TYPE(UIBackgroundController, engine::Component);

namespace {
engine::Ref<UIBackgroundController>& Current() {
  static engine::Ref<UIBackgroundController> current;
  // The comma expression registers the reset callback while the static is initialised, so this
  // happens once, on the first call, and the kept reference does not survive an engine reset.
  static const bool hooked = (engine::OnEngineReset([] { current.Reset(); }), true);
  (void)hooked;
  return current;
}

constexpr const char* kThreshold = "_Threshold";
constexpr int32_t kGoalkeeperFilter = 10;
constexpr int32_t kStrikerFilter = 5;

void SetActive(const engine::Ref<engine::GameObject>& go, bool active) {
  if (go) go->SetActive(active);
}

float MasterTime() { return TimeManager::time(); }
}  // namespace

UIBackgroundController::Hooks& UIBackgroundController::hooks() {
  static Hooks hooks;
  static const bool reset = (engine::OnEngineReset([] { hooks = Hooks{}; }), true);
  (void)reset;
  return hooks;
}

UIBackgroundController* UIBackgroundController::Instance() { return Current().get(); }

void UIBackgroundController::Awake() {
  Current() = this;
  if (background) {
    backgroundImage = background->GetComponent<engine::ui::Image>();
    backgroundCanvas = background->GetComponent<engine::ui::CanvasGroup>();
  }
  spriteSwapper = GetComponent<UIBackgroundSpriteSwapper>();
  SetActive(matchmakingElementsGO, false);
  SetActive(hubElementsGO, false);
  fsm_.target = this;
  AddStates();
}

void UIBackgroundController::OnDestroy() {
  // A second instance may have replaced this one in Awake, and its registration must stay.
  if (Current().get() == this) Current().Reset();
}

void UIBackgroundController::Start() {
  // A page may already have chosen a state in the frame the interface loaded.
  if (stateEntered_) return;
  fsm_.timeSource = TimeManager::Instance()->MasterSource();
  fsm_.SetState(States::None);
  stateEntered_ = true;
}

void UIBackgroundController::SetState(States value) {
  // The flag matters for the first request: if it equals the machine's initial value, the
  // comparison alone would drop it and the enter handler would not run.
  if (stateEntered_ && value == fsm_.State()) return;
  fsm_.timeSource = TimeManager::Instance()->MasterSource();
  fsm_.SetState(value);
  stateEntered_ = true;
}

void UIBackgroundController::LateUpdate() {
  // Fetched again before each update, as before each state change, so the machine follows the
  // current master source. TimeManager must exist by then.
  fsm_.timeSource = TimeManager::Instance()->MasterSource();
  fsm_.Update();
}

void UIBackgroundController::AddStates() {
  using C = UIBackgroundController*;
  auto none = [](C, float) {};
  auto bothFades = [](C c, float) {
    c->UpdateBgColorInterp();
    c->UpdateLogoColorInterp();
  };
  fsm_.AddState(
      States::None,
      [](C c, float) {
        SetActive(c->background, false);
        c->SetLogoActive(false);
      },
      none, none, none);
  fsm_.AddState(
      States::Offgame_MainPage,
      [](C c, float) {
        // Takes off any VIP copy still on the image from an earlier page.
        c->SetStandardMaterial();
        SetActive(c->background, true);
        c->SetLogoActive(false);
        c->StartBgColorInterp(engine::Color::white(), kColorFadeSeconds);
        // The logo is hidden here, but this alpha is what shows if something else switches the
        // group on, as ReEnableElementsForFPS does.
        c->SetLogoAlpha(1.0f);
        if (c->spriteSwapper) c->spriteSwapper->OnMainPageEnter();
      },
      [](C c, float) { c->UpdateBgColorInterp(); }, none,
      [](C c, float) {
        if (c->spriteSwapper) c->spriteSwapper->OnMainPageExit();
      });
  auto otherPage = [](C c, float) { c->EnterFadedPage(false); };
  fsm_.AddState(States::Offgame_OtherPage, otherPage, bothFades, none, none);
  fsm_.AddState(States::Offgame_CustomizePage, otherPage, bothFades, none, none);
  fsm_.AddState(
      States::Offgame_OpenBagPage,
      [](C c, float) {
        SetActive(c->background, false);
        SetActive(c->backgroundBags, true);
        c->SetLogoActive(true);
        c->SetLogoAlpha(0.0f);
        // The hidden picture fades as well, so after half a second on this page it is already
        // white when the exit handler shows it again.
        c->StartBgColorInterp(engine::Color::white(), kColorFadeSeconds);
        c->StartLogoColorInterp(0.0f, 0.0f);
      },
      bothFades, none,
      [](C c, float) {
        SetActive(c->backgroundBags, false);
        // Pages that leave the background alone, such as the hub page, rely on getting it back
        // here.
        SetActive(c->background, true);
      });
  fsm_.AddState(
      States::Offgame_HubPage,
      [](C c, float) {
        SetActive(c->hubElementsGO, true);
        c->SetLogoActive(false);
      },
      none, none, [](C c, float) { SetActive(c->hubElementsGO, false); });
  fsm_.AddState(
      States::Offgame_ChallengeTiersPage,
      [](C c, float) {
        // Must be read before EnterFadedPage, which switches the logo on; read later, it would
        // lose what the previous page had. Coming from the main page it is false, so leaving hides
        // the logo again.
        c->logoWasActive = c->logoCanvasGroup && c->logoCanvasGroup->gameObject()->activeInHierarchy();
        c->EnterFadedPage(true);
      },
      bothFades, none, [](C c, float) { c->SetLogoActive(c->logoWasActive); });
  // These two pages keep whatever look they find. Only the exit handler of the page before them
  // changes anything.
  fsm_.AddState(States::Offgame_CharacterPage, none, none, none, none);
  fsm_.AddState(States::Offgame_PlayWithFriendsPage, none, none, none, none);
}

void UIBackgroundController::EnterFadedPage(bool hideLogoFirst) {
  SetActive(background, true);
  SetLogoActive(true);
  if (hideLogoFirst) SetLogoAlpha(0.0f);
  StartBgColorInterp(engine::Color::white(), kColorFadeSeconds);
  // A zero duration completes inside this call, so the logo is at alpha 0 at once and the state's
  // later logo updates return early.
  StartLogoColorInterp(0.0f, 0.0f);
}

void UIBackgroundController::SetLogoActive(bool active) {
  if (logoCanvasGroup) logoCanvasGroup->gameObject()->SetActive(active);
}

void UIBackgroundController::SetLogoAlpha(float alpha) {
  if (logoCanvasGroup) logoCanvasGroup->SetAlpha(alpha);
}

// A start time below 0 means no fade runs. (The game clock starts at 0, so a
// fade begun on the first frame must still count.)
void UIBackgroundController::StartBgColorInterp(engine::Color endColor, float duration) {
  interpBgColorStartTime = MasterTime();
  interpBgColorDuration = duration;
  if (backgroundImage) {
    // Starting from the colour now shown lets a new fade take over from an unfinished one without
    // a jump.
    interpBgColorStartValue = backgroundImage->color();
  } else {
    // Without an image only the alpha counts, because UpdateBgColorInterp then writes nothing but
    // the alpha to the canvas group.
    interpBgColorStartValue = engine::Color(0, 0, 0, backgroundCanvas ? backgroundCanvas->alpha() : 0.0f);
  }
  interpBgColorFinalValue = endColor;
  UpdateBgColorInterp();
}

// Advances only while the current state's update handler calls it. For a 0.5 second fade from
// black to white begun at time 3.0, time 3.25 gives k = 0.5 and a red of 0 + (1 - 0) * 0.5 = 0.5;
// from 3.5 on k is 1 and the fade ends.
void UIBackgroundController::UpdateBgColorInterp() {
  if (interpBgColorStartTime < 0.0f) return;
  // A duration of zero or less counts as finished, which also avoids dividing by zero.
  const float k = interpBgColorDuration <= 0.0f
                      ? 1.0f
                      : engine::Mathf::Clamp01((MasterTime() - interpBgColorStartTime) / interpBgColorDuration);
  const engine::Color& a = interpBgColorStartValue;
  const engine::Color& b = interpBgColorFinalValue;
  const engine::Color value(a.r + (b.r - a.r) * k, a.g + (b.g - a.g) * k, a.b + (b.b - a.b) * k,
                            a.a + (b.a - a.a) * k);
  if (backgroundImage) {
    backgroundImage->SetColor(value);
  } else if (backgroundCanvas) {
    backgroundCanvas->SetAlpha(value.a);
  }
  // Set after the final colour is written, so the last step is not lost and later calls return at
  // the top.
  if (k >= 1.0f) interpBgColorStartTime = -1.0f;
}

void UIBackgroundController::StartLogoColorInterp(float endAlpha, float duration) {
  interpLogoAlphaStartTime = MasterTime();
  interpLogoAlphaDuration = duration;
  interpLogoAlphaStartValue = logoCanvasGroup ? logoCanvasGroup->alpha() : 0.0f;
  interpLogoAlphaFinalValue = endAlpha;
  UpdateLogoColorInterp();
}

void UIBackgroundController::UpdateLogoColorInterp() {
  if (interpLogoAlphaStartTime < 0.0f) return;
  const float k = interpLogoAlphaDuration <= 0.0f
                      ? 1.0f
                      : engine::Mathf::Clamp01((MasterTime() - interpLogoAlphaStartTime) / interpLogoAlphaDuration);
  const float value = interpLogoAlphaStartValue + (interpLogoAlphaFinalValue - interpLogoAlphaStartValue) * k;
  // Since k stays within 0 to 1, the clamp matters only when a start or end alpha lies outside
  // that range.
  SetLogoAlpha(std::clamp(value, 0.0f, 1.0f));
  if (k >= 1.0f) interpLogoAlphaStartTime = -1.0f;
}

// Materials go to bgImage, which comes in through Fields, while the colour fades go to
// backgroundImage, which Awake looks up on the background object.
void UIBackgroundController::SetStandardMaterial() {
  if (bgImage) bgImage->SetMaterial(standardMat);
}

void UIBackgroundController::SetVipTournamentMaterial() {
  if (!bgImage || !vipTournamentMat) return;
  // The threshold is written to a copy, because vipTournamentMat is the source for later copies
  // and has to keep its own value.
  std::shared_ptr<engine::Material> copy = engine::Material::CopyOf(*vipTournamentMat);
  copy->SetFloat(kThreshold, 1.0f);
  bgImage->SetMaterial(copy);
}

void UIBackgroundController::TriggerVipTournamentAnimation() {
  if (!bgImage || !vipTournamentMat) return;
  // The copy has to be on the image before the routine starts, since the routine takes its
  // material from there. Each trigger makes a new copy, so an older dissolve still running writes
  // to one no longer shown.
  bgImage->SetMaterial(engine::Material::CopyOf(*vipTournamentMat));
  StartRoutine(StandardToVipAnimation(bgImage));
}

// Works on the copy it started with, so a later switch back to the standard
// material never receives the dissolve's values.
engine::Routine UIBackgroundController::StandardToVipAnimation(engine::Ref<engine::ui::Image> image) {
  if (!image) co_return;
  const std::shared_ptr<engine::Material> material = image->material();
  material->SetFloat(kThreshold, 0.0f);
  image->SetMaterialDirty();
  co_await engine::NextFrame{};
  float t = 0.0f;
  while (t <= kVipDissolveSeconds) {
    // At t = 1 of 2 seconds this gives 0.5. The loop condition keeps the value from passing 1.
    material->SetFloat(kThreshold, t / kVipDissolveSeconds);
    if (image) image->SetMaterialDirty();
    // Adds up engine frame time, unlike the colour and logo fades, which read the TimeManager
    // clock.
    t += engine::Time::deltaTime();
    co_await engine::NextFrame{};
  }
  // Frame steps rarely land on exactly 2 seconds, so the end value is written separately.
  material->SetFloat(kThreshold, 1.0f);
  if (image) image->SetMaterialDirty();
}

// Looks the canvas camera up on first need and keeps it. While there is no canvas or no camera it
// returns false, the callers do nothing, and the next call tries again.
bool UIBackgroundController::FindCamera() {
  if (!bgCamera) {
    if (const engine::ui::Canvas* canvas = GetComponent<engine::ui::Canvas>()) bgCamera = canvas->worldCamera();
  }
  return static_cast<bool>(bgCamera);
}

void UIBackgroundController::PauseRendering() {
  if (FindCamera()) bgCamera->SetEnabled(false);
}

void UIBackgroundController::ResumeRendering() {
  if (FindCamera()) bgCamera->SetEnabled(true);
}

// Goes around the state machine, so State() does not change and a SetState to the same page will
// not bring the pieces back.
void UIBackgroundController::DisableElementsForFPS() {
  SetActive(background, false);
  SetLogoActive(false);
}

void UIBackgroundController::ReEnableElementsForFPS() {
  SetActive(background, true);
  SetLogoActive(true);
}

// The main page's own guard lets go on its show and hide; nothing is left to switch here.
void UIBackgroundController::HideGameModeMenu() {}
void UIBackgroundController::EnterGameModeMenu() {}

void UIBackgroundController::OnHubPageGoalkeeperRelease() {
  // With no handler installed the release does nothing.
  if (hooks().hubKitsRelease) hooks().hubKitsRelease(kGoalkeeperFilter);
}

void UIBackgroundController::OnHubPageStrikerRelease() {
  if (hooks().hubKitsRelease) hooks().hubKitsRelease(kStrikerFilter);
}

const engine::MessageTable& UIBackgroundController::Messages() const {
  static const engine::MessageTable table(
      engine::MonoBehaviour::Messages(),
      {
          engine::Message("OnHubPageGoalkeeperRelease", &UIBackgroundController::OnHubPageGoalkeeperRelease),
          engine::Message("OnHubPageStrikerRelease", &UIBackgroundController::OnHubPageStrikerRelease),
          engine::Message("HideGameModeMenu", &UIBackgroundController::HideGameModeMenu),
          engine::Message("EnterGameModeMenu", &UIBackgroundController::EnterGameModeMenu),
          engine::Message("ExitGameModeMenu", &UIBackgroundController::ExitGameModeMenu),
          engine::Message("Signal_OnSwipePlayerStart", &UIBackgroundController::Signal_OnSwipePlayerStart),
          engine::Message("Signal_OnSwipePlayerEnd", &UIBackgroundController::Signal_OnSwipePlayerEnd),
      });
  return table;
}

void UIBackgroundController::Fields(engine::FieldVisitor& visitor) {
  engine::MonoBehaviour::Fields(visitor);
  // The references that the code finds itself are left out: Awake fills backgroundImage,
  // backgroundCanvas and spriteSwapper, and FindCamera fills bgCamera.
  visitor.Field("background", background);
  visitor.Field("backgroundBags", backgroundBags);
  visitor.Field("logoCanvasGroup", logoCanvasGroup);
  visitor.Field("matchmakingElementsGO", matchmakingElementsGO);
  visitor.Field("matchSharedElementsGO", matchSharedElementsGO);
  visitor.Field("hubElementsGO", hubElementsGO);
  visitor.Field("standardMat", standardMat);
  visitor.Field("vipTournamentMat", vipTournamentMat);
  visitor.Field("bgImage", bgImage);
}
