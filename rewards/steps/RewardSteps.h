#pragma once
// What the steps of the post-match reward sequence share: typed reads of the
// blackboard the page fills, the sounds they play, the legacy-animation
// restarts they use, and the calls into areas not built yet (the stats
// panel, the promotion triggers) as hooks that the composition root binds.
//
// The sequence is data: data/templates/ui/rewards/RewardSequence.json holds
// the tree, its graph, every step and the objects only the steps animate.
// The reward page nests it and points the steps at what the page owns
// (CoinAnim: tfJackpot, coinsIco, avatarImagePlayer, avatarImageOpponent,
// coinsContainerLayout, anim; WinnerAnim: opponentProfileButton;
// LevelUpPopup: anim; ShowBag: chatMenu; ExpFeedback: expBarImage,
// tfPlayerLevel) through overrides.

#include <cstdint>
#include <functional>
#include <string>

#include "core/behaviourtree/BlackBoard.h"

namespace engine {
class Animation;
class GameObject;
}  // namespace engine

namespace Reward::Steps {

// A missing key, or a value of another kind, raises BlackBoardError: every
// key a step reads is written by the page before the tree starts.
bool ReadBool(Quillon::BehaviourTree::BlackBoard* board, const std::string& key);
float ReadFloat(Quillon::BehaviourTree::BlackBoard* board, const std::string& key);
int32_t ReadInt(Quillon::BehaviourTree::BlackBoard* board, const std::string& key);
// The page stores unsigned 64-bit balances as a 64-bit count.
uint64_t ReadCount(Quillon::BehaviourTree::BlackBoard* board, const std::string& key);

void PlaySound(const std::string& name, float volume = 1.0f, bool looping = false);
void StopSound(const std::string& name);

// The default clip's state back to its start, sampled, rewound and played.
void RestartDefaultClip(engine::Animation* animation);
// One named clip from `normalizedTime` at `speed` (speed 0 keeps the clip's own), sampled and played.
void PlayClip(engine::Animation* animation, const std::string& clip, float speed, float normalizedTime);

void SetActive(engine::GameObject* object, bool active);

// Calls the steps make into areas built elsewhere; each does nothing until bound.
struct Services {
  // The stats comparison under `statsObject`: set up with the opponent's stats, then faded in.
  std::function<void(engine::GameObject* statsObject)> showStatsCompare;
  // The promotions that a new level starts.
  std::function<void(int32_t level)> triggerLevelUpEvents;
};
Services& services();

}  // namespace Reward::Steps
