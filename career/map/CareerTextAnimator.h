/*
 * Holds the state that one animation run shares between its routines, with two calls that each
 * start a run and Reset to cut it short. The routines are static and take a Ref to the animator in
 * place of this, so after a suspension they can tell whether it still exists. The letter list is
 * present only between layout and clean-up.
 */
#pragma once
// Animates a line of interface text letter by letter: each character gets its
// own text element where the whole line would draw it, and the letters move,
// scale, turn and fade one after another with a staggered start.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace engine::ui {
class Canvas;
class Text;
}  // namespace engine::ui

class CareerTextAnimator : public engine::MonoBehaviour {
 public:
  // One character's place in the line together with its progress through the current pass. The
  // entry outlives a pass, so an entrance and the exit after it work on the same text element.
  struct LetterPositionGroup {
    LetterPositionGroup(std::string l, engine::Vector3 position, engine::Vector3 bottom)
        : letter(std::move(l)), anchoredPosition(position), anchoredBottom(bottom) {}
    LetterPositionGroup(std::string l, engine::Vector3 tl, engine::Vector3 tr, engine::Vector3 bl, engine::Vector3 br)
        : letter(std::move(l)), anchoredPosition((tl + tr + bl + br) / 4.0f), topLeft(tl), topRight(tr), bottomLeft(bl),
          bottomRight(br) {}
    std::string letter;
    engine::Vector3 anchoredPosition, anchoredBottom, topLeft, topRight, bottomLeft, bottomRight;
    bool animationStarted = false;
    // Window in TimeManager::time() terms, rewritten by each LetterAnimation pass.
    float startTime = 0, endTime = 0;
    // True while the letter still has to reach its end state in this pass; blanks never get it.
    bool animateLetter = false;
    // Unset until LetterText makes the copy. DestroyAnimationLetters destroys its game object.
    engine::Ref<engine::ui::Text> dummyText;
  };
  // One end of a movement. positionOffset is relative to the letter's place in the line, so zero
  // means at rest.
  struct LetterAnimationState {
    engine::Vector3 positionOffset;
    engine::Vector3 scale = engine::Vector3::one();
    engine::Vector3 eulerAngles;
    engine::Color color;
  };

  engine::Event<CareerTextAnimator*> OnStageCompletedTextAnimationHandler;

  engine::Ref<engine::ui::Text> myText;
  bool initialized = false;
  engine::Ref<engine::ui::Canvas> myCanvas;
  // The source's real colour, kept because the source is made transparent during layout.
  engine::Color textColor;
  // One entry per character of the current text; none before generation.
  std::optional<std::vector<std::optional<LetterPositionGroup>>> allLettersPositions;

  void Initialize();
  void AnimateStageCompletedText(const std::string& text, float entranceAnimationDuration, float waitAnimationDuration,
                                 float exitAnimationDuration);
  void AnimateLateralExit(const std::string& text, float animationDuration, float initialWait);
  // Stops the run without raising the event and leaves the source text hidden in its own colour.
  void Reset();
  void DestroyAnimationLetters();

  // Each letter's own duration when n letters share T with overlap p.
  static float LetterDuration(float animationTime, float letterOverlappingPerc, int32_t letters);

  void Fields(engine::FieldVisitor& visitor) override;

 private:
  static engine::Routine GenerateAnimationLetters(engine::Ref<CareerTextAnimator> self, std::string text, bool donotshow);
  static engine::Routine LetterAnimation(engine::Ref<CareerTextAnimator> self, float animationTime,
                                         float letterOverlappingPerc, bool rightToLeft, bool initialVisibility,
                                         float initialWait, bool finalVisibility, LetterAnimationState startLetterState,
                                         LetterAnimationState endLetterState);
  static engine::Routine StageCompletedRoutine(engine::Ref<CareerTextAnimator> self, std::string text, float entrance,
                                               float wait, float exit);
  static engine::Routine LateralExitRoutine(engine::Ref<CareerTextAnimator> self, std::string text, float duration,
                                            float initialWait);
  engine::ui::Text* LetterText(LetterPositionGroup& entry);
  void ApplyPose(LetterPositionGroup& entry, const LetterAnimationState& pose, engine::Vector3 offset);
  float OwnWidth() const;
};
