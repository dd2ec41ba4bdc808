#include "minigames/trickshots/UITrickshotsIngamePage.h"

#include <algorithm>

#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "match/control/GameplayManager.h"
#include "persistence/LocalizationManager.h"

ENGINE_REGISTER_TYPE(UITrickshotsIngamePage, UIDynamic::UIDynamicPage);

namespace {

std::string Localized(const std::string& key) {
  LocalizationManager* texts = LocalizationManager::Instance();
  return texts != nullptr ? texts->GetLocaleString(key) : key;
}

void PlayPageSound(const std::string& name, float volume = 1.0f) {
  Rerora::GameplayManager::Services().PlaySound(name, volume);
}

}  // namespace

UITrickshotsIngamePage* UITrickshotsIngamePage::Instance() {
  return engine::FindObjectOfType<UITrickshotsIngamePage>(true);
}

void UITrickshotsIngamePage::Fields(engine::FieldVisitor& v) {
  UIDynamic::UIDynamicPage::Fields(v);
  v.Field("getReadyView", getReadyView);
  v.Field("trickView", trickView);
  v.Field("tapView", tapView);
  v.Field("swipeView", swipeView);
  v.Field("tutorialView", tutorialView);
  v.Field("outcomeObject", outcomeObject);
  v.Field("scoreObject", scoreObject);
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
  v.Field("maxScaleTap", maxScaleTap);
  v.Field("minScaleTap", minScaleTap);
}

void UITrickshotsIngamePage::SetShown(const engine::Ref<engine::GameObject>& view, bool shown) {
  if (view) view->SetActive(shown);
}

void UITrickshotsIngamePage::SetText(const engine::Ref<engine::ui::Text>& text, const std::string& value) {
  if (text) text->SetText(value);
}

void UITrickshotsIngamePage::Show() {
  for (const auto* view : {&outcomeObject, &getReadyView, &trickView, &tapView, &swipeView, &tutorialView})
    SetShown(*view, false);
  HideCurrencyBar();
  SetText(tapText, Localized("qte_tap"));
  UIDynamic::UIDynamicPage::Show();
}

void UITrickshotsIngamePage::ShowCurrencyBar() {
  SetShown(topBar, true);
  currencyBarShown = true;
}

void UITrickshotsIngamePage::HideCurrencyBar() {
  SetShown(topBar, false);
  currencyBarShown = false;
}

void UITrickshotsIngamePage::ShowGetReady() {
  prevCountdownVal = -1;
  SetShown(getReadyView, true);
  SetText(countdownText, "3");
}

void UITrickshotsIngamePage::HideGetReady() { SetShown(getReadyView, false); }

void UITrickshotsIngamePage::SetCountdownTimer(int32_t value) {
  if (value == prevCountdownVal || value == 0) return;
  PlayPageSound("321");
  ++countdownSounds;
  SetText(countdownText, std::to_string(value));
  prevCountdownVal = value;
}

void UITrickshotsIngamePage::ShowTrickshotUI(const TrickshotsManager::Trickshot& trick) {
  SetShown(trickView, true);
  if (trickIcon && trick.data != nullptr) trickIcon->SetSprite(trick.data->trickIcon);
  SetText(trickNameText, Localized(trick.trickName));
  if (trickCaption_.valid()) StopRoutine(trickCaption_);
  trickCaption_ = StartRoutine(HideTrickshotUILater());
}

engine::Routine UITrickshotsIngamePage::HideTrickshotUILater() {
  co_await engine::WaitForSeconds{1.0f};
  trickCaption_ = {};
  HideTrickshotUI();
}

void UITrickshotsIngamePage::HideTrickshotUI() { SetShown(trickView, false); }

void UITrickshotsIngamePage::SetupTapUI(const TricksData::QTE& step) {
  cachedData = step;
  perfectTime = (step.perfectTimeLow + step.perfectTimeHigh) / 2;
  targetScale = maxScaleTap;
  if (tapTarget) tapTarget->SetLocalScale({targetScale, targetScale, 0});
}

void UITrickshotsIngamePage::ShowTapUI() { SetShown(tapView, true); }
void UITrickshotsIngamePage::HideTapUI() { SetShown(tapView, false); }

void UITrickshotsIngamePage::SetupSwipeUI(const TricksData::QTE& step) {
  SetupTapUI(step);
  if (swipeArrow) swipeArrow->SetLocalEulerAngles({0, 0, static_cast<float>(step.swipeType) - 90.0f});
}

void UITrickshotsIngamePage::ShowSwipeUI() { SetShown(swipeView, true); }
void UITrickshotsIngamePage::HideSwipeUI() { SetShown(swipeView, false); }

float UITrickshotsIngamePage::TargetScale(const TricksData::QTE& step, float t, float maxScale, float minScale) {
  const float d = (step.perfectTimeLow + step.perfectTimeHigh) / 2 - step.startTime;
  const float total = step.endTime - step.startTime;
  if (t <= d) return engine::Mathf::Lerp(maxScale, 1.0f, d > 0 ? t / d : 1.0f);
  // Measured over what is left of the step, so the target is smallest as it closes.
  return engine::Mathf::Lerp(1.0f, minScale, total - d > 0 ? (t - d) / (total - d) : 1.0f);
}

void UITrickshotsIngamePage::UpdateTimer(float t, QTEType type) {
  targetScale = TargetScale(cachedData, t, maxScaleTap, minScaleTap);
  const engine::Ref<engine::Transform>& target = type == QTEType::Tap ? tapTarget : swipeTarget;
  if (target) target->SetLocalScale({targetScale, targetScale, 0});
}

void UITrickshotsIngamePage::SetFeedbackColor(OutcomeType outcome) { lastOutcome = outcome; }

void UITrickshotsIngamePage::ShowOutcome(OutcomeType outcome) {
  SetShown(outcomeObject, true);
  lastOutcome = outcome;
  switch (outcome) {
    case OutcomeType::Early:
    case OutcomeType::Late:
      SetText(outcomeText, Localized("tricks_unlucky"));
      PlayPageSound("pole", 0.8f);
      break;
    case OutcomeType::Ok:
      SetText(outcomeText, Localized("tricks_nice"));
      PlayPageSound("achievement_popup", 0.4f);
      break;
    case OutcomeType::Perfect:
      SetText(outcomeText, Localized("lucky_shot_perfect"));
      PlayPageSound("lucky_shot_target", 0.4f);
      break;
    case OutcomeType::SwipeWrongDirection:
      SetText(outcomeText, Localized("tricks_wrong_swipe"));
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
  if (outcome == OutcomeType::Ok || outcome == OutcomeType::Perfect) SetText(scoreText, "+" + std::to_string(points));
}

void UITrickshotsIngamePage::ShowTutorialUI() { SetShown(tutorialView, true); }

void UITrickshotsIngamePage::OnTutorialButtonRelease() {
  SetShown(tutorialView, false);
  if (TrickshotsManager* tricks = TrickshotsManager::Instance()) tricks->SetTutorialSeen();
}

void UITrickshotsIngamePage::Signal_OnQuitRelease() {
  PlayPageSound("click");
  if (TrickshotsManager* tricks = TrickshotsManager::Instance()) tricks->QuitTrickshots(false, false);
}

const engine::MessageTable& UITrickshotsIngamePage::Messages() const {
  static const engine::MessageTable table(
      UIDynamic::UIDynamicPage::Messages(),
      {engine::Message("OnTutorialButtonRelease", &UITrickshotsIngamePage::OnTutorialButtonRelease),
       engine::Message("Signal_OnQuitRelease", &UITrickshotsIngamePage::Signal_OnQuitRelease)});
  return table;
}
