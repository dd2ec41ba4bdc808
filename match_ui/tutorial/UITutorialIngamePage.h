#pragma once
// The page "TutorialInGamePage" of the two scripted in-match lessons: a
// tooltip box, a continue button with a pointing hand, and a moving hand with
// a finger trail that demonstrates a swipe between two screen points.

#include <string>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace engine {
class Animator;
class TrailRenderer;
}  // namespace engine
namespace engine::ui {
class RectTransform;
class Canvas;
class Image;
}  // namespace engine::ui
class UIPage;

class UITutorialIngamePage : public engine::MonoBehaviour {
 public:
  // Demonstration timings, seconds of real time.
  static constexpr float kStartWait = 0.5f;
  static constexpr float kFadeIn = 0.15f;
  static constexpr float kMove = 1.0f;
  static constexpr float kHold = 0.2f;
  static constexpr float kFadeOut = 0.35f;
  static constexpr float kPause = 2.0f;
  static constexpr float kTrailTime = 0.5f;

  // ---- scene data ----
  engine::Ref<engine::ui::RectTransform> hand;
  engine::Ref<engine::ui::RectTransform> description;
  engine::Ref<engine::ui::RectTransform> button;

  // ---- found at initialisation ----
  engine::Ref<engine::ui::Image> handImg;
  engine::Ref<engine::TrailRenderer> handTrail;
  engine::Ref<engine::ui::Canvas> canvas;
  bool animating = false;
  engine::Ref<engine::Animator> anim;
  bool initialized = false;

  void Fields(engine::FieldVisitor& v) override;
  void Awake() override;
  void OnDestroy() override;
  const engine::MessageTable& Messages() const override;

  void Initialize();
  void ShowToolTip(const std::string& value);
  void HideToolTip();
  void ShowHand();
  void HideHand();
  void SetHandTrailActive(bool val);
  // Screen points in pixels, origin bottom left.
  void Animate(engine::Vector2 start, engine::Vector2 end, bool showTrail);
  void EndAnim();
  // The continue button: the tutorial manager's next step.
  void Step();

 private:
  void EnsureInitialized();
  void ResetTrail();
  void SetHandColors(engine::Color color);
  engine::Routine AnimateRoutine(engine::Vector2 start, engine::Vector2 end);
  engine::Routine EndAnimRoutine();

  engine::Ref<UIPage> page_;
  engine::EventToken enterToken_ = 0;
};
