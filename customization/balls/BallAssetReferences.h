#pragma once
// The balls of a scene that show the player's and the opponent's ball model
// and trail, and the two interface balls beside the strikers.

#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "match/ball/BallGraphics.h"

class BallAssetReferences : public engine::MonoBehaviour {
 public:
  std::vector<engine::Ref<Rerora::Ball::BallGraphics>> PlayerBalls, OpponentBalls;
  engine::Ref<engine::GameObject> UiStrikerBallObject, UiStrikerBallRightObject;

  void Fields(engine::FieldVisitor& v) override;
};
