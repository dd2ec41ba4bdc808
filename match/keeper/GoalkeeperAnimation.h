#pragma once
// The grid model of one dive: for each touching pose (hit box), the frame at
// which it touches and the cells of the goal-mouth grid it covers, in the
// keeper's own frame of the unmirrored animation. Loaded from the dive
// catalogue (DiveCatalogue).

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {
class Animator;
}
class AnimatorHandler;

namespace Rerora::Goalkeeper {

class GoalkeeperBehaviour;

// Columns count from the keeper's +x side; column c mirrors to 6 - c.
enum class GKCellColumn : int32_t { _1 = 0, _2, _3, _4, _5, _6, _7, Count };
enum class GKCellRow : int32_t { Low = 0, Mid, High, Top, Count };

// Margins, in cell units, by which a hit box's footprint is smaller than its cell.
struct CellOffset {
  float left = 0;
  float right = 0;
  float top = 0;
  float bottom = 0;

  // The footprint inside `rect`; the mirrored form swaps the side margins.
  engine::Rect Remove(engine::Rect rect) const;
  engine::Rect RemoveMirrored(engine::Rect rect) const;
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
  // Dives never play faster than this.
  static constexpr float kMaxPlaySpeed = 2.5f;

  // What a collision check answers; only deltaMovementFull means anything
  // when the check returns false.
  struct Collision {
    engine::Vector2 deltaMovement{};
    engine::Vector2 deltaMovementFull{};
    float speed = 1;
    bool mirrored = false;
    bool willBlock = false;
    bool isMain = false;
    int32_t hitboxId = -1;
  };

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

  // Whether a hit box of this dive can reach the target point (a cell and the
  // offset in it) `impactTime` seconds from now. Uses the scratch list, so
  // checks run one after another; allocates nothing.
  bool CheckCollision(GKCellColumn column, GKCellRow row, engine::Vector2 normalizedOffset, float impactTime,
                      bool shouldClampDelta, Collision& out, bool isOpponent, int32_t oppAppVersion);
  // The target's cell first, then the neighbours the target leans towards.
  void fillCells(GKCellColumn column, GKCellRow row, engine::Vector2 normalizedOffset);
  // Least distance from `worldPosition` to the centre of a main pose's cell;
  // float max without main poses.
  float GetDistanceFromMain(engine::Vector3 gkPosition, engine::Quaternion gkRotation, bool animIsMirrored,
                            engine::Vector3 worldPosition) const;

  // Plays the dive on the handler's animator and slides the keeper so that
  // the touching frame meets the ball; ends any dive running on `behaviour`.
  void Play(GoalkeeperBehaviour& behaviour, bool willBlock, AnimatorHandler& animatorHandler, float impactTime,
            engine::Vector2 deltaMovement, float speed, bool mirrored, engine::Vector3 extraMovement,
            bool canChangeSpeed) const;

  // The dive's values the Move routine needs, copied so the routine owns them.
  struct MoveData {
    int32_t nameHash = 0;
    int32_t nameHashMirrored = 0;
    float minSpeed = 1;
    float maxSpeed = 1;
    bool willBlock = false;
    float impactTime = 0;
    engine::Vector2 deltaMovement{};
    float speed = 1;
    bool mirrored = false;
    engine::Vector3 extraMovement{};
    bool canChangeSpeed = false;
  };
  static engine::Routine Move(engine::Ref<GoalkeeperBehaviour> behaviour, engine::Ref<AnimatorHandler> animatorHandler,
                              MoveData move);
};

}  // namespace Rerora::Goalkeeper
