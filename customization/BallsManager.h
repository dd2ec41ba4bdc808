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
  const std::map<int32_t, BallObj>& balls() const { return balls_; }

 private:
  std::map<int32_t, BallObj> balls_;  // by ball id
};
