#pragma once
// The full-screen black layer: fades to black before a scene or page change,
// back to transparent afterwards, or black and back with a callback in the
// dark moment. Fades run on real time since start-up, so they go on while the
// game is paused; the layer swallows touches while it is darker than 0.4.
// Everything is reached class-wide through the one instance; with no fader in
// the scene the class-wide calls do nothing.

#include <functional>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace engine {
class GameObject;
namespace ui {
class CanvasGroup;
class RectTransform;
}  // namespace ui
}  // namespace engine

class UIFader : public engine::MonoBehaviour {
 public:
  using RulesCheckFunction = std::function<void(bool bScored)>;

  static constexpr float kBlocksTouchesAbove = 0.4f;

  engine::Ref<engine::ui::CanvasGroup> fadeGo;
  engine::Ref<engine::ui::CanvasGroup> LoadingCanvasGroup;
  engine::Ref<engine::ui::RectTransform> AnimatedLoadingTransform;
  // The loading sign should show (other areas write it).
  bool loading = false;
  // Real time since start-up; 0 or less: no fade runs.
  float fadeEndTime = -1.0f;
  float fadeStartTime = -1.0f;
  float fadeStartValue = 0.0f;
  float fadeEndValue = 0.0f;
  float fadeValue = 0.0f;
  bool fadingToBlack = false;
  bool fadingToTransparent = false;

  static UIFader* Instance();

  // The layer is up and its alpha is not exactly 0.
  static bool IsActive();
  static float Alpha();
  // Refused unless the last request was the other way or the value has
  // reached its opposite end. t == 0 turns the screen black at once.
  static void FadeToBlack(float t, float delay);
  static void FadeToTransparent(float t, float delay);
  // Refused while the layer's object is active (even at alpha 0).
  static void FadeInAndOut(float fWait, float fIn, float fOut, RulesCheckFunction pFunction, bool bScoredParam);
  static void ResetFade();
  // Whether a raycast hit is this layer (the pointer-over-interface test leaves it out).
  static bool IsFaderOverlay(const engine::GameObject* hit);

  // Direct forms that ignore the direction flags (a mini-game popup uses them).
  void StartFadeOut(float duration, float startingValue, float delay);
  void StartFadeIn(float duration, float startingValue, float delay);
  void Reset();

  void Awake() override;
  void OnDestroy() override;
  void Update() override;
  void Fields(engine::FieldVisitor& visitor) override;

 private:
  void ResetFadeOnInstance();
  void ApplyAlpha();
  static engine::Routine FadeInAndOutTask(float fWait, float fIn, float fOut, RulesCheckFunction pFunction,
                                          bool bScoredParam);
};
