// Moving targets: the rail as a function of time, pauses, and the grid
// cells a moving bullseye spans.

#include <gtest/gtest.h>

#include "engine/Transform.h"
#include "minigames/Bullseye.h"
#include "testing/minigames/TargetsTestFixture.h"

namespace {

using Rerora::Targets::Bullseye;
using Rerora::Targets::MovableTargetData;
using Rerora::Targets::TargetsSpawnLogic;
using Rerora::Targets::TargetType;
using engine::Vector3;

// Drives single bullseyes on rails of known length, so that places can be worked out by hand. Only
// the race's own test depends on the running match clock; the others pass their times in or set
// the transform themselves.
class MovingTargetsTest : public targets_test::TargetsTest {
 protected:
  void SetUp() override {
    TargetsTest::SetUp();
    StartRace(9);
    // cleanAllTarget also leaves the spawning mode Disabled, so no target of the race mixes with
    // the ones placed by a test.
    targets->cleanAllTarget();
  }
  // A bullseye spawned at 10.0 on a horizontal rail of `metres`.
  Bullseye* Rail(float metres, float speed) {
    MovableTargetData d;
    d.id = 1;
    d.spawnTime = 10;
    d.targetType = TargetType::Bullseye;
    d.goalStartPosition = engine::Vector2{0, 0.5f};
    // GoalToWorld multiplies x by the goal width, so the division by 7.32 makes the rail `metres`
    // long in the world; the first test checks this for 1.0.
    d.goalEndPosition = engine::Vector2{metres / 7.32f, 0.5f};
    d.speed = speed;
    return dynamic_cast<Bullseye*>(targets->showTarget(d));
  }
};

// At 0.5 m/s one length of the 1 m rail takes 2 s. Time 14 is 4 s after the spawn, two lengths, so
// the start again; 15 is 2.5 lengths, the middle on the way out.
TEST_F(MovingTargetsTest, ARailGoesToItsEndAndBackAtConstantSpeed) {
  Bullseye* b = Rail(1.0f, 0.5f);
  ASSERT_NE(b, nullptr);
  const Vector3 start = b->worldStartPosition(), end = b->worldEndPosition();
  EXPECT_NEAR((end - start).magnitude(), 1.0f, 1e-5);
  struct At {
    float time;
    float fraction;
  };
  for (const At a : {At{10, 0}, At{11, 0.5f}, At{12, 1}, At{14, 0}, At{15, 0.5f}}) {
    const Vector3 p = b->GetFutureWorldPosition(a.time);
    EXPECT_NEAR(p.x, start.x + (end.x - start.x) * a.fraction, 1e-4) << a.time;
  }
  // A pause of 1.5 s shifts every later place by 1.5 s.
  b->Move(20);
  // Pause and Resume take no time of their own; the Move call before each one supplies it, here 20
  // and 21.5.
  b->Pause();
  b->Move(21.5f);
  b->Resume();
  // Unpaused, 22.0 is 6 rail lengths on: back at the start; 23.0 the middle.
  EXPECT_NEAR(b->GetFutureWorldPosition(23.5f).x, start.x, 1e-4);
  // 24.5 less the pause is 23.0, 13 s after the spawn: 6.5 lengths, so halfway out on the seventh.
  EXPECT_NEAR(b->GetFutureWorldPosition(24.5f).x, start.x + (end.x - start.x) * 0.5f, 1e-4);
  ASSERT_NE(b->MovementRail(), nullptr);
  EXPECT_TRUE(b->MovementRail()->gameObject()->activeSelf());
  EXPECT_EQ(b->MovementRail()->gameObject()->name(), "movementRail_1");
  b->Free();
  // Free hides the rail but the target keeps hold of it, so it can still be asked here.
  EXPECT_FALSE(b->MovementRail()->gameObject()->activeSelf());
}

// Speed 0 and length 0 are the two cases with nothing to travel. The comparison is exact, so a NaN
// from dividing by a zero length would fail it too.
TEST_F(MovingTargetsTest, AStillOrZeroLengthRailStaysPut) {
  Bullseye* still = Rail(1.0f, 0);
  EXPECT_EQ(still->GetFutureWorldPosition(30), still->worldStartPosition());
  // Both are fine for a still target: a rail never made, or one made and switched off.
  EXPECT_TRUE(still->MovementRail() == nullptr || !still->MovementRail()->gameObject()->activeSelf());
  still->Free();
  Bullseye* point = Rail(0, 0.5f);
  EXPECT_EQ(point->GetFutureWorldPosition(13.3f), point->worldStartPosition());
}

TEST_F(MovingTargetsTest, TheRaceMovesItsTargetsByTheMatchClockEachFrame) {
  MovableTargetData d;
  d.id = 2;
  // Spawned at the present match time, so the target begins at the start of its rail and one
  // second at 0.5 m/s takes it 0.5 m, well short of the far end.
  d.spawnTime = Rerora::Targets::TargetsManager::MatchClock();
  d.goalStartPosition = engine::Vector2{-0.2f, 0.5f};
  d.goalEndPosition = engine::Vector2{0.2f, 0.5f};
  d.speed = 0.5f;
  auto* b = dynamic_cast<Bullseye*>(targets->showTarget(d));
  const Vector3 at0 = b->transform()->position();
  StepSeconds(1.0);
  const Vector3 at1 = b->transform()->position();
  // 0.02 m is what the target covers in 0.04 s, which leaves room for the frame in which the clock
  // is read.
  EXPECT_NEAR((at1 - at0).magnitude(), 0.5f, 0.02f);
  EXPECT_NEAR((b->GetFutureWorldPosition(Rerora::Targets::TargetsManager::MatchClock()) - at1).magnitude(), 0, 0.02f);
}

TEST_F(MovingTargetsTest, ABullseyeReportsTheCellsOfItsPlaceMeasuredFromTheRailsEnd) {
  Bullseye* b = Rail(0.4f, 0.5f);
  // Set after the target is shown, because SetIdentity puts the cell fields back to 0.
  b->cellColumn = 1;
  b->moveDistance = 2;
  b->transform()->SetPosition(b->worldStartPosition());
  // The expected columns fit cellColumn plus moveDistance times the share of the rail still ahead:
  // 1 + 2 * 1 = 3 at the start, 1 + 2 * 0.5 = 2 in the middle.
  EXPECT_EQ(b->GetCurrentCellColumns(), (std::array<int32_t, 2>{3, 3}));
  b->transform()->SetPosition((b->worldStartPosition() + b->worldEndPosition()) * 0.5f);
  EXPECT_EQ(b->GetCurrentCellColumns(), (std::array<int32_t, 2>{2, 2}));
  EXPECT_EQ(b->GetCurrentCellRows(), (std::array<int32_t, 2>{0, 0})) << "no vertical rail";
}

// The grid alone, no match.
class SpawnGridTest : public ::testing::Test {
 protected:
  TargetsSpawnLogic logic;
  // These tests never call Initialize, so they supply the generator themselves; the fixed seed
  // repeats the same draws on each run.
  void SetUp() override { logic.rng = std::make_unique<Rerora::MatchRandom>(11); }
};

TEST_F(SpawnGridTest, FootprintsAndTheWallBlocks) {
  logic.onTargetSpawnedFillMatrix(2, 1, Rerora::Targets::TargetBase::GetTypeData(TargetType::Bullseye));
  // The footprint starts one row below the target's cell and is three rows high: row 1 fills rows
  // 0, 1 and 2.
  EXPECT_EQ(logic.Cell(2, 0) + logic.Cell(2, 1) + logic.Cell(2, 2), 3);
  // Empties the grid, so that the counts below come from the wall alone.
  logic.OnQuitGame();
  // A centre wall blocks the outer columns, never the middle ones.
  logic.addBarrierBlock(1);
  for (int32_t row = 0; row < 3; ++row) {
    EXPECT_EQ(logic.Cell(0, row), 1);
    EXPECT_EQ(logic.Cell(4, row), 1);
    EXPECT_EQ(logic.Cell(2, row), 0);
  }
  EXPECT_EQ(logic.fillFreePositions(TargetType::TopLeftAngle), 0) << "no corner target behind the wall";
  logic.removeBarrierBlock(1);
  EXPECT_EQ(logic.Cell(4, 2), 0);
  // A second removal must not leave -1, or the next block would only bring the cell back to 0 and
  // it would read as free.
  logic.removeBarrierBlock(1);
  EXPECT_EQ(logic.Cell(4, 2), 0) << "never below 0";
}

TEST_F(SpawnGridTest, ACornerNeedsOnlyItsHighCell) {
  // Around row 0 the footprint covers rows -1 to 1; the row off the grid is dropped and rows 0 and
  // 1 are filled.
  logic.onTargetSpawnedFillMatrix(4, 0, Rerora::Targets::TargetBase::GetTypeData(TargetType::Bullseye));
  EXPECT_EQ(logic.Cell(4, 1), 1);
  EXPECT_EQ(logic.fillFreePositions(TargetType::TopLeftAngle), 1);
  logic.onTargetSpawnedFillMatrix(4, 2, Rerora::Targets::TargetBase::GetTypeData(TargetType::TopLeftAngle));
  // Cells hold counts, not flags: the bullseye and the corner both cover this one, so it stays
  // blocked until both are gone.
  EXPECT_EQ(logic.Cell(4, 1), 2);
  EXPECT_EQ(logic.Cell(4, 2), 1);
}

TEST_F(SpawnGridTest, TheLastDestroyedCellIsNotReusedAtOnce) {
  logic.cells.fill(1);
  // Cells are stored row by row, five to a row: column 2, row 1 is index 7, the one free cell
  // here.
  logic.cells[static_cast<size_t>(2 + 5 * 1)] = 0;
  // Column 5 and row 3 lie just past the grid, so as second entries they match no cell.
  logic.lastDestroyedTargetColumns = {2, 5};
  logic.lastDestroyedTargetRows = {1, 3};
  logic.spawnableTargetDatas.assign(1, {});
  EXPECT_FALSE(logic.getNextSpawnableTargetData(0));
  logic.lastDestroyedTargetColumns = {5, 3};
  logic.lastDestroyedTargetRows = {3, 3};
  // Now no remembered cell is on the grid and the free one may be used. The second try runs only
  // if the first gives nothing.
  EXPECT_TRUE(logic.getNextSpawnableTargetData(0) || logic.getNextSpawnableTargetData(0));
}

TEST_F(SpawnGridTest, APlanAtColumnFourExtendsLeft) {
  TargetsSpawnLogic::SpawnableTargetData plan;
  plan.column = 4;
  plan.row = 1;
  plan.typedata = Rerora::Targets::TargetBase::GetTypeData(TargetType::Bullseye);
  // The plan's own cell is filled first, as the extension only adds the cells the rail passes
  // over.
  logic.onTargetSpawnedFillMatrix(4, 1, plan.typedata);
  logic.addHorizontalMovement(plan);
  EXPECT_EQ(plan.moveXDistance, 2);
  // The plan's column moves to the low end of the rail: 4 with a distance of 2 becomes 2, and the
  // rail spans columns 2 to 4.
  EXPECT_EQ(plan.column, 2);
  EXPECT_EQ(logic.Cell(3, 1), 1);
  EXPECT_EQ(logic.Cell(2, 1), 1);
}

TEST_F(SpawnGridTest, AnchorsOfTheTypes) {
  EXPECT_EQ(TargetsSpawnLogic::getCellAnchorPosition(0, 0, TargetType::Bullseye), (engine::Vector2{-0.405f, 0.28f}));
  EXPECT_EQ(TargetsSpawnLogic::getCellAnchorPosition(4, 2, TargetType::Bullseye), (engine::Vector2{0.4f, 0.755f}));
  EXPECT_EQ(TargetsSpawnLogic::getCellAnchorPosition(2, 0, TargetType::HalfBullseyeTop), (engine::Vector2{0, 1.0f}));
  // Row 4 is off the grid, and a place off the grid gives the zero vector.
  EXPECT_EQ(TargetsSpawnLogic::getCellAnchorPosition(1, 4, TargetType::Bullseye), (engine::Vector2{}));
  // A corner target keeps the place of its template, so it has no anchor even for a cell on the
  // grid.
  EXPECT_EQ(TargetsSpawnLogic::getCellAnchorPosition(1, 1, TargetType::TopLeftAngle), (engine::Vector2{}));
}

}  // namespace
