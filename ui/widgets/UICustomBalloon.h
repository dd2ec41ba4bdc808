/*
 * Offers page code two ways to show a text, timed or lasting, and the calls to end it.
 * IsBalloonInUse and IsCurrentBalloonSame read the private state, so a caller can ask before
 * showing a text again.
 */
#pragma once
// A speech balloon placed in a page's layout: it sizes itself to its text,
// broken into lines of about a fixed width, plays its appear clip and may
// close itself after a time.

#include <string>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/animation/Animation.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

class UICustomBalloon : public engine::MonoBehaviour {
 public:
  // Both clips must exist in balloonAnim under exactly these names.
  static constexpr const char* kAppearClip = "LowLevelBaloon@Appear";
  static constexpr const char* kCloseClip = "LowLevelBaloon@Close";

  engine::Ref<engine::Animation> balloonAnim;
  engine::Ref<engine::ui::Text> balloonText;
  engine::Ref<engine::ui::RectTransform> balloonTransform;
  engine::Ref<engine::ui::RectTransform> leftTransform;
  engine::Ref<engine::ui::RectTransform> rightTransform;
  engine::Ref<engine::ui::RectTransform> textHolderTransform;
  engine::Ref<engine::ui::Image> leftImage;
  engine::Ref<engine::ui::Image> rightImage;
  bool isFacingUp = true;
  // The paddings are added once to the wrapped text's size, so 50 is the total for both sides
  // together.
  int32_t horizonalPadding = 50;
  int32_t verticalPadding = 50;
  float desiredWidth = 180.0f;
  bool exitsAutomatically = false;
  float duration = 3.0f;
  // The bool overload of Show overwrites this; the timed one uses whatever was set last.
  bool alreadyLocalised = false;

  // A second argument of 3 or 3.0 is ambiguous between the overloads; pass 3.0f or a bool.
  void Show(const std::string& textToDisplay, float closeAfter);
  void Show(const std::string& textToDisplay, bool localised);
  void Setup(const std::string& textToDisplay);
  void SetActive(bool isActive);
  void SetBalloonState(bool isActive);
  void RemoveBalloon();
  bool IsBalloonInUse() const { return isBalloonShowing; }
  bool IsCurrentBalloonSame(const std::string& text) const { return text == localID; }
  void BalloonOrientation(int32_t heightOfBalloon);
  void ResetBalloonToDefault();

  void Fields(engine::FieldVisitor& v) override;

 private:
  std::string Displayed(const std::string& textToDisplay) const;
  void SetAlphas(float alpha);
  engine::Routine SetupRoutine(std::string textToDisplay);
  engine::Routine CloseAfter(float seconds);

  // The text as passed in, before any lookup, so comparisons are made with the key.
  std::string localID;
  bool isBalloonShowing = false;
  bool closeBalloonQueued = false;
  engine::RoutineHandle closeRoutine;
};
