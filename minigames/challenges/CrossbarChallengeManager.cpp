/*
 * Runs a shooting challenge in which only a window of the bar scores. StartChallenge builds the
 * bar set and opens step 0; OnStep draws each step's window length, centre and sliding speed, and
 * Update slides the window and plays the closing fade. A shot passes through OnShotStart,
 * EvaluateHit, OnFlyingTimeEnded and OnShotEnd, which share the flags that OnShotStart resets.
 * Window positions are kept as fractions of the bar, 0 at its left end and 1 at its right, and
 * become world positions only in AtFraction.
 */
#include "minigames/challenges/CrossbarChallengeManager.h"

#include <algorithm>
#include <cmath>

#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Template.h"
#include "engine/TypeRegistry.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "match/control/GameplayManager.h"
#include "match/control/GameplayManagerStateData.h"
#include "match/control/MatchServices.h"
#include "minigames/challenges/ChallengeHooks.h"

ENGINE_REGISTER_TYPE(Rerora::CrossbarChallengeManager, engine::Component);

namespace Rerora {

namespace {

using engine::Vector3;

MatchServices& Svc() { return GameplayManager::Services(); }

// Depth-first search below `root`, which is itself not tested; the first match wins. A null root
// gives null, so a lookup may start from a transform that was not found.
engine::Transform* FindDeep(engine::Transform* root, const std::string& name) {
  if (root == nullptr) return nullptr;
  for (int32_t i = 0; i < root->childCount(); ++i) {
    engine::Transform* child = root->GetChild(i);
    if (child->gameObject()->name() == name) return child;
    if (engine::Transform* deeper = FindDeep(child, name)) return deeper;
  }
  return nullptr;
}

// The effect starts inactive and is shown later by activating its object. Null comes back for an
// empty name, a failed load or an object without a particle system, so callers test the result.
engine::ParticleSystem* CreateEffect(const std::string& name, engine::GameObject* parent) {
  if (name.empty()) return nullptr;
  std::shared_ptr<engine::Template> source = engine::Template::Load(name);
  engine::GameObject* created = source ? engine::Instantiate(source, parent) : nullptr;
  if (created == nullptr) return nullptr;
  created->SetActive(false);
  return created->GetComponent<engine::ParticleSystem>();
}

void SetActive(const engine::Ref<engine::Transform>& t, bool active) {
  if (t) t->gameObject()->SetActive(active);
}

// An unset reference counts as inactive, so the callers need no null check of their own.
bool IsActive(const engine::Ref<engine::Transform>& t) { return t && t->gameObject()->activeSelf(); }

}  // namespace

// Only the scene data is visited; the running state is left out and is built by StartChallenge and
// OnStep.
void CrossbarChallengeManager::Fields(engine::FieldVisitor& v) {
  Manager<CrossbarChallengeManager>::Fields(v);
  v.Field("crossbarSetTemplate", crossbarSetTemplate);
  v.Field("CrossbarChallengeSetContainer", CrossbarChallengeSetContainer);
  v.Field("prolongationScaleFactor", prolongationScaleFactor);
  v.Field("hitEffectTemplate", hitEffectTemplate);
  v.Field("closeEffectTemplate", closeEffectTemplate);
  v.Field("crossbarColliders", crossbarColliders);
  v.Field("hitTolerance", hitTolerance);
  v.Field("CrossbarProlongationFadeDuration", CrossbarProlongationFadeDuration);
}

// A running challenge is ended first, so its set and colliders are put away before its settings
// are replaced. The new settings take effect at the next OnStep, which StartChallenge calls.
void CrossbarChallengeManager::Configure(const CrossbarChallengeConfig& config) {
  if (challengeOngoing) EndChallenge();
  currentChallenge = config;
}

// The order matters: the set must exist before OnStep places its delimiters, and challengeOngoing
// must be true or OnStep returns at once and Update switches this object off.
void CrossbarChallengeManager::StartChallenge() {
  ChallengeHooks::hooks().SetPlayerScore(0);
  CreateDynamicContent();
  gameObject()->SetActive(true);
  if (CrossbarChallengeSet) CrossbarChallengeSet->SetActive(true);
  stepCnt = 0;
  challengeOngoing = true;
  // The bar's own colliders may be off in other modes; the challenge turns them on and back off.
  for (const engine::Ref<engine::Collider>& collider : crossbarColliders) {
    // Colliders that are already on are passed over, so EndChallenge leaves them on.
    if (!collider || collider->gameObject()->activeSelf()) continue;
    collider->gameObject()->SetActive(true);
    // Starting again without an end in between must not list a collider twice.
    if (std::find(colliderToDeactivate.begin(), colliderToDeactivate.end(), collider) == colliderToDeactivate.end())
      colliderToDeactivate.push_back(collider);
  }
  OnStep();
}

void CrossbarChallengeManager::CreateDynamicContent() {
  if (!CrossbarChallengeSet) {
    std::shared_ptr<engine::Template> source = engine::Template::Load(crossbarSetTemplate);
    engine::GameObject* parent =
        CrossbarChallengeSetContainer ? CrossbarChallengeSetContainer->gameObject() : gameObject();
    engine::GameObject* set = source ? engine::Instantiate(source, parent) : nullptr;
    if (set == nullptr) {
      engine::Debug::LogError("[Crossbar] no bar set template '" + crossbarSetTemplate + "'");
    } else {
      CrossbarChallengeSet = set;
      CrossbarLeft = set->transform();
      CrossbarRight = FindDeep(set->transform(), "CrossbarChallengeLimit");
      LeftDelimiter = FindDeep(set->transform(), "CrossbarLeftDelimiter");
      RightDelimiter = FindDeep(set->transform(), "CrossbarRightDelimiter");
      LeftProlongation = FindDeep(LeftDelimiter.get(), "LeftProlongation");
    }
  }
  // Vector from the left end to the right end, so left + sp * 0.5 is the middle of the bar. With
  // either end missing it is zero and EvaluateHit accepts nothing.
  sp = CrossbarLeft && CrossbarRight ? CrossbarRight->position() - CrossbarLeft->position() : Vector3{};
  engine::GameObject* owner = CrossbarChallengeSet ? CrossbarChallengeSet.get() : gameObject();
  if (!hitEffectInstance) hitEffectInstance = CreateEffect(hitEffectTemplate, owner);
  if (!closeEffectInstance) closeEffectInstance = CreateEffect(closeEffectTemplate, owner);
  if (hitEffectInstance) hitEffectInstance->gameObject()->SetActive(false);
  if (closeEffectInstance) closeEffectInstance->gameObject()->SetActive(false);
}

// The effects are destroyed separately because their parent is this object when no set could be
// built. Clearing the references makes CreateDynamicContent build everything anew.
void CrossbarChallengeManager::DestroyDynamicContent() {
  if (CrossbarChallengeSet) engine::Destroy(CrossbarChallengeSet.get());
  if (hitEffectInstance) engine::Destroy(hitEffectInstance->gameObject());
  if (closeEffectInstance) engine::Destroy(closeEffectInstance->gameObject());
  CrossbarChallengeSet.Reset();
  CrossbarLeft.Reset();
  CrossbarRight.Reset();
  LeftDelimiter.Reset();
  RightDelimiter.Reset();
  LeftProlongation.Reset();
  hitEffectInstance.Reset();
  closeEffectInstance.Reset();
}

// Draws the window for step `stepCnt`, counted from 0, then raises the counter. The order of the
// random draws decides which windows a given seed yields, so moving or adding a draw changes them.
void CrossbarChallengeManager::OnStep() {
  if (!challengeOngoing) return;
  const CrossbarChallengeConfig& c = currentChallenge;
  const float P = c.crossbarActivePortion;
  const float V = c.crossbarActivePortionVariance;
  const float R = c.crossbarActivePortionReductionStep;
  const int32_t n = stepCnt;
  float L = P;
  if (V > 0) {
    const int32_t s = engine::Random::Range(0, 2);
    const float d = engine::Random::Range(0.0f, V);
    L = s == 0 ? L + d : L - d;
  }
  // The reduction is a share of the starting length, not of the previous one: with P 0.5 and R
  // 0.2, step 3 gives 0.5 - 0.5 * 0.2 * 3 = 0.2.
  if (R > 0) L -= P * R * static_cast<float>(n);
  const float floor = std::max(0.01f, c.crossbarActivePortionMinValue);
  if (L > 1) L = 1;
  if (L < floor) L = floor;
  activeLenth = L;
  const float u = engine::Random::value();
  // Spreads the centre over the places where the window fits on the bar. For L 0.4, u 0 gives 0.2
  // and u 1 gives 0.8, half a window from either end; for L 1 it is always 0.5.
  activeCenter = 0.5f + (1 - L) * u - (1 - L) * 0.5f;
  const int32_t direction = engine::Random::Range(0, 2);
  currentSpeed = std::min(c.activePortionSpeed + c.activePortionSpeedIncrementStep * static_cast<float>(n),
                          c.activePortionMaxSpeed);
  if (direction == 1) currentSpeed = -currentSpeed;
  // The centre may travel half the maximum movement each way, but no window edge may leave the
  // bar. With centre 0.3, movement 0.5 and L 0.4, the range is 0.2 to 0.55: the left side is cut
  // by the bar's end, the right is not.
  leftLimit = std::max(activeCenter - c.activePortionMaxMovement * 0.5f, L * 0.5f);
  rightLimit = std::min(activeCenter + c.activePortionMaxMovement * 0.5f, 1 - L * 0.5f);
  SetLimits();
  // Stops the closing fade of the previous step, which would otherwise pull the new window shut.
  hitTime = -1;
  stepCnt = n + 1;
}

Vector3 CrossbarChallengeManager::AtFraction(float fraction) const {
  return (CrossbarLeft ? CrossbarLeft->position() : Vector3{}) + sp * fraction;
}

Vector3 CrossbarChallengeManager::GetActiveCenterWorldPosition() const { return AtFraction(activeCenter); }

void CrossbarChallengeManager::PlaceDelimiters(float left, float right) {
  if (LeftDelimiter) LeftDelimiter->SetPosition(AtFraction(left));
  if (RightDelimiter) RightDelimiter->SetPosition(AtFraction(right));
  // The delimiters must already be in place, since the light's depth is measured from their new
  // distance.
  if (LeftProlongation && LeftDelimiter && RightDelimiter) {
    Vector3 scale = LeftProlongation->localScale();
    scale.z = prolongationScaleFactor * Vector3::Distance(LeftDelimiter->position(), RightDelimiter->position());
    LeftProlongation->SetLocalScale(scale);
  }
}

void CrossbarChallengeManager::SetLimits() {
  const bool partial = activeLenth < 1;
  SetActive(LeftDelimiter, partial);
  SetActive(RightDelimiter, partial);
  PlaceDelimiters(LeftEdge(), RightEdge());
}

void CrossbarChallengeManager::AnimateLimits(float f, float target) {
  const float t = engine::Mathf::Clamp01(f);
  PlaceDelimiters(engine::Mathf::Lerp(LeftEdge(), target - 0.01f, t), engine::Mathf::Lerp(RightEdge(), target + 0.01f, t));
  // Tested before the delimiters are hidden below, so a long frame that jumps straight past 1
  // still shows the effect. The activeSelf test keeps it from being placed again on each later
  // frame.
  if (f >= 0.95f && closeEffectInstance && !closeEffectInstance->gameObject()->activeSelf() && IsActive(LeftDelimiter)) {
    const engine::Camera* camera = engine::Camera::main();
    const Vector3 toHit = camera != nullptr ? (hitPosition - camera->transform()->position()).normalized() : Vector3{};
    // One unit from the hit towards the camera, so the effect stands in front of the bar.
    closeEffectInstance->transform()->SetPosition(hitPosition - toHit);
    closeEffectInstance->gameObject()->SetActive(true);
  }
  if (f >= 1 && IsActive(LeftDelimiter)) {
    SetActive(LeftDelimiter, false);
    SetActive(RightDelimiter, false);
  }
}

void CrossbarChallengeManager::Update() {
  if (!challengeOngoing) {
    gameObject()->SetActive(false);
    return;
  }
  if (currentSpeed != 0) {
    const float next = activeCenter + currentSpeed * Svc().GameClockDeltaTime();
    // Testing the direction as well as the limit lets a window that sits on its limit move away
    // instead of turning back again.
    if (currentSpeed < 0 && next <= leftLimit) {
      activeCenter = leftLimit;
      currentSpeed = -currentSpeed;
    } else if (currentSpeed > 0 && next >= rightLimit) {
      activeCenter = rightLimit;
      currentSpeed = -currentSpeed;
    } else {
      activeCenter = next;
    }
    // Puts the delimiters at the window's edges; a running fade then overrides them further down,
    // so this has to come first.
    SetLimits();
  }
  const float now = Svc().GameClockTime();
  if (hitTime > 0 && now > hitTime) {
    // A fade of no length closes the window at once.
    const float ratio = CrossbarProlongationFadeDuration > 0 ? (now - hitTime) / CrossbarProlongationFadeDuration : 1.0f;
    // Squaring makes the fade start slowly: 0.25 into a fade of 0.5 gives a ratio of 0.5 and an f
    // of 0.25.
    AnimateLimits(std::max(ratio * ratio, 0.0f), absValue);
  }
}

void CrossbarChallengeManager::OnShotStart() {
  if (!challengeOngoing) return;
  if (hitEffectInstance) hitEffectInstance->gameObject()->SetActive(false);
  if (closeEffectInstance) closeEffectInstance->gameObject()->SetActive(false);
  succesfulShot = false;
  isShooting = true;
  isFlying = true;
}

// Returns whether the contact counts as a hit in the window. The hit effect shows for any contact
// with the bar, inside the window or not.
bool CrossbarChallengeManager::EvaluateHit(Vector3 ball, Vector3 contact, Vector3, Vector3, engine::Collider* collider) {
  if (!challengeOngoing || crossbarColliders.empty() || collider == nullptr) return false;
  const bool isBar = std::any_of(crossbarColliders.begin(), crossbarColliders.end(),
                                 [collider](const engine::Ref<engine::Collider>& c) { return c.get() == collider; });
  if (!isBar) return false;
  hitPosition = contact;
  if (hitEffectInstance) {
    hitEffectInstance->transform()->SetPosition(contact);
    hitEffectInstance->transform()->LookAt(ball);
    hitEffectInstance->gameObject()->SetActive(true);
  }
  const float length = sp.magnitude();
  const Vector3 left = CrossbarLeft ? CrossbarLeft->position() : Vector3{};
  // A bar of no length has no window to hit.
  if (length <= 0) return false;
  // Projects the ball, not the contact point, onto the bar. On a bar 7.32 long, a ball 3.66 along
  // it gives 3.66 * 7.32 / 7.32² = 0.5.
  const float h = std::fabs(Vector3::Dot(ball - left, sp)) / (length * length);
  absValue = h;
  // With a length of 0.4 and a tolerance of 0.001, half is 0.201, so a centre of 0.5 accepts 0.299
  // to 0.701.
  const float half = hitTolerance + activeLenth * 0.5f;
  if (h < activeCenter - half || h > activeCenter + half) return false;
  // A further contact in the same shot still counts as a hit but adds no point and does not
  // restart the fade.
  if (succesfulShot) return true;
  succesfulShot = true;
  hitTime = Svc().GameClockTime();
  ScorePoint(ball);
  return true;
}

void CrossbarChallengeManager::ScorePoint(Vector3 ballPosition) {
  ChallengeHooks& hooks = ChallengeHooks::hooks();
  hooks.SetPlayerScore(hooks.PlayerScore() + 1);
  Targets::TargetHit hit;
  hit.point = ballPosition;
  hit.part = Targets::TargetPart::Outer;
  if (hooks.showPointsNotice) hooks.showPointsNotice(1, 0, hit, -1);
  MatchServices& svc = Svc();
  svc.PlaySound("medal_bronze", 1);
  // Visible delimiters mean the window is shorter than the bar; a full-length window gets only the
  // medal sound.
  if (IsActive(LeftDelimiter)) svc.PlaySound("bar_challenge", 0.5f);
  svc.CrowdPlayerHitTarget(true);
}

void CrossbarChallengeManager::OnFlyingTimeEnded() {
  // isFlying is cleared on the first call, so the miss notice shows at most once per shot.
  if (!challengeOngoing || !isFlying) return;
  isFlying = false;
  if (!succesfulShot) Svc().ShowGeneralNotice("ingame_miss", 2, 1);
}

void CrossbarChallengeManager::OnShotEnd() {
  if (!challengeOngoing || !isShooting) return;
  isShooting = false;
  // After a miss the striker is not moved on from here, and the current window stays for the next
  // shot.
  if (!succesfulShot) return;
  Svc().HideIngamePointsNotice();
  GameplayManager* match = GameplayManager::Get();
  if (match == nullptr) return;
  GameplayManagerStateData& data = match->GetStateData();
  // Placing the striker at the next spot starts the next step.
  if (data.playerShots) data.playerShots->MoveToNextPosition(data, true);
}

// Also clears up when no challenge is running. Only colliders that StartChallenge switched on are
// switched off again.
void CrossbarChallengeManager::EndChallenge() {
  if (challengeOngoing) {
    if (CrossbarChallengeSet) CrossbarChallengeSet->SetActive(false);
    challengeOngoing = false;
  }
  DestroyDynamicContent();
  for (const engine::Ref<engine::Collider>& collider : colliderToDeactivate)
    if (collider) collider->gameObject()->SetActive(false);
  colliderToDeactivate.clear();
  gameObject()->SetActive(false);
}

}  // namespace Rerora
