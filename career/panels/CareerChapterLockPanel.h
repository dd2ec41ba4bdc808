#pragma once
// The barrier before a chapter: how many medals it needs, and the unlock
// animation, whose end is reported through OnUnlockAnimationCompleted.

#include <cstdint>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Ref.h"

namespace engine {
class Animator;
namespace ui {
class CanvasGroup;
class Text;
}  // namespace ui
}  // namespace engine

class CareerChapterLockPanel : public engine::MonoBehaviour {
 public:
  static constexpr const char* kIdleState = "Idle";
  static constexpr const char* kUnlockState = "UnlockBarrierAnimation";

  engine::Event<CareerChapterLockPanel*> OnUnlockAnimationCompleted;

  // ---- scene data ----
  engine::Ref<engine::ui::Text> RequiredMedalsText;
  engine::Ref<engine::Animator> anim;

  // ---- run-time state ----
  bool isAnimating = false;
  engine::Ref<engine::ui::CanvasGroup> myCanvasGroup;

  void Setup(int32_t medalsRequired);
  void StartUnlockAnimation();
  void UnlockAnimationEnded();
  void Show() {}

  void Awake() override;
  void Update() override;
  void Fields(engine::FieldVisitor& v) override;
  const engine::MessageTable& Messages() const override;

 private:
  int32_t framesAnimating_ = 0;
};
