#pragma once
// The career's box take-down: a stack of boxes stands in front of the goal
// and the player knocks it down under the stage's rule (every plain box down,
// boxes down while the red ones stay up, or points). Sets are named
// templates; a new one goes up when the standing one is cleared.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "config/records/MiniGameData.h"
#include "core/Manager.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/math/Vector3.h"

namespace engine {
class Collision;
class GameObject;
class ParticleSystem;
class Transform;
}  // namespace engine

namespace Rerora {

class IBoxTakedownPlayableEntity;
class MinigameBox;

class BoxTakedownChallengeManager : public Manager<BoxTakedownChallengeManager> {
 public:
  using BoxTakedownRuleType = ::Rerora::BoxTakedownRuleType;
  // UIContinuePlayPanel::LoseReason by value.
  enum class LoseReason : int32_t { TimeLimit = 0, LifeLimit = 1, RedBoxDown = 2 };

  static BoxTakedownChallengeManager* Instance() { return Get(); }

  // ---- scene data ----
  // Box set templates; a set is found by its template's name (the last path part).
  std::vector<std::string> setTemplates;
  engine::Ref<engine::Transform> boxesSetContainer;
  engine::Ref<engine::GameObject> goalObj;
  engine::Ref<engine::GameObject> playingEntityObj;
  std::string hitEffect;
  // The layer the sweep and the red boxes' rays look at, named "Hittable".
  int32_t hittableLayer = 14;
  float waitTimeBeforeRespawn = 0.8f;
  float checkLoseConditionWaitTime = 0.2f;
  // How long the lose wait may keep restarting while boxes move; bounded like the settle routine.
  float maxLoseWaitTime = 2.3f;

  // ---- state ----
  IBoxTakedownPlayableEntity* playingEntity = nullptr;
  engine::Ref<engine::ParticleSystem> cachedHitEffect;
  engine::Ref<engine::GameObject> currentBoxSet;
  bool challengeOngoing = false;
  std::vector<engine::Ref<MinigameBox>> activeBoxes, hittedBoxes, markedBoxes;
  bool shouldCheckLoseCondition = false;
  std::optional<LoseReason> lastLoseReason;
  float currentWaitTime = 0;
  float loseWaitTotal = 0;
  bool lastWon = false, lastLost = false, lastLoseNotice = false;
  int32_t currentSetIndex = -1;
  BoxTakedownRuleType currentRuleType = BoxTakedownRuleType::TakeAllDown;
  bool shouldSpawnSet = false;
  MiniGameData minigameData;
  bool firstHitThisShot = true;
  engine::Vector3 previousEntityPosition{};
  bool handledCustomCollisionThisShot = false;
  engine::Event<> OnShotEnded;
  int32_t Points = 0;

  bool LastLost() const { return lastLost || lastLoseNotice; }
  BoxTakedownRuleType CurrentRuleType() const { return currentRuleType; }
  bool ChallengeOngoing() const { return challengeOngoing; }

  void Configure(const MiniGameData& settings);
  void StartChallenge();
  void EndChallenge();
  void OnShotStart();
  void OnShotMiss();
  void OnTryAgain();
  void CheckSpawnCondition();
  void OnBoxHit(engine::Collision* contact, MinigameBox& box);
  void OnBoxOnGround(MinigameBox& box);
  void InstantiateNewSet(bool useSameShape);
  void FreeCurrentSet();
  void CheckStatus(MinigameBox* fallen);
  void ProcessPoint(engine::Vector3 position, int32_t points);
  void WinFeedback(int32_t stars);
  void LoseFeedback(bool canContinue, LoseReason reason);
  bool AreThereMovingBoxes() const;
  // `hitBox`, when given, receives the box met.
  std::optional<engine::Vector3> FireRayCast(engine::Vector3 previous, engine::Vector3 current, engine::Vector3 direction,
                                             float offset, MinigameBox** hitBox = nullptr) const;
  // The set names of the challenge.
  const std::vector<std::string>& SetNames() const { return minigameData.boxTakedownConfig.boxTakedownSets; }

  void Awake() override;
  void Update() override;
  void FixedUpdate() override;
  void Fields(engine::FieldVisitor& v) override;

 private:
  engine::Routine EnabledDelayed();
  engine::Routine LoseFeedbackWithText();
  void PutUpSet();
  void Sweep();
  int32_t HittableMask() const;
  // The star thresholds of the stage being played; only the present ones count.
  static std::vector<int32_t> StarThresholds();
  bool HasLivesLimit() const { return minigameData.useLifesLimit; }
  static int32_t RemainingLives();

  engine::RoutineHandle settleRoutine_;
};

}  // namespace Rerora
