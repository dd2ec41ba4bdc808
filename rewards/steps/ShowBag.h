#pragma once
// The bag the match won: revealed above the page, with a burst of particles
// by its kind, then flown into the footer's home button. A match without a
// bag has nothing to reveal: the step then only marks the bag part done.

#include <cstdint>

#include "core/Hook.h"
#include "core/behaviourtree/BehaviourNode.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace engine {
class GameObject;
class ParticleSystem;
class Transform;
namespace ui {
class CanvasGroup;
class Image;
class RectTransform;
}  // namespace ui
}  // namespace engine
class UIChatMenu;

class ShowBag : public Quillon::BehaviourTree::BehaviourNode {
 public:
  // Phases of the reveal, in seconds.
  static constexpr float kFirstWait = 0.75f;
  static constexpr float kFirstWaitAfterLevelUp = 0.15f;
  static constexpr float kPanelFade = 0.35f;
  static constexpr float kIconFade = 0.08f;
  static constexpr float kBurst = 0.5f;
  static constexpr float kShadowFade = 0.3f;
  static constexpr float kFlight = 0.6f;
  static constexpr float kSettle = 0.5f;
  static constexpr float kFlightEndScale = 0.2f;
  static constexpr float kHomeIconGrownScale = 1.5f;

  // The footer's home button, where the bag flies; the lobby answers.
  struct HomeButton {
    engine::GameObject* glow = nullptr;
    engine::GameObject* icon = nullptr;
  };
  struct Hooks {
    FK_HOOKS_OF("ShowBag::Hooks", Quillon::Core::Area::kLobby);
    FK_HOOK(footerHomeButton, HomeButton());
  };
  static Hooks& hooks();

  bool isExecuting = false;
  engine::Ref<engine::ui::CanvasGroup> timedBagAnimParent;
  engine::Ref<engine::GameObject> timedBagAnimPlaceholder;
  engine::Ref<engine::ui::Image> timedBagAnimIcon, timedBagAnimShadow;
  engine::Ref<engine::GameObject> timedBagAnimTextParent;
  engine::Ref<engine::ui::Image> timedBagAnimBg;
  engine::Ref<engine::Transform> timedBagsParticles;
  // Inactive objects of the page copied for the burst, one per timed kind.
  engine::Ref<engine::ParticleSystem> commonBagParticle, premiumBagParticle, vipBagParticle;
  engine::Ref<engine::ParticleSystem> thisBagParticle;
  engine::Ref<UIChatMenu> chatMenu;
  // The flight's target, taken from the footer on entry.
  engine::Ref<engine::Transform> timedBagFinalPositionPlaceholder;
  engine::Ref<engine::ui::CanvasGroup> timedBagFinalGlow;
  engine::Ref<engine::ui::Image> timedBagFinalIcon;
  engine::AnimationCurve timedBagMovementCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
  engine::AnimationCurve timedBagScaleCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
  engine::Vector3 timedBagInitialPos;
  engine::Ref<engine::ui::RectTransform> bagIconSpawnPos;
  engine::Color before = engine::Color::white();
  bool startedAnimation = false;
  bool finishedAnimation = false;

  // The reveal back at rest; the bag part counts as done.
  void ResetAllValues();
  bool AnimationFinishedCorrectly() const { return !(startedAnimation && !finishedAnimation); }
  bool Revealing() const { return revealRoutine_.valid(); }

  void OnEnter(const Quillon::BehaviourTree::Value& input) override;
  Quillon::BehaviourTree::NodeStatus OnExecute(float deltaTime) override;
  Quillon::BehaviourTree::Value OnExit() override { return {}; }

  void OnDisable() override;
  void Fields(engine::FieldVisitor& visitor) override;

 private:
  static engine::Routine Reveal(engine::Ref<ShowBag> self);
  void Burst(int32_t category);
  void EndBurst();
  engine::Vector3 FlightTarget() const;
  void PutHomeButtonBack();

  engine::RoutineHandle revealRoutine_;
  // The flight has grown the footer's home icon and lit its glow.
  bool homeButtonTouched_ = false;
};
