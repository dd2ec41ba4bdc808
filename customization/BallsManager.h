#pragma once
// The ball catalogue and the player's ball states. So far it keeps the
// catalogue the configuration hands over and answers by card id; owning and
// upgrading balls come with the balls area.

#include <cstdint>
#include <map>
#include <memory>

#include "core/Manager.h"
#include "customization/BallJsonData.h"

// The player's state of one ball.
class BallObj {
 public:
  std::shared_ptr<BallJsonData> BallData;
  int32_t level = 0;
  // Cards of the ball, and the count before the last update.
  int32_t Quantity = 0;
  int32_t PrevQuantity = 0;
  bool IsOwned() const { return level > 0; }
};

class BallsManager : public Manager<BallsManager> {
 public:
  using Catalogue = std::map<int32_t, std::shared_ptr<BallJsonData>>;

  // Takes the catalogue (balls not owned yet) and asks for the ball perks.
  void initialize(const Catalogue& ballsJsonsDictionary);
  bool IsBallQuantityId(int32_t ballQuantityId) const;
  // Null when no ball has that card id.
  BallObj* GetBallByQuantityId(int32_t ballQuantityId);
  // Null when the catalogue has no such ball.
  BallObj* GetBall(int32_t ballId);
  // Cards and level of a ball; false (nothing changed) for a ball not in the catalogue.
  bool UpdateBallQuantity(int32_t ballId, int32_t level, int32_t quantity);
  // Cards of the ball with that card id; a ball without a level gets level 1
  // once cards arrive. False (nothing changed) for an unknown card id.
  bool UpdateBallQuantityByQuantityId(int32_t ballQuantityId, int32_t quantity);
  const std::map<int32_t, BallObj>& balls() const { return balls_; }

 private:
  std::map<int32_t, BallObj> balls_;  // by ball id
};
