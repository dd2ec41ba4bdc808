/*
 * Picks one of two match-points objects from the reward elements; the dynamic_cast makes a null
 * pointer and an object of another type both yield null.
 */
#include "rewards/steps/RewardMatchPoints.h"

#include "engine/GameObject.h"
#include "rewards/page/UIRewardElements.h"

namespace Reward::Steps {

engine::GameObject* MatchPointsObject(engine::Object* rewardElements, bool singlePlayerStage) {
  auto* elements = dynamic_cast<UIRewardElements*>(rewardElements);
  if (elements == nullptr) return nullptr;
  return singlePlayerStage ? elements->matchPointsSingleGo.get() : elements->matchPointsMultiGo.get();
}

}  // namespace Reward::Steps
