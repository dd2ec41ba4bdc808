/*
 * Decides when and where the bot's keeper dives for a shot, and whether it saves it.
 * `InitGoalkeeperAI` loads the limits of the skill level. For a shot, `PreparePlunge` gathers the
 * facts, lets `Decide` choose, passes the target to the keeper and may plan fake replays that
 * delay the dive. `ShouldPlunge` is then asked until the game clock passes the chosen time.
 * `Decide` returns the target but leaves the dive time and the replay counts in members, so these
 * calls depend on that order.
 */
#include "match/bots/GoalkeeperAI.h"

#include <algorithm>
#include <cmath>

#include "engine/Debug.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "match/ball/BallPhysics.h"
#include "match/control/BotMatchServices.h"
#include "match/control/GameplayManager.h"
#include "match/keeper/GoalkeeperBehaviour.h"
#include "match/striker/PlayerInputs.h"
#include "match/striker/PlayerShots.h"

ENGINE_REGISTER_TYPE(Rerora::Goalkeeper::GoalkeeperAI, engine::Component);

namespace Rerora::Goalkeeper {

namespace {

using engine::Vector3;

float U(float a, float b) { return engine::Random::Range(a, b); }
int32_t R(int32_t a, int32_t b) { return engine::Random::Range(a, b); }
// Zero counts as positive, so a shot straight at the keeper still gets a side.
float SignOf(float v) { return v < 0 ? -1.0f : 1.0f; }

// One row per skill level, picked by the enum's number, so the rows must stay in the enum's order
// and the values in the order of the fields.
struct KeeperRow {
  int32_t maxConsecutiveSaves, maxUnEffortGoals;
  float minEffortRequired, maxEffortHeCanSave, minEffortToScore;
  int32_t maxLuckySaves;
  float luckySaveEffort, lateMin, lateMax, tooEarly;
};
constexpr KeeperRow kKeeper[6] = {
    {2, 5, 0, 4, 0, 1, 2, 1.05f, 1.26f, 85},       {2, 4, 0, 5.5f, 0, 1, 3, 1.05f, 1.25f, 85},
    {3, 3, 2, 1000, 0, 1, 8, 1, 1.2f, 86},          {6, 1, 3, 1000, 2.8f, 1, 12, 0.99f, 1.09f, 88},
    {15, 1, 6, 1000, 4, 1, 13.5f, 0.95f, 1.05f, 92}, {15, 1, 7, 1000, 5, 1, 16, 0.9f, 1, 96},
};

}  // namespace

void GoalkeeperAI::InitGoalkeeperAI() {
  const float r = U(0, 1);
  matchReplaysShown = 0;
  // Three matches in ten allow one fake replay, three allow two and four allow three.
  matchMaxReplays = r < 0.3f ? 1 : (r < 0.6f ? 2 : 3);
  maxEffortHeCanSave = 1000;
  const char* name = ::Rerora::Rerora::AISkillLevelName(skillLevel);
  if (auto chance = BotMatchServices::Get().GoalkeeperBaseSaveChance(name)) {
    baseSaveChance = *chance;
  } else {
    engine::Debug::LogWarning(std::string("GoalkeeperAI: no save chance for ") + name + "; kept as it was");
  }
  // The level goes through `ValidSkillLevel` first because a number outside the six rows would
  // read past the table.
  const KeeperRow& t = kKeeper[static_cast<int32_t>(::Rerora::Rerora::ValidSkillLevel(skillLevel))];
  maxConsecutiveSaves = t.maxConsecutiveSaves;
  maxUnEffortGoals = t.maxUnEffortGoals;
  minEffortRequired = t.minEffortRequired;
  maxEffortHeCanSave = t.maxEffortHeCanSave;
  minEffortToScore = t.minEffortToScore;
  maxLuckySaves = t.maxLuckySaves;
  luckySaveEffort = t.luckySaveEffort;
  LateGkReactionTimeMin = t.lateMin;
  LateGKReactionTimeMax = t.lateMax;
  tooEarlyChanceOnSlowShot = t.tooEarly;
  currentLuckySaves = 0;
}

// Sums how hard a shot is to save. With x 3, height 1, strength 0.5, curve 1, no trick and no
// lateral input, only the width counts: (3 - 2.1) * 3.6 = 3.24.
float GoalkeeperAI::Effort(const ShotFacts& shot) {
  const float X = std::fabs(shot.x), Y = shot.y, s = shot.strength;
  // The width term jumps from 0 to 2.16 at 2.7 and reaches its cap of 5.5 near 3.63.
  const float wide = X < 2.7f ? 0 : std::clamp((X - 2.1f) * 3.6f, 0.0f, 5.5f);
  const float height = Y < 0.55f ? 2 : (Y < 1.7f ? 0 : std::clamp((Y - 1.2f) * 5.1f, 0.0f, 5.5f));
  float strength = 0;
  // Middling strength adds nothing, while weak and hard shots both do. Ball power 3 at full
  // strength gives 2 * 0.5 + 2.25 = 3.25.
  if (s <= 0.25f) {
    strength = 1.74f + static_cast<float>(shot.ballPower - 1) * 0.25f;
  } else if (s < 0.75f) {
    strength = 0;
  } else {
    strength = static_cast<float>(shot.ballPower - 1) * 0.5f + 2.25f * s;
  }
  const float curve = Y < 0.35f ? 0 : static_cast<float>(shot.ballCurve - 1) * 0.43f + 0.03f * std::fabs(shot.lateralInput);
  const float trick = shot.trickIndex >= 1 ? 2.5f : 0;
  return curve + strength + wide + height + trick;
}

// Besides returning the decision, this sets `plungeTime` and `shouldCatch`, counts lucky saves and
// clears the replays of the previous shot. Without a figure or plane it falls back to local
// coordinates, the origin and the world's right.
GoalkeeperAI::Decision GoalkeeperAI::Decide(const ShotFacts& shot, float now, const engine::Transform* figure,
                                            const engine::Transform* plane) {
  BotMatchServices& services = BotMatchServices::Get();
  Decision out;
  replaysToShow = replayShowCount = 0;
  Vector3 T = shot.perfect;
  const float s = shot.strength;
  const float X = std::fabs(shot.x), Y = shot.y;
  const float lx = shot.local.x;

  // 2. Dive time by strength.
  if (s < 0.45f) {
    // `ballETA` is a moment on the same clock as `now`. Arrival at 10 makes the keeper dive
    // between 9.24 and 9.4 for a weak shot; harder shots leave less time before arrival.
    plungeTime = shot.ballETA - U(0.6f, 0.76f);
  } else if (s < 0.8f) {
    plungeTime = shot.ballETA - U(0.39f, 0.58f);
  } else {
    plungeTime = shot.ballETA - U(0.21f, 0.29f);
    if (U(0, 100) < 8) plungeTime = shot.ballETA - U(0.38f, 0.45f) - 0.005f * static_cast<float>(shot.ballPower);
  }

  // 3, 4. Effort and save chance.
  const float E = Effort(shot);
  out.effort = E;
  float C = 0;
  // The order matters: a keeper that has used up its saves in a row gets 0 even for an easy shot.
  // Otherwise effort lowers the base chance: base 80 with a wall, effort 4 and two saves in a row
  // gives 74.4 - 5 = 69.4. A chance of 100 always wins the draw below.
  if (shot.continuousSaved >= maxConsecutiveSaves || E > maxEffortHeCanSave) {
    C = 0;
  } else if (E < minEffortToScore) {
    C = 100;
  } else {
    C = (shot.useWall ? baseSaveChance * 0.93f : baseSaveChance) - E * (shot.continuousSaved >= 2 ? 1.25f : 1.0f);
    if (shot.unEffortGoals >= maxUnEffortGoals && E < minEffortRequired) C = 100;
  }
  // This comes last so that it overrides even a chance of 0 from the limits above.
  if (services.GeneralSwitch("useAutoParryForBot", false) && std::fabs(lx) < 0.55f && Y < 1.5f &&
      static_cast<int32_t>(skillLevel) >= static_cast<int32_t>(::Rerora::Rerora::AISkillLevel::medium))
    C = 100;

  // 5, 6. Decision and reach.
  shouldCatch = C >= U(0, 100);
  const float m = U(0, 0.2f);
  out.inReach = X <= 3.79f + m && Y <= 2.34f;

  // 7. Lucky saves: every second one is refused.
  if (shouldCatch && E >= luckySaveEffort && X < 3.65f && Y < 2.26f) {
    // With the table's limit of 1, the first lucky save stands; the second raises the count to 2,
    // resets it and becomes a miss. The bounds in the condition lie inside the reach, so step 15
    // cannot cancel a save counted here.
    ++currentLuckySaves;
    if (currentLuckySaves > maxLuckySaves) {
      currentLuckySaves = 0;
      shouldCatch = false;
    }
  }

  // Only a miss gets here, and the steps below choose how it looks: wrong time, side or height. A
  // save keeps the dive time of step 2 and the perfect target.
  if (!shouldCatch) {
    // 9. Fooled by curve.
    const float fx = shot.lateralForce;
    // True for a strong curve that bends towards the side where the ball ends up.
    const bool g = shot.ballCurve >= 3 && std::fabs(fx) > 3 && X < 4 && Y > 0.6f && SignOf(fx) == SignOf(shot.x);
    // Chance in percent that the curve fools the keeper. Strength 1, power 4, force 5 and curve 3
    // give 24 + 5 + 6.3 = 35.3.
    const float k = std::clamp(6 * s * s * static_cast<float>(shot.ballPower) + 0.2f * fx * fx +
                                   0.7f * static_cast<float>(shot.ballCurve * shot.ballCurve),
                               0.0f, 85.0f);
    bool a = false;
    float w = 80;
    if (g) {
      a = U(0, 100) < k;
      w = a ? 55 : 80;
    }
    // 10. Reaction.
    const float v = U(0, 100);
    bool early = false, h = false, d = false;
    // Below `w` the keeper mistimes the dive and seldom errs in side or height as well. Otherwise
    // the time of step 2 stands, so at least one of `h` (height) and `d` (side) has to be wrong:
    // `n` picks one, and a low `o` sets both.
    if (v < w) {
      const float earlyChance = s < 0.4f ? tooEarlyChanceOnSlowShot : 30;
      const float q = U(0, 100);
      early = s < 0.8f && q < earlyChance;
      if (early) {
        // The lower bound keeps the dive from starting sooner than 0.72 after the decision, even
        // if the ball is nearly there.
        plungeTime = std::max(now + 0.72f, shot.ballETA - U(0.58f, 0.9f));
      } else {
        plungeTime = std::max(now + U(LateGkReactionTimeMin, LateGKReactionTimeMax), shot.ballETA - U(0.27f, 0.27f));
        if (s < 0.5f && Y < 0.37f) plungeTime += 0.55f;
      }
      const float n = U(0, 100), o = U(0, 100);
      h = o < 12;
      d = n < 7;
    } else {
      const float n = U(0, 100), o = U(0, 100);
      h = n >= 30 || o < 10;
      d = n < 30 || o < 10;
    }
    // A fooled keeper goes to the wrong side, so an added height error is kept only one time in
    // four.
    if (a) {
      d = true;
      h = h ? U(0, 100) >= 75 : false;
    }
    // 11. Tricks.
    bool sideChange = true, heightChange = true;
    // A trick that works replaces the time chosen above. Tricks 1 and 3 also keep the side, and
    // trick 3 the height, so the error lies mainly in the timing.
    if (U(0, 100) < (shot.trickIndex == 1 ? 70 : 80)) {
      if (shot.trickIndex == 1) {
        plungeTime = now + U(0.69f, 0.81f);
        sideChange = false;
      } else if (shot.trickIndex == 2) {
        plungeTime = std::max(now + U(LateGkReactionTimeMin, LateGKReactionTimeMax), shot.ballETA - U(0.27f, 0.27f));
      } else if (shot.trickIndex == 3) {
        plungeTime = std::max(now + 0.71f, shot.ballETA - U(0.57f, 1));
        sideChange = heightChange = false;
      }
    }
    // 12. Wrong side.
    bool sideChanged = false;
    // A keeper that saw through a strong curve, `g` without `a`, does not go to the wrong side.
    if (sideChange && d && !(g && !a)) {
      sideChanged = true;
      if (std::fabs(lx) > 0.8f) {
        // Mirrors the shot across the figure at a shorter distance: a local x of 2 with `f` at 0.4
        // becomes -0.8.
        const float f = a ? U(0.75f, 0.75f) : U(0.25f, 0.52f);
        const Vector3 local{-f * lx, shot.local.y, shot.local.z};
        T = figure != nullptr ? figure->TransformPoint(local) : local;
      } else {
        // A shot close to the body has no clear wrong side, so a coin toss picks one, at a short
        // distance from the plane's centre.
        float f = U(0.35f, 0.7f);
        if (!(R(0, 100) < 50)) f = -f;
        if (shot.perfect.y > 1.7f) f *= 1.75f;
        const Vector3 centre = plane != nullptr ? plane->position() : Vector3{};
        const Vector3 right = figure != nullptr ? figure->right() : Vector3::right();
        T = centre + right * f;
      }
    }
    // 13. Height.
    if (heightChange) {
      const float p = shot.perfect.y;
      if (h) {
        if (p < 1.55f) {
          T.y = U(1.7f, 1.9f);
          if (!sideChanged) T.x = shot.perfect.x * U(0.9f, 1.1f);
        } else if (p < 1.85f) {
          T.y = 0.2f;
        } else {
          T.y = R(0, 100) > 19 ? 1.0f : 0.2f;
        }
      } else {
        // The coin toss in step 12 replaces the whole target, height included, so the shot's own
        // height is put back.
        T.y = p;
      }
    }
    // 14. A low shot dived at early.
    if (Y < 0.37f && v < w && early) {
      // Replaces the side and height chosen above: the keeper goes down towards the shot's own
      // side, but a fixed distance from the centre.
      const Vector3 centre = plane != nullptr ? plane->position() : Vector3{};
      const Vector3 right = plane != nullptr ? plane->right() : Vector3::right();
      const float side = SignOf(lx);
      if (std::fabs(lx) <= 0.85f) {
        T = centre + right * (2.25f * side);
      } else {
        T = centre + right * side;
        if (std::fabs(lx) > 2 && std::fabs(shot.perfect.x) > 1) T = centre + right * (1.76f * side);
      }
    }
  }

  // 15. Reach and statistics.
  if (out.inReach) {
    // Only shots within reach enter the statistics. Others count neither as saved nor as missed,
    // and their target is clamped to a spot near the goal frame.
    out.recorded = true;
  } else {
    shouldCatch = false;
    T.x = std::clamp(T.x, -3.8f, 3.8f);
    T.y = std::clamp(T.y, 0.0f, 2.8f);
  }
  out.shouldCatch = shouldCatch;
  out.target = T;
  return out;
}

// The keeper's `perfectPlungeTarget` and `ballETA` must already belong to this shot, since they
// are read here. Keeper and striker are required, and the other objects may be absent.
void GoalkeeperAI::PreparePlunge(GameplayManagerStateData& data) {
  GoalkeeperBehaviour* keeper = data.otherGoalkeeper.get();
  Player::PlayerShots* shots = data.playerShots.get();
  if (keeper == nullptr || shots == nullptr) {
    engine::Debug::LogError("GoalkeeperAI: a dive needs the bot keeper and the player's striker");
    return;
  }
  const Player::PlayerShots::ShotData& shot = shots->lastShot;
  ShotFacts facts;
  facts.perfect = keeper->perfectPlungeTarget;
  const engine::Transform* figure = keeper->GKGraphics ? keeper->GKGraphics->transform() : keeper->transform();
  // Two measures of sideways distance are needed: `local` is seen from the keeper's body, `x` from
  // the centre of the goal.
  facts.local = figure->InverseTransformPoint(facts.perfect);
  facts.ballETA = keeper->ballETA;
  facts.strength = shot.strength;
  const Vector3 inGoal = data.goalCenter ? data.goalCenter->InverseTransformPoint(shot.finalTarget) : shot.finalTarget;
  facts.x = inGoal.x;
  facts.y = shot.finalTarget.y;
  facts.lateralForce = shot.lateralForce.x;
  facts.ballPower = shots->ballPower;
  facts.ballCurve = shots->ballCurve;
  facts.trickIndex = shots->trickIndex;
  facts.lateralInput = data.playerInputs ? data.playerInputs->lastTouch.lateralInput : 0;
  Ball::BallPhysics* botBall = data.otherBallPhysics.get();
  if (botBall != nullptr) {
    facts.continuousSaved = botBall->playerStats.continuousSavedCount;
    facts.unEffortGoals = botBall->playerStats.unEffortGoals;
  }
  facts.useWall = data.useWall;
  const engine::Transform* plane = keeper->GKPlaneCenter.get();
  const Decision decision = Decide(facts, GameplayManager::Services().GameClockTime(), figure, plane);
  if (decision.recorded && botBall != nullptr) {
    if (decision.shouldCatch) {
      botBall->playerStats.AddSaved();
    } else {
      // A goal below `minEffortRequired` counts as effortless. Once enough of them add up,
      // `Decide` makes the next easy shot a certain save.
      botBall->playerStats.AddUnSaved(decision.effort < minEffortRequired);
    }
  }
  keeper->computePlungeTargetAi(decision.shouldCatch, decision.target);
  // Must follow `Decide`, which resets the replay counts this call sets.
  ComputeFakeReplay(decision.shouldCatch);
  prepared = true;
}

void GoalkeeperAI::ComputeFakeReplay(bool catching) {
  BotMatchServices& services = BotMatchServices::Get();
  if (matchReplaysShown >= matchMaxReplays || services.Player().level <= 2) return;
  const float r = U(0, 1);
  const float chance = services.BotReplayChance(catching);
  // The test for a chance above 0 is needed because a draw of exactly 0 would otherwise pass with
  // a chance of 0.
  if (!(chance > 0 && r <= chance)) return;
  const float t = U(0, 1);
  replaysToShow = t < 0.8f ? 1 : (t < 0.95f ? 2 : 3);
  ++matchReplaysShown;
}

// Stays false after a wall hit, before a shot is prepared, and while planned replays outnumber
// those shown. `prepared` is left set, so later calls can return true again and the caller should
// act on the first.
bool GoalkeeperAI::ShouldPlunge(GameplayManagerStateData& data) {
  if (data.ballPhysics && data.ballPhysics->wallCollided) return false;
  if (!prepared || replaysToShow - replayShowCount >= 1) return false;
  if (!(GameplayManager::Services().GameClockTime() > plungeTime)) return false;
  replaysToShow = replayShowCount = 0;
  return true;
}

}  // namespace Rerora::Goalkeeper
