#pragma once
// The computer opponent's keeper. When the player's shot leaves the foot it
// decides at once whether it saves, when it dives and where to; the opponent
// turn machine then asks each frame whether to dive now. The decision weighs
// how hard the shot is (an effort score), the skill level and the recent
// saves; a shot it lets in gets a believable wrong dive. It may ask for the
// player's shot to be shown again first. Every draw comes from the engine's
// shared generator.

#include <cstdint>

#include "engine/Behaviour.h"
#include "engine/math/Vector3.h"
#include "match/control/Rerora.h"

namespace Rerora {
class GameplayManagerStateData;
}

namespace Rerora::Goalkeeper {

class GoalkeeperAI : public engine::MonoBehaviour {
 public:
  // What the decision weighs; the inputs of Decide.
  struct ShotFacts {
    // The perfect dive point (world) and it in the keeper figure's own frame.
    engine::Vector3 perfect{};
    engine::Vector3 local{};
    float ballETA = 0;
    float strength = 0;
    // The final target in the goal's frame: sideways from the centre, height.
    float x = 0, y = 0;
    float lateralForce = 0;
    int32_t ballPower = 1, ballCurve = 1, trickIndex = 0;
    float lateralInput = 0;
    int32_t continuousSaved = 0, unEffortGoals = 0;
    bool useWall = false;
  };
  struct Decision {
    bool shouldCatch = false;
    engine::Vector3 target{};
    float effort = 0;
    bool inReach = true;
    // The save counted in the bot ball's statistics (in reach only).
    bool recorded = false;
  };

  ::Rerora::Rerora::AISkillLevel skillLevel = ::Rerora::Rerora::AISkillLevel::medium;
  int32_t replaysToShow = 0, replayShowCount = 0;
  int32_t matchReplaysShown = 0, matchMaxReplays = 0;
  float baseSaveChance = 59;
  int32_t maxConsecutiveSaves = 3;
  int32_t maxUnEffortGoals = 3;
  float minEffortRequired = 2;
  float maxEffortHeCanSave = 100;
  float minEffortToScore = 0;
  int32_t maxLuckySaves = 1;
  float luckySaveEffort = 8;
  int32_t currentLuckySaves = 0;
  float LateGkReactionTimeMin = 0.95f, LateGKReactionTimeMax = 1.3f;
  float tooEarlyChanceOnSlowShot = 90;
  bool shouldCatch = false;
  bool prepared = false;
  float plungeTime = 0;

  void InitGoalkeeperAI();
  void PreparePlunge(GameplayManagerStateData& data);
  bool ShouldPlunge(GameplayManagerStateData& data);
  void OnReplay(float offset) { plungeTime += offset; }
  // A human keeper's network lag stands in; nothing sets it in a match (0).
  float fakeInputLag = 0;
  float GetFakeInputLag() const { return fakeInputLag; }
  void EndPlunge(GameplayManagerStateData& /*data*/) { prepared = false; }
  void ComputeFakeReplay(bool shouldCatch);

  // The effort score of a shot.
  static float Effort(const ShotFacts& shot);
  // The decision itself, from the facts of the shot; `now` is the game clock.
  // `keeperFigure` and `planeCentre` map the keeper's frames to the world.
  Decision Decide(const ShotFacts& shot, float now, const engine::Transform* keeperFigure,
                  const engine::Transform* planeCentre);
};

}  // namespace Rerora::Goalkeeper
