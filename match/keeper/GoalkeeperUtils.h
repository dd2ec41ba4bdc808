#pragma once
// The keeper's grid of the goal mouth: 7 columns by 4 rows in the keeper
// model's own frame (x across, y up), and the conversions between world
// points and cells.

#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "match/keeper/GoalkeeperAnimation.h"

namespace engine {
class Transform;
}

namespace Rerora::Goalkeeper {

class GoalkeeperUtils {
 public:
  static constexpr float kGoalHalfWidth = 3.66f;
  static constexpr float kGKCellWidth = 7.32f / 7;
  static constexpr float kGKCellHeight = 2.44f / 4;
  static const engine::Vector3 kToCellIndex;

  // A cell and where in it a point lies; the offset leaves 0..1 for a point
  // outside the grid, which then names the nearest edge cell.
  struct GridPoint {
    GKCellColumn column = GKCellColumn::_1;
    GKCellRow row = GKCellRow::Low;
    engine::Vector2 offset{};
    bool isOut = false;
  };

  // `willBeGoal` is accepted for the callers' sake and not used.
  static GridPoint WorldToGrid(const engine::Transform& keeperRoot, engine::Vector3 world, bool willBeGoal);
  static engine::Vector3 GridToWorld(engine::Vector3 position, engine::Quaternion rotation, GKCellColumn column,
                                     GKCellRow row, engine::Vector2 offset);
};

}  // namespace Rerora::Goalkeeper
