/*
 * Runs a box take-down challenge from set-up to result. Configure and StartChallenge ask for a
 * set, which Update then builds; after OnShotStart, FixedUpdate sweeps the ball's path and hands a
 * box it meets to OnBoxHit, which starts the settle routine that ends the shot as a hit or a miss.
 * Landed boxes come in through OnBoxOnGround, and CheckStatus turns them into points, a win or a
 * loss under the current rule. Configure must come before StartChallenge, since it fills in the
 * set names and picks the starting index.
 */
#include "minigames/challenges/BoxTakedownChallengeManager.h"

#include <algorithm>
#include <cctype>

#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Layers.h"
#include "engine/Template.h"
#include "engine/Time.h"
#include "engine/TypeRegistry.h"
#include "engine/math/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "match/control/GameplayManager.h"
#include "match/control/MatchServices.h"
#include "match/striker/PlayerInputs.h"
#include "minigames/challenges/ChallengeHooks.h"
#include "minigames/challenges/IBoxTakedownPlayableEntity.h"
#include "minigames/challenges/MinigameBox.h"
#include "presentation/camera/CameraShake.h"

ENGINE_REGISTER_TYPE(Rerora::BoxTakedownChallengeManager, engine::Component);

namespace Rerora {

namespace {

using engine::Vector3;

MatchServices& Svc() { return GameplayManager::Services(); }

std::string Lower(std::string text) {
  // The unsigned char parameter matters: tolower is undefined for the negative values a plain char
  // can hold.
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

std::string LastPart(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The ball's side of the challenge, found on the scene object named for it.
IBoxTakedownPlayableEntity* EntityOf(engine::GameObject* go) {
  if (go == nullptr) return nullptr;
  for (engine::Component* c : go->GetComponents<engine::Component>())
    if (auto* entity = dynamic_cast<IBoxTakedownPlayableEntity*>(c)) return entity;
  return nullptr;
}

// An empty reference counts as not standing, so a box that is gone cannot hold back the result.
bool Standing(const engine::Ref<MinigameBox>& box) { return box && !box->IsOnGround(); }

}  // namespace

void BoxTakedownChallengeManager::Fields(engine::FieldVisitor& v) {
  Manager<BoxTakedownChallengeManager>::Fields(v);
  v.Field("setTemplates", setTemplates);
  v.Field("boxesSetContainer", boxesSetContainer);
  v.Field("goalObj", goalObj);
  v.Field("playingEntityObj", playingEntityObj);
  v.Field("hitEffect", hitEffect);
  v.Field("hittableLayer", hittableLayer);
  v.Field("waitTimeBeforeRespawn", waitTimeBeforeRespawn);
  v.Field("checkLoseConditionWaitTime", checkLoseConditionWaitTime);
  v.Field("maxLoseWaitTime", maxLoseWaitTime);
}

void BoxTakedownChallengeManager::Awake() {
  Manager<BoxTakedownChallengeManager>::Awake();
  // The name is given only when no layer carries it yet and the chosen slot is unnamed, so a name
  // already set for that slot is not overwritten.
  if (engine::Layers::NameToLayer("Hittable") < 0 && engine::Layers::LayerToName(hittableLayer).empty())
    engine::Layers::SetLayerName(hittableLayer, "Hittable");
}

int32_t BoxTakedownChallengeManager::HittableMask() const {
  const int32_t layer = engine::Layers::NameToLayer("Hittable");
  // The mask has one bit set: layer 14 gives 1 << 14, or 16384. The named layer goes before the
  // field's number.
  return 1 << (layer >= 0 ? layer : hittableLayer);
}

int32_t BoxTakedownChallengeManager::RemainingLives() {
  GameplayManager* match = GameplayManager::Get();
  return match != nullptr ? match->GetStateData().miniGameData.lifesRemaining : 0;
}

std::vector<int32_t> BoxTakedownChallengeManager::StarThresholds() { return Svc().CareerStageStarThresholds(); }

void BoxTakedownChallengeManager::Configure(const MiniGameData& settings) {
  lastLoseReason.reset();
  playingEntity = EntityOf(playingEntityObj.get());
  minigameData = settings;
  // A settle wait left from an earlier try would end a shot in the new one. The handle is cleared
  // as well, because OnBoxHit starts a new wait only when it is not valid.
  if (settleRoutine_.valid()) StopRoutine(settleRoutine_);
  settleRoutine_ = {};
  currentRuleType = settings.boxTakedownConfig.RuleType;
  challengeOngoing = true;
  shouldCheckLoseCondition = lastWon = lastLost = lastLoseNotice = false;
  Points = 0;
  const int32_t names = static_cast<int32_t>(SetNames().size());
  if (names == 0) engine::Debug::LogError("[BoxTakedown] the stage names no box set: no set goes up");
  // This is only the starting point: StartChallenge calls InstantiateNewSet, which moves on from
  // it. In a sequence of two sets, a start at 1 puts up set 0 first.
  currentSetIndex = names > 0 ? engine::Random::Range(0, names) : -1;
  if (playingEntity != nullptr) playingEntity->OnChallengeStarting();
}

void BoxTakedownChallengeManager::StartChallenge() {
  InstantiateNewSet(false);
  if (goalObj) goalObj->SetActive(false);
  gameObject()->SetActive(true);
  if (currentBoxSet) currentBoxSet->SetActive(true);
  if (playingEntity != nullptr) playingEntity->OnChallengeStart();
}

void BoxTakedownChallengeManager::InstantiateNewSet(bool useSameShape) {
  if (currentBoxSet) FreeCurrentSet();
  // The same shape keeps currentSetIndex, and the early return also leaves the wind as it was.
  if (useSameShape) {
    shouldSpawnSet = true;
    return;
  }
  const int32_t names = static_cast<int32_t>(SetNames().size());
  if (names == 0) return;
  if (minigameData.boxTakedownConfig.useSequence) {
    // The sequence wraps round: with three names, index 2 is followed by 0.
    currentSetIndex = currentSetIndex + 1 >= names ? 0 : currentSetIndex + 1;
  } else {
    int32_t k = engine::Random::Range(0, names);
    // Draws again while the index equals the last one. A single name can give no other index, so
    // it is left out, and the count of tries bounds the loop. The comparison is by index, not by
    // name.
    for (int32_t tries = 0; k == currentSetIndex && names > 1 && tries < 50; ++tries) k = engine::Random::Range(0, names);
    currentSetIndex = k;
  }
  shouldSpawnSet = true;
  if (minigameData.useWind) {
    if (GameplayManager* match = GameplayManager::Get()) match->NewWind();
  }
}

void BoxTakedownChallengeManager::PutUpSet() {
  // Cleared before any check, so a name without a template logs one error instead of one on each
  // frame.
  shouldSpawnSet = false;
  if (currentSetIndex < 0 || currentSetIndex >= static_cast<int32_t>(SetNames().size())) return;
  const std::string wanted = Lower(SetNames()[static_cast<size_t>(currentSetIndex)]);
  engine::GameObject* parent = boxesSetContainer ? boxesSetContainer->gameObject() : gameObject();
  bool found = false;
  for (const std::string& name : setTemplates) {
    if (Lower(LastPart(name)) != wanted) continue;
    std::shared_ptr<engine::Template> source = engine::Template::Load(name);
    if (engine::GameObject* set = source ? engine::Instantiate(source, parent) : nullptr) {
      currentBoxSet = set;
      found = true;
    }
  }
  if (!found) {
    engine::Debug::LogError("[BoxTakedown] no box set template named '" + wanted + "'");
    return;
  }
  activeBoxes.clear();
  // Base boxes stay out of activeBoxes, so they neither count as standing nor score when
  // OnBoxOnGround is called for them.
  for (MinigameBox* box : currentBoxSet->GetComponentsInChildren<MinigameBox>(true))
    if (!box->IsBase()) activeBoxes.emplace_back(box);
  currentBoxSet->SetActive(true);
}

void BoxTakedownChallengeManager::FreeCurrentSet() {
  if (!currentBoxSet) return;
  // The list is emptied before the boxes are finished and destroyed: a landing reported during the
  // teardown then finds no entry in OnBoxOnGround and changes no score.
  activeBoxes.clear();
  markedBoxes.clear();
  for (MinigameBox* box : currentBoxSet->GetComponentsInChildren<MinigameBox>(true)) {
    box->FinishFall();
    engine::Destroy(box->gameObject());
  }
  engine::Destroy(currentBoxSet.get());
  currentBoxSet.Reset();
}

bool BoxTakedownChallengeManager::AreThereMovingBoxes() const {
  // Boxes that have landed are already out of activeBoxes, so one still rolling on the ground does
  // not prolong a wait.
  return std::any_of(activeBoxes.begin(), activeBoxes.end(),
                     [](const engine::Ref<MinigameBox>& box) { return box && box->IsMoving(); });
}

void BoxTakedownChallengeManager::Update() {
  if (!challengeOngoing) return;
  if (shouldCheckLoseCondition && lastLoseReason) {
    const float dt = engine::Time::deltaTime();
    currentWaitTime += dt;
    loseWaitTotal += dt;
    // With the default 0.2 s and 2.3 s and frames of 0.1 s, a box that keeps moving restarts the
    // wait at each check up to 2.2 s, and the check at 2.4 s gives the result.
    if (currentWaitTime >= checkLoseConditionWaitTime) {
      // Boxes that never settle (one rocking on an edge) must not hold the result back for ever.
      if (AreThereMovingBoxes() && loseWaitTotal < maxLoseWaitTime) {
        currentWaitTime = 0;
      } else {
        // Boxes may still fall during the wait, and a win reached that way cancels the loss.
        if (!lastWon) LoseFeedback(true, *lastLoseReason);
        shouldCheckLoseCondition = false;
      }
    }
  }
  // Building is put off to this point, so several requests made before it put up one set.
  if (shouldSpawnSet) PutUpSet();
}

void BoxTakedownChallengeManager::FixedUpdate() {
  if (challengeOngoing) Sweep();
}

void BoxTakedownChallengeManager::Sweep() {
  if (playingEntity == nullptr) return;
  const Vector3 p = playingEntity->GetEntityPosition();
  const Vector3 q = previousEntityPosition;
  constexpr float kRadius = 0.126f;
  // One catch is enough for a shot, and a ball that has not moved has no path to test.
  if (!handledCustomCollisionThisShot && p != q) {
    // The centre line is tried first, then four lines beside it at kRadius, so a ball that only
    // grazes a box is caught too. The first line that meets a box decides, even if a later one
    // would meet something nearer.
    const Vector3 offsets[] = {Vector3{}, Vector3::up(), Vector3::down(), Vector3::left(), Vector3::right()};
    for (const Vector3& d : offsets) {
      MinigameBox* met = nullptr;
      const std::optional<Vector3> caught = FireRayCast(q, p, d, kRadius, &met);
      if (!caught) continue;
      // A side line meets the box at the ball's edge, so its offset is taken off again to get the
      // centre: a hit by the upper line at height 0.626 puts the ball at 0.5.
      playingEntity->ForceEntityPosition(d == Vector3{} ? *caught : *caught - d * kRadius);
      playingEntity->SetColliderActive(true);
      handledCustomCollisionThisShot = true;
      // The ball flies by its own steps, not as an engine body: the catch is its contact with the box.
      if (met != nullptr) OnBoxHit(nullptr, *met);
      break;
    }
  }
  // Stored on each sweep, caught or not, so that the next segment begins where this one ended.
  previousEntityPosition = p;
}

std::optional<Vector3> BoxTakedownChallengeManager::FireRayCast(Vector3 previous, Vector3 current, Vector3 direction,
                                                                float offset, MinigameBox** hitBox) const {
  const Vector3 s = previous + direction * offset;
  const Vector3 towards = (current + direction * offset) - s;
  // Without movement there is no direction to normalize.
  if (towards.sqrMagnitude() <= 0) return std::nullopt;
  // The tiny radius makes the sphere cast act nearly as a ray. It reaches 5 units whatever the
  // length of the step; the distance check further down narrows that.
  const std::vector<engine::RaycastHit> hits = engine::Physics::SphereCastAll(
      s, 1e-4f, towards.normalized(), 5.0f, HittableMask(), engine::QueryTriggerInteraction::Ignore);
  std::optional<Vector3> best;
  MinigameBox* bestBox = nullptr;
  float bestDistance = 0;
  for (const engine::RaycastHit& hit : hits) {
    if (hit.collider == nullptr || hit.collider->isTrigger()) continue;
    MinigameBox* box = hit.collider->gameObject()->GetComponent<MinigameBox>();
    if (box == nullptr) continue;
    // Distances stay squared, which is enough to find the nearest hit and saves the root.
    const float d = (hit.point - s).sqrMagnitude();
    if (!best || d < bestDistance) {
      best = hit.point;
      bestBox = box;
      bestDistance = d;
    }
  }
  // The limit applies to the squared distance from the start of the line: a face 0.9 away gives
  // 0.81 and counts, one 1.1 away gives 1.21 and does not. The caller's hitBox is left untouched
  // on failure.
  if (!best || bestDistance > 1) return std::nullopt;
  if (hitBox != nullptr) *hitBox = bestBox;
  return best;
}

void BoxTakedownChallengeManager::OnShotStart() {
  if (!challengeOngoing) return;
  firstHitThisShot = true;
  // OnBoxHit takes an empty list as the sign of the shot's first box, so it has to be emptied
  // before the ball moves.
  hittedBoxes.clear();
  if (playingEntity != nullptr) playingEntity->OnShotStarting();
  // Releases what the previous shot held in place; the list is refilled at the first contact of
  // this one.
  for (const engine::Ref<MinigameBox>& box : markedBoxes)
    if (box) box->SetKinematic(false);
  markedBoxes.clear();
  handledCustomCollisionThisShot = false;
  if (playingEntity != nullptr) {
    playingEntity->SetColliderActive(false);
    // The sweep starts from the ball's present place. With the old value, its first segment would
    // run from where the last shot ended and could meet boxes on the way.
    previousEntityPosition = playingEntity->GetEntityPosition();
  }
}

void BoxTakedownChallengeManager::OnBoxHit(engine::Collision* contact, MinigameBox& box) {
  if (!challengeOngoing) return;
  if (playingEntity != nullptr) playingEntity->OnBoxHit(contact, box, hittedBoxes.empty());
  // The first contact starts the wait that ends the shot; later contacts find the handle valid and
  // add no second ending.
  if (!settleRoutine_.valid()) settleRoutine_ = StartRoutine(EnabledDelayed());
  MatchServices& svc = Svc();
  svc.PlaySound("rebound", 0.5f);
  svc.PlaySound("wall_impact", 0.5f);
  if (hittedBoxes.empty()) {
    // Red boxes well below the first box touched are held in place for this shot, with what stands under them.
    const float touchedHeight = box.transform()->position().y;
    for (const engine::Ref<MinigameBox>& red : activeBoxes) {
      if (!Standing(red) || !red->ShouldntFall()) continue;
      // Heights are compared between box positions: with the first touch at 1.0, a red box at 0.3
      // lies 0.7 below and is held, while one at 0.5 stays free to fall.
      if (touchedHeight - red->transform()->position().y <= 0.6f) continue;
      red->SetKinematic(true);
      markedBoxes.push_back(red);
      const std::vector<engine::RaycastHit> below = engine::Physics::SphereCastAll(
          red->transform()->position(), 1e-4f, Vector3::down(), 5.0f, HittableMask(), engine::QueryTriggerInteraction::Ignore);
      for (const engine::RaycastHit& hit : below) {
        if (hit.collider == nullptr || hit.collider->isTrigger()) continue;
        MinigameBox* under = hit.collider->gameObject()->GetComponent<MinigameBox>();
        // The cast starts inside the red box, so it may report that box itself, which is already
        // marked. Base boxes are left as they are.
        if (under == nullptr || under->IsBase() || under == red.get()) continue;
        under->SetKinematic(true);
        markedBoxes.emplace_back(under);
      }
    }
  }
  if (firstHitThisShot) {
    if (engine::Camera* camera = engine::Camera::main()) {
      if (auto* shake = camera->GetComponent<CameraShake>()) shake->RandomShake(0.12f, 4, 0.3f);
    }
    // The effect is created at the first hit that needs it and reused for later shots. If loading
    // fails, the cache stays empty and the next shot's first hit tries again.
    if (!cachedHitEffect && !hitEffect.empty()) {
      std::shared_ptr<engine::Template> source = engine::Template::Load(hitEffect);
      engine::GameObject* created = source ? engine::Instantiate(source, gameObject()) : nullptr;
      if (created != nullptr) cachedHitEffect = created->GetComponent<engine::ParticleSystem>();
    }
    if (cachedHitEffect && playingEntity != nullptr) {
      cachedHitEffect->transform()->SetPositionAndRotation(playingEntity->GetPreviousEntityPosition(),
                                                          box.transform()->rotation());
      cachedHitEffect->gameObject()->SetActive(true);
      cachedHitEffect->Play();
    }
  }
  // A box already on the ground is not remembered, so a shot that touches nothing else ends as a
  // miss. The flag below is cleared in either case, which keeps the shake and the effect to one
  // per shot.
  if (!box.IsOnGround()) hittedBoxes.emplace_back(&box);
  firstHitThisShot = false;
}

engine::Routine BoxTakedownChallengeManager::EnabledDelayed() {
  co_await engine::WaitForSeconds{waitTimeBeforeRespawn};
  float t = 0;
  // Polls every 0.1 s while boxes move, for a little over 2.3 s at most, so a rocking box cannot
  // keep the turn from ending.
  while (AreThereMovingBoxes() && t <= 2.3f) {
    co_await engine::WaitForSeconds{0.1f};
    t += 0.1f;
  }
  // Cleared before the endings below, so that a contact in a following shot can start its own
  // wait.
  settleRoutine_ = {};
  const MinigameBox* first = nullptr;
  for (const engine::Ref<MinigameBox>& box : hittedBoxes)
    if (box) {
      first = box.get();
      break;
    }
  // The first box touched decides. A plain one ends the shot without costing a life, even if it
  // did not fall; a red or base box, or none, makes it a miss.
  if (first == nullptr || first->ShouldntFall() || first->IsBase()) {
    OnShotMiss();
    co_return;
  }
  if (playingEntity != nullptr) playingEntity->OnShotEnded();
  OnShotEnded.Invoke();
}

void BoxTakedownChallengeManager::OnShotMiss() {
  // The shot is over: the ball going back to its spot through the stack is no contact.
  handledCustomCollisionThisShot = true;
  if (HasLivesLimit()) {
    Svc().UpdateLifes(-1);
    // Read after the life is taken, so the last life shows here as 0.
    if (RemainingLives() < 1) {
      // Taking all down goes through the lose wait, as boxes still moving may yet finish the set.
      // Keeping the reds up is judged at once; the null argument means that no box fell.
      if (currentRuleType == BoxTakedownRuleType::TakeAllDown) {
        lastLoseReason = LoseReason::LifeLimit;
        shouldCheckLoseCondition = true;
        currentWaitTime = loseWaitTotal = 0;
      } else if (currentRuleType == BoxTakedownRuleType::KeepRedsUp) {
        CheckStatus(nullptr);
      }
    } else if (currentRuleType == BoxTakedownRuleType::TakeAllDown) {
      ChallengeHooks::hooks().SetPlayerScore(Points);
    }
  }
  if (playingEntity != nullptr) playingEntity->OnShotEnded();
  OnShotEnded.Invoke();
}

void BoxTakedownChallengeManager::OnBoxOnGround(MinigameBox& box) {
  const auto it = std::find_if(activeBoxes.begin(), activeBoxes.end(),
                               [&box](const engine::Ref<MinigameBox>& b) { return b.get() == &box; });
  // A box not in the list has been counted already or was not part of the count, so a repeated
  // report scores once.
  if (it == activeBoxes.end()) return;
  // Removed before the check, or the box that just fell could still be counted among those
  // standing.
  activeBoxes.erase(it);
  CheckStatus(&box);
}

void BoxTakedownChallengeManager::CheckStatus(MinigameBox* fallen) {
  const BoxTakedownChallengeConfig& config = minigameData.boxTakedownConfig;
  const std::vector<int32_t> stars = StarThresholds();
  const auto star = [&stars](size_t i) { return stars[i]; };
  switch (currentRuleType) {
    case BoxTakedownRuleType::Points:
      if (fallen != nullptr) ProcessPoint(fallen->transform()->position(), fallen->ShouldntFall() ? config.redBoxPoints : config.boxPoint);
      break;
    case BoxTakedownRuleType::KeepRedsUp: {
      if (fallen != nullptr && fallen->ShouldntFall()) {
        Svc().PlaySound("uuuh", 1);
        // The score when a red box falls decides: with thresholds 4, 6 and 8, 7 points win two
        // stars and 1 point fails. A stage without thresholds fails here, and a missing second or
        // third one just cannot be reached.
        if (stars.empty() || Points < star(0)) {
          StartRoutine(LoseFeedbackWithText());
        } else {
          int32_t won = 1;
          if (stars.size() >= 2 && Points >= star(1)) won = 2;
          if (stars.size() >= 3 && Points >= star(2)) won = 3;
          WinFeedback(won);
        }
      } else if (fallen != nullptr) {
        ProcessPoint(fallen->transform()->position(), config.boxPoint);
      }
      if (HasLivesLimit() && RemainingLives() <= 0 && !lastLost) {
        // Out of lives, fixed bands apply instead of the stage's thresholds: 5 points or more give
        // three stars, 4 give two, 2 or 3 give one, and less loses with no offer to continue.
        if (Points >= 5)
          WinFeedback(3);
        else if (Points == 4)
          WinFeedback(2);
        else if (Points >= 2)
          WinFeedback(1);
        else
          LoseFeedback(false, LoseReason::LifeLimit);
      }
      break;
    }
    case BoxTakedownRuleType::TakeAllDown: {
      // With limited lives a fallen red box costs one and scores nothing. OnShotMiss does not call
      // back into this method under this rule, so the two cannot loop.
      if (fallen != nullptr && fallen->ShouldntFall() && HasLivesLimit()) {
        OnShotMiss();
        return;
      }
      if (fallen != nullptr) ProcessPoint(fallen->transform()->position(), config.boxPoint);
      // Any box still up keeps the set unfinished, red ones included.
      if (std::any_of(activeBoxes.begin(), activeBoxes.end(), Standing)) break;
      const int32_t lives = RemainingLives();
      // Here the thresholds are compared with lives left, not points. With a limit of 3 and
      // thresholds 1, 2 and 3, no life lost gives three stars, two left give two and one left
      // gives one. Below the first threshold no win is declared.
      if (HasLivesLimit() && lives < minigameData.lifesLimit) {
        if (stars.size() >= 2 && lives >= star(1))
          WinFeedback(2);
        else if (!stars.empty() && lives >= star(0))
          WinFeedback(1);
      } else {
        WinFeedback(3);
      }
      break;
    }
  }
}

void BoxTakedownChallengeManager::ProcessPoint(Vector3 position, int32_t points) {
  // Once a result or the failure notice is out, boxes that go on falling no longer change the
  // score.
  if (lastWon || lastLost || lastLoseNotice) return;
  // The total stops at 0: 2 points and a red box of -3 give 0, while the notice still shows -3.
  Points = std::max(Points + points, 0);
  ChallengeHooks& hooks = ChallengeHooks::hooks();
  hooks.SetPlayerScore(Points);
  Targets::TargetHit hit;
  hit.point = position;
  hit.part = Targets::TargetPart::Outer;
  if (hooks.showPointsNotice) hooks.showPointsNotice(points, 0, hit, 1);
  MatchServices& svc = Svc();
  if (points < 1) {
    svc.PlaySound("career_red_box", 1);
  } else {
    svc.PlaySound("medal_bronze", 0.5f);
    svc.CrowdPlayerHitTarget(false);
  }
}

void BoxTakedownChallengeManager::WinFeedback(int32_t stars) {
  // The first win holds; later landings cannot show the end again with other stars.
  if (lastWon) return;
  lastWon = true;
  GameplayManager* match = GameplayManager::Get();
  if (match != nullptr && match->IsGameStarted()) match->ShowEndMinigame(stars);
}

void BoxTakedownChallengeManager::LoseFeedback(bool canContinue, LoseReason reason) {
  if (lastLost) return;
  lastLost = true;
  GameplayManager* match = GameplayManager::Get();
  // A final loss ends the minigame with no stars. Otherwise the match clock stops while the player
  // is asked whether to go on.
  if (!canContinue) {
    if (match != nullptr && match->IsGameStarted()) match->ShowEndMinigame(0);
    return;
  }
  if (match != nullptr) match->PauseMatchTime();
  Svc().ShowContinuePlayPanel(static_cast<int32_t>(reason));
}

engine::Routine BoxTakedownChallengeManager::LoseFeedbackWithText() {
  if (lastLoseNotice) co_return;
  // Set before the wait, so a second red box falling meanwhile gives no second notice and
  // ProcessPoint already stops scoring.
  lastLoseNotice = true;
  Svc().ShowGeneralNotice("challenge_failed", 2, 1);
  co_await engine::WaitForSeconds{0.8f};
  if (GameplayManager* match = GameplayManager::Get()) {
    if (auto& inputs = match->GetStateData().playerInputs) inputs->DisableInputs();
  }
  // Hands over to the lose wait in Update, which offers to continue once the boxes are still or
  // the time is up.
  lastLoseReason = LoseReason::RedBoxDown;
  shouldCheckLoseCondition = true;
  currentWaitTime = loseWaitTotal = 0;
}

void BoxTakedownChallengeManager::CheckSpawnCondition() {
  // A new set is due when no plain box is left standing, apart from those holding a red one. An
  // empty list passes as well.
  const bool onlyReds = std::all_of(activeBoxes.begin(), activeBoxes.end(), [](const engine::Ref<MinigameBox>& box) {
    return !Standing(box) || box->ShouldntFall() || box->HoldsRed();
  });
  if (onlyReds) InstantiateNewSet(false);
}

void BoxTakedownChallengeManager::OnTryAgain() {
  lastLoseReason.reset();
  lastLoseNotice = lastWon = lastLost = false;
  if (GameplayManager* match = GameplayManager::Get()) {
    if (auto& inputs = match->GetStateData().playerInputs) inputs->EnableInputs();
  }
  // Emptying the list makes the check below succeed, so a further try gets a new set whatever was
  // still standing. Points are kept.
  activeBoxes.clear();
  CheckSpawnCondition();
}

void BoxTakedownChallengeManager::EndChallenge() {
  // With the challenge no longer ongoing, the updates, shot starts and box hits return at once.
  challengeOngoing = shouldCheckLoseCondition = false;
  // A shot's settle wait or the red-box notice still running would cost a
  // life, hand the turn back and switch the inputs off after the player left.
  StopAllRoutines();
  settleRoutine_ = {};
  if (goalObj) goalObj->SetActive(true);
  FreeCurrentSet();
  if (playingEntity != nullptr) playingEntity->OnChallengeEnded();
  if (ChallengeHooks::hooks().stopScoreAnimations) ChallengeHooks::hooks().stopScoreAnimations();
}

}  // namespace Rerora
