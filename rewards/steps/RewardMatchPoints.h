#pragma once
// The match-points object of the page's shared reward elements that the
// coins step brings in: the single-player one for a single-player career
// stage, else the multiplayer one. Null when the elements are not there.

namespace engine {
class GameObject;
class Object;
}  // namespace engine

namespace Reward::Steps {
engine::GameObject* MatchPointsObject(engine::Object* rewardElements, bool singlePlayerStage);
}  // namespace Reward::Steps
