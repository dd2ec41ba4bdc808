#pragma once
// A ball's particle effects: contacts (landing, net, bonus hits on targets,
// keeper and woodwork), the rain splash at the kick, the stadium's landing
// effect and the equipped goal celebration.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/Hook.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/math/Vector3.h"
#include "engine/render/ParticleSystem.h"
#include "match/ball/BallPhysics.h"
#include "presentation/effects/GoalEffectSO.h"

namespace Rerora::Ball {

class BallEffects : public engine::MonoBehaviour {
 public:
  // One particle element of a goal effect item.
  using GoalEffectElement = GoalEffectScriptableElement;
  // The equipped goal effect item as the ball customisation gives it.
  struct GoalEffectItem {
    std::string tag;
    std::vector<GoalEffectElement> goalParticleEffects;
    float finalShotTotalDuration = 0;
  };
  // One instantiated goal effect object.
  struct GoalEffect {
    engine::Ref<engine::GameObject> object;
    GoalEffectElement element;
  };
  // What the effects ask of the stage, the weather, the in-match page and
  // the goal effect items; each unset hook leaves its effect off.
  struct Hooks {
    FK_HOOKS_OF("BallEffects::Hooks", Quillon::Core::Area::kMatch);
    FK_STATIC_HOOK(isRaining, bool());
    // The stage's particle system replacing one of the ball's (by use, "LandingEffect").
    FK_STATIC_HOOK(stageParticleReplacement, engine::ParticleSystem*(const std::string& use));
    FK_STATIC_HOOK(nextShotIsWinningShot, bool());
    FK_STATIC_HOOK(clearNextShotIsWinningShot, void());
    // The equipped item of kind GoalEffect that has a model and is a goal effect item.
    FK_STATIC_HOOK(equippedGoalEffect, std::optional<GoalEffectItem>());
    // A new object playing `element` under the ball.
    FK_STATIC_HOOK(instantiateGoalEffect, engine::GameObject*(const GoalEffectElement&, engine::Transform* ball));
    FK_STATIC_HOOK(playGoalEffect, void(engine::GameObject*, engine::Vector3));
    FK_STATIC_HOOK(stopGoalEffect, void(engine::GameObject*));
    FK_STATIC_HOOK(clearBallInGoal, void(engine::GameObject*));
    // Wall-clock seconds.
    FK_STATIC_HOOK_SEAM(wallClock, "the system clock", double());
  };

  // ---- scene data ----
  engine::Ref<engine::ParticleSystem> collideEffect, collideEffectThunder, collideEffectGold, landingEffect, netEffect,
      ballCollisionEffect;

  engine::Ref<BallPhysics> physics;
  engine::Ref<engine::ParticleSystem> landingEffectToUse;
  bool hasTriggeredGoalExplosion = false;
  std::optional<GoalEffectItem> goalEffect;
  std::string currentlyInstantiatedGoalEffectTag;
  std::vector<GoalEffect> allGoalEffects;
  bool goalEffectsAreEnabled = false;
  bool hasGoalEffectEquiped = false;
  double timeOfLastGoalEffect = 0;

  void OnHit(BallPhysics::Hit* hit);
  engine::Routine OnShot(engine::Ref<BallPhysics> ball, float delay);
  void OnStartGame();
  void PlayGoalExplosion(engine::Vector3 position);
  float GetCurrentGoalEffectTimeRemaining() const;
  bool GoalEffectIsEquiped() const { return goalEffectsAreEnabled && hasGoalEffectEquiped; }
  void ResetGoalEffectsAfterShot();
  void StopGoalEffectAfterTurn();
  // "Goal_Effect_" and the name of the element's template (its path's last part).
  static std::string GoalEffectHolderName(const GoalEffectElement& element);

  void Awake() override;
  void FixedUpdate() override;
  void OnDestroy() override;
  void Fields(engine::FieldVisitor& v) override;
  const engine::MessageTable& Messages() const override;

 private:
  static void PlayAt(engine::ParticleSystem* effect, engine::Vector3 point);
  void SetUpLandingEffect();
  void SetUpGoalEffects();
  void InstantiateGoalEffects(const GoalEffectItem& item);
  void DestroyAllGoalEffects();
  static double Now();

  engine::Ref<BallPhysics> subscribedPhysics;
  engine::EventToken shotResetToken = 0, inGoalToken = 0;
};

}  // namespace Rerora::Ball
