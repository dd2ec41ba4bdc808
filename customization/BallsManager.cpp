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
    if (auto it = balls_.find(id); it != balls_.end()) {
      ball.level = it->second.level;
      ball.Quantity = it->second.Quantity;
      ball.PrevQuantity = it->second.PrevQuantity;
    }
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

BallObj* BallsManager::GetBall(int32_t ballId) {
  auto it = balls_.find(ballId);
  return it == balls_.end() ? nullptr : &it->second;
}

bool BallsManager::UpdateBallQuantity(int32_t ballId, int32_t level, int32_t quantity) {
  BallObj* ball = GetBall(ballId);
  if (ball == nullptr) return false;
  ball->PrevQuantity = ball->Quantity;
  ball->Quantity = quantity;
  ball->level = level;
  return true;
}

bool BallsManager::UpdateBallQuantityByQuantityId(int32_t ballQuantityId, int32_t quantity) {
  BallObj* ball = GetBallByQuantityId(ballQuantityId);
  if (ball == nullptr) return false;
  ball->PrevQuantity = ball->Quantity;
  ball->Quantity = quantity;
  if (ball->level == 0 && quantity > 0) ball->level = 1;
  return true;
}
