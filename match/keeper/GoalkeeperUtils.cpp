/*
 * Converts between world points and cells of the goal grid. Columns count against local x: column
 * 0 begins at x = +3.66 and the index grows as x falls. With the same pose and a root of unit
 * scale, GridToWorld undoes WorldToGrid except for local z, which becomes 0.
 */
#include "match/keeper/GoalkeeperUtils.h"

#include <algorithm>
#include <cmath>

#include "engine/Transform.h"

namespace Rerora::Goalkeeper {

using engine::Vector2;
using engine::Vector3;

const Vector3 GoalkeeperUtils::kToCellIndex{1.0f / GoalkeeperUtils::kGKCellWidth,
                                            1.0f / GoalkeeperUtils::kGKCellHeight, 0.0f};

GoalkeeperUtils::GridPoint GoalkeeperUtils::WorldToGrid(const engine::Transform& keeperRoot, Vector3 world,
                                                        bool /*willBeGoal*/) {
  const Vector3 local = keeperRoot.InverseTransformPoint(world);
  const float a = (kGoalHalfWidth - local.x) * kToCellIndex.x;
  const float b = local.y * kToCellIndex.y;
  // Far outside points (or a broken pose) must not overflow the integer cast.
  const float fa = std::isfinite(a) ? std::clamp(std::floor(a), -1.0f, 7.0f) : 0.0f;
  const float fb = std::isfinite(b) ? std::clamp(std::floor(b), -1.0f, 4.0f) : 0.0f;
  int32_t column = static_cast<int32_t>(fa);
  int32_t row = static_cast<int32_t>(fb);
  GridPoint p;
  // The clamps above stop one cell outside the grid, so outside stays detectable: a = 9.2 gives fa
  // = 7, isOut, column 6 and offset 3.2.
  p.isOut = column < 0 || column > 6 || row < 0 || row > 3;
  column = std::clamp(column, 0, 6);
  row = std::clamp(row, 0, 3);
  p.column = static_cast<GKCellColumn>(column);
  p.row = static_cast<GKCellRow>(row);
  p.offset = Vector2{a - static_cast<float>(column), b - static_cast<float>(row)};
  return p;
}

Vector3 GoalkeeperUtils::GridToWorld(Vector3 position, engine::Quaternion rotation, GKCellColumn column, GKCellRow row,
                                     Vector2 offset) {
  // Local x = 0 is column 3 with offset 0.5, since 3.5 cell widths are 3.66.
  const Vector3 local{-((static_cast<float>(column) + offset.x) * kGKCellWidth - kGoalHalfWidth),
                      (static_cast<float>(row) + offset.y) * kGKCellHeight, 0.0f};
  return position + rotation * local;
}

}  // namespace Rerora::Goalkeeper
