#pragma once
// The goal net as a cloth: one Verlet particle per mesh vertex, springs
// along the inner edges, the border pinned to the frame. The ball sweeps
// itself against the net's triangles each of its steps; a uniform grid of
// cells finds the candidates. The net sleeps until its first hit and again
// 3 s after its last.

#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/Transform.h"
#include "engine/math/Bounds.h"
#include "engine/math/Vector3.h"

namespace engine {
class Mesh;
}
namespace Rerora::Ball {
class BallPhysics;
}

class GoalNetPhysics : public engine::MonoBehaviour {
 public:
  struct VerletParticle {
    engine::Vector3 x0{}, x1{}, firstPos{}, f{};
    bool dynamic = true;
  };
  struct VerletConstraint {
    int32_t i0 = 0, i1 = 0;
    float d = 0, k = 0, c = 0;
  };
  struct Cell {
    static constexpr int32_t kSlots = 24;
    std::array<int16_t, kSlots> slots{};
    int32_t count = 0;
    int16_t operator[](int32_t k) const { return k >= 0 && k < kSlots ? slots[static_cast<size_t>(k)] : 0; }
    void Set(int32_t k, int16_t value) {
      if (k >= 0 && k < kSlots) slots[static_cast<size_t>(k)] = value;
    }
    // A full cell takes no more. The index must not be in the cell: a
    // triangle leaves all its old cells before it takes its new ones.
    void Add(int16_t index);
    void Remove(int16_t index);
  };
  struct Tri {
    int32_t i0 = 0, i1 = 0, i2 = 0;
    int32_t x0 = 0, y0 = 0, z0 = 0, x1 = -1, y1 = -1, z1 = -1;
    void UpdateCellIndices(GoalNetPhysics& net, int32_t index);
    // Leaves the cells of the old range for those of the given one, if it differs.
    void MoveToCells(GoalNetPhysics& net, int32_t index, const std::array<int32_t, 6>& range);
  };
  struct Edge {
    int32_t i0 = 0, i1 = 0, t0 = 0, t1 = -1;
    float length = 0;
  };
  struct TriHit {
    float ratio = 0, depth = 0, u = 0, v = 0, w = 0;
    engine::Vector3 point{}, normal{}, initialNormal{};
  };
  struct Hit {
    engine::Vector3 point{}, normal{}, initialNormal{}, relativeVelocity{}, j{};
    float distance = 0;
    int32_t triangleIndex = 0;
  };

  // Four floats in one register (x, y, z and a spare lane) for the springs.
  using Lanes = float __attribute__((vector_size(16)));

  static constexpr int32_t kMaxTrisFound = 64;
  static constexpr float kSleepAfterHit = 3.0f;

  // ---- scene values ----
  float gravity = -12;
  float strength = 100;
  float damping = 0.2f;
  float drag = 0.2f;
  float cellSize = 0.2f;
  std::array<float, 3> timesteps{0.0333f, 0.02f, 0.01666f};
  // The balls that may hit this net.
  std::vector<engine::Ref<Rerora::Ball::BallPhysics>> balls;
  // The goal line; a sweep ending in front of it cannot touch the net.
  engine::Ref<engine::Transform> goalCenter;

  // ---- state ----
  std::vector<VerletParticle> particles;
  std::vector<VerletConstraint> constraints;
  std::vector<Tri> tris;
  std::vector<Cell> cells;
  engine::Bounds bounds;
  engine::Vector3 boundsToIndices{5, 5, 5};
  int32_t cellsWidth = 0, cellsHeight = 0, cellsLength = 0;
  float lastUpdateCellsTime = 0;
  float dt = 0.01666f, dt2 = 0.01666f * 0.01666f, oodt = 1 / 0.01666f, dDrag = 1;
  float accumulator = 0;
  std::vector<engine::Vector3> meshVertices;
  bool inited = false;
  std::array<int16_t, kMaxTrisFound> trisFound{};
  int32_t trisFoundCount = 0;
  float lastHitTime = -1;

  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void Fields(engine::FieldVisitor& v) override;

  // One frame of the cloth at game time `now` after a frame of `frameDt`.
  void Tick(float now, float frameDt);
  // One cloth step: springs, then integration, in one pass over the particles
  // after the springs; the new positions also go to meshVertices.
  void StepOnce();
  // The two halves alone: the springs' forces into each particle's f, and the
  // integration of those forces.
  void ApplyConstraints();
  void Integrate();

  bool SphereCast(engine::Vector3 prevPos, float radius, engine::Vector3 velocity, float ballTimestep, Hit& hit,
                  bool worksInactive);
  bool IsOnPositiveSide(int32_t triangleIndex, engine::Vector3 position) const;
  engine::Vector3 FixPenetrationError(int32_t triangleIndex, engine::Vector3 position,
                                      bool firstCollWasPositiveSide) const;
  // The initialisation spread over frames.
  engine::Routine Initialize();
  // The same at once (tools and benchmarks that do not want to wait frames).
  void InitializeNow();
  void ResolveCollisionWithBalls();
  // Brings every triangle's cells up to its particles, at most once per
  // cloth step of engine time, as a sweep needs them.
  void RefreshCells(float engineTime);
  void SetTimestep(float timestamp);
  static engine::Vector3 closesPointOnTriangle(const std::array<engine::Vector3, 3>& triangle,
                                               engine::Vector3 sourcePosition);
  void GetCellIndices(engine::Vector3 min, engine::Vector3 max, int32_t& x0, int32_t& y0, int32_t& z0, int32_t& x1,
                      int32_t& y1, int32_t& z1) const;
  // The same for a single point, its axes in lanes (the fourth is unused).
  using Ints = int32_t __attribute__((vector_size(16)));
  struct CellSpan {
    Ints lo{}, hi{};
  };
  CellSpan SpanOf(Lanes point) const;
  Cell& CellAt(int32_t x, int32_t y, int32_t z) {
    return cells[static_cast<size_t>(x + cellsWidth * (y + cellsHeight * z))];
  }
  bool SphereTriIntersection(engine::Vector3 start, engine::Vector3 end, float radius, int32_t i0, int32_t i1,
                             int32_t i2, TriHit& out) const;

  // Cloth step index from the device's performance mark (0 slowest .. 1 fastest).
  static int32_t TimestepIndex(float performanceMark);

 private:
  // The initialisation's stages (Initialize waits frames between them).
  bool InitReadMesh();
  void InitCells();
  void InitVertex(int32_t v);
  void InitTriangle(int32_t t);
  void InitEdge(int32_t e);
  void AddConstraint(const VerletConstraint& constraint);
  void InitSortConstraints();
  void InitFinish();
  void ListTrisOfParticles();
  // The springs' forces, from each particle's f, into forces_ (positions_ holds the positions).
  void GatherForces();
  void AddEdge(int32_t t, int32_t i0, int32_t i1);

  engine::RoutineHandle initializeRoutine_;
  std::shared_ptr<engine::Mesh> sourceMesh_;
  std::vector<engine::Vector3> initVertices_;
  std::vector<int32_t> initTriangles_;
  std::vector<Edge> edges_;
  // Edge key -> indices into edges_ stored under it.
  std::unordered_map<int64_t, std::vector<int32_t>> edgeMap_;
  // Scratch of ApplyConstraints, reused every step.
  std::vector<Lanes> positions_;
  std::vector<Lanes> velocities_;
  std::vector<Lanes> forces_;
  // A particle moved since every triangle's cells were last brought up to it.
  bool cellsStale_ = true;
  // Each particle's own cell range (x0 y0 z0 x1 y1 z1) at the last refresh: a
  // triangle's range is the union of its corners', so a triangle none of whose
  // corners changed range keeps its cells. A flag marks a corner a sweep pushed
  // (its triangle took new cells between refreshes) or one never ranged.
  std::vector<CellSpan> particleCells_;
  std::vector<uint8_t> particleCellsChanged_;
  // The triangles of each particle, in index order: those of particle i are
  // trisOfParticle_[trisOfParticleStart_[i] .. trisOfParticleStart_[i + 1]).
  std::vector<int32_t> trisOfParticleStart_;
  std::vector<int32_t> trisOfParticle_;
  // A refresh's marks, a bit a triangle: some corner of it changed.
  std::vector<uint64_t> changedTris_;
  // The last sweep that took each triangle as a candidate.
  std::vector<uint32_t> sweepMarks_;
  uint32_t sweepMark_ = 0;
};
