#pragma once
// The career's crossbar challenge: only a lit window of the bar counts. The
// window narrows at every step, may start off-centre and slides along the
// bar, faster at every step; a hit inside it scores one point and sends the
// striker to the next spot, where the next step begins.

#include <cstdint>
#include <string>
#include <vector>

#include "config/records/MiniGameData.h"
#include "core/Manager.h"
#include "engine/Ref.h"
#include "engine/Transform.h"
#include "engine/math/Vector3.h"

namespace engine {
class Collider;
class GameObject;
class ParticleSystem;
}  // namespace engine

namespace Rerora {

class CrossbarChallengeManager : public Manager<CrossbarChallengeManager> {
 public:
  static CrossbarChallengeManager* Instance() { return Get(); }

  // ---- scene data ----
  // The bar set; its own transform is the bar's left end.
  std::string crossbarSetTemplate = "minigames/CrossbarChallengeSet";
  engine::Ref<engine::Transform> CrossbarChallengeSetContainer;
  // The light's depth scale per metre between the two delimiters.
  float prolongationScaleFactor = 1;
  std::string hitEffectTemplate, closeEffectTemplate;
  std::vector<engine::Ref<engine::Collider>> crossbarColliders;
  // Extra width on each side of the window that still counts.
  float hitTolerance = 0.001f;
  float CrossbarProlongationFadeDuration = 0.5f;

  // ---- state ----
  engine::Ref<engine::GameObject> CrossbarChallengeSet;
  engine::Ref<engine::Transform> CrossbarLeft, CrossbarRight, LeftDelimiter, RightDelimiter, LeftProlongation;
  engine::Ref<engine::ParticleSystem> hitEffectInstance, closeEffectInstance;
  bool challengeOngoing = false;
  CrossbarChallengeConfig currentChallenge;
  engine::Vector3 sp{};
  float activeCenter = 0.5f, activeLenth = 1;
  float leftLimit = 0, rightLimit = 1;
  float currentSpeed = 0;
  bool isShooting = false, isFlying = false, succesfulShot = false;
  float hitTime = -1;
  engine::Vector3 hitPosition{};
  float absValue = 0;
  int32_t stepCnt = 0;
  std::vector<engine::Ref<engine::Collider>> colliderToDeactivate;

  void Configure(const CrossbarChallengeConfig& config);
  void StartChallenge();
  void OnStep();
  bool ChallengeOngoing() const { return challengeOngoing; }
  void OnShotStart();
  bool EvaluateHit(engine::Vector3 ball, engine::Vector3 contact, engine::Vector3 normal, engine::Vector3 velocity,
                   engine::Collider* collider);
  void OnFlyingTimeEnded();
  void OnShotEnd();
  // The bar's window asks for no other flight time: both bounds stay.
  void InfluenceMinAndMaxFlyingTimeForThisChallenge(float& /*flyingTimeMin*/, float& /*flyingTimeMax*/) const {}
  // No aim help in this challenge.
  engine::Vector3 GetAutoAimOffset(engine::Vector3, int32_t, float) const { return engine::Vector3{}; }
  float GetActiveCenter() const { return activeCenter; }
  engine::Vector3 GetActiveCenterWorldPosition() const;
  void EndChallenge();

  // The window's edges as fractions of the bar.
  float LeftEdge() const { return activeCenter - activeLenth * 0.5f; }
  float RightEdge() const { return activeCenter + activeLenth * 0.5f; }

  void Update() override;
  void Fields(engine::FieldVisitor& v) override;

 private:
  void CreateDynamicContent();
  void DestroyDynamicContent();
  void SetLimits();
  void AnimateLimits(float f, float target);
  void PlaceDelimiters(float left, float right);
  void ScorePoint(engine::Vector3 ballPosition);
  engine::Vector3 AtFraction(float fraction) const;
};

}  // namespace Rerora
