/*
 * Drives the on-screen page of a trickshot run: countdown, trick caption, tap and swipe prompts
 * with a timing bar, outcome and score pop-ups, and the tutorial. The page decides nothing about
 * timing itself; its caller passes in the step, the elapsed time and the outcome, and the page
 * turns them into positions, scales, colours and sounds. A step must first go through SetupTapUI
 * or SetupSwipeUI, which cache its data and the bar's pixels per second, because UpdateTimer reads
 * both. Button presses come in through the message table and are handed on to TrickshotsManager.
 */
#include "minigames/trickshots/UITrickshotsIngamePage.h"

#include <algorithm>
#include <cmath>

#include "economy/CurrencyBarManager.h"
#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "engine/animation/Animation.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "match/control/GameplayManager.h"
#include "persistence/LocalizationManager.h"
#include "ui/UIRoot.h"

ENGINE_REGISTER_TYPE(UITrickshotsIngamePage, UIDynamic::UIDynamicPage);

namespace {

void PlayPageSound(const std::string& name, float volume = 1.0f) {
  Rerora::GameplayManager::Services().PlaySound(name, volume);
}

}  // namespace

UITrickshotsIngamePage* UITrickshotsIngamePage::Instance() {
  // The page is looked up anew at each call rather than cached, so callers should keep the result
  // if they need it repeatedly, and must be ready for null.
  return engine::FindObjectOfType<UITrickshotsIngamePage>(true);
}

// Lists the scene references and tuning values under their string keys, after those of the base
// page. Runtime state such as cachedData, targetScale and lastOutcome is left out on purpose of
// being set again by the setup and show calls.
void UITrickshotsIngamePage::Fields(engine::FieldVisitor& v) {
  UIDynamic::UIDynamicPage::Fields(v);
  v.Field("getReadyView", getReadyView);
  v.Field("trickView", trickView);
  v.Field("tapView", tapView);
  v.Field("swipeView", swipeView);
  v.Field("tutorialView", tutorialView);
  v.Field("outcomeObject", outcomeObject);
  v.Field("scoreObject", scoreObject);
  v.Field("outcomeAnimation", outcomeAnimation);
  v.Field("scoreAnimation", scoreAnimation);
  v.Field("topBar", topBar);
  v.Field("countdownText", countdownText);
  v.Field("trickNameText", trickNameText);
  v.Field("tapText", tapText);
  v.Field("outcomeText", outcomeText);
  v.Field("scoreText", scoreText);
  v.Field("trickIcon", trickIcon);
  v.Field("tapTarget", tapTarget);
  v.Field("swipeTarget", swipeTarget);
  v.Field("swipeArrow", swipeArrow);
  v.Field("currencyBarPlaceholder", currencyBarPlaceholder);
  v.Field("timingBar", timingBar);
  v.Field("perfectSection", perfectSection);
  v.Field("okBeforeSection", okBeforeSection);
  v.Field("okAfterSection", okAfterSection);
  v.Field("timingMarker", timingMarker);
  v.Field("circleFeedback", circleFeedback);
  v.Field("swipeFeedback", swipeFeedback);
  v.Field("outcomeOutline", outcomeOutline);
  v.Field("scoreOutline", scoreOutline);
  v.Field("maxScaleTap", maxScaleTap);
  v.Field("minScaleTap", minScaleTap);
  v.Field("maxScaleSwipe", maxScaleSwipe);
  v.Field("minScaleSwipe", minScaleSwipe);
  v.Field("maxHeightSwipe", maxHeightSwipe);
  v.Field("minHeightSwipe", minHeightSwipe);
  v.Field("defaultHeightSwipe", defaultHeightSwipe);
  v.Field("maxPivotSwipe", maxPivotSwipe);
  v.Field("minPivotSwipe", minPivotSwipe);
  v.Field("defaultPivotSwipe", defaultPivotSwipe);
  v.Field("perfectColour", perfectColour);
  v.Field("goodColour", goodColour);
  v.Field("noneColour", noneColour);
}

// A reference that is not set is skipped, so a layout lacking one of the views still runs. The
// other helpers here treat unset references in the same way.
void UITrickshotsIngamePage::SetShown(const engine::Ref<engine::GameObject>& view, bool shown) {
  if (view) view->SetActive(shown);
}

void UITrickshotsIngamePage::Replay(const engine::Ref<engine::Animation>& animation, const char* clip) {
  engine::Animation* a = animation.get();
  if (a == nullptr) return;
  // Stopped first so that a clip still running from the previous outcome starts over; two Ok
  // results in a row use the same clip.
  a->Stop(clip);
  if (!a->Play(clip)) engine::Debug::LogWarning(std::string("[Trickshots] no clip \"") + clip + "\" on the page");
}

void UITrickshotsIngamePage::SetText(const engine::Ref<engine::ui::Text>& text, const std::string& value) {
  if (text) text->SetText(value);
}

void UITrickshotsIngamePage::Show() {
  // The loop goes over pointers to the references, so none of them is copied.
  for (const auto* view : {&outcomeObject, &getReadyView, &trickView, &tapView, &swipeView, &tutorialView})
    SetShown(*view, false);
  // Drops a currency bar this page may still hold from an earlier showing; without one, only the
  // top bar is switched off.
  HideCurrencyBar();
  SetText(tapText, LocalizationManager::Localized("qte_tap"));
  UIDynamic::UIDynamicPage::Show();
}

void UITrickshotsIngamePage::ShowCurrencyBar() {
  SetShown(topBar, true);
  // Remembers that this page asked for the shared bar, which is what lets HideCurrencyBar hide it
  // again.
  currencyBarShown = true;
  // The shared bar, refreshed, at this page's place; its buttons do nothing here.
  if (CurrencyBarManager* bar = CurrencyBarManager::Instance())
    if (auto* shown = bar->ShowCurrencyBar(currencyBarPlaceholder.get(), true)) shown->SetButtonActiveForBoth(false);
}

void UITrickshotsIngamePage::HideCurrencyBar() {
  SetShown(topBar, false);
  // The bar is shared, so it is hidden only if this page showed it. A second call in a row
  // therefore leaves another screen's bar alone.
  if (currencyBarShown)
    if (CurrencyBarManager* bar = CurrencyBarManager::Instance()) bar->HideCurrencyBar();
  currencyBarShown = false;
}

void UITrickshotsIngamePage::ShowGetReady() {
  // -1 matches no countdown value, so the first number of a new countdown is accepted even if it
  // equals the last one of the previous countdown.
  prevCountdownVal = -1;
  SetShown(getReadyView, true);
  SetText(countdownText, "3");
}

void UITrickshotsIngamePage::HideGetReady() { SetShown(getReadyView, false); }

void UITrickshotsIngamePage::SetCountdownTimer(int32_t value) {
  // May be called repeatedly with the same number: only a change plays the sound and rewrites the
  // text. Zero is ignored, so for 3, 3, 2, 1, 0 the sound plays three times and the text stays at
  // "1" until the view is hidden.
  if (value == prevCountdownVal || value == 0) return;
  PlayPageSound("321");
  ++countdownSounds;
  SetText(countdownText, std::to_string(value));
  prevCountdownVal = value;
}

void UITrickshotsIngamePage::ShowTrickshotUI(const TrickshotsManager::Trickshot& trick) {
  SetShown(trickView, true);
  if (trickIcon && trick.data != nullptr) trickIcon->SetSprite(trick.data->trickIcon);
  SetText(trickNameText, LocalizationManager::Localized(trick.trickName));
  // A caption timer still pending from the previous trick would hide this new caption too early,
  // so it is stopped before a new one starts.
  if (trickCaption_.valid()) StopRoutine(trickCaption_);
  trickCaption_ = StartRoutine(HideTrickshotUILater());
}

engine::Routine UITrickshotsIngamePage::HideTrickshotUILater() {
  co_await engine::WaitForSeconds{1.0f};
  // The handle is cleared before the routine ends, so the next ShowTrickshotUI does not try to
  // stop a finished routine.
  trickCaption_ = {};
  HideTrickshotUI();
}

void UITrickshotsIngamePage::HideTrickshotUI() { SetShown(trickView, false); }

namespace {
// A section of the timing bar centred at `centre` pixels from the bar's left.
void PlaceSection(const engine::Ref<engine::ui::RectTransform>& section, float centre, float width) {
  if (!section) return;
  section->SetAnchoredPosition({centre, section->anchoredPosition().y});
  // A window whose bounds are reversed gives a negative width; it is clamped to zero so the
  // section collapses.
  section->SetSizeDelta({std::max(width, 0.0f), section->sizeDelta().y});
}
}  // namespace

// Lays the step's time windows out on the bar. Example: step 1.0 to 3.0 s on a 400 pixel bar gives
// 200 pixels per second. With perfect 2.0 to 2.2 and good 1.8 to 2.5, the perfect section is
// centred at 220 and 40 wide, the one before at 180 and 40 wide, the one after at 270 and 60 wide,
// so the three touch without overlapping.
void UITrickshotsIngamePage::SetupTapUI(const TricksData::QTE& step) {
  cachedData = step;
  perfectTime = (step.perfectTimeLow + step.perfectTimeHigh) / 2;
  const float length = step.endTime - step.startTime;
  const float barWidth = timingBar ? timingBar->rect().width : 0.0f;
  // A step with no duration gets zero pixels per second instead of a division by zero; the
  // sections and the marker then stay at the left edge.
  sizePerSecond = length > 0 ? barWidth / length : 0.0f;
  // The bar's left edge stands for the step's start, so startTime is subtracted before scaling.
  const float perfectCentre = (perfectTime - step.startTime) * sizePerSecond;
  const float perfectWidth = (step.perfectTimeHigh - step.perfectTimeLow) * sizePerSecond;
  const float before = (step.perfectTimeLow - step.goodTimeLow) * sizePerSecond;
  const float after = (step.goodTimeHigh - step.perfectTimeHigh) * sizePerSecond;
  PlaceSection(perfectSection, perfectCentre, perfectWidth);
  PlaceSection(okBeforeSection, perfectCentre - perfectWidth / 2 - before / 2, before);
  PlaceSection(okAfterSection, perfectCentre + perfectWidth / 2 + after / 2, after);
  if (timingMarker) timingMarker->SetAnchoredPosition({0, timingMarker->anchoredPosition().y});
  targetScale = maxScaleTap;
  if (tapTarget) tapTarget->SetLocalScale({targetScale, targetScale, 0});
}

void UITrickshotsIngamePage::ShowTapUI() { SetShown(tapView, true); }
void UITrickshotsIngamePage::HideTapUI() { SetShown(tapView, false); }

void UITrickshotsIngamePage::SetupSwipeUI(const TricksData::QTE& step) {
  // Swipe steps share the timing bar and cached data with tap steps. This call must come first,
  // because it sets targetScale to the tap value, which the next line replaces.
  SetupTapUI(step);
  targetScale = maxScaleSwipe;
  if (swipeTarget) swipeTarget->SetLocalScale({targetScale, targetScale, 0});
  // The numeric value of swipeType is used directly as an angle in degrees: 90 leaves the arrow
  // unrotated, 0 turns it to -90.
  if (swipeArrow) swipeArrow->SetLocalEulerAngles({0, 0, static_cast<float>(step.swipeType) - 90.0f});
}

void UITrickshotsIngamePage::ShowSwipeUI() { SetShown(swipeView, true); }
void UITrickshotsIngamePage::HideSwipeUI() { SetShown(swipeView, false); }

// Moves a value from atStart to atPerfect, then on towards atEnd; t counts seconds from the step's
// start. Example with values 2, 1, 0, the perfect middle at 0.6 s and a 1 s step: t = 0.3 gives
// 1.5, t = 0.6 gives 1, and t = 1 gives 0.6, so atEnd is not reached by the step's end.
float UITrickshotsIngamePage::Shrink(const TricksData::QTE& step, float t, float atStart, float atPerfect, float atEnd) {
  const float d = (step.perfectTimeLow + step.perfectTimeHigh) / 2 - step.startTime;
  const float total = step.endTime - step.startTime;
  if (t <= d) return engine::Mathf::Lerp(atStart, atPerfect, d > 0 ? t / d : 1.0f);
  // Past the perfect moment it keeps the pace of the whole step, not of what is left of it.
  return engine::Mathf::Lerp(atPerfect, atEnd, total > 0 ? (t - d) / total : 1.0f);
}

float UITrickshotsIngamePage::TargetScale(const TricksData::QTE& step, float t, float maxScale, float minScale) {
  // The scale is exactly 1 at the middle of the perfect window, which is when the shrinking target
  // has its natural size.
  return Shrink(step, t, maxScale, 1.0f, minScale);
}

void UITrickshotsIngamePage::UpdateTimer(float t, QTEType type) {
  const bool tap = type == QTEType::Tap;
  targetScale = tap ? TargetScale(cachedData, t, maxScaleTap, minScaleTap) : TargetScale(cachedData, t, maxScaleSwipe, minScaleSwipe);
  const engine::Ref<engine::Transform>& target = tap ? tapTarget : swipeTarget;
  if (target) target->SetLocalScale({targetScale, targetScale, 0});
  // Here t is already relative to the step's start, so unlike the section centres nothing is
  // subtracted.
  if (timingMarker) timingMarker->SetAnchoredPosition({sizePerSecond * t, timingMarker->anchoredPosition().y});
  if (tap) return;
  swipeHeight = Shrink(cachedData, t, maxHeightSwipe, defaultHeightSwipe, minHeightSwipe);
  swipePivot = Shrink(cachedData, t, maxPivotSwipe, defaultPivotSwipe, minPivotSwipe);
  // The size and pivot belong to RectTransform only, so with any other kind of transform the arrow
  // keeps its shape and just the scale above changes.
  if (auto* arrow = dynamic_cast<engine::ui::RectTransform*>(swipeArrow.get())) {
    // The height grows from the arrow's tip, then the pivot moves to its place.
    arrow->SetPivot({0.5f, 1.0f});
    arrow->SetSizeDelta({arrow->sizeDelta().x, swipeHeight});
    arrow->SetPivot({0.5f, swipePivot});
  }
}

void UITrickshotsIngamePage::SetFeedbackColor(OutcomeType outcome) {
  lastOutcome = outcome;
  const bool perfect = outcome == OutcomeType::Perfect;
  if (tapText) {
    engine::Color c = tapText->color();
    const float alpha = perfect ? 1.0f : 0.5f;
    // The colour is written only when the alpha really differs; the tolerance absorbs float
    // rounding, while the step between 0.5 and 1 is far above it.
    if (std::fabs(c.a - alpha) > 0.05f) {
      c.a = alpha;
      tapText->SetColor(c);
    }
  }
  const engine::Color colour = perfect ? perfectColour : outcome == OutcomeType::Ok ? goodColour : noneColour;
  if (circleFeedback) circleFeedback->SetColor(colour);
  if (swipeFeedback) swipeFeedback->SetColor(colour);
}

void UITrickshotsIngamePage::ShowOutcome(OutcomeType outcome) {
  // Shown before the switch so that the object is active by the time its clip is played.
  SetShown(outcomeObject, true);
  lastOutcome = outcome;
  switch (outcome) {
    case OutcomeType::Early:
    // Too early and too late look and sound the same to the player.
    case OutcomeType::Late:
      if (outcomeOutline) outcomeOutline->effectColor = noneColour;
      SetText(outcomeText, LocalizationManager::Localized("tricks_unlucky"));
      Replay(outcomeAnimation, "TrickOutcomeDefault@");
      PlayPageSound("pole", 0.8f);
      break;
    case OutcomeType::Ok:
      if (outcomeOutline) outcomeOutline->effectColor = goodColour;
      SetText(outcomeText, LocalizationManager::Localized("tricks_nice"));
      Replay(outcomeAnimation, "TrickOutcomeDefault@");
      PlayPageSound("achievement_popup", 0.4f);
      break;
    case OutcomeType::Perfect:
      if (outcomeOutline) outcomeOutline->effectColor = perfectColour;
      SetText(outcomeText, LocalizationManager::Localized("lucky_shot_perfect"));
      Replay(outcomeAnimation, "TrickOutcomePerfect@");
      PlayPageSound("lucky_shot_target", 0.4f);
      break;
    case OutcomeType::SwipeWrongDirection:
      if (outcomeOutline) outcomeOutline->effectColor = noneColour;
      SetText(outcomeText, LocalizationManager::Localized("tricks_wrong_swipe"));
      Replay(outcomeAnimation, "TrickOutcomeDefault@");
      PlayPageSound("pole", 0.4f);
      break;
    default:
      break;
  }
}

void UITrickshotsIngamePage::ShowScore2D(OutcomeType outcome, int32_t points, int32_t maxPoints) {
  // A step worth nothing at most has no score to scale.
  if (maxPoints <= 0) {
    engine::Debug::LogWarning("[Trickshots] no points per step configured; the score is not shown");
    return;
  }
  SetShown(scoreObject, true);
  const float scale = 0.8f + static_cast<float>(points / maxPoints) * 0.49999994f;
  if (scoreObject) scoreObject->transform()->SetLocalScale({scale, scale, scale});
  lastScore = points;
  // Only successful outcomes write the text and play the clip.
  if (outcome == OutcomeType::Ok || outcome == OutcomeType::Perfect) {
    SetText(scoreText, "+" + std::to_string(points));
    if (scoreOutline) scoreOutline->effectColor = outcome == OutcomeType::Perfect ? perfectColour : goodColour;
    Replay(scoreAnimation, "TrickScoreDefault");
  }
}

void UITrickshotsIngamePage::ShowTutorialUI() { SetShown(tutorialView, true); }

void UITrickshotsIngamePage::HideTutorialUI() { SetShown(tutorialView, false); }

void UITrickshotsIngamePage::OnTutorialButtonRelease() {
  HideTutorialUI();
  if (TrickshotsManager* tricks = TrickshotsManager::Instance()) tricks->SetTutorialSeen();
}

void UITrickshotsIngamePage::Signal_OnQuitRelease() {
  // Behind a fade or a wait the run holds the inputs off: the quit waits with them.
  if (!UIRoot::InputsEnabled() || !UIRoot::IsInputValid()) return;
  PlayPageSound("click");
  // Reached only past the input check, so a refused press makes no sound either.
  if (TrickshotsManager* tricks = TrickshotsManager::Instance()) tricks->QuitTrickshots(false, false);
}

const engine::MessageTable& UITrickshotsIngamePage::Messages() const {
  // Built once, on the first call, and chained to the base page's table so that its messages keep
  // working. The strings are separate from the C++ names: renaming a method does not rename its
  // message.
  static const engine::MessageTable table(
      UIDynamic::UIDynamicPage::Messages(),
      {engine::Message("OnTutorialButtonRelease", &UITrickshotsIngamePage::OnTutorialButtonRelease),
       engine::Message("Signal_OnQuitRelease", &UITrickshotsIngamePage::Signal_OnQuitRelease)});
  return table;
}
