#pragma once
// The grid model of one dive: for each touching pose (hit box), the frame at
// which it touches and the cells of the goal-mouth grid it covers, in the
// keeper's own frame of the unmirrored animation. Loaded from the dive
// catalogue (DiveCatalogue).

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {
class Animator;
}

namespace Rerora::Goalkeeper {

// Columns count from the keeper's +x side; column c mirrors to 6 - c.
enum class GKCellColumn : int32_t { _1 = 0, _2, _3, _4, _5, _6, _7, Count };
enum class GKCellRow : int32_t { Low = 0, Mid, High, Top, Count };

// Margins, in cell units, by which a hit box's footprint is smaller than its cell.
struct CellOffset {
  float left = 0;
  float right = 0;
  float top = 0;
  float bottom = 0;
};

struct HitboxCell {
  GKCellColumn x = GKCellColumn::_1;
  GKCellRow y = GKCellRow::Low;
  CellOffset offsets;
};

struct Hitbox {
  float t0 = 0;
  float t1 = 0;
  // Frame (60 per second) at which the pose touches; also the frame of the
  // frame model with the same clip.
  int32_t frame = 0;
  float normalPitch = 0;
  float normalYaw = 0;
  bool isMain = false;
  std::vector<HitboxCell> cells;
};

// Which components of the ball's rebound survive before extraForce is added.
struct UseBounceForce {
  bool x = true;
  bool y = true;
  bool z = true;
};

class GoalkeeperAnimation {
 public:
  static constexpr int32_t kMaxTargetCells = 4;

  std::string clipName;
  bool canBeMirrored = false;
  // x limits the lateral movement both ways, y the upward one.
  engine::Vector2 maxMovement{};
  // Least (most negative) vertical movement.
  float minYMovment = 0;
  float minSpeed = 1;
  float maxSpeed = 1;
  std::vector<Hitbox> hitboxes;
  engine::Vector3 extraForce{};
  UseBounceForce useBounceForce;
  // Lowest application version of the opponent that may be shown this dive.
  int32_t minAppVer = 1;

  // ---- filled at load and by Initialize ----
  int32_t nameHash = 0;
  int32_t nameHashMirrored = 0;
  // Clip length in seconds; -1 until Initialize finds the clip.
  float duration = -1;

  // ---- scratch list of the current check's target cells ----
  std::array<GKCellColumn, kMaxTargetCells> columns{};
  std::array<GKCellRow, kMaxTargetCells> rows{};
  std::array<engine::Vector2, kMaxTargetCells> offsets{};
  int32_t cellsCount = 0;

  // State path of the animator controller's state that plays this dive.
  static std::string StatePath(const std::string& clipName, bool mirrored);

  // What loading the asset does: the state hashes, and no known length.
  void OnLoaded();
  // Finds the clip's length in the animator's controller (once).
  void Initialize(const engine::Animator& animator);
};

}  // namespace Rerora::Goalkeeper
