// The grid of the goal mouth, the dives' footprints and collision checks, and
// the dive routine that slides the keeper onto the ball.

#include "match/keeper/GoalkeeperAnimation.h"

#include <atomic>
#include <cstdlib>
#include <limits>
#include <new>
#include <vector>

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/animation/Animator.h"
#include "match/anim/AnimatorHandler.h"
#include "match/keeper/GoalkeeperBehaviour.h"
#include "match/keeper/GoalkeeperUtils.h"
#include "testing/EngineFixture.h"

namespace {

// Allocations made on this thread while counting is on.
std::atomic<bool> g_counting{false};
// Atomic because the replaced operators below serve the whole program, whichever thread calls
// them. CollisionChecksAllocateNothing resets it before use, so counts from an earlier test do not
// matter.
std::atomic<int> g_allocations{0};

}  // namespace

// Every plain form is replaced together, so each block goes back the way it came.
namespace {

// Counts the request before trying it, and only while g_counting is set. A request for zero bytes
// becomes one byte, because malloc(0) may return null and the throwing forms below would take that
// for a failure.
void* Allocate(std::size_t size) {
  if (g_counting.load(std::memory_order_relaxed)) g_allocations.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(size == 0 ? 1 : size);
}

}  // namespace

// The throwing forms may not return null, so a failed malloc becomes bad_alloc here. The nothrow
// forms further down pass the null on instead.
void* operator new(std::size_t size) {
  if (void* p = Allocate(size)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
  if (void* p = Allocate(size)) return p;
  throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
// Kept out of line so the compiler never pairs this file's deletes with malloc.
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete[](void* p) noexcept { std::free(p); }
// The sized forms ignore the size, as free needs only the pointer. They must be replaced too,
// since the compiler may choose them for blocks that came from Allocate.
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

namespace {

using Rerora::Goalkeeper::CellOffset;
using Rerora::Goalkeeper::GKCellColumn;
using Rerora::Goalkeeper::GKCellRow;
using Rerora::Goalkeeper::GoalkeeperAnimation;
using Rerora::Goalkeeper::GoalkeeperUtils;
using Rerora::Goalkeeper::Hitbox;
using Rerora::Goalkeeper::HitboxCell;
using engine::Vector2;
using engine::Vector3;

// Expected movements are written as multiples of W and H because offsets are fractions of a cell
// while dive movements are world distances.
constexpr float W = GoalkeeperUtils::kGKCellWidth;
constexpr float H = GoalkeeperUtils::kGKCellHeight;
// The value CheckCollision leaves in deltaMovementFull when no cell is in reach, and the one
// GetDistanceFromMain returns without main poses.
constexpr float kNoLimit = std::numeric_limits<float>::max();

// With the default margins the footprint fills its whole cell, so a target in that cell needs no
// movement.
HitboxCell Cell(int32_t x, int32_t y, CellOffset o = {}) {
  return HitboxCell{static_cast<GKCellColumn>(x), static_cast<GKCellRow>(y), o};
}

// Touching time comes from the frame alone: frame 18 at 60 per second is 0.3 s. The remaining
// fields keep their zero defaults.
Hitbox Box(int32_t frame, bool isMain, std::vector<HitboxCell> cells) {
  Hitbox h;
  h.frame = frame;
  h.isMain = isMain;
  h.cells = std::move(cells);
  return h;
}

// The limits here drive the expected values below: at most 0.5 sideways, 0.3 up and 0.2 down, at
// speeds from 0.8 to 1.5. Initialize is not called, so the clip length stays unknown and the grid
// tests need no animator.
GoalkeeperAnimation Dive(std::vector<Hitbox> boxes, bool mirrored = true) {
  GoalkeeperAnimation a;
  a.clipName = "Dive";
  a.canBeMirrored = mirrored;
  a.maxMovement = {0.5f, 0.3f};
  a.minYMovment = -0.2f;
  a.minSpeed = 0.8f;
  a.maxSpeed = 1.5f;
  a.hitboxes = std::move(boxes);
  a.OnLoaded();
  return a;
}

class GridTest : public EngineFixture {};

TEST_F(GridTest, WorldPointsFallInCellsOfTheKeepersOwnFrame) {
  auto* keeper = CreateObject("Keeper")->transform();
  keeper->SetPosition({1, 0, 5});
  // Facing the other way: the keeper's +x is the world's -x.
  keeper->SetEulerAngles({0, 180, 0});
  struct Case {
    Vector3 local;
    int32_t column, row;
    Vector2 offset;
    bool isOut;
  };
  // The first point lies one and a half cells in from the +x edge and two and a half rows up, so
  // it is the middle of column 1, row 2. Points off the grid are not dropped: they keep the
  // nearest edge cell, and the overshoot shows in the offset.
  const Case cases[] = {
      {{3.66f - 1.5f * W, 2.5f * H, 0}, 1, 2, {0.5f, 0.5f}, false},
      {{0, 0.1f, 0}, 3, 0, {0.5f, 0.1f / H}, false},
      // Above the bar: the top row, offset past 1.
      {{0, 3.0f, 0}, 3, 3, {0.5f, 3.0f / H - 3}, true},
      // Outside either post: the edge column, offset outside 0..1.
      {{-4.0f, 1.0f, 0}, 6, 1, {(3.66f + 4.0f) / W - 6, 1.0f / H - 1}, true},
      {{4.0f, 1.0f, 0}, 0, 1, {(3.66f - 4.0f) / W, 1.0f / H - 1}, true},
  };
  for (const Case& c : cases) {
    // Column and row make a two-digit label for a failing case, such as 12 for column 1, row 2.
    SCOPED_TRACE(c.column * 10 + c.row);
    const auto p = GoalkeeperUtils::WorldToGrid(*keeper, keeper->TransformPoint(c.local), true);
    EXPECT_EQ(static_cast<int32_t>(p.column), c.column);
    EXPECT_EQ(static_cast<int32_t>(p.row), c.row);
    EXPECT_NEAR(p.offset.x, c.offset.x, 1e-4);
    EXPECT_NEAR(p.offset.y, c.offset.y, 1e-4);
    // The round trip must hold for the points off the grid as well, which works only because their
    // offsets are not clamped.
    EXPECT_EQ(p.isOut, c.isOut);
    // And back again.
    const Vector3 back = GoalkeeperUtils::GridToWorld(keeper->position(), keeper->rotation(), p.column, p.row, p.offset);
    EXPECT_NEAR(Vector3::Distance(back, keeper->TransformPoint({c.local.x, c.local.y, 0})), 0, 1e-4);
  }
}

TEST_F(GridTest, FootprintsLoseTheirMarginsAndMirrorTheSides) {
  const CellOffset o{0.1f, 0.3f, 0.2f, 0.05f};
  const engine::Rect unit{0, 0, 1, 1};
  // Margins are given as left, right, top, bottom. The width is 1 - 0.1 - 0.3 = 0.6 and the height
  // 1 - 0.2 - 0.05 = 0.75. The rectangle starts at the left and bottom margins, and mirrored it
  // starts at the right margin, 0.3, with the same size.
  EXPECT_EQ(o.Remove(unit), (engine::Rect{0.1f, 0.05f, 0.6f, 0.75f}));
  EXPECT_EQ(o.RemoveMirrored(unit), (engine::Rect{0.3f, 0.05f, 0.6f, 0.75f}));
}

// Cells are compared index by index, so their order is part of what is expected.
struct CellsCase {
  const char* name;
  int32_t column, row;
  Vector2 offset;
  // column, row, offset x, offset y
  std::vector<std::tuple<int32_t, int32_t, float, float>> cells;
};

// Each listed offset is the same target point seen from another cell: 0.5 in column 3 is -0.5 in
// column 4, and 0.2 in column 3 is 1.2 in column 2. An offset of exactly 0.5 leans to the higher
// column. Leaning up, the cell above comes before the diagonal one; leaning down, the diagonal one
// comes first.
TEST_F(GridTest, TargetCellsAreTheOwnCellThenTheNeighboursItLeansTo) {
  const CellsCase cases[] = {
      {"halfway leans right and up", 3, 0, {0.5f, 0.5f}, {{3, 0, 0.5f, 0.5f}, {4, 0, -0.5f, 0.5f}, {3, 1, 0.5f, -0.5f}, {4, 1, -0.5f, -0.5f}}},
      {"left and down", 3, 1, {0.2f, 0.3f}, {{3, 1, 0.2f, 0.3f}, {2, 1, 1.2f, 0.3f}, {2, 0, 1.2f, 1.3f}, {3, 0, 0.2f, 1.3f}}},
      {"upper half of High reaches no row", 2, 2, {0.7f, 0.6f}, {{2, 2, 0.7f, 0.6f}, {3, 2, -0.3f, 0.6f}}},
      {"lower half of Top gets High", 2, 3, {0.4f, 0.2f}, {{2, 3, 0.4f, 0.2f}, {1, 3, 1.4f, 0.2f}, {1, 2, 1.4f, 1.2f}, {2, 2, 0.4f, 1.2f}}},
      {"first column has nothing further out", 0, 0, {0.3f, 0.7f}, {{0, 0, 0.3f, 0.7f}, {0, 1, 0.3f, -0.3f}}},
      {"last column has nothing further out", 6, 2, {0.6f, 0.4f}, {{6, 2, 0.6f, 0.4f}, {6, 1, 0.6f, 1.4f}}},
      {"Mid reaches up", 4, 1, {0.5f, 0.5f}, {{4, 1, 0.5f, 0.5f}, {5, 1, -0.5f, 0.5f}, {4, 2, 0.5f, -0.5f}, {5, 2, -0.5f, -0.5f}}},
  };
  // One dive serves all cases, so a longer list is followed by shorter ones and cellsCount has to
  // be set afresh by each call. Entries past it may be left over.
  GoalkeeperAnimation a = Dive({});
  for (const CellsCase& c : cases) {
    SCOPED_TRACE(c.name);
    a.fillCells(static_cast<GKCellColumn>(c.column), static_cast<GKCellRow>(c.row), c.offset);
    ASSERT_EQ(a.cellsCount, static_cast<int32_t>(c.cells.size()));
    for (size_t i = 0; i < c.cells.size(); ++i) {
      const auto [col, row, ox, oy] = c.cells[i];
      EXPECT_EQ(static_cast<int32_t>(a.columns[i]), col) << i;
      EXPECT_EQ(static_cast<int32_t>(a.rows[i]), row) << i;
      EXPECT_NEAR(a.offsets[i].x, ox, 1e-6) << i;
      EXPECT_NEAR(a.offsets[i].y, oy, 1e-6) << i;
    }
  }
}

// For a result of false only deltaMovementFull of the expected value is compared.
struct CollisionCase {
  const char* name;
  std::vector<Hitbox> boxes;
  int32_t column, row;
  Vector2 offset;
  float impact;
  bool opponent;
  bool result;
  GoalkeeperAnimation::Collision expected;
};

// The speed is the pose's time over the impact time. Frame 18 meets an impact at 0.3 s at speed 1,
// but one at 0.43 s needs 0.3 / 0.43, about 0.7, which is under the 0.8 minimum: the player's
// keeper gets 0.8 and no save, the opponent's keeps 0.7 and saves. Frame 240 would need a speed
// above 13, so that pose is invalid and its speed is held at 1.5.
TEST_F(GridTest, CollisionCheckFindsTheNearestReachablePose) {
  const CellOffset sides{0.6f, 0, 0, 0};  // footprint x in [0.6, 1), mirrored [0, 0.4)
  // A target at 0.2 is 0.4 of a cell short of a footprint starting at 0.6, and columns count from
  // +x, so the keeper moves 0.4 W toward +x. In the case too far up the footprint ends at 0.1 and
  // the target is at 0.9: the full movement is 0.8 H, while the clamped one stops at 0.3.
  const CollisionCase cases[] = {
      {"footprint holds the target", {Box(18, false, {Cell(1, 2)})}, 1, 2, {0.5f, 0.5f}, 0.3f, false, true,
       {{0, 0}, {0, 0}, 1, false, true, false, 0}},
      {"mirrored onto the far side", {Box(18, true, {Cell(1, 2)})}, 5, 2, {0.5f, 0.5f}, 0.3f, false, true,
       {{0, 0}, {0, 0}, 1, true, true, true, 0}},
      {"short by 0.4 of a cell: moves toward +x", {Box(18, false, {Cell(1, 2, sides)})}, 1, 2, {0.2f, 0.5f}, 0.3f,
       false, true, {{0.4f * W, 0}, {0.4f * W, 0}, 1, false, true, false, 0}},
      {"the mirrored footprint holds it", {Box(18, false, {Cell(1, 2, sides)})}, 5, 2, {0.2f, 0.5f}, 0.3f, false, true,
       {{0, 0}, {0, 0}, 1, true, true, false, 0}},
      {"too far up: reachable but no save, delta clamped", {Box(18, false, {Cell(1, 2, {0, 0, 0.9f, 0})})}, 1, 2,
       {0.5f, 0.9f}, 0.3f, false, true, {{0, 0.3f}, {0, 0.8f * H}, 1, false, false, false, 0}},
      {"too slow for the player's keeper", {Box(18, false, {Cell(1, 2)})}, 1, 2, {0.5f, 0.5f}, 0.43f, false, true,
       {{0, 0}, {0, 0}, 0.8f, false, false, false, 0}},
      {"the opponent's keeper accepts it", {Box(18, false, {Cell(1, 2)})}, 1, 2, {0.5f, 0.5f}, 0.43f, true, true,
       {{0, 0}, {0, 0}, 18 / 60.0f / 0.43f, false, true, false, 0}},
      {"valid best stays against a nearer invalid pose",
       {Box(18, false, {Cell(1, 2, sides)}), Box(240, true, {Cell(1, 2)})}, 1, 2, {0.5f, 0.5f}, 0.3f, false, true,
       {{0.1f * W, 0}, {0.1f * W, 0}, 1, false, true, false, 0}},
      {"invalid best is not left for a farther valid pose",
       {Box(240, false, {Cell(1, 2)}), Box(18, true, {Cell(1, 2, sides)})}, 1, 2, {0.5f, 0.5f}, 0.3f, false, true,
       {{0, 0}, {0, 0}, 1.5f, false, false, false, 0}},
      {"no cell in reach", {Box(18, false, {Cell(3, 0)})}, 1, 2, {0.5f, 0.5f}, 0.3f, false, false,
       {{0, 0}, {kNoLimit, kNoLimit}, 1, false, false, false, -1}},
  };
  for (const CollisionCase& c : cases) {
    SCOPED_TRACE(c.name);
    GoalkeeperAnimation a = Dive(c.boxes);
    GoalkeeperAnimation::Collision out;
    // Clamping is on for every case, so deltaMovement respects the dive's limits while
    // deltaMovementFull keeps the true distance.
    const bool got = a.CheckCollision(static_cast<GKCellColumn>(c.column), static_cast<GKCellRow>(c.row), c.offset,
                                      c.impact, true, out, c.opponent, 1);
    ASSERT_EQ(got, c.result);
    EXPECT_NEAR(out.deltaMovementFull.x, c.expected.deltaMovementFull.x, 1e-5);
    EXPECT_NEAR(out.deltaMovementFull.y, c.expected.deltaMovementFull.y, 1e-5);
    // The other fields mean nothing after a false result, so comparing them would pin down
    // leftovers.
    if (!got) continue;
    EXPECT_NEAR(out.deltaMovement.x, c.expected.deltaMovement.x, 1e-5);
    EXPECT_NEAR(out.deltaMovement.y, c.expected.deltaMovement.y, 1e-5);
    EXPECT_NEAR(out.speed, c.expected.speed, 1e-5);
    EXPECT_EQ(out.mirrored, c.expected.mirrored);
    EXPECT_EQ(out.willBlock, c.expected.willBlock);
    EXPECT_EQ(out.isMain, c.expected.isMain);
    EXPECT_EQ(out.hitboxId, c.expected.hitboxId);
  }
}

// Version 0 is raised to 1, which is still below the required 3. The check runs with isOpponent
// false, so the version limit holds for the player's own keeper as well.
TEST_F(GridTest, DivesNewerThanTheOpponentsAppAreNeverChosen) {
  GoalkeeperAnimation a = Dive({Box(18, true, {Cell(1, 2)})});
  a.minAppVer = 3;
  GoalkeeperAnimation::Collision out;
  for (auto [version, allowed] : {std::pair{2, false}, {3, true}, {0, false}}) {
    SCOPED_TRACE(version);
    EXPECT_EQ(a.CheckCollision(GKCellColumn::_2, GKCellRow::High, {0.5f, 0.5f}, 0.3f, true, out, false, version),
              allowed);
  }
  a.minAppVer = 1;
  // Versions below 1 count as 1.
  EXPECT_TRUE(a.CheckCollision(GKCellColumn::_2, GKCellRow::High, {0.5f, 0.5f}, 0.3f, true, out, false, -5));
}

// The dive and the result are built before counting starts, so only the checks themselves are
// measured. The loops cover all 28 cells of the grid, including edge columns and the rows with
// fewer neighbours.
TEST_F(GridTest, CollisionChecksAllocateNothing) {
  GoalkeeperAnimation a = Dive({Box(18, false, {Cell(1, 2), Cell(2, 2)}), Box(24, true, {Cell(0, 3), Cell(1, 3)})});
  GoalkeeperAnimation::Collision out;
  g_allocations = 0;
  g_counting = true;
  // The counter sees what it should.
  std::vector<int32_t> probe(8, 1);
  // Reads the probe's single allocation and clears the counter in one step, which proves the
  // replaced operators are in use and leaves only the checks to be counted.
  const int32_t seen = g_allocations.exchange(0);
  for (int32_t column = 0; column < 7; ++column)
    for (int32_t row = 0; row < 4; ++row)
      a.CheckCollision(static_cast<GKCellColumn>(column), static_cast<GKCellRow>(row), {0.3f, 0.7f}, 0.3f, true, out,
                       false, 1);
  // Counting stops before the expectations, whose macros may allocate on their own.
  g_counting = false;
  EXPECT_EQ(seen, 1);
  EXPECT_EQ(probe.size(), 8u);
  EXPECT_EQ(g_allocations.load(), 0);
}

// The first box is not a main pose, so it gives no distance. The added one has a right margin of
// 0.5, so its footprint spans 0 to 0.5 of the column and its centre is at 0.25. Mirrored, it lies
// in column 5 at 0.75, which is the same point with x negated because the keeper stands at the
// origin.
TEST_F(GridTest, DistanceFromTheMainPosesCentres) {
  GoalkeeperAnimation a = Dive({Box(18, false, {Cell(1, 2)})});
  const Vector3 origin{0, 0, 0};
  EXPECT_EQ(a.GetDistanceFromMain(origin, engine::Quaternion::identity(), false, {0, 1, 0}), kNoLimit);
  a.hitboxes.push_back(Box(20, true, {Cell(1, 2, {0, 0.5f, 0, 0})}));
  const Vector3 centre = GoalkeeperUtils::GridToWorld(origin, engine::Quaternion::identity(), GKCellColumn::_2,
                                                      GKCellRow::High, {0.25f, 0.5f});
  EXPECT_NEAR(a.GetDistanceFromMain(origin, engine::Quaternion::identity(), false, centre), 0, 1e-5);
  // Mirrored: the same footprint on the other side of the keeper.
  const Vector3 mirrored{-centre.x, centre.y, 0};
  EXPECT_NEAR(a.GetDistanceFromMain(origin, engine::Quaternion::identity(), true, mirrored), 0, 1e-5);
}

// The dive routine on a keeper with a real animator.
class DiveMoveTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    auto* keeperObject = CreateObject("Keeper");
    keeper = keeperObject->AddComponent<Rerora::Goalkeeper::GoalkeeperBehaviour>();
    // Awake loads no dives while the catalogue name is empty, which keeps these tests to the one
    // dive built below.
    keeper->catalogue.clear();
    model = CreateObject("Model", keeperObject);
    animator = model->AddComponent<engine::Animator>();
    ASSERT_TRUE(animator->SetController("Goalkeeper"));
    handler = model->AddComponent<AnimatorHandler>();
    keeper->GKGraphics = engine::Ref<engine::GameObject>(model);
    dive = Dive({Box(18, true, {Cell(1, 2)})});
    // Dive() has already hashed its placeholder name, so OnLoaded must run again after the change
    // or Play would look for the wrong states.
    dive.clipName = "SaveHigh_Near_02";
    dive.OnLoaded();
  }

  // Dives slide the model and not the keeper object above it, so positions are read from the
  // model.
  Vector3 Position() const { return model->transform()->position(); }

  Rerora::Goalkeeper::GoalkeeperBehaviour* keeper = nullptr;
  engine::GameObject* model = nullptr;
  engine::Animator* animator = nullptr;
  AnimatorHandler* handler = nullptr;
  GoalkeeperAnimation dive;
};

TEST_F(DiveMoveTest, ADiveThatWillNotSaveSlidesThenTakesBackItsHeight) {
  dive.Play(*keeper, false, *handler, 0.3f, {0.4f, 0.2f}, 3.0f, true, {1, 1, 1}, false);
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("SaveHigh_Near_02_mirrored"));
  // Never faster than 2.5.
  EXPECT_FLOAT_EQ(animator->speed(), 2.5f);
  StepFrames(18);  // 0.3 s
  // The tolerance allows for one frame's share of the slide, 0.4 / 18 or about 0.02, as the impact
  // itself may fall on the next step.
  EXPECT_NEAR(Position().x, 0.4f, 0.4f / 18 + 1e-4);
  Step();
  // At the impact the whole movement is in, with no extra movement and no freeze.
  EXPECT_NEAR(Position().x, 0.4f, 1e-5);
  EXPECT_GT(animator->speed(), 0.0f);
  StepFrames(14);
  EXPECT_NEAR(Position().x, 0.4f, 1e-5) << "the sideways part stays";
  EXPECT_NEAR(Position().y, 0.0f, 1e-5);
  EXPECT_FLOAT_EQ(animator->speed(), 1.0f);
}

// The impact at 0.3 s lies within the 19 frames, so the model stands at the full movement plus the
// extra z of 0.3, and the extra height of 5 must not show. The freeze is short: two frames later
// the speed is back at 1.
TEST_F(DiveMoveTest, ASaveFreezesOnItsTouchingPoseAndAddsTheExtraMovement) {
  dive.Play(*keeper, true, *handler, 0.3f, {0.4f, 0.2f}, 1.0f, false, {0, 5, 0.3f}, true);
  StepFrames(19);
  EXPECT_NEAR(Position().x, 0.4f, 1e-5);
  EXPECT_NEAR(Position().y, 0.2f, 1e-5);
  EXPECT_NEAR(Position().z, 0.3f, 1e-5) << "the extra movement leaves out its height";
  EXPECT_FLOAT_EQ(animator->speed(), 0.0f);
  StepFrames(2);
  EXPECT_FLOAT_EQ(animator->speed(), 1.0f);
}

// The movement is checked before any frame is stepped, so Play itself has to apply it rather than
// wait for the next frame. The height is still taken back afterwards. A negative impact time
// behaves like zero.
TEST_F(DiveMoveTest, NoTimeLeftAppliesTheWholeMovementAtOnce) {
  for (const float impact : {0.0f, -0.2f}) {
    SCOPED_TRACE(impact);
    model->transform()->SetPosition({});
    dive.Play(*keeper, false, *handler, impact, {0.4f, 0.2f}, 1.0f, false, {}, false);
    EXPECT_NEAR(Position().x, 0.4f, 1e-6);
    EXPECT_NEAR(Position().y, 0.2f, 1e-6);
    StepFrames(16);
    EXPECT_NEAR(Position().y, 0.0f, 1e-5);
  }
}

// Waiting keeps the touching pose on time: 0.4 s at speed 0.5 uses 0.2 s of the clip, and so do
// the 0.222 s left after the wait at speed 0.9.
TEST_F(DiveMoveTest, ASlowSaveWaitsAndThenPlaysAtTheSlowestGoodSpeed) {
  // Speed 0.5 with an impact in 0.4 s: the dive waits 0.4 * (1 - 0.5 / 0.9) s and plays at 0.9.
  keeper->perfectPlungeTargetInPlane = {0, 1.5f, 0};
  dive.Play(*keeper, true, *handler, 0.4f, {}, 0.5f, false, {}, true);
  EXPECT_FALSE(animator->GetCurrentAnimatorStateInfo(0).IsName("SaveHigh_Near_02"));
  // The wait is about 0.178 s, or 10.7 frames, so the dive has begun by the eleventh.
  StepFrames(11);
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("SaveHigh_Near_02"));
  EXPECT_FLOAT_EQ(animator->speed(), 0.9f);
  // A low ball far to the side does not wait.
  keeper->perfectPlungeTargetInPlane = {2.5f, 0.3f, 0};
  dive.Play(*keeper, true, *handler, 0.4f, {}, 0.5f, true, {}, true);
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("SaveHigh_Near_02_mirrored"));
  EXPECT_FLOAT_EQ(animator->speed(), dive.minSpeed);
}

}  // namespace
