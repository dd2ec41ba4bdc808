#include "rewards/steps/RewardMatchPoints.h"

#include "engine/GameObject.h"

namespace Reward::Steps {
engine::GameObject* MatchPointsObject(engine::Object*, bool) { return nullptr; }
}  // namespace Reward::Steps
