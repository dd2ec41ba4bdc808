/*
 * Plays the particle effects of a ball: contacts, landings, a rain effect at shots and the goal
 * effects the player has equipped. OnHit picks a contact effect by collider type, and FixedUpdate
 * fires the goal effects once per shot when the ball is in the goal. OnStartGame chooses the
 * landing effect and creates or reuses the goal effects, so it must run before a goal can show
 * them. OnShot rearms the goal trigger, and two events of the ball's physics clean up after a shot
 * and a turn.
 */
#include "match/ball/BallEffects.h"

#include <chrono>

#include "engine/FieldVisitor.h"
#include "engine/Messages.h"
#include "engine/Template.h"
#include "engine/TypeRegistry.h"
#include "engine/math/Quaternion.h"
#include "match/control/GameplayManager.h"
#include "match/striker/PlayerShots.h"

ENGINE_REGISTER_TYPE(Rerora::Ball::BallEffects, engine::Component);

namespace Rerora::Ball {

namespace {

constexpr int32_t kPenaltykickGameplay = 2;

const GameplayManagerStateData* Match() {
  GameplayManager* gm = GameplayManager::Get();
  return gm != nullptr ? &gm->GetStateData() : nullptr;
}

}  // namespace

// Wall time in seconds, replaceable through the hook; the goal-effect timing is measured with it.
double BallEffects::Now() {
  if (Hooks::wallClock) return Hooks::wallClock();
  return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

void BallEffects::Awake() {
  physics = GetComponent<BallPhysics>();
  // These stay where they were played while the ball moves on.
  engine::Transform* parent = transform()->parent();
  for (auto* effect : {collideEffect.get(), collideEffectThunder.get(), collideEffectGold.get(), landingEffect.get(),
                       netEffect.get()})
    if (effect != nullptr) effect->transform()->SetParent(parent, true);
  landingEffectToUse = landingEffect;
  if (physics) {
    // Kept apart from physics so that OnDestroy unsubscribes from the same ball that was
    // subscribed to here, even if physics is changed meanwhile.
    subscribedPhysics = physics;
    shotResetToken = physics->onShotResetPosition.Subscribe([this] { ResetGoalEffectsAfterShot(); });
    inGoalToken = physics->onPlayerSetupInGoal.Subscribe([this] { StopGoalEffectAfterTurn(); });
  }
}

void BallEffects::OnDestroy() {
  if (BallPhysics* ball = subscribedPhysics.get()) {
    ball->onShotResetPosition.Unsubscribe(shotResetToken);
    ball->onPlayerSetupInGoal.Unsubscribe(inGoalToken);
  }
  DestroyAllGoalEffects();
}

void BallEffects::PlayAt(engine::ParticleSystem* effect, engine::Vector3 point) {
  if (effect == nullptr) return;
  effect->transform()->SetPosition(point);
  // Off and on again restarts it.
  effect->gameObject()->SetActive(false);
  effect->gameObject()->SetActive(true);
}

void BallEffects::OnHit(BallPhysics::Hit* hit) {
  if (hit == nullptr) return;
  const GameplayManagerStateData* match = Match();
  // With no match the type counts as Targets, so target hits still show their effects.
  const GameType type = match != nullptr ? match->gameType : GameType::Targets;
  using C = BallPhysics::ColliderType;
  switch (hit->colliderType) {
    case C::Ground:
      // Only a real landing counts. A ball coming straight down at 5 on flat ground gives -5 and
      // passes, while a roll or a soft bounce at 1 gives -1 and does not; the contact must also
      // lie below 0.25.
      if (engine::Vector3::Dot(hit->relativeVelocity, hit->normal) < -2 && hit->point.y < 0.25f && landingEffectToUse) {
        PlayAt(landingEffectToUse.get(), hit->point);
        landingEffectToUse->Play();
      }
      break;
    case C::Net:
      if (physics && physics->firstNetHit) PlayAt(netEffect.get(), hit->point);
      break;
    case C::Target:
      if (type == GameType::PenaltyKicks) break;
      // The two checks are independent, so a hit with both bonuses plays both effects.
      if (hit->thunderBonus) PlayAt(collideEffectThunder.get(), hit->point);
      if (hit->goldBonus) PlayAt(collideEffectGold.get(), hit->point);
      break;
    case C::Other:
    case C::Goalkeeper:
    case C::Wall:
    case C::Pole:
      // The mini-game kind may be left from an earlier mini-game; kept as the game has it.
      if (type != GameType::PenaltyKicks && type != GameType::MiniGame && match != nullptr &&
          match->miniGameType == MiniGameType::Goalkeeper)
        PlayAt(collideEffect.get(), hit->point);
      break;
    default:
      break;
  }
}

engine::Routine BallEffects::OnShot(engine::Ref<BallPhysics> ball, float delay) {
  // Reset before the early exit below, so every shot can trigger the goal effects again whether or
  // not it rains.
  hasTriggeredGoalExplosion = false;
  if (!ballCollisionEffect || !ball || !ball->isPlayerBall || !Hooks::isRaining || !Hooks::isRaining()) co_return;
  ballCollisionEffect->gameObject()->SetActive(false);
  co_await engine::WaitForSeconds{delay};
  // Checked again because either object may have been destroyed during the wait.
  if (!ballCollisionEffect || !ball) co_return;
  engine::Quaternion rotation = ball->transform()->rotation();
  const GameplayManagerStateData* match = Match();
  if (match != nullptr && match->playerShots && match->playerShots->striker) {
    const engine::Transform* striker = match->playerShots->striker->transform();
    // Tilts the striker's rotation by 30 degrees about the axis to his left. Without a striker the
    // ball's own rotation is used.
    rotation = engine::Quaternion::AngleAxis(30, -striker->right()) * striker->rotation();
  }
  ballCollisionEffect->transform()->SetPositionAndRotation(ball->transform()->position(), rotation);
  ballCollisionEffect->gameObject()->SetActive(true);
}

void BallEffects::OnStartGame() {
  SetUpLandingEffect();
  if (physics && physics->isPlayerBall) SetUpGoalEffects();
}

// landingEffectToUse is either the authored landingEffect or a copy of the stage's replacement.
// Only a copy is ever destroyed, so the authored effect is there to return to when a stage has no
// replacement.
void BallEffects::SetUpLandingEffect() {
  engine::ParticleSystem* replacement =
      Hooks::stageParticleReplacement ? Hooks::stageParticleReplacement("LandingEffect") : nullptr;
  if (replacement != nullptr) {
    if (landingEffectToUse && landingEffectToUse->gameObject()->name() != replacement->gameObject()->name()) {
      if (landingEffectToUse.get() != landingEffect.get()) engine::Destroy(landingEffectToUse->gameObject());
      // Emptied so that the check below makes a new copy.
      landingEffectToUse.Reset();
    }
    if (!landingEffectToUse) {
      engine::GameObject* parent =
          landingEffect && landingEffect->transform()->parent() ? landingEffect->transform()->parent()->gameObject()
                                                                 : nullptr;
      engine::GameObject* copy = engine::Instantiate(*replacement->gameObject(), parent);
      // The copy takes its source's exact name, since the comparison above uses it to tell whether
      // the right replacement is already in place.
      copy->SetName(replacement->gameObject()->name());
      copy->SetActive(false);
      landingEffectToUse = copy->GetComponent<engine::ParticleSystem>();
    }
    return;
  }
  if (landingEffectToUse && landingEffectToUse.get() != landingEffect.get())
    engine::Destroy(landingEffectToUse->gameObject());
  landingEffectToUse = landingEffect;
}

void BallEffects::SetUpGoalEffects() {
  if (Hooks::clearNextShotIsWinningShot) Hooks::clearNextShotIsWinningShot();
  goalEffectsAreEnabled = GameplayManager::Services().ConfigurationBool("goalEffectsEnabled");
  if (!goalEffectsAreEnabled) return;
  // Effects kept from an earlier match may still be playing, so they are stopped before it is
  // decided whether to keep them.
  for (const GoalEffect& effect : allGoalEffects)
    if (effect.object && Hooks::stopGoalEffect) Hooks::stopGoalEffect(effect.object.get());
  goalEffect = Hooks::equippedGoalEffect ? Hooks::equippedGoalEffect() : std::nullopt;
  if (!goalEffect) {
    hasGoalEffectEquiped = false;
    return;
  }
  const auto& elements = goalEffect->goalParticleEffects;
  // New objects are made only when the equipped item's tag differs from the one last built; the
  // same item reuses what exists.
  if (!elements.empty() && goalEffect->tag != currentlyInstantiatedGoalEffectTag) {
    DestroyAllGoalEffects();
    InstantiateGoalEffects(*goalEffect);
  } else if (!allGoalEffects.empty()) {
    if (elements.empty()) {
      DestroyAllGoalEffects();
    } else if (!allGoalEffects.front().object) {
      // A scene change took them.
      allGoalEffects.clear();
      InstantiateGoalEffects(*goalEffect);
    } else {
      // Kept from an earlier match with the same item, which may have been
      // taken off and put back since: it is equipped again.
      hasGoalEffectEquiped = true;
    }
  }
  // Recorded on each path with an equipped item, so the next match can compare against it.
  currentlyInstantiatedGoalEffectTag = goalEffect->tag;
}

void BallEffects::InstantiateGoalEffects(const GoalEffectItem& item) {
  hasGoalEffectEquiped = true;
  allGoalEffects.clear();
  for (const GoalEffectElement& element : item.goalParticleEffects) {
    engine::GameObject* object =
        Hooks::instantiateGoalEffect ? Hooks::instantiateGoalEffect(element, transform()) : nullptr;
    if (object != nullptr) object->SetName(GoalEffectHolderName(element));
    // An entry is added even when no object was made, so the users of the list check object first.
    allGoalEffects.push_back(GoalEffect{object, element});
  }
}

// Names the holder after the last part of the path: "Effects/Goal/Confetti" gives
// "Goal_Effect_Confetti", and a path without a slash is used whole.
std::string BallEffects::GoalEffectHolderName(const GoalEffectElement& element) {
  const std::string& path = element.effectObject;
  const size_t slash = path.rfind('/');
  return "Goal_Effect_" + (slash == std::string::npos ? path : path.substr(slash + 1));
}

void BallEffects::DestroyAllGoalEffects() {
  for (GoalEffect& effect : allGoalEffects)
    if (effect.object) engine::Destroy(effect.object.get());
  allGoalEffects.clear();
}

void BallEffects::FixedUpdate() {
  if (!goalEffectsAreEnabled || hasTriggeredGoalExplosion || !physics || !physics->isPlayerBall) return;
  if (GameplayManager::Services().CurrentGameplay() != kPenaltykickGameplay) return;
  // The ball must have reached z -20 or beyond in the negative direction and have been counted as
  // a goal.
  if (transform()->position().z > -20 || !physics->isGoal) return;
  PlayGoalExplosion(transform()->position());
  // Holds until the next OnShot; otherwise the effects would start again on every physics step
  // while the ball lies in the goal.
  hasTriggeredGoalExplosion = true;
}

void BallEffects::PlayGoalExplosion(engine::Vector3 position) {
  if (!goalEffect || allGoalEffects.empty()) return;
  const bool winning = Hooks::nextShotIsWinningShot && Hooks::nextShotIsWinningShot();
  for (const GoalEffect& effect : allGoalEffects) {
    // An item can carry separate elements for a winning shot. Only those whose flag equals the
    // current case play, so a winning shot leaves out the ordinary ones.
    if (!effect.object || effect.element.isFinalShotEffect != winning) continue;
    timeOfLastGoalEffect = Now();
    if (Hooks::playGoalEffect) Hooks::playGoalEffect(effect.object.get(), position);
  }
}

float BallEffects::GetCurrentGoalEffectTimeRemaining() const {
  if (!goalEffect) return 0;
  // With a total of 5 s, an effect played 3 s ago has 2 s left, and one played 8 s ago gives 0
  // rather than -3.
  return std::max(0.0f, goalEffect->finalShotTotalDuration - static_cast<float>(Now() - timeOfLastGoalEffect));
}

// Runs when the shot's position is reset and only clears the ball-in-goal state; the effects
// themselves are stopped by StopGoalEffectAfterTurn.
void BallEffects::ResetGoalEffectsAfterShot() {
  for (const GoalEffect& effect : allGoalEffects)
    if (effect.object && Hooks::clearBallInGoal) Hooks::clearBallInGoal(effect.object.get());
}

void BallEffects::StopGoalEffectAfterTurn() {
  for (const GoalEffect& effect : allGoalEffects)
    if (effect.object && Hooks::stopGoalEffect) Hooks::stopGoalEffect(effect.object.get());
}

void BallEffects::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("collideEffect", collideEffect);
  v.Field("collideEffectThunder", collideEffectThunder);
  v.Field("collideEffectGold", collideEffectGold);
  v.Field("landingEffect", landingEffect);
  v.Field("netEffect", netEffect);
  v.Field("ballCollisionEffect", ballCollisionEffect);
}

const engine::MessageTable& BallEffects::Messages() const {
  static const engine::MessageTable table(engine::MonoBehaviour::Messages(),
                                          {engine::Message("OnHit", &BallEffects::OnHit)});
  return table;
}

}  // namespace Rerora::Ball
