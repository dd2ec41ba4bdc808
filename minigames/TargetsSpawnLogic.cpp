/*
 * Plans waves of targets on a grid of cells and hands them to the manager to show. Initialize
 * seeds the generator and starts a first wave; from then on a destroyed target gives its cells
 * back and may start the routine that refills the field. A wave is first planned in full, then
 * given movement, and only then shown, because the later steps read the cells claimed by the
 * earlier ones. Placement, counts and movement come from one seeded generator, so the same seed
 * repeats a race only while the number and order of draws stay the same.
 */
#include "minigames/TargetsSpawnLogic.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Debug.h"
#include "engine/math/Random.h"
#include "minigames/Bullseye.h"
#include "minigames/TargetsManager.h"

namespace Rerora::Targets {

namespace {

// A group's index in SpawnGroups is what the bucket stores; percentage is its weight against the
// sum of the groups' weights.
struct TargetsSpawnGroup {
  std::vector<TargetType> types;
  int16_t percentage;
};

const std::array<TargetsSpawnGroup, 2>& SpawnGroups() {
  static const std::array<TargetsSpawnGroup, 2> groups = {{
      {{TargetType::Bullseye}, 50},
      {{TargetType::TopLeftAngle, TargetType::TopRightAngle}, 50},
  }};
  return groups;
}
// Kept out of SpawnGroups, so no bucket entry can name it; getNextSpawnableTargetData picks it by
// the animated flag instead.
const TargetsSpawnGroup& AnimatedSpawnGroup() {
  static const TargetsSpawnGroup group{{TargetType::AnimatedBullseye}, 50};
  return group;
}

}  // namespace

// Fisher-Yates shuffle: each slot, from the last down, swaps with one at or below it. It changes
// the order but not how many entries each group has, and it needs rng to be set.
void TargetsSpawnLogic::ShuffleBucketOnce() {
  for (int32_t i = kRandomBucketSize - 1; i >= 1; --i) {
    const int32_t j = rng->Next(i + 1);
    std::swap(randomTargets[static_cast<size_t>(j)], randomTargets[static_cast<size_t>(i)]);
  }
}

// The bucket is refilled in group order before it is shuffled, so its order depends on the new
// seed and not on the race before. StartSpawn comes last because the routine relies on the
// generator and the bucket.
void TargetsSpawnLogic::Initialize(TargetsManager& manager, int32_t seed, SpawningLogic kind) {
  isFirstSpawn = true;
  spawnType = kind;
  movableCount = 0;
  int32_t sum = 0;
  for (const TargetsSpawnGroup& group : SpawnGroups()) sum += group.percentage;
  size_t next = 0;
  for (size_t j = 0; j < SpawnGroups().size(); ++j) {
    // With two groups of 50 the sum is 100, so each gets (1 / 100) * (50 * 20) = 10 entries.
    const float share = (1.0f / static_cast<float>(sum)) * (static_cast<float>(SpawnGroups()[j].percentage) * 20.0f);
    const auto n = static_cast<int32_t>(std::floor(share));
    for (int32_t k = 0; k < n && next < randomTargets.size(); ++k) randomTargets[next++] = static_cast<int32_t>(j);
  }
  rng = std::make_unique<MatchRandom>(seed);
  for (int32_t pass = 0; pass < 5; ++pass) ShuffleBucketOnce();
  nextUniqueId = 0;
  randomTargetsOffset = 0;
  // Column 5 and row 3 lie outside the grid, so these pairs exclude no cell until a target has
  // been destroyed.
  lastDestroyedTargetColumns = {5, 3};
  lastDestroyedTargetRows = {3, 3};
  StartSpawn(manager, true, false);
}

void TargetsSpawnLogic::StartSpawn(TargetsManager& manager, bool firstSpawn, bool force) {
  manager.StartRoutine(SpawnRoutine(&manager, firstSpawn, force));
}

// Waits for the right moment and then lets spawnNewTargets decide. The number of targets alive is
// read after the waits, so breaks that happen meanwhile count. With force all the waits are
// skipped.
engine::Routine TargetsSpawnLogic::SpawnRoutine(TargetsManager* manager, bool firstSpawn, bool force) {
  if (!force) {
    // No target comes up while the ball still flies.
    while (manager->SpawnContext().gameTime < manager->SpawnContext().ballEndShotTime + 0.05f)
      co_await engine::NextFrame{};
    // The context is fetched anew each frame; a copy taken before the loop would never show the
    // strikers' move as finished.
    while (true) {
      const MatchContext c = manager->SpawnContext();
      if (!(c.needToMove >= 1 && c.useWall && c.waveModeEnabled)) break;
      co_await engine::NextFrame{};
    }
    if (manager->SpawnContext().useWall) co_await engine::WaitForSeconds{0.5f};
  }
  spawnNewTargets(*manager, firstSpawn);
}

// Decides whether a wave is due and how large the field should become. The size drawn is a total
// that includes the targets still alive, not a number to add. Returns true when a wave was
// started.
bool TargetsSpawnLogic::spawnNewTargets(TargetsManager& manager, bool firstSpawn) {
  if (!rng) return false;
  const MatchContext c = manager.SpawnContext();
  const int32_t alive = manager.GetActiveTargetsCount();
  if (useAnimatedTargets) respawnAt = 0;
  // Returns before any draw, so a call that comes too early does not shift the seeded sequence.
  if (alive > respawnAt) return false;
  if (c.waveModeEnabled) {
    if (c.targetShootingWaves) {
      // The counts come from the stage's downloaded set-up: a wave larger
      // than the grid cannot stand, and a smallest above the largest must
      // not stop the match.
      const int32_t most = std::clamp(c.waveConfig.maxTargets, 0, kColumns * kRows);
      // Bounded by the already clamped maximum, so the range is never inverted: a minimum of 6
      // with a maximum of 4 gives exactly 4.
      const int32_t least = std::clamp(c.waveConfig.minTargets, 0, most);
      if (least != c.waveConfig.minTargets || most != c.waveConfig.maxTargets)
        engine::Debug::LogWarning("TargetsSpawnLogic: wave of " + std::to_string(c.waveConfig.minTargets) + " to " +
                                  std::to_string(c.waveConfig.maxTargets) + " targets; " + std::to_string(least) +
                                  " to " + std::to_string(most) + " are used");
      aliveTargetsCount = rng->Next(least, most + 1);
      respawnAt = c.waveConfig.spawnAt;
    } else {
      // The upper bound of Next is exclusive, so this gives 4 or 5.
      aliveTargetsCount = rng->Next(4, 6);
      respawnAt = 1;
    }
  } else {
    // On a first wave, tier 1 gets 5 targets for draws 0 to 50 and 4 otherwise; other tiers get 5
    // only up to 33. Later waves have 4 or 5 in tier 1 and 3 or 4 elsewhere, apart from the chance
    // of 5 when at most two are alive.
    const int32_t a = rng->Next(0, 100);
    int32_t s = 0;
    if (firstSpawn) {
      s = a > (c.tierId == 1 ? 50 : 33) ? 4 : 5;
    } else if (alive <= 2 && a <= 25) {
      s = 5;
    } else {
      s = c.tierId == 1 ? rng->Next(4, 6) : rng->Next(3, 5);
    }
    aliveTargetsCount = s;
    // Sizes 3, 4 and 5 give thresholds 2, 3 and 3. They hold even if nothing spawns now: with 3
    // alive and a size of 3 drawn, the next refill waits until only 2 are left.
    respawnAt = std::clamp(s - 1, 2, 3);
  }
  // Set after the draws above, so an animated stage uses up the same random numbers and still
  // shows a single target.
  if (useAnimatedTargets) aliveTargetsCount = 1;
  if (alive >= aliveTargetsCount) return false;
  if (!firstSpawn) manager.NotifySpawnTargets();
  spawnTargetWave(manager, alive, aliveTargetsCount);
  return true;
}

// Fills the field from alive up to count: with 2 alive and a count of 5, three plans are made. If
// one finds no place the planning stops, but the plans already made are still shown.
bool TargetsSpawnLogic::spawnTargetWave(TargetsManager& manager, int32_t alive, int32_t count) {
  spawnableTargetDatas.assign(static_cast<size_t>(std::max(0, count - alive)), SpawnableTargetData{});
  int32_t planned = 0;
  for (int32_t index = 0; alive + planned < count && index < static_cast<int32_t>(spawnableTargetDatas.size());
       ++index) {
    spawnableTargetDatas[static_cast<size_t>(index)].enabled = false;
    if (!getNextSpawnableTargetData(index)) break;
    ++planned;
  }
  const int32_t total = alive + planned;
  const MatchContext c = manager.SpawnContext();
  // Needs all the plans' cells to be claimed already; otherwise a moving target could be given a
  // path through a cell that a later plan takes.
  if (c.useMovingTargets) calculatemovabletargets(c.useWall);
  for (const SpawnableTargetData& plan : spawnableTargetDatas)
    if (plan.enabled) spawnTarget(manager, plan);
  // The total includes targets that were already standing, so the strikers can move even when no
  // new plan found a place. The first wave leaves them where they are.
  if (total >= 1 && !isFirstSpawn) manager.MakeStrikersMove();
  isFirstSpawn = false;
  return true;
}

// Takes the next group from the bucket, tries its types from a random start and picks one of the
// free cells at random. A group without a place is retried with the next bucket entry, since
// another group may still fit; 49 failed draws give the target up.
bool TargetsSpawnLogic::getNextSpawnableTargetData(int32_t index) {
  int32_t attempts = 0;
  while (checkFreeMatrixSpace()) {
    const int32_t g = randomTargets[static_cast<size_t>(randomTargetsOffset)];
    ++randomTargetsOffset;
    // A used-up bucket is reshuffled rather than refilled, so the groups keep their shares over
    // each full pass.
    if (randomTargetsOffset >= kRandomBucketSize) {
      ShuffleBucketOnce();
      randomTargetsOffset = 0;
    }
    const std::vector<TargetType>& types =
        useAnimatedTargets ? AnimatedSpawnGroup().types : SpawnGroups()[static_cast<size_t>(g)].types;
    const auto n = static_cast<int32_t>(types.size());
    const int32_t start = rng->Next(0, n);
    bool found = false;
    TargetType type = types[0];
    int32_t count = 0;
    for (int32_t k = 0; k < n; ++k) {
      type = types[static_cast<size_t>((start + k) % n)];
      count = fillFreePositions(type);
      if (count > 0) {
        found = true;
        break;
      }
    }
    if (!found && attempts < 49) {
      ++attempts;
      continue;
    }
    if (attempts >= 49) {
      engine::Debug::LogWarning(
          "ERROR SPAWN LOGIC more than 50 iterations to find a place for a target: aborting this target");
      return false;
    }
    const int32_t pick = rng->Next(0, count);
    const auto [column, row] = freePositions[static_cast<size_t>(pick)];
    SpawnableTargetData plan;
    plan.column = column;
    plan.row = row;
    // Names and speeds wrap separately: with 2 names and 3 speeds, index 4 takes name 0 and speed
    // 1.
    if (!animatedTargetsPattern.empty())
      plan.animName = animatedTargetsPattern[static_cast<size_t>(patternAnimIndex) % animatedTargetsPattern.size()];
    if (!animatedTargetsSpeeds.empty())
      plan.animSpeed = animatedTargetsSpeeds[static_cast<size_t>(patternAnimIndex) % animatedTargetsSpeeds.size()];
    plan.lifesCount = animatedTargetLifes;
    plan.targetType = type;
    plan.typedata = TargetBase::GetTypeData(type);
    plan.targetClass = plan.typedata.classType;
    // Claimed at once, so that the next plan of the same wave sees these cells as taken.
    onTargetSpawnedFillMatrix(column, row, plan.typedata);
    plan.enabled = true;
    spawnableTargetDatas[static_cast<size_t>(index)] = plan;
    ++patternAnimIndex;
    return true;
  }
  engine::Debug::LogWarning("[Shooting Race] No more space where spawning targets\n.");
  return false;
}

// Leaves the candidates in freePositions, which the next call overwrites. Bit n of a mask allows
// column or row n. The caller picks by index, so the scan order, columns first and then rows, is
// part of what a seed means.
int32_t TargetsSpawnLogic::fillFreePositions(TargetType type) {
  const TargetsSpawnData& spawn = TargetBase::GetTypeData(type).spawnData;
  freePositions.clear();
  for (int32_t column = 0; column < kColumns; ++column) {
    for (int32_t row = 0; row < kRows; ++row) {
      if ((spawn.validColumns & (1u << column)) == 0 || (spawn.validRows & (1u << row)) == 0) continue;
      // Only the cell asked for must be free; the rest of the target's rectangle may overlap
      // another's, which is why cells hold counts and not flags.
      if (Cell(column, row) != 0) continue;
      // The cells of the last destroyed target are left out, so a replacement does not come up
      // where one has just been broken.
      if (column == lastDestroyedTargetColumns[0] && row == lastDestroyedTargetRows[0]) continue;
      if (column == lastDestroyedTargetColumns[1] && row == lastDestroyedTargetRows[1]) continue;
      freePositions.emplace_back(column, row);
    }
  }
  return static_cast<int32_t>(freePositions.size());
}

// Adds delta to the part of the rectangle inside the grid: column -1 with width 3 touches columns
// 0 and 1. Counts stop at zero, so a surplus release cannot leave a negative claim.
void TargetsSpawnLogic::AddRect(int32_t column0, int32_t row0, int32_t width, int32_t height, int32_t delta) {
  for (int32_t column = std::max(0, column0); column < std::min(kColumns, column0 + width); ++column)
    for (int32_t row = std::max(0, row0); row < std::min(kRows, row0 + height); ++row)
      CellRef(column, row) = std::max(0, CellRef(column, row) + delta);
}

void TargetsSpawnLogic::onTargetSpawnedFillMatrix(int32_t column, int32_t row, const TargetTypeData& data) {
  if (data.classType == TargetClass::Animated) return;
  const TargetsSpawnData& s = data.spawnData;
  AddRect(column + s.cellOffsetX, row + s.cellOffsetY, s.cellsWidth, s.cellsHeight, 1);
}

// Tells only that some cell is unclaimed, not that a type may stand there, so the caller still has
// to limit its attempts.
bool TargetsSpawnLogic::checkFreeMatrixSpace() const {
  return std::any_of(cells.begin(), cells.end(), [](int32_t c) { return c < 1; });
}

// The chances add up to thresholds for one draw from 0 to 99; if c[1] were 30 and c[2] 20, a draw
// of 40 would give 2. What is left over means no moving target.
int32_t TargetsSpawnLogic::DefineMovingTargetsAmount(bool useWall) {
  const int32_t d = rng->Next(0, 100);
  const std::array<float, 4>& c = useWall ? kMovingTargetsChanceWall : kMovingTargetsChance;
  const auto df = static_cast<float>(d);
  if (df < c[1]) return 1;
  if (df < c[1] + c[2]) return 2;
  if (df < c[1] + c[2] + c[3]) return 3;
  return 0;
}

// The amount is a limit for the whole field: if 2 is drawn and one target already moves, at most
// one more is set moving. Each plan tries one axis first and falls back to the other when there is
// no room.
void TargetsSpawnLogic::calculatemovabletargets(bool useWall) {
  const int32_t amount = DefineMovingTargetsAmount(useWall);
  if (amount < 1 || movableCount > 2) return;
  for (SpawnableTargetData& plan : spawnableTargetDatas) {
    if (movableCount >= amount) break;
    if (!plan.enabled || plan.targetClass != TargetClass::Movable) continue;
    const int32_t e = rng->Next(0, 100);
    if (e <= kHorizontalMovementPerc) {
      addHorizontalMovement(plan);
      if (plan.moveXDistance == 0) addVerticalMovement(plan);
    } else {
      addVerticalMovement(plan);
      if (plan.moveYdistance == 0) addHorizontalMovement(plan);
    }
    // The draw below is made for its effect on the sequence; without it every later draw of the
    // same seed would change.
    if (plan.moveXDistance != 0 || plan.moveYdistance != 0) {
      ++movableCount;
      (void)rng->Next(0, 100);
      plan.outSpeed = kSpeedSlow;
    }
  }
}

// Extends the path to the right and then to the left, by at most two cells in all. Going left
// moves plan.column too, so it stays the left end: from column 3 with 4 and 2 free, the target
// runs from 2 to 4.
void TargetsSpawnLogic::addHorizontalMovement(SpawnableTargetData& plan) {
  const int32_t start = plan.column;
  int32_t distance = 0;
  for (int32_t c = start + 1; c < kColumns && Cell(c, plan.row) == 0 && distance < 2; ++c) {
    ++distance;
    onTargetSpawnedFillMatrix(c, plan.row, plan.typedata);
  }
  for (int32_t c = start - 1; c >= 0 && Cell(c, plan.row) == 0 && distance < 2; --c) {
    --plan.column;
    ++distance;
    onTargetSpawnedFillMatrix(c, plan.row, plan.typedata);
  }
  plan.moveXDistance = distance;
}

// Works like the horizontal case but without the limit of two, and it may cross a cell with one
// claim, whose count stays as it is. From row 1 with both neighbours open, plan.row becomes 0 and
// the distance 2.
void TargetsSpawnLogic::addVerticalMovement(SpawnableTargetData& plan) {
  const int32_t start = plan.row;
  for (int32_t r = start + 1; r < kRows && Cell(plan.column, r) < 2; ++r) {
    ++plan.moveYdistance;
    if (Cell(plan.column, r) == 0) CellRef(plan.column, r) = 1;
  }
  if (start >= 1) {
    for (int32_t r = start - 1; r >= 0 && Cell(plan.column, r) < 2; --r) {
      --plan.row;
      ++plan.moveYdistance;
      if (Cell(plan.column, r) == 0) CellRef(plan.column, r) = 1;
    }
  }
}

void TargetsSpawnLogic::spawnTarget(TargetsManager& manager, const SpawnableTargetData& plan) {
  const int32_t id = nextUniqueId++;
  const float spawnTime = TargetsManager::TargetClock();
  TargetBase* target = nullptr;
  switch (plan.targetClass) {
    case TargetClass::Static:
      target = manager.showTarget(FixedTargetData{id, spawnTime, plan.targetType});
      break;
    case TargetClass::Placeable:
      target = manager.showTarget(PlaceableTargetData{id, spawnTime, plan.targetType,
                                                      getCellAnchorPosition(plan.column, plan.row, plan.targetType)});
      break;
    case TargetClass::Movable: {
      MovableTargetData d;
      d.id = id;
      d.spawnTime = spawnTime;
      d.targetType = plan.targetType;
      // The plan holds the lower end of the path, so adding the distances gives the other end.
      // Without movement both ends are the same point.
      d.goalStartPosition = getCellAnchorPosition(plan.column, plan.row, plan.targetType);
      d.goalEndPosition = getCellAnchorPosition(plan.column + plan.moveXDistance, plan.row + plan.moveYdistance,
                                                plan.targetType);
      d.speed = plan.outSpeed;
      d.moveXDistance = static_cast<float>(plan.moveXDistance);
      d.moveYDistance = static_cast<float>(plan.moveYdistance);
      target = manager.showTarget(d);
      break;
    }
    case TargetClass::Animated: {
      AnimatedTargetData d;
      d.id = id;
      d.spawnTime = spawnTime;
      d.targetType = plan.targetType;
      d.lifes = plan.lifesCount;
      d.speed = plan.animSpeed;
      d.animName = plan.animName;
      // Only the look: both devices need not agree on it.
      d.startOffset = engine::Random::Range(0.0f, 0.35f);
      target = manager.showTarget(d);
      break;
    }
  }
  if (target == nullptr) return;
  // OnTargetDrestroyed works out the cells to release from these four values, so they must
  // describe the whole path as planned.
  target->cellColumn = plan.column;
  target->cellRow = plan.row;
  target->moveDistance = plan.moveXDistance;
  target->moveYDistance = plan.moveYdistance;
}

// Undoes the target's claims and remembers where it was broken. With spawnAfter false the field is
// not refilled from here.
void TargetsSpawnLogic::OnTargetDrestroyed(TargetsManager& manager, TargetBase* target, bool spawnAfter) {
  if (target == nullptr) return;
  auto* bullseye = dynamic_cast<Bullseye*>(target);
  // A target handed on after the field was cleared is already forgotten.
  if (bullseye != nullptr && bullseye->speed > 0 && movableCount > 0) --movableCount;
  const TargetsSpawnData& s = target->targetTypeData.spawnData;
  // The path's length widens the rectangle: a target one cell wide at column 2 with a distance of
  // 2 releases columns 2 to 4.
  AddRect(target->cellColumn + s.cellOffsetX, target->cellRow + s.cellOffsetY, s.cellsWidth + target->moveDistance,
          s.cellsHeight + target->moveYDistance, -1);
  // A bullseye reports two cells because it may be moving; other targets give their own cell and a
  // second pair outside the grid.
  if (bullseye != nullptr) {
    lastDestroyedTargetColumns = bullseye->GetCurrentCellColumns();
    lastDestroyedTargetRows = bullseye->GetCurrentCellRows();
  } else {
    lastDestroyedTargetColumns = {target->cellColumn, 5};
    lastDestroyedTargetRows = {target->cellRow, 3};
  }
  if (spawnAfter) StartSpawn(manager, false, false);
}

// Adds a claim to whole columns: 0 and 1 for position 0, 0 and 4 for position 1, 3 and 4 for
// position 2. The middle column stays open. Since claims are counted, a blocked cell stays closed
// after a target standing in it breaks.
void TargetsSpawnLogic::addBarrierBlock(int32_t position) {
  hasBerrierBlock = true;
  for (int32_t column : {0, 1, 3, 4}) {
    const bool blocked = (position == 0 && column <= 1) || (position == 1 && (column == 0 || column == 4)) ||
                         (position == 2 && column >= 3);
    if (blocked) AddRect(column, 0, 1, kRows, 1);
  }
}

// Must be given the position used when adding, or it lifts claims from other columns. The flag
// makes a second call do nothing.
void TargetsSpawnLogic::removeBarrierBlock(int32_t position) {
  if (!hasBerrierBlock) return;
  hasBerrierBlock = false;
  for (int32_t column : {0, 1, 3, 4}) {
    const bool blocked = (position == 0 && column <= 1) || (position == 1 && (column == 0 || column == 4)) ||
                         (position == 2 && column >= 3);
    if (blocked) AddRect(column, 0, 1, kRows, -1);
  }
}

// Gives x from the goal's centre and y from the ground, as fractions of the goal's width and
// height. A bullseye at column 1, row 1 gets x = -0.405 + 0.2025 = -0.2025 and y = 0.54; column 2
// is the centre. Half bullseyes ignore the row, and types without a case get the zero vector.
engine::Vector2 TargetsSpawnLogic::getCellAnchorPosition(int32_t column, int32_t row, TargetType type) {
  float a = 0, y = 0;
  switch (type) {
    case TargetType::Bullseye:
      if (row < 0 || row > 2) return engine::Vector2{};
      a = row == 2 ? 0.2f : 0.2025f;
      y = row == 0 ? 0.28f : (row == 1 ? 0.54f : 0.755f);
      break;
    case TargetType::HalfBullseyeTop:
      a = 0.2f;
      y = 1.0f;
      break;
    case TargetType::HalfBullseyeBottom:
      a = 0.2f;
      y = 0.0f;
      break;
    default:
      return engine::Vector2{};
  }
  return engine::Vector2{-2 * a + static_cast<float>(column) * a, y};
}

void TargetsSpawnLogic::FillRow(int32_t row) { AddRect(0, row, kColumns, 1, 1); }

}  // namespace Rerora::Targets
