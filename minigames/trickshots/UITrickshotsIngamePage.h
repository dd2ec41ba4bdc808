#pragma once
// The page over a trickshots run: the get-ready countdown, the trick's
// caption, the tap and swipe views with their shrinking targets, outcomes and
// scores, the tutorial and the currency bar. The run's nodes drive it; the
// manager shows it as a dynamic page over the street stadium.

#include <cstdint>
#include <string>

#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/math/Color.h"
#include "minigames/trickshots/TrickshotsManager.h"
#include "ui/shell/UIDynamicPage.h"

namespace engine {
class Animation;
class GameObject;
class Transform;
namespace ui {
class Image;
class Outline;
class RectTransform;
class Text;
}
}  // namespace engine

class UITrickshotsIngamePage : public UIDynamic::UIDynamicPage {
 public:
  // The dynamic element's name: its template is ui/trickshots/UITrickshotsIngamePage.
  static constexpr const char* kElementName = "trickshots/UITrickshotsIngamePage";
  using OutcomeType = TrickshotsManager::OutcomeType;
  using QTEType = TrickshotsManager::QTEType;

  static UITrickshotsIngamePage* Instance();

  // ---- scene data ----
  engine::Ref<engine::GameObject> getReadyView, trickView, tapView, swipeView, tutorialView, outcomeObject, scoreObject,
      topBar;
  engine::Ref<engine::ui::Text> countdownText, trickNameText, tapText, outcomeText, scoreText;
  engine::Ref<engine::ui::Image> trickIcon;
  engine::Ref<engine::Transform> tapTarget, swipeTarget, swipeArrow, currencyBarPlaceholder;
  // The step's timing bar: its perfect and ok sections and the moving marker.
  engine::Ref<engine::ui::RectTransform> timingBar, perfectSection, okBeforeSection, okAfterSection, timingMarker;
  engine::Ref<engine::ui::Image> circleFeedback, swipeFeedback;
  engine::Ref<engine::ui::Outline> outcomeOutline, scoreOutline;
  // The outcome word's and the floating score's clips.
  engine::Ref<engine::Animation> outcomeAnimation, scoreAnimation;
  float maxScaleTap = 2.5f, minScaleTap = 0.5f;
  float maxScaleSwipe = 1.5f, minScaleSwipe = 0.75f;
  float maxHeightSwipe = 200, minHeightSwipe = 400, defaultHeightSwipe = 330;
  float maxPivotSwipe = 0.95f, minPivotSwipe = 0.85f, defaultPivotSwipe = 0.9f;
  engine::Color perfectColour{0, 1, 0, 1}, goodColour{1, 0.92f, 0.016f, 1}, noneColour{1, 0, 0, 1};

  // ---- state ----
  int32_t prevCountdownVal = -1;
  int32_t countdownSounds = 0;
  TricksData::QTE cachedData;
  float perfectTime = 0;
  float sizePerSecond = 0;
  float swipeHeight = 0, swipePivot = 0;
  float targetScale = 1;
  OutcomeType lastOutcome = OutcomeType::None;
  int32_t lastScore = 0;
  bool currencyBarShown = false;

  void Show() override;
  // The back key has no effect during a run.
  void ManageBackButton() override {}
  void ShowCurrencyBar();
  void HideCurrencyBar();
  void ShowGetReady();
  void HideGetReady();
  void SetCountdownTimer(int32_t value);
  void ShowTrickshotUI(const TrickshotsManager::Trickshot& trick);
  void HideTrickshotUI();
  void SetupTapUI(const TricksData::QTE& step);
  void ShowTapUI();
  void HideTapUI();
  void SetupSwipeUI(const TricksData::QTE& step);
  void ShowSwipeUI();
  void HideSwipeUI();
  void UpdateTimer(float t, QTEType type);
  void SetFeedbackColor(OutcomeType outcome);
  void ShowOutcome(OutcomeType outcome);
  void ShowScore2D(OutcomeType outcome, int32_t points, int32_t maxPoints);
  void ShowTutorialUI();
  void HideTutorialUI();
  void OnTutorialButtonRelease();
  void Signal_OnQuitRelease();

  // The target's scale at t seconds after the step opened: from max to 1 at
  // the perfect moment, then on towards min at the pace of the whole step.
  static float TargetScale(const TricksData::QTE& step, float t, float maxScale, float minScale);
  // The same course between three values: from `atStart` to `atPerfect` at the
  // perfect moment, then on towards `atEnd` at the pace of the whole step.
  static float Shrink(const TricksData::QTE& step, float t, float atStart, float atPerfect, float atEnd);

  void Fields(engine::FieldVisitor& v) override;
  const engine::MessageTable& Messages() const override;

 private:
  engine::Routine HideTrickshotUILater();
  engine::RoutineHandle trickCaption_{};
  static void SetShown(const engine::Ref<engine::GameObject>& view, bool shown);
  // From the clip's start, also when the previous step's still plays.
  static void Replay(const engine::Ref<engine::Animation>& animation, const char* clip);
  static void SetText(const engine::Ref<engine::ui::Text>& text, const std::string& value);
};
