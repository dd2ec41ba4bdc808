#include "match/net/GoalNetPhysics.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Time.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "match/ball/BallPhysics.h"
#include "match/control/GameplayManager.h"
#include "match/net/FlatNetMesh.h"
#include "testing/EngineFixture.h"
#include "testing/match/MatchTestFixture.h"

namespace {

using engine::Vector3;

using match_test::ManualClock;

using match_test::FlatNet;

class GoalNetPhysicsTest : public match_test::MatchServicesTest<ManualClock> {
 protected:
  void SetUp() override {
    MatchServicesTest::SetUp();
    clock = services.get();
  }
  // `slant` leans the net back: z falls by that much per metre of height.
  GoalNetPhysics* MakeNet(int columns, int rows, float cellSize = 0.2f, float slant = 0) {
    auto* go = CreateObject("Net");
    std::shared_ptr<engine::Mesh> mesh = FlatNet(columns, rows);
    if (slant != 0) {
      std::vector<Vector3> leaning = mesh->vertices();
      for (Vector3& v : leaning) v.z -= slant * v.y;
      mesh->SetVertices(leaning);
      mesh->RecalculateBounds();
    }
    go->AddComponent<engine::MeshFilter>()->SetSharedMesh(mesh);
    go->AddComponent<engine::MeshRenderer>();
    go->SetActive(false);
    auto* net = go->AddComponent<GoalNetPhysics>();
    net->cellSize = cellSize;
    go->SetActive(true);
    goalLine = CreateObject("GoalCenter")->transform();
    net->goalCenter = goalLine;
    return net;
  }

  ManualClock* clock = nullptr;
  engine::Transform* goalLine = nullptr;
};

TEST_F(GoalNetPhysicsTest, InitialisesOverFramesPinningTheBorder) {
  GoalNetPhysics* net = MakeNet(8, 4);
  EXPECT_FALSE(net->inited);
  StepFrames(3);
  EXPECT_FALSE(net->inited);
  StepFrames(200);
  ASSERT_TRUE(net->inited);
  EXPECT_EQ(net->particles.size(), 45u);
  EXPECT_EQ(net->tris.size(), 64u);
  int pinned = 0;
  for (const auto& p : net->particles) pinned += p.dynamic ? 0 : 1;
  EXPECT_EQ(pinned, 2 * 9 + 2 * 3);
  // One constraint per inner edge, sorted by particle.
  EXPECT_EQ(net->constraints.size(), 3u * 32 + 8 + 4 - 2 * (8 + 4));
  for (size_t i = 1; i < net->constraints.size(); ++i) {
    const auto& a = net->constraints[i - 1];
    const auto& b = net->constraints[i];
    EXPECT_TRUE(a.i0 < b.i0 || (a.i0 == b.i0 && a.i1 < b.i1));
  }
}

TEST_F(GoalNetPhysicsTest, BallSweptIntoTheNetHitsAndMovesTheCloth) {
  GoalNetPhysics* net = MakeNet(8, 4);
  net->InitializeNow();
  ASSERT_TRUE(net->inited);
  const auto rest = net->particles;

  // Untouched, the net neither moves nor sags.
  for (int i = 0; i < 30; ++i) net->Tick(0.1f * static_cast<float>(i), 1 / 60.0f);
  for (size_t i = 0; i < rest.size(); ++i) EXPECT_TRUE(net->particles[i].x0.ExactlyEquals(rest[i].x0));

  // Ending in front of the goal line: no hit however close.
  GoalNetPhysics::Hit hit;
  EXPECT_FALSE(net->SphereCast({0.2f, 1.1f, 0.5f}, 0.166f, {0, 0, -10}, 0.01f, hit, false));

  clock->now = 1;
  ASSERT_TRUE(net->SphereCast({0.2f, 1.1f, -0.7f}, 0.166f, {0, 0, -20}, 1 / 60.0f, hit, false));
  EXPECT_NEAR(hit.normal.z, 1.0f, 1e-5);
  EXPECT_NEAR(hit.point.z, -1.0f, 1e-5);
  EXPECT_LT(hit.j.z, 0.0f);
  EXPECT_FLOAT_EQ(net->lastHitTime, 1.0f);
  EXPECT_GE(hit.triangleIndex, 0);

  // Wakes: the touched particles move away from the ball; the border stays.
  for (int i = 1; i <= 10; ++i) net->Tick(1 + 0.016f * static_cast<float>(i), 0.016f);
  float deepest = 0;
  for (size_t i = 0; i < rest.size(); ++i) {
    if (!rest[i].dynamic) {
      EXPECT_TRUE(net->particles[i].x0.ExactlyEquals(rest[i].x0));
    }
    deepest = std::min(deepest, net->particles[i].x0.z - rest[i].x0.z);
  }
  EXPECT_LT(deepest, -0.01f);

  // Three seconds after the last hit it freezes in its shape.
  const auto moved = net->particles;
  net->Tick(4.5f, 0.016f);
  for (size_t i = 0; i < moved.size(); ++i) EXPECT_TRUE(net->particles[i].x0.ExactlyEquals(moved[i].x0));
}

TEST_F(GoalNetPhysicsTest, OverlapPushesBackAndMovingAwayGivesNoHit) {
  GoalNetPhysics* net = MakeNet(8, 4);
  net->InitializeNow();
  GoalNetPhysics::TriHit th;
  const auto& t0 = net->tris[20];
  const Vector3 centre = (net->particles[static_cast<size_t>(t0.i0)].x0 + net->particles[static_cast<size_t>(t0.i1)].x0 +
                          net->particles[static_cast<size_t>(t0.i2)].x0) /
                         3;
  // Overlapping at the start: ratio 0, positive depth.
  ASSERT_TRUE(net->SphereTriIntersection(centre + Vector3{0, 0, 0.1f}, centre + Vector3{0, 0, 0.05f}, 0.166f, t0.i0,
                                         t0.i1, t0.i2, th));
  EXPECT_FLOAT_EQ(th.ratio, 0);
  EXPECT_NEAR(th.depth, 0.066f, 1e-5);

  // Overlapping while moving away toward the pitch: no hit, yet the
  // triangle is pushed back by depth + 0.04.
  GoalNetPhysics::Hit hit;
  const float before = net->particles[static_cast<size_t>(t0.i0)].x0.z;
  EXPECT_FALSE(net->SphereCast(centre + Vector3{0, 0, 0.1f}, 0.166f, {0, 0, 5}, 0.01f, hit, false));
  EXPECT_NEAR(net->particles[static_cast<size_t>(t0.i0)].x0.z, before - 0.106f, 1e-5);
  EXPECT_LT(net->lastHitTime, 0.0f);
}

TEST_F(GoalNetPhysicsTest, CandidatesAndCellsStayBounded) {
  // Dense: far more triangles under one sweep than the buffers hold.
  GoalNetPhysics* net = MakeNet(60, 30, 1.0f);
  net->InitializeNow();
  for (const auto& cell : net->cells) EXPECT_LE(cell.count, GoalNetPhysics::Cell::kSlots);
  // The candidates are the cells' triangles, each once, in the order the cells
  // first give them, x then y then z, up to the bound.
  struct Sweep {
    const char* what;
    Vector3 from, velocity;
    bool capped;
  };
  const Sweep sweeps[] = {
      {"through many cells", {0, 1.2f, -0.5f}, {0, 0, -60}, true},
      {"a short one after it", {0.3f, 0.6f, -0.9f}, {0, 0, -3}, false},
      {"the long one again", {0, 1.2f, -0.5f}, {0, 0, -60}, true},
  };
  for (const Sweep& sweep : sweeps) {
    SCOPED_TRACE(sweep.what);
    GoalNetPhysics::Hit hit;
    net->SphereCast(sweep.from, 0.166f, sweep.velocity, 1 / 60.0f, hit, false);
    const Vector3 end = sweep.from + sweep.velocity / 60.0f;
    const Vector3 centre = (sweep.from + end) * 0.5f, span = end - sweep.from;
    const Vector3 half = Vector3{0.332f + std::fabs(span.x), 0.332f + std::fabs(span.y), 0.332f + std::fabs(span.z)} * 0.5f;
    int32_t x0, y0, z0, x1, y1, z1;
    net->GetCellIndices(centre - half, centre + half, x0, y0, z0, x1, y1, z1);
    std::vector<int16_t> want;
    for (int32_t x = x0; x <= x1; ++x)
      for (int32_t y = y0; y <= y1; ++y)
        for (int32_t z = z0; z <= z1; ++z) {
          const GoalNetPhysics::Cell& cell = net->CellAt(x, y, z);
          for (int32_t k = 0; k < cell.count; ++k)
            if (want.size() < GoalNetPhysics::kMaxTrisFound && std::find(want.begin(), want.end(), cell[k]) == want.end())
              want.push_back(cell[k]);
        }
    EXPECT_EQ(net->trisFoundCount == GoalNetPhysics::kMaxTrisFound, sweep.capped);
    EXPECT_GT(net->trisFoundCount, 0);
    EXPECT_EQ(std::vector<int16_t>(net->trisFound.begin(), net->trisFound.begin() + net->trisFoundCount), want);
  }

  GoalNetPhysics::Cell cell;
  for (int16_t i = 0; i < 30; ++i) cell.Add(i);
  EXPECT_EQ(cell.count, GoalNetPhysics::Cell::kSlots);
  EXPECT_EQ(cell[99], 0);
  cell.Remove(3);
  EXPECT_EQ(cell[3], 23);
  EXPECT_EQ(cell.count, GoalNetPhysics::Cell::kSlots - 1);

  // A removed index stays behind in the slot past count: it is no longer in the cell.
  struct Stale {
    const char* what;
    int16_t filled;
    int16_t removed;
  };
  const Stale stale[] = {
      {"an emptied cell", 1, 0},
      {"the last of the first eight", 8, 7},
      {"in the second eight", 12, 11},
      {"in the third eight", 20, 19},
  };
  for (const Stale& c : stale) {
    SCOPED_TRACE(c.what);
    GoalNetPhysics::Cell fresh;
    for (int16_t i = 0; i < c.filled; ++i) fresh.Add(i);
    fresh.Remove(c.removed);
    const GoalNetPhysics::Cell once = fresh;
    fresh.Remove(c.removed);
    EXPECT_EQ(fresh.count, c.filled - 1);
    EXPECT_EQ(fresh.slots, once.slots);
  }
}

TEST_F(GoalNetPhysicsTest, CellIndicesAreTheClampedFloorAndCeiling) {
  GoalNetPhysics* net = MakeNet(2, 2);
  net->bounds.SetMinMax({0, 0, 0}, {6, 1, 1});
  net->boundsToIndices = {1, 1, 1};
  net->cellsWidth = 6, net->cellsHeight = 1, net->cellsLength = 0;
  auto clamped = [](double v, int32_t count) {
    return std::clamp(static_cast<int32_t>(v), 0, std::max(0, count - 1));
  };
  std::vector<float> values{-0.0f, 0.0f, 1e-30f, 4.0f, 5.0f, 6.0f, std::nextafter(5.0f, 0.0f),
                            std::nextafter(5.0f, 9.0f), std::numeric_limits<float>::quiet_NaN()};
  for (float v = -3.0f; v < 9.0f; v += 0.0625f) values.push_back(v);
  for (float v = -2.9f; v < 9.0f; v += 0.37f) values.push_back(v);
  for (const float v : values) {
    SCOPED_TRACE(v);
    int32_t x0, y0, z0, x1, y1, z1;
    net->GetCellIndices({v, v, v}, {v, v, v}, x0, y0, z0, x1, y1, z1);
    const GoalNetPhysics::CellSpan span = net->SpanOf(GoalNetPhysics::Lanes{v, v, v, v});
    EXPECT_EQ((std::array<int32_t, 6>{span.lo[0], span.lo[1], span.lo[2], span.hi[0], span.hi[1], span.hi[2]}),
              (std::array<int32_t, 6>{x0, y0, z0, x1, y1, z1}));
    const bool nan = std::isnan(v);
    EXPECT_EQ(x0, nan ? 0 : clamped(std::floor(v), 6));
    EXPECT_EQ(x1, nan ? 0 : clamped(std::ceil(v), 6));
    EXPECT_EQ(y0, 0);
    EXPECT_EQ(y1, 0);
    EXPECT_EQ(z0, 0);
    EXPECT_EQ(z1, 0);
  }
}

// A move leaves every old cell, then takes every new one, in that order; the
// slots (stale ones included) must come out as that plain sequence leaves them.
TEST_F(GoalNetPhysicsTest, MovedTrianglesLeaveTheirSlotsAsLeavingThenTakingWould) {
  GoalNetPhysics* net = MakeNet(2, 2);
  net->cellsWidth = 4, net->cellsHeight = 3, net->cellsLength = 3;
  using Range = std::array<int32_t, 6>;
  const Range empty{0, 0, 0, -1, -1, -1};
  struct Move {
    const char* what;
    Range from, to;
  };
  const Move moves[] = {
      {"first cells", empty, {0, 0, 0, 1, 1, 1}},
      {"grows at one edge", {0, 0, 0, 1, 1, 1}, {0, 0, 0, 1, 1, 2}},
      {"shrinks at one edge", {0, 0, 0, 2, 1, 1}, {1, 0, 0, 2, 1, 1}},
      {"shifts on two axes", {0, 0, 0, 1, 1, 1}, {1, 1, 0, 2, 2, 1}},
      {"jumps clear of its cells", {0, 0, 0, 0, 0, 0}, {3, 2, 2, 3, 2, 2}},
      {"the whole grid", {1, 1, 1, 2, 1, 1}, {0, 0, 0, 3, 2, 2}},
  };
  // Crowded cells, some of them full (the triangle was dropped from those), in a shuffled order.
  auto fill = [&](GoalNetPhysics& into) {
    into.cells.assign(36, GoalNetPhysics::Cell{});
    for (size_t c = 0; c < into.cells.size(); ++c) {
      const int32_t n = c % 5 == 0 ? GoalNetPhysics::Cell::kSlots : static_cast<int32_t>(c % 7) * 3;
      for (int32_t k = 0; k < n; ++k) into.cells[c].Add(static_cast<int16_t>(100 + (k * 7 + static_cast<int32_t>(c)) % 50));
    }
  };
  for (const Move& move : moves) {
    SCOPED_TRACE(move.what);
    for (const int16_t id : {int16_t{3}, int16_t{60}}) {
      fill(*net);
      GoalNetPhysics::Tri tri;
      const auto [x0, y0, z0, x1, y1, z1] = move.from;
      tri.x0 = x0, tri.y0 = y0, tri.z0 = z0, tri.x1 = x1, tri.y1 = y1, tri.z1 = z1;
      for (int32_t x = x0; x <= x1; ++x)
        for (int32_t y = y0; y <= y1; ++y)
          for (int32_t z = z0; z <= z1; ++z) net->CellAt(x, y, z).Add(id);
      std::vector<GoalNetPhysics::Cell> want = net->cells;
      auto at = [&](int32_t x, int32_t y, int32_t z) -> GoalNetPhysics::Cell& {
        return want[static_cast<size_t>(x + net->cellsWidth * (y + net->cellsHeight * z))];
      };
      for (int32_t x = x0; x <= x1; ++x)
        for (int32_t y = y0; y <= y1; ++y)
          for (int32_t z = z0; z <= z1; ++z) at(x, y, z).Remove(id);
      const auto [nx0, ny0, nz0, nx1, ny1, nz1] = move.to;
      for (int32_t x = nx0; x <= nx1; ++x)
        for (int32_t y = ny0; y <= ny1; ++y)
          for (int32_t z = nz0; z <= nz1; ++z) at(x, y, z).Add(id);
      tri.MoveToCells(*net, id, move.to);
      EXPECT_EQ((Range{tri.x0, tri.y0, tri.z0, tri.x1, tri.y1, tri.z1}), move.to);
      for (size_t c = 0; c < want.size(); ++c) {
        ASSERT_EQ(net->cells[c].count, want[c].count) << c;
        ASSERT_EQ(net->cells[c].slots, want[c].slots) << c;
      }
    }
  }
}

// The springs are taken several at once; every force must come out as one
// spring at a time gives it, bit for bit, whatever the springs' count.
TEST_F(GoalNetPhysicsTest, SpringsGiveTheForcesOfOneSpringAtATime) {
  GoalNetPhysics* net = MakeNet(6, 4);
  net->InitializeNow();
  const size_t all = net->constraints.size();
  ASSERT_GT(all, 12u);
  for (size_t i = 0; i < net->particles.size(); ++i) {
    GoalNetPhysics::VerletParticle& p = net->particles[i];
    const auto t = static_cast<float>(i);
    p.x0 += Vector3{0.013f * t, -0.007f * t, std::sin(t) * 0.05f};
    p.x1 = p.x0 - Vector3{0.001f * std::cos(t), 0.002f, -0.0005f * t};
    p.f = Vector3{0, -12, 0.1f * t};
  }
  // One spring's ends on the same spot: no direction, only damping.
  const GoalNetPhysics::VerletConstraint first = net->constraints.front();
  net->particles[static_cast<size_t>(first.i1)].x0 = net->particles[static_cast<size_t>(first.i0)].x0;
  for (size_t c = 0; c < all; ++c) {
    net->constraints[c].k = 100.0f + static_cast<float>(c);
    net->constraints[c].c = 0.2f + 0.01f * static_cast<float>(c % 5);
  }
  const auto springs = net->constraints;
  const auto particles = net->particles;
  for (const size_t count : {all, all - 1, all - 2, all - 3, size_t{3}}) {
    SCOPED_TRACE(count);
    net->constraints.assign(springs.begin(), springs.begin() + static_cast<std::ptrdiff_t>(count));
    net->particles = particles;
    std::vector<Vector3> want;
    for (const auto& p : particles) want.push_back(p.f);
    for (const auto& c : net->constraints) {
      const auto& a = particles[static_cast<size_t>(c.i0)];
      const auto& b = particles[static_cast<size_t>(c.i1)];
      const Vector3 delta = b.x0 - a.x0;
      const float length = std::sqrt(delta.x * delta.x + delta.y * delta.y + delta.z * delta.z);
      const Vector3 n = length > 0 ? Vector3{delta.x / length, delta.y / length, delta.z / length} : Vector3{};
      const Vector3 pull = n * (c.k * (length - c.d));
      want[static_cast<size_t>(c.i0)] += pull - (a.x0 - a.x1) * net->oodt * c.c;
      want[static_cast<size_t>(c.i1)] -= pull + (b.x0 - b.x1) * net->oodt * c.c;
    }
    net->ApplyConstraints();
    for (size_t i = 0; i < want.size(); ++i) ASSERT_TRUE(net->particles[i].f.ExactlyEquals(want[i])) << i;
  }
}

// A step takes the springs and the integration in one pass; it must leave
// every particle as the two halves one after the other do, and the mesh's
// buffer holding the new positions.
TEST_F(GoalNetPhysicsTest, StepIsTheSpringsThenTheIntegration) {
  GoalNetPhysics* net = MakeNet(6, 4);
  GoalNetPhysics* halves = MakeNet(6, 4);
  net->InitializeNow();
  halves->InitializeNow();
  for (size_t i = 0; i < net->particles.size(); ++i) {
    GoalNetPhysics::VerletParticle& p = net->particles[i];
    const auto t = static_cast<float>(i);
    p.x0 += Vector3{0.011f * t, std::cos(t) * 0.03f, -0.004f * t};
    p.x1 = p.x0 - Vector3{0.002f * std::sin(t), -0.001f, 0.0007f * t};
    // Pinned ones too: they keep gathering forces they never move by.
    p.f = Vector3{0.05f * t, -12, 0.3f};
  }
  halves->particles = net->particles;
  net->meshVertices.clear();
  for (int step = 0; step < 3; ++step) {
    SCOPED_TRACE(step);
    net->StepOnce();
    halves->ApplyConstraints();
    halves->Integrate();
    ASSERT_EQ(net->meshVertices.size(), net->particles.size());
    for (size_t i = 0; i < net->particles.size(); ++i) {
      const auto &got = net->particles[i], &want = halves->particles[i];
      ASSERT_TRUE(got.x0.ExactlyEquals(want.x0) && got.x1.ExactlyEquals(want.x1) && got.f.ExactlyEquals(want.f)) << i;
      ASSERT_TRUE(net->meshVertices[i].ExactlyEquals(got.x0)) << i;
    }
  }
}

TEST_F(GoalNetPhysicsTest, TimestepFollowsThePerformanceGrade) {
  EXPECT_EQ(GoalNetPhysics::TimestepIndex(0.0f), 0);
  EXPECT_EQ(GoalNetPhysics::TimestepIndex(0.5f), 1);  // 1.5 rounds to 2
  EXPECT_EQ(GoalNetPhysics::TimestepIndex(0.83f), 1);  // 2.5 rounds to 2
  EXPECT_EQ(GoalNetPhysics::TimestepIndex(1.0f), 2);
}

TEST_F(GoalNetPhysicsTest, PenetrationFixPutsABallBackInFront) {
  GoalNetPhysics* net = MakeNet(8, 4);
  net->InitializeNow();
  const int32_t tri = 20;
  const Vector3 front{0.2f, 1.0f, -0.6f};
  // This winding faces the net's normal away from the pitch.
  const bool frontPositive = net->IsOnPositiveSide(tri, front);
  EXPECT_FALSE(frontPositive);
  // Still in front and inside the net's box: unchanged.
  EXPECT_TRUE(net->FixPenetrationError(tri, front, frontPositive).ExactlyEquals(front));
  // Far behind the net: brought back to the triangle, a radius off it.
  const Vector3 behind{0.2f, 1.0f, -1.6f};
  const Vector3 fixed = net->FixPenetrationError(tri, behind, frontPositive);
  EXPECT_NEAR(std::fabs(fixed.z + 1.0f), 0.126f, 1e-4);
}

TEST_F(GoalNetPhysicsTest, FlyingBallIsCaughtByTheNet) {
  GoalNetPhysics* net = MakeNet(16, 8);
  net->InitializeNow();
  auto* go = CreateObject("Ball");
  go->SetTag("Ball");
  auto* ball = go->AddComponent<Rerora::Ball::BallPhysics>();
  ball->goalNet = net;
  Rerora::Player::PlayerShots::ShotData shot;
  shot.start = {0.3f, 0.126f, 16};
  shot.target = {0.1f, 1.2f, 0};
  shot.flyingTime = 0.8f;
  shot.strength = 0.5f;
  ASSERT_TRUE(ball->Shot(shot, true, false));
  for (int i = 0; i < 90; ++i) {
    clock->now += 1 / 60.0f;
    ball->Drive(clock->now, 1 / 60.0f);
    net->Tick(clock->now, 1 / 60.0f);
  }
  EXPECT_FALSE(ball->firstNetHit);
  EXPECT_EQ(ball->lastHit.colliderType, Rerora::Ball::BallPhysics::ColliderType::Net);
  // Held by the net, not through it.
  EXPECT_GT(ball->GetPosition().z, -1.6f);
}

// The cells are brought up to the particles only when one moved; a reference
// net brought up at every due refresh must give the very same sweeps.
TEST_F(GoalNetPhysicsTest, SkippedCellRefreshesGiveTheSameSweeps) {
  // Leaning, so that a push along the net's normal moves triangles across cells.
  constexpr float kSlant = 0.3f;
  GoalNetPhysics* net = MakeNet(16, 8, 0.2f, kSlant);
  GoalNetPhysics* reference = MakeNet(16, 8, 0.2f, kSlant);
  net->InitializeNow();
  reference->InitializeNow();
  clock->dt = 1 / 60.0f;
  // A point `ahead` metres in front of the net at rest.
  auto front = [](float x, float y, float ahead) { return Vector3{x, y, -1.0f - kSlant * y + ahead}; };

  struct Sweep {
    const char* what;
    int32_t framesBefore;
    Vector3 from, velocity;
    bool hits;
  };
  const Sweep sweeps[] = {
      {"asleep, box far beside the net", 1, front(9.0f, 1.0f, 0.2f), {0, 0, -20}, false},
      {"asleep, box above the net", 1, {0.3f, 4.0f, -0.8f}, {0, 0, -20}, false},
      {"asleep, overlapping while moving away: pushed", 1, front(0.5f, 1.1f, 0.03f), {0, 0, 5}, false},
      {"asleep after a push, box beside", 1, front(-9.0f, 1.0f, 0.2f), {0, 0, -20}, false},
      {"asleep after a push, box hitting", 1, front(0.45f, 1.15f, 0.3f), {0, 0, -20}, true},
      {"same frame, box hitting", 0, front(0.2f, 0.9f, 0.3f), {0, 0, -20}, true},
      {"awake, box far beside", 2, front(9.0f, 1.0f, 0.2f), {0, 0, -20}, false},
      {"awake, box hitting", 1, front(-0.6f, 1.3f, 0.25f), {1, 0, -15}, true},
      {"awake, box above", 3, {0.3f, 4.0f, -0.8f}, {0, 0, -20}, false},
      {"awake, box hitting again", 1, front(-2.0f, 0.8f, 0.25f), {0, -2, -20}, true},
      {"asleep again, box far beside", 240, front(9.0f, 1.0f, 0.2f), {0, 0, -20}, false},
      {"asleep again, overlapping: pushed", 1, front(1.2f, 1.6f, 0.03f), {0, 0, 5}, false},
      {"asleep again, box hitting", 1, front(1.25f, 1.55f, 0.5f), {0, 0, -40}, true},
  };
  for (const Sweep& sweep : sweeps) {
    SCOPED_TRACE(sweep.what);
    for (int32_t f = 0; f < sweep.framesBefore; ++f) {
      clock->now += clock->dt;
      StepFrames(1);
    }
    // The reference refreshes every triangle whenever a refresh is due.
    if (engine::Time::time() - reference->lastUpdateCellsTime > reference->dt)
      for (size_t t = 0; t < reference->tris.size(); ++t)
        reference->tris[t].UpdateCellIndices(*reference, static_cast<int32_t>(t));
    GoalNetPhysics::Hit got, want;
    const bool hit = net->SphereCast(sweep.from, 0.166f, sweep.velocity, 1 / 60.0f, got, false);
    ASSERT_EQ(hit, reference->SphereCast(sweep.from, 0.166f, sweep.velocity, 1 / 60.0f, want, false));
    EXPECT_EQ(hit, sweep.hits);
    EXPECT_TRUE(got.point.ExactlyEquals(want.point));
    EXPECT_TRUE(got.normal.ExactlyEquals(want.normal));
    EXPECT_TRUE(got.j.ExactlyEquals(want.j));
    EXPECT_EQ(got.distance, want.distance);
    EXPECT_EQ(got.triangleIndex, want.triangleIndex);
    ASSERT_EQ(net->trisFoundCount, reference->trisFoundCount);
    EXPECT_EQ(net->trisFound, reference->trisFound);
    for (size_t i = 0; i < net->particles.size(); ++i) {
      ASSERT_TRUE(net->particles[i].x0.ExactlyEquals(reference->particles[i].x0)) << i;
      ASSERT_TRUE(net->particles[i].x1.ExactlyEquals(reference->particles[i].x1)) << i;
    }
    for (size_t c = 0; c < net->cells.size(); ++c) {
      ASSERT_EQ(net->cells[c].count, reference->cells[c].count) << c;
      ASSERT_EQ(net->cells[c].slots, reference->cells[c].slots) << c;
    }
  }
  // Each triangle sits at most once in a cell, and only in the cells of its range.
  for (int32_t z = 0; z < net->cellsLength; ++z)
    for (int32_t y = 0; y < net->cellsHeight; ++y)
      for (int32_t x = 0; x < net->cellsWidth; ++x) {
        const GoalNetPhysics::Cell& cell = net->CellAt(x, y, z);
        for (int32_t k = 0; k < cell.count; ++k) {
          const GoalNetPhysics::Tri& tri = net->tris[static_cast<size_t>(cell[k])];
          EXPECT_TRUE(x >= tri.x0 && x <= tri.x1 && y >= tri.y0 && y <= tri.y1 && z >= tri.z0 && z <= tri.z1);
          for (int32_t other = k + 1; other < cell.count; ++other) EXPECT_NE(cell[k], cell[other]);
        }
      }
  // The script went through the states it names: woken, then asleep again.
  EXPECT_GT(net->lastHitTime, 4.0f);
}

}  // namespace
