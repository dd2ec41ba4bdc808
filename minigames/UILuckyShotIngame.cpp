/*
 * Runs the lucky shot's in-match display as a set of small independent pieces, reset when the
 * owning page enters and then driven by outside calls. The wind display goes through one routine
 * handle, so starting a flight, a hide or the lesson first stops the move in progress. The wind
 * lesson has its own handle, which also tells whether the lesson's intro is still playing. OnShow
 * has to run before the first wind flight, because it records the position the display returns to.
 * Most scene references are tested before use, so a piece that isn't wired up is skipped.
 */
#include "minigames/UILuckyShotIngame.h"

#include <algorithm>
#include <string>

#include <fmt/format.h>

#include "controller/GameManager.h"
#include "controller/GameManagerServices.h"
#include "economy/CurrencyBarManager.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Messages.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "engine/animation/Animation.h"
#include "engine/animation/Animator.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "match/striker/PlayerShots.h"
#include "minigames/LuckyShotManager.h"
#include "persistence/LocalizationManager.h"
#include "ui/shell/UIData.h"
#include "ui/shell/UIPage.h"
#include "ui/widgets/SpeedGaugeView.h"
#include "ui/widgets/UIElasticInAndOut.h"

ENGINE_REGISTER_TYPE(UILuckyShotIngame, engine::Component);

namespace {

using engine::Vector3;

// Set in Awake and cleared in OnDestroy, so Instance() gives null outside that span.
UILuckyShotIngame* gInstance = nullptr;

void SetShown(const engine::Ref<engine::GameObject>& go, bool shown) {
  if (go) go->SetActive(shown);
}

std::string OneDecimal(float value) { return fmt::format("{:.1f}", value); }

// Starts slowly and speeds up: halfway through (t = 0.5) the value has covered a quarter of the
// way. Expects t between 0 and 1, as nothing is clamped here.
float EaseInQuad(float from, float to, float t) { return from + (to - from) * t * t; }

}  // namespace

UILuckyShotIngame* UILuckyShotIngame::Instance() { return gInstance; }

void UILuckyShotIngame::Awake() {
  gInstance = this;
  page_ = gameObject()->GetComponent<UIPage>();
  if (UIPage* page = page_.get()) {
    // The callbacks capture this, so the tokens are kept for OnDestroy to unsubscribe with;
    // otherwise the page could call into a destroyed component.
    enterToken_ = page->onEnter.Subscribe([this](UIPage* entered) { OnShow(entered); });
    exitToken_ = page->onExit.Subscribe([this](UIPage* left) { OnHide(left); });
  }
}

void UILuckyShotIngame::OnDestroy() {
  if (UIPage* page = page_.get()) {
    page->onEnter.Unsubscribe(enterToken_);
    page->onExit.Unsubscribe(exitToken_);
  }
  // A newer instance may have taken the slot in its own Awake, and its registration must survive
  // this one's destruction.
  if (gInstance == this) gInstance = nullptr;
}

// Offers the settings to the visitor under string keys, after the base class's own. The keys have
// to match the data they are read from, the spelling of slowColorLigt included. Runtime state such
// as windInitialPos and shotSpeed is left out.
void UILuckyShotIngame::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("imagesToChangeColor", imagesToChangeColor);
  v.Field("baseGlow", baseGlow);
  v.Field("textOutline", textOutline);
  v.Field("tfFeedback", tfFeedback);
  v.Field("feedbackAnim", feedbackAnim);
  v.Field("feedbackContainer", feedbackContainer);
  v.Field("windPlaceHolder", windPlaceHolder);
  v.Field("windDirection", windDirection);
  v.Field("tfWindSpeed", tfWindSpeed);
  v.Field("windLabel", windLabel);
  v.Field("windReturnSpeed", windReturnSpeed);
  v.Field("playerSwipeSpeedGo", playerSwipeSpeedGo);
  v.Field("swipeSpeed", swipeSpeed);
  v.Field("swipeForce", swipeForce);
  v.Field("swipeForceArrow", swipeForceArrow);
  v.Field("swipeForceIcon", swipeForceIcon);
  v.Field("slowColor", slowColor);
  v.Field("mediumColor", mediumColor);
  v.Field("fastColor", fastColor);
  v.Field("slowColorLigt", slowColorLigt);
  v.Field("mediumColorLight", mediumColorLight);
  v.Field("fastColorLight", fastColorLight);
  v.Field("topBar", topBar);
  v.Field("currencyBarPlaceholder", currencyBarPlaceholder);
  v.Field("tutorialUI", tutorialUI);
  v.Field("tfToolTip", tfToolTip);
  v.Field("toolTipAnim", toolTipAnim);
  v.Field("tfTapToContinue", tfTapToContinue);
  v.Field("handAnimator", handAnimator);
  v.Field("windAnim", windAnim);
  v.Field("windPlaceholderTutorial", windPlaceholderTutorial);
}

// The table is built on the first call and shared by all instances. It extends the base table and
// lets the tutorial button reach its handler by name.
const engine::MessageTable& UILuckyShotIngame::Messages() const {
  static const engine::MessageTable table(
      engine::MonoBehaviour::Messages(),
      {engine::Message("OnTutorialButtonRelease", &UILuckyShotIngame::OnTutorialButtonRelease)});
  return table;
}

// ---------------------------------------------------------------- show and hide

void UILuckyShotIngame::OnShow(UIPage* /*page*/) {
  GameManager::Services().AnalyticsOnLuckyShotSessionPreBegin();
  // Zero means the home position was not recorded yet. Later shows keep the first value, since the
  // display may have been left away from its corner by a lesson or an interrupted flight.
  if (windInitialPos == Vector3::zero()) {
    if (engine::Transform* display = WindDisplay()) windInitialPos = display->position();
  }
  // Clears what an earlier visit may have left open; each of these is turned on again by its own
  // call.
  SetShown(tutorialUI, false);
  SetShown(feedbackContainer, false);
  SetShown(topBar, false);
  SetShown(playerSwipeSpeedGo, false);
  if (windLabel) windLabel->SetText(LocalizationManager::Localized("career_intro_rules_wind"));
}

void UILuckyShotIngame::OnHide(UIPage* /*page*/) {
  // Stopping the routine does not reset the handle's member, and a stale handle could keep
  // SetUIForTutorial from starting the lesson again.
  if (tutorialRoutine_.valid()) StopRoutine(tutorialRoutine_);
  tutorialRoutine_ = {};
  if (toolTipAnim) toolTipAnim->StopAnimation();
}

// ---------------------------------------------------------------- wind

engine::Transform* UILuckyShotIngame::WindDisplay() const {
  // The display is the arrow's parent, so moving or scaling it carries the speed text along while
  // the arrow turns on its own. Null when no arrow is set.
  return windDirection ? windDirection->transform()->parent() : nullptr;
}

void UILuckyShotIngame::PlaceWind(engine::Transform* at, float windSpeed, float angle) {
  engine::Transform* display = WindDisplay();
  if (display == nullptr) return;
  // Restarting the display restarts its animations too.
  display->gameObject()->SetActive(false);
  display->gameObject()->SetActive(true);
  // A non-null display implies that windDirection is set, so it needs no test of its own.
  windDirection->transform()->SetLocalRotation(engine::Quaternion::Euler(0, 0, angle));
  if (tfWindSpeed) tfWindSpeed->SetText(OneDecimal(windSpeed));
  // With a null target the display keeps its present position and just gets the new values and
  // size.
  if (at != nullptr) display->SetPosition(at->position());
  // Starts 40% oversized; the flight home, or the caller, brings it back to 1.
  display->SetLocalScale(Vector3{1.4f, 1.4f, 1.4f});
}

// Shows new wind values and sends the display home, replacing any wind animation under way. Pass
// afterTutorial when the lesson has just shown the display at its own placeholder, so the flight
// starts from there.
void UILuckyShotIngame::UpdateWindUi(float windSpeed, float angle, bool afterTutorial) {
  if (windRoutine_.valid()) StopRoutine(windRoutine_);
  windRoutine_ = {};
  // A page already gone runs nothing: the display stands where its move would end.
  if (!gameObject()->activeInHierarchy()) {
    PlaceWind(nullptr, windSpeed, angle);
    if (engine::Transform* display = WindDisplay()) {
      display->SetPosition(windInitialPos);
      display->SetLocalScale(Vector3::one());
    }
    return;
  }
  windRoutine_ = StartRoutine(AnimateWindUi(windSpeed, angle, afterTutorial));
}

engine::Routine UILuckyShotIngame::AnimateWindUi(float windSpeed, float angle, bool afterTutorial) {
  // After the lesson the player has already seen the wind up close, so the grow animation and its
  // 0.8 second pause are skipped.
  engine::Ref<engine::ui::RectTransform> start = afterTutorial ? windPlaceholderTutorial : windPlaceHolder;
  PlaceWind(start ? start->transform() : nullptr, windSpeed, angle);
  engine::Transform* display = WindDisplay();
  if (display == nullptr) co_return;
  if (!afterTutorial) {
    if (windAnim) windAnim->Play("wind_grow");
    co_await engine::WaitForSeconds{0.8f};
  }
  // Flies back to its corner, shrinking to its own size on the way.
  while (display->position() != windInitialPos) {
    const float dt = engine::Time::deltaTime();
    display->SetPosition(Vector3::MoveTowards(display->position(), windInitialPos, windReturnSpeed * dt));
    // Closes a share of the remaining gap each frame: at 60 frames per second the share is about
    // 0.3, so 1.4 becomes 1.28, then about 1.2. The clamp keeps a long frame from overshooting.
    display->SetLocalScale(Vector3::Lerp(display->localScale(), Vector3::one(), engine::Mathf::Clamp01(dt * 18)));
    co_await engine::NextFrame{};
  }
  // The easing above merely approaches 1, and a short flight may end well before it gets close.
  display->SetLocalScale(Vector3::one());
}

void UILuckyShotIngame::HideWindUI() {
  engine::Transform* display = WindDisplay();
  if (display == nullptr || !display->gameObject()->activeSelf()) return;
  // A flight still running would set the scale every frame and work against the shrinking.
  if (windRoutine_.valid()) StopRoutine(windRoutine_);
  windRoutine_ = {};
  // Routines need an active page, so here the display is switched off at once.
  if (!gameObject()->activeInHierarchy()) {
    display->gameObject()->SetActive(false);
    return;
  }
  windRoutine_ = StartRoutine(HideWindAnimation());
}

engine::Routine UILuckyShotIngame::HideWindAnimation() {
  engine::Transform* display = WindDisplay();
  if (display == nullptr) co_return;
  for (float t = 0; t < 0.3f; t += engine::Time::deltaTime()) {
    // Takes off a fifth of the current size per frame, whatever the frame time. At 60 frames per
    // second about 18 frames leave roughly 2%, and switching the object off hides the rest.
    // PlaceWind restores the size next time.
    display->SetLocalScale(Vector3::Lerp(display->localScale(), Vector3::zero(), 0.2f));
    co_await engine::NextFrame{};
  }
  display->gameObject()->SetActive(false);
}

// ---------------------------------------------------------------- speed gauge

UILuckyShotIngame::GaugeReading UILuckyShotIngame::ReadGauge(float speedPercent) {
  const float d = std::max(100.0f - speedPercent, 0.0f);
  GaugeReading reading;
  // A short bar still shows: never below 15, and a sliver just above it reads as 19.
  reading.sliderValue = std::max(15.0f, d);
  if (d < 48) {
    reading.band = SpeedBand::Slow;
    // Values between 9 and 20 all land on 19: a speedPercent of 88 gives 12, shown as 19, while 95
    // gives 5 and stays at the minimum of 15.
    if (d > 9 && d < 20) reading.sliderValue = 19;
  } else if (d < 80) {
    reading.band = SpeedBand::Medium;
  } else {
    reading.band = SpeedBand::Fast;
  }
  return reading;
}

const char* UILuckyShotIngame::ArrowSet(SpeedBand band) {
  switch (band) {
    case SpeedBand::Slow:
      return "yellow";
    case SpeedBand::Medium:
      return "green";
    case SpeedBand::Fast:
      return "blue";
  }
  // Reached just for a value outside the enum; it falls back to the Slow set.
  return "yellow";
}

// Shows the gauge for the given kick, or hides and empties it when there is no kick or visible is
// false. The bar and colours come from speedPercent, the printed number from RealSpeed.
void UILuckyShotIngame::SetTouchSpeed(const Rerora::Player::PlayerShots* lastShot, bool visible) {
  if (!visible || lastShot == nullptr) {
    SetShown(playerSwipeSpeedGo, false);
    // Empties the bar without firing the slider's change callbacks.
    if (swipeForce) swipeForce->SetValueWithoutNotify(0);
    return;
  }
  const GaugeReading reading = ReadGauge(lastShot->speedPercent);
  shotSpeed = lastShot->RealSpeed;
  SetShown(playerSwipeSpeedGo, true);
  const engine::Color& band = reading.band == SpeedBand::Slow     ? slowColor
                              : reading.band == SpeedBand::Medium ? mediumColor
                                                                  : fastColor;
  const engine::Color& light = reading.band == SpeedBand::Slow     ? slowColorLigt
                               : reading.band == SpeedBand::Medium ? mediumColorLight
                                                                   : fastColorLight;
  if (swipeSpeed) swipeSpeed->SetText(std::to_string(shotSpeed) + "<size=19> km/h</size>");
  const UIData* data = UIData::Get();
  SpeedGaugeView::Paint(swipeForce.get(), swipeForceArrow.get(), swipeForceIcon.get(), swipeSpeed.get(),
                        reading.sliderValue, band, light, data != nullptr ? data->GetSpeedArrows(ArrowSet(reading.band)) : nullptr);
  if (swipeForce) swipeForce->gameObject()->SetActive(true);
}

// ---------------------------------------------------------------- feedback and currency bar

void UILuckyShotIngame::StartFeedback(const std::string& feedbackText, engine::Color feedbackColor,
                                      engine::Color glowColor, float customAlpha) {
  SetShown(feedbackContainer, true);
  if (baseGlow) {
    engine::Color glow = baseGlow->color();
    // The glow is either fully on or off, while the outline below takes customAlpha as it is: 0.5
    // gives a glow alpha of 1 and an outline alpha of 0.5.
    glow.a = customAlpha != 0 ? 1.0f : 0.0f;
    baseGlow->SetColor(glow);
  }
  for (const engine::Ref<engine::ui::Image>& image : imagesToChangeColor)
    if (image) image->SetColor(glowColor);
  if (textOutline) textOutline->effectColor = engine::Color{feedbackColor.r, feedbackColor.g, feedbackColor.b, customAlpha};
  if (tfFeedback) tfFeedback->SetText(feedbackText);
  if (feedbackAnim) {
    // Stopping first makes the animation start over when feedback arrives while the previous one
    // is still playing.
    feedbackAnim->Stop();
    feedbackAnim->Play();
  }
}

void UILuckyShotIngame::ShowCurrencyBar() {
  SetShown(topBar, true);
  if (CurrencyBarManager* bar = CurrencyBarManager::Instance())
    bar->ShowCurrencyBar(currencyBarPlaceholder.get(), false)->SetButtonActiveForBoth(false);
}

void UILuckyShotIngame::HideCurrencyBar() {
  SetShown(topBar, false);
  if (CurrencyBarManager* bar = CurrencyBarManager::Instance()) bar->HideCurrencyBar();
}

// ---------------------------------------------------------------- wind lesson

void UILuckyShotIngame::ShowToolTip(bool shown) {
  // The tooltip is what moves; without the move, its text.
  if (toolTipAnim)
    toolTipAnim->gameObject()->SetActive(shown);
  else if (tfToolTip)
    tfToolTip->gameObject()->SetActive(shown);
}

// Sets up the wind lesson with the display held at the lesson's placeholder. It stays there,
// enlarged, until UpdateWindUi or HideWindUI is called.
void UILuckyShotIngame::SetUIForTutorial(float windSpeed, float angle) {
  if (tfToolTip) tfToolTip->SetText(LocalizationManager::Localized("tutorial_wind"));
  SetShown(tutorialUI, true);
  if (windRoutine_.valid()) StopRoutine(windRoutine_);
  windRoutine_ = {};
  PlaceWind(windPlaceholderTutorial ? windPlaceholderTutorial->transform() : nullptr, windSpeed, angle);
  // A repeated call refreshes the wind values but lets an intro already in progress continue.
  if (!tutorialRoutine_.valid() && gameObject()->activeInHierarchy()) tutorialRoutine_ = StartRoutine(TutorialUIAnimation());
}

// Plays the lesson's intro in about 2.5 seconds: the wind pulses, the tooltip enters after 1
// second, the pulse stops 0.35 seconds later, and after another 0.8 the tap prompt fades in over
// 0.3.
engine::Routine UILuckyShotIngame::TutorialUIAnimation() {
  engine::Color tap = engine::Color::white();
  tap.a = 0;
  if (tfTapToContinue) tfTapToContinue->SetColor(tap);
  ShowToolTip(false);
  if (windAnim) windAnim->Play("win_pulse");
  co_await engine::WaitForSeconds{1.0f};
  ShowToolTip(true);
  if (toolTipAnim) toolTipAnim->StartAnimation();
  co_await engine::WaitForSeconds{0.35f};
  if (windAnim) windAnim->Stop();
  co_await engine::WaitForSeconds{0.8f};
  for (float t = 0; t < 0.3f; t += engine::Time::deltaTime()) {
    tap.a = EaseInQuad(0, 1, t / 0.3f);
    if (tfTapToContinue) tfTapToContinue->SetColor(tap);
    co_await engine::NextFrame{};
  }
  // The loop ends before t / 0.3 is used at 1, so full opacity is set here.
  tap.a = 1;
  if (tfTapToContinue) tfTapToContinue->SetColor(tap);
  // Marks the intro as finished, which TutorialRunning and the button handler read from this
  // handle.
  tutorialRoutine_ = {};
}

// Ends the lesson, even if the tap comes before the prompt has appeared; the intro is then cut
// short along with its tooltip animation. The wind display is left in place for a later call to
// move.
void UILuckyShotIngame::OnTutorialButtonRelease() {
  if (LuckyShotManager* lucky = LuckyShotManager::Instance()) lucky->SetTutorialSeen();
  if (tutorialRoutine_.valid()) {
    StopRoutine(tutorialRoutine_);
    tutorialRoutine_ = {};
    if (toolTipAnim) toolTipAnim->StopAnimation();
  }
  if (windAnim) windAnim->Stop();
  SetShown(tutorialUI, false);
}
