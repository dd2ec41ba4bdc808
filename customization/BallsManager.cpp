#include "customization/BallsManager.h"

#include "config/ConfigurationManager.h"
#include "engine/TypeRegistry.h"

ENGINE_REGISTER_TYPE(BallsManager, engine::Behaviour);

void BallsManager::initialize(const Catalogue& ballsJsonsDictionary) {
  std::map<int32_t, BallObj> balls;
  for (const auto& [id, data] : ballsJsonsDictionary) {
    BallObj& ball = balls[id];
    ball.BallData = data;
    // A re-initialisation keeps what the player already has.
    if (auto it = balls_.find(id); it != balls_.end()) ball.level = it->second.level;
  }
  balls_ = std::move(balls);
  if (ConfigurationManager* config = ConfigurationManager::Get()) config->ParseBallsBonusDictionary();
}

bool BallsManager::IsBallQuantityId(int32_t ballQuantityId) const {
  for (const auto& [id, ball] : balls_)
    if (ball.BallData && ball.BallData->QuantityId == ballQuantityId) return true;
  return false;
}

BallObj* BallsManager::GetBallByQuantityId(int32_t ballQuantityId) {
  for (auto& [id, ball] : balls_)
    if (ball.BallData && ball.BallData->QuantityId == ballQuantityId) return &ball;
  return nullptr;
}
