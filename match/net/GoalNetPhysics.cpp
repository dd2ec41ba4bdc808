#include "match/net/GoalNetPhysics.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <type_traits>

#if defined(__SSE2__)
#include <emmintrin.h>
#include <xmmintrin.h>
#endif

#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/TypeRegistry.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"
#include "match/ball/BallPhysics.h"
#include "match/control/GameplayManager.h"
#include "match/control/Rerora.h"

ENGINE_REGISTER_TYPE(GoalNetPhysics, engine::Component);

using engine::Vector3;

namespace {

// Ball inverse mass + net inverse mass; restitution 0.5 gives the 1.5.
constexpr float kNetInvMass = 12.5f;
constexpr float kImpulseDenominator = 14.722222f;
constexpr float kPenetrationExtra = 0.04f;
constexpr float kWeightTolerance = -0.01f;
constexpr float kBallRadius = Rerora::Rerora::kBallRadius;
constexpr int32_t kInitItemsPerFrame = 10;

}  // namespace

namespace {

using Cell = GoalNetPhysics::Cell;

// count never passes kSlots, so the slots below it are read directly: a
// moving net's refresh adds and removes some thousands of indices.
int32_t FindSlot(const Cell& cell, int16_t index) {
#if defined(__SSE2__)
  // Eight slots a compare; the slots at and past count may hold stale indices,
  // so the first block is compared even in an empty cell and a match there
  // counts only below count.
  static_assert(Cell::kSlots % 8 == 0);
  const __m128i wanted = _mm_set1_epi16(index);
  int32_t base = 0;
  do {
    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(cell.slots.data() + base));
    const auto mask = static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi16(block, wanted)));
    if (mask != 0) {
      const int32_t k = base + static_cast<int32_t>(__builtin_ctz(mask) / 2);
      return k < cell.count ? k : -1;
    }
    base += 8;
  } while (base < cell.count);
  return -1;
#else
  const auto used = cell.slots.begin() + cell.count;
  const auto found = std::find(cell.slots.begin(), used, index);
  return found == used ? -1 : static_cast<int32_t>(found - cell.slots.begin());
#endif
}

void AddTo(Cell& cell, int16_t index) {
  // A full cell takes no more: the index is dropped.
  if (cell.count >= Cell::kSlots) return;
  cell.slots[static_cast<size_t>(cell.count)] = index;
  ++cell.count;
}

void RemoveFrom(Cell& cell, int16_t index) {
  const int32_t k = FindSlot(cell, index);
  if (k < 0) return;
  cell.slots[static_cast<size_t>(k)] = cell.slots[static_cast<size_t>(cell.count - 1)];
  --cell.count;
}

void MoveToEndOf(Cell& cell, int16_t index) {
  const int32_t k = FindSlot(cell, index);
  // Not in the cell (it was full when the index came): taken if there is room now.
  if (k < 0) return AddTo(cell, index);
  cell.slots[static_cast<size_t>(k)] = cell.slots[static_cast<size_t>(cell.count - 1)];
  cell.slots[static_cast<size_t>(cell.count - 1)] = index;
}

}  // namespace

void GoalNetPhysics::Cell::Add(int16_t index) { AddTo(*this, index); }
void GoalNetPhysics::Cell::Remove(int16_t index) { RemoveFrom(*this, index); }

void GoalNetPhysics::Tri::UpdateCellIndices(GoalNetPhysics& net, int32_t index) {
  const Vector3 a = net.particles[static_cast<size_t>(i0)].x0;
  const Vector3 b = net.particles[static_cast<size_t>(i1)].x0;
  const Vector3 c = net.particles[static_cast<size_t>(i2)].x0;
  std::array<int32_t, 6> range;
  net.GetCellIndices(Vector3::Min(a, Vector3::Min(b, c)), Vector3::Max(a, Vector3::Max(b, c)), range[0], range[1],
                     range[2], range[3], range[4], range[5]);
  MoveToCells(net, index, range);
}

void GoalNetPhysics::Tri::MoveToCells(GoalNetPhysics& net, int32_t index, const std::array<int32_t, 6>& range) {
  // Plain locals, not a structured binding: the lambdas below use them, which older clang refuses.
  const int32_t nx0 = range[0], ny0 = range[1], nz0 = range[2], nx1 = range[3], ny1 = range[4], nz1 = range[5];
  if (nx0 == x0 && ny0 == y0 && nz0 == z0 && nx1 == x1 && ny1 == y1 && nz1 == z1) return;
  const auto id = static_cast<int16_t>(index);
  // The triangle leaves its old cells, then takes its new ones. A move touches
  // each cell once, so the cells' order does not matter, and a cell in both
  // ranges takes the leave and the take as one step. Row by row along x: the
  // cells both ranges share in a row are one run.
  const int32_t ox0 = x0, oy0 = y0, oz0 = z0, ox1 = x1, oy1 = y1, oz1 = z1;
  const int32_t kx0 = std::max(ox0, nx0), kx1 = std::min(ox1, nx1);
  const size_t strideY = static_cast<size_t>(net.cellsWidth);
  const size_t strideZ = strideY * static_cast<size_t>(net.cellsHeight);
  Cell* const cells = net.cells.data();
  // The rows of one range (y, z), each told whether the other range covers it too.
  auto rows = [&](const std::array<int32_t, 4>& from, const std::array<int32_t, 4>& other, auto&& visit) {
    for (int32_t z = from[2]; z <= from[3]; ++z)
      for (int32_t y = from[0]; y <= from[1]; ++y) {
        Cell* const r = cells + strideY * static_cast<size_t>(y) + strideZ * static_cast<size_t>(z);
        if (y >= other[0] && y <= other[1] && z >= other[2] && z <= other[3] && kx0 <= kx1)
          visit(r, std::true_type{});
        else
          visit(r, std::false_type{});
      }
  };
  const std::array<int32_t, 4> oldRows{oy0, oy1, oz0, oz1}, newRows{ny0, ny1, nz0, nz1};
  rows(oldRows, newRows, [&](Cell* r, auto shared) {
    for (int32_t x = ox0; x <= (shared ? kx0 - 1 : ox1); ++x) RemoveFrom(r[x], id);
    if constexpr (decltype(shared)::value) {
      for (int32_t x = kx0; x <= kx1; ++x) MoveToEndOf(r[x], id);
      for (int32_t x = kx1 + 1; x <= ox1; ++x) RemoveFrom(r[x], id);
    }
  });
  x0 = nx0, y0 = ny0, z0 = nz0, x1 = nx1, y1 = ny1, z1 = nz1;
  rows(newRows, oldRows, [&](Cell* r, auto shared) {
    for (int32_t x = nx0; x <= (shared ? kx0 - 1 : nx1); ++x) AddTo(r[x], id);
    if constexpr (decltype(shared)::value)
      for (int32_t x = kx1 + 1; x <= nx1; ++x) AddTo(r[x], id);
  });
}

void GoalNetPhysics::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("gravity", gravity);
  v.Field("strength", strength);
  v.Field("damping", damping);
  v.Field("drag", drag);
  v.Field("cellSize", cellSize);
  v.Field("goalCenter", goalCenter);
  v.Field("balls", balls);
}

void GoalNetPhysics::Awake() {
  for (auto& ball : balls)
    if (ball) ball->goalNet = this;
  initializeRoutine_ = StartRoutine(Initialize());
}

void GoalNetPhysics::OnEnable() {
  if (!inited && awakened()) {
    if (initializeRoutine_.valid()) StopRoutine(initializeRoutine_);
    initializeRoutine_ = StartRoutine(Initialize());
  }
  if (auto* manager = Rerora::GameplayManager::Get())
    if (manager->goalCenter) goalCenter = manager->goalCenter;
  const int32_t i = TimestepIndex(Rerora::GameplayManager::Services().DevicePerformanceMark());
  SetTimestep(timesteps[static_cast<size_t>(i)]);
}

int32_t GoalNetPhysics::TimestepIndex(float performanceMark) {
  // Round halves to even, then one lower, as the grades were tuned.
  const auto rounded = static_cast<int32_t>(std::nearbyint(performanceMark * 3.0f));
  return std::clamp(rounded - 1, 0, 2);
}

void GoalNetPhysics::SetTimestep(float timestamp) {
  dt = timestamp;
  dt2 = timestamp * timestamp;
  oodt = 1.0f / timestamp;
  dDrag = std::pow(1.0f - drag, timestamp);
}

void GoalNetPhysics::Update() {
  Tick(Rerora::GameplayManager::Services().GameClockTime(), Rerora::GameplayManager::Services().GameClockDeltaTime());
}

void GoalNetPhysics::Tick(float now, float frameDt) {
  if (!inited) return;
  if (lastHitTime < 0) return;
  if (lastHitTime > 0 && now - lastHitTime > kSleepAfterHit) return;
  accumulator += frameDt;
  bool stepped = false;
  while (accumulator > 0) {
    StepOnce();
    accumulator -= dt;
    stepped = true;
  }
  if (!stepped) return;
  // The last step left every particle's position in meshVertices; the mesh
  // hands back its last vertices to be refilled next time.
  if (auto* filter = GetComponent<engine::MeshFilter>())
    if (filter->sharedMesh()) filter->sharedMesh()->SwapVertices(meshVertices);
}

namespace {

using Lanes = GoalNetPhysics::Lanes;
using Particle = GoalNetPhysics::VerletParticle;

// x, y, z and the next float of the particle, which no result reads: one
// instruction for each of a spring's vector operations, each lane rounded as
// the scalar one (no contraction). Each field read is followed by another.
template <Vector3 Particle::*field>
Lanes LanesOf(const Particle& p) {
  static_assert(offsetof(Particle, f) + sizeof(Lanes) <= sizeof(Particle));
  Lanes out;
  std::memcpy(&out, static_cast<const void*>(&(p.*field)), sizeof out);
  return out;
}

void StoreLanes(Vector3& v, Lanes lanes) { std::memcpy(static_cast<void*>(&v), &lanes, sizeof(Vector3)); }
// All four lanes in one store, over the float after the vector too: only
// where that float is written again next.
void StoreLanesOver(Vector3& v, Lanes lanes) {
  static_assert(sizeof(Vector3) == 3 * sizeof(float));
  std::memcpy(static_cast<void*>(&v), &lanes, sizeof lanes);
}

// In lanes, each rounded as the scalar steps x0 + (x0 - x1) * dDrag + f * dt2.
Lanes Integrated(const Particle& p, Lanes x0, Lanes force, float dDrag, float dt2) {
  return x0 + (x0 - LanesOf<&Particle::x1>(p)) * dDrag + force * dt2;
}

}  // namespace

void GoalNetPhysics::StepOnce() {
  GatherForces();
  // The gathered forces go straight into the integration, and each particle's
  // new position into the mesh's buffer: one pass over the particles, not three.
  cellsStale_ = true;
  const size_t count = particles.size();
  meshVertices.resize(count);
  Particle* const p = particles.data();
  const Lanes* const position = positions_.data();
  const Lanes* const force = forces_.data();
  Vector3* const mesh = meshVertices.data();
  const Vector3 weight{0, gravity, 0};
  // Each vertex but the last is stored over the next one's x, written after it.
  for (size_t i = 0; i < count; ++i) {
    Vector3& vertex = mesh[i];
    const bool last = i + 1 == count;
    if (!p[i].dynamic) {
      StoreLanes(p[i].f, force[i]);
      last ? StoreLanes(vertex, position[i]) : StoreLanesOver(vertex, position[i]);
      continue;
    }
    const Lanes x0 = Integrated(p[i], position[i], force[i], dDrag, dt2);
    // x1 follows x0 and is stored next.
    static_assert(offsetof(Particle, x1) == offsetof(Particle, x0) + sizeof(Vector3));
    StoreLanesOver(p[i].x0, x0);
    StoreLanes(p[i].x1, position[i]);
    p[i].f = weight;
    last ? StoreLanes(vertex, x0) : StoreLanesOver(vertex, x0);
  }
}

void GoalNetPhysics::ApplyConstraints() {
  GatherForces();
  Particle* const p = particles.data();
  for (size_t i = 0; i < particles.size(); ++i) StoreLanes(p[i].f, forces_[i]);
}

void GoalNetPhysics::GatherForces() {
  // Each particle's velocity once per step, not once per spring it belongs to;
  // the forces gather in the same lanes. The positions too, packed: a spring
  // reads two of them.
  const size_t count = particles.size();
  positions_.resize(count);
  velocities_.resize(count);
  forces_.resize(count);
  Particle* p = particles.data();
  Lanes* position = positions_.data();
  Lanes* velocity = velocities_.data();
  Lanes* force = forces_.data();
  // A local: the stores below could otherwise be taken to change the member.
  const float perStep = oodt;
  for (size_t i = 0; i < count; ++i) {
    position[i] = LanesOf<&Particle::x0>(p[i]);
    velocity[i] = (position[i] - LanesOf<&Particle::x1>(p[i])) * perStep;
    force[i] = LanesOf<&Particle::f>(p[i]);
  }
  const VerletConstraint* const springs = constraints.data();
  const size_t springCount = constraints.size();
  size_t j = 0;
#if defined(__SSE2__)
  // Four springs at once, a lane each: the same operations in the same order
  // on each spring's values; the forces still gather spring by spring.
  using Ints = int32_t __attribute__((vector_size(16)));
  for (; j + 4 <= springCount; j += 4) {
    const VerletConstraint* const c = springs + j;
    std::array<Lanes, 4> delta;
#pragma GCC unroll 4
    for (size_t s = 0; s < 4; ++s)
      delta[s] = position[static_cast<size_t>(c[s].i1)] - position[static_cast<size_t>(c[s].i0)];
    // Transposed: x, y and z of the four springs.
    const Lanes t0 = __builtin_shufflevector(delta[0], delta[1], 0, 4, 1, 5);
    const Lanes t1 = __builtin_shufflevector(delta[2], delta[3], 0, 4, 1, 5);
    const Lanes t2 = __builtin_shufflevector(delta[0], delta[1], 2, 6, 3, 7);
    const Lanes t3 = __builtin_shufflevector(delta[2], delta[3], 2, 6, 3, 7);
    const Lanes dx = __builtin_shufflevector(t0, t1, 0, 1, 4, 5);
    const Lanes dy = __builtin_shufflevector(t0, t1, 2, 3, 6, 7);
    const Lanes dz = __builtin_shufflevector(t2, t3, 0, 1, 4, 5);
    const Lanes length = _mm_sqrt_ps((dx * dx + dy * dy) + dz * dz);
    // Two particles on the same spot have no direction to push along.
    const Ints apart = length > Lanes{};
    const Lanes nx = std::bit_cast<Lanes>(std::bit_cast<Ints>(dx / length) & apart);
    const Lanes ny = std::bit_cast<Lanes>(std::bit_cast<Ints>(dy / length) & apart);
    const Lanes nz = std::bit_cast<Lanes>(std::bit_cast<Ints>(dz / length) & apart);
    const Lanes k{c[0].k, c[1].k, c[2].k, c[3].k};
    const Lanes rest{c[0].d, c[1].d, c[2].d, c[3].d};
    const Lanes scale = k * (length - rest);
    const Lanes px = nx * scale, py = ny * scale, pz = nz * scale;
    // Back to a spring a vector (the fourth lane is never stored).
    const Lanes u0 = __builtin_shufflevector(px, py, 0, 4, 1, 5);
    const Lanes u1 = __builtin_shufflevector(px, py, 2, 6, 3, 7);
    const std::array<Lanes, 4> pull{__builtin_shufflevector(u0, pz, 0, 1, 4, 4),
                                    __builtin_shufflevector(u0, pz, 2, 3, 5, 5),
                                    __builtin_shufflevector(u1, pz, 0, 1, 6, 6),
                                    __builtin_shufflevector(u1, pz, 2, 3, 7, 7)};
#pragma GCC unroll 4
    for (size_t s = 0; s < 4; ++s) {
      const auto i0 = static_cast<size_t>(c[s].i0), i1 = static_cast<size_t>(c[s].i1);
      const float damp = c[s].c;
      force[i0] += pull[s] - velocity[i0] * damp;
      force[i1] -= pull[s] + velocity[i1] * damp;
    }
  }
#endif
  for (; j < springCount; ++j) {
    const VerletConstraint& c = springs[j];
    const auto i0 = static_cast<size_t>(c.i0), i1 = static_cast<size_t>(c.i1);
    const Lanes delta = position[i1] - position[i0];
    const Lanes squares = delta * delta;
    const float length = std::sqrt(squares[0] + squares[1] + squares[2]);
    const Lanes n = length > 0 ? delta / length : Lanes{};
    const Lanes pull = n * (c.k * (length - c.d));
    force[i0] += pull - velocity[i0] * c.c;
    force[i1] -= pull + velocity[i1] * c.c;
  }
}

void GoalNetPhysics::Integrate() {
  cellsStale_ = true;
  for (VerletParticle& p : particles) {
    if (!p.dynamic) continue;
    const Lanes x0 = LanesOf<&Particle::x0>(p);
    StoreLanes(p.x0, Integrated(p, x0, LanesOf<&Particle::f>(p), dDrag, dt2));
    StoreLanes(p.x1, x0);
    p.f = Vector3{0, gravity, 0};
  }
}

void GoalNetPhysics::GetCellIndices(Vector3 min, Vector3 max, int32_t& x0, int32_t& y0, int32_t& z0, int32_t& x1,
                                    int32_t& y1, int32_t& z1) const {
  const Vector3 origin = bounds.min();
  // floor and ceil clamped to the grid, without the library calls: every
  // triangle of a moving net comes here once per refresh. At or below 0 (and
  // NaN) both give 0; past the last cell, the last cell; in between the
  // truncation is the floor.
  auto lo = [](float v, int32_t cellsCount) {
    const int32_t last = std::max(0, cellsCount - 1);
    if (!(v > 0)) return 0;
    if (v >= static_cast<float>(last)) return last;
    return static_cast<int32_t>(v);
  };
  auto hi = [](float v, int32_t cellsCount) {
    const int32_t last = std::max(0, cellsCount - 1);
    if (!(v > 0)) return 0;
    if (v > static_cast<float>(last)) return last;
    const auto down = static_cast<int32_t>(v);
    return static_cast<float>(down) < v ? down + 1 : down;
  };
  x0 = lo((min.x - origin.x) * boundsToIndices.x, cellsWidth);
  y0 = lo((min.y - origin.y) * boundsToIndices.y, cellsHeight);
  z0 = lo((min.z - origin.z) * boundsToIndices.z, cellsLength);
  x1 = hi((max.x - origin.x) * boundsToIndices.x, cellsWidth);
  y1 = hi((max.y - origin.y) * boundsToIndices.y, cellsHeight);
  z1 = hi((max.z - origin.z) * boundsToIndices.z, cellsLength);
}

namespace {

using Ints = GoalNetPhysics::Ints;

// The grid's values in lanes, taken once for a pass over the particles.
struct GridLanes {
  Lanes origin, scale, last;
};

GridLanes GridLanesOf(const GoalNetPhysics& net) {
  const Vector3 origin = net.bounds.min();
  const Ints last{std::max(0, net.cellsWidth - 1), std::max(0, net.cellsHeight - 1), std::max(0, net.cellsLength - 1), 0};
  return {Lanes{origin.x, origin.y, origin.z, 0},
          Lanes{net.boundsToIndices.x, net.boundsToIndices.y, net.boundsToIndices.z, 0},
          __builtin_convertvector(last, Lanes)};
}

// Whether any lane of a comparison holds.
bool AnyLane(Ints compared) {
#if defined(__SSE2__)
  return _mm_movemask_ps(_mm_castsi128_ps(std::bit_cast<__m128i>(compared))) != 0;
#else
  return (compared[0] | compared[1] | compared[2] | compared[3]) != 0;
#endif
}

// The box version's floor and ceiling, the axes in lanes and without
// branches: the value is first held to [0, last] (NaN to 0); there the
// truncation is the floor, and the ceiling is one more when it is below.

GoalNetPhysics::CellSpan SpanIn(const GridLanes& grid, Lanes point) {
  const Lanes v = (point - grid.origin) * grid.scale;
  Lanes held = v > 0 ? v : Lanes{};
  held = held < grid.last ? held : grid.last;
  GoalNetPhysics::CellSpan span;
  span.lo = __builtin_convertvector(held, Ints);
  span.hi = span.lo - (__builtin_convertvector(span.lo, Lanes) < held);
  return span;
}

}  // namespace

GoalNetPhysics::CellSpan GoalNetPhysics::SpanOf(Lanes point) const { return SpanIn(GridLanesOf(*this), point); }

bool GoalNetPhysics::SphereTriIntersection(Vector3 start, Vector3 end, float radius, int32_t i0, int32_t i1,
                                           int32_t i2, TriHit& out) const {
  const Vector3 p0 = particles[static_cast<size_t>(i0)].x0;
  const Vector3 p1 = particles[static_cast<size_t>(i1)].x0;
  const Vector3 p2 = particles[static_cast<size_t>(i2)].x0;
  Vector3 n = Vector3::Cross(p1 - p0, p2 - p0).normalized();
  const Vector3 d = end - start;
  bool flipped = false;
  if (Vector3::Dot(d, n) > 0) {
    n = -n;
    flipped = true;
  }
  const float dist = Vector3::Dot(n, start) - Vector3::Dot(n, p0);
  if (dist < -radius) return false;
  Vector3 q;
  if (dist > radius) {
    const float ratio = -(dist - radius) / Vector3::Dot(d, n);
    if (!(ratio <= 1)) return false;
    q = start + d * ratio - n * radius;
    out.ratio = ratio;
    out.depth = 0;
    out.normal = n;
  } else {
    q = start - n * dist;
    out.ratio = 0;
    out.depth = radius - std::fabs(dist);
    out.normal = dist >= 0 ? n : -n;
  }
  const Vector3 e1 = p1 - p0, e2 = p2 - p0, r = q - p0;
  const float a = Vector3::Dot(e1, e2), b = Vector3::Dot(e1, e1), c = Vector3::Dot(e2, e2);
  const float den = a * a - b * c;
  // A degenerate triangle has no inside.
  if (den == 0) return false;
  const float beta = (a * Vector3::Dot(e2, r) - c * Vector3::Dot(e1, r)) / den;
  const float gamma = (a * Vector3::Dot(e1, r) - b * Vector3::Dot(e2, r)) / den;
  const float alpha = 1 - beta - gamma;
  if (alpha < kWeightTolerance || beta < kWeightTolerance || gamma < kWeightTolerance) return false;
  out.u = std::max(0.0f, alpha);
  out.v = std::max(0.0f, beta);
  out.w = std::max(0.0f, gamma);
  out.point = q;
  out.initialNormal = flipped ? -out.normal : out.normal;
  return true;
}

bool GoalNetPhysics::SphereCast(Vector3 prevPos, float radius, Vector3 velocity, float ballTimestep, Hit& hit,
                                bool worksInactive) {
  hit = Hit{};
  if (!inited || (!worksInactive && !gameObject()->activeInHierarchy())) return false;
  const Vector3 end = prevPos + velocity * ballTimestep;
  if (goalCenter && end.z > goalCenter->position().z) return false;

  RefreshCells(engine::Time::time());

  const Vector3 centre = (prevPos + end) * 0.5f;
  const Vector3 span = end - prevPos;
  const Vector3 half =
      Vector3{2 * radius + std::fabs(span.x), 2 * radius + std::fabs(span.y), 2 * radius + std::fabs(span.z)} * 0.5f;
  int32_t x0, y0, z0, x1, y1, z1;
  GetCellIndices(centre - half, centre + half, x0, y0, z0, x1, y1, z1);
  trisFoundCount = 0;
  // Each triangle once, where the cells first give it: a triangle already
  // taken in this sweep carries the sweep's mark.
  if (sweepMarks_.size() != tris.size() || ++sweepMark_ == 0) {
    sweepMarks_.assign(tris.size(), 0);
    sweepMark_ = 1;
  }
  uint32_t* const taken = sweepMarks_.data();
  for (int32_t x = x0; x <= x1; ++x)
    for (int32_t y = y0; y <= y1; ++y)
      for (int32_t z = z0; z <= z1; ++z) {
        const Cell& cell = CellAt(x, y, z);
        for (int32_t k = 0; k < cell.count; ++k) {
          const int16_t index = cell[k];
          if (taken[index] == sweepMark_) continue;
          // The candidate list is bounded: further triangles are dropped.
          if (trisFoundCount >= kMaxTrisFound) continue;
          taken[index] = sweepMark_;
          trisFound[static_cast<size_t>(trisFoundCount++)] = index;
        }
      }

  float best = 0;
  bool chosen = false;
  TriHit chosenHit;
  Vector3 chosenRelative, chosenJ;
  int32_t chosenIndex = 0;
  for (int32_t f = 0; f < trisFoundCount; ++f) {
    const int32_t t = trisFound[static_cast<size_t>(f)];
    Tri& tri = tris[static_cast<size_t>(t)];
    TriHit th;
    if (!SphereTriIntersection(prevPos, end, radius, tri.i0, tri.i1, tri.i2, th)) continue;
    VerletParticle a = particles[static_cast<size_t>(tri.i0)];
    VerletParticle b = particles[static_cast<size_t>(tri.i1)];
    VerletParticle c = particles[static_cast<size_t>(tri.i2)];
    const Vector3 vnet = (a.x0 - a.x1) / dt * th.u + (b.x0 - b.x1) / dt * th.v + (c.x0 - c.x1) / dt * th.w;
    const Vector3 relative = velocity - vnet;
    const float vn = std::min(0.0f, Vector3::Dot(relative, th.normal));
    const float j = vn * 1.5f / kImpulseDenominator;
    const Vector3 delta = th.normal * (j * kNetInvMass * dt);
    if (a.dynamic) a.x1 -= delta * th.u;
    if (b.dynamic) b.x1 -= delta * th.v;
    if (c.dynamic) c.x1 -= delta * th.w;
    if (th.depth > 0) {
      const Vector3 push = th.normal * (th.depth + kPenetrationExtra);
      for (VerletParticle* p : {&a, &b, &c})
        if (p->dynamic) {
          p->x0 -= push;
          p->x1 -= push;
        }
      th.point -= th.normal * th.depth;
      // The neighbours of the pushed particles keep their old cells until the next refresh.
      cellsStale_ = true;
    }
    particles[static_cast<size_t>(tri.i0)] = a;
    particles[static_cast<size_t>(tri.i1)] = b;
    particles[static_cast<size_t>(tri.i2)] = c;
    if (th.depth > 0) {
      tri.UpdateCellIndices(*this, t);
      // Its corners' ranges at the last refresh no longer tell this triangle's.
      for (const int32_t corner : {tri.i0, tri.i1, tri.i2})
        if (static_cast<size_t>(corner) < particleCellsChanged_.size())
          particleCellsChanged_[static_cast<size_t>(corner)] = 1;
    }
    if (vn < best) {
      best = vn;
      chosen = true;
      chosenHit = th;
      chosenRelative = relative;
      chosenJ = th.normal * j;
      chosenIndex = t;
    }
  }
  if (!chosen) return false;
  hit.point = chosenHit.point;
  hit.normal = chosenHit.normal;
  hit.initialNormal = chosenHit.initialNormal;
  hit.relativeVelocity = chosenRelative;
  hit.j = chosenJ;
  hit.distance = chosenHit.ratio * velocity.magnitude();
  hit.triangleIndex = chosenIndex;
  if (chosenRelative.sqrMagnitude() < 0.01f) hit.j = -chosenHit.normal;
  lastHitTime = Rerora::GameplayManager::Services().GameClockTime();
  return true;
}

void GoalNetPhysics::RefreshCells(float engineTime) {
  if (!(engineTime - lastUpdateCellsTime > dt)) return;
  lastUpdateCellsTime = engineTime;
  // Unmoved particles leave every range as it is: the pass would change nothing.
  if (!cellsStale_) return;
  // The cell range grows with its corners (the grid's floor and ceiling never
  // fall as a coordinate rises), so a triangle's range is the union of its
  // corners' ranges, the same as from the box of its corners.
  const size_t count = particles.size();
  if (particleCells_.size() != count || trisOfParticleStart_.size() != count + 1 ||
      trisOfParticle_.size() != tris.size() * 3) {
    particleCells_.assign(count, {});
    particleCellsChanged_.assign(count, 1);
    ListTrisOfParticles();
  }
  // The triangles of a changed corner are marked, and only those are visited,
  // in the order of their indices as a pass over all of them would.
  changedTris_.assign((tris.size() + 63) / 64, 0);
  uint64_t* const marks = changedTris_.data();
  const GridLanes grid = GridLanesOf(*this);
  for (size_t i = 0; i < count; ++i) {
    const CellSpan span = SpanIn(grid, LanesOf<&Particle::x0>(particles[i]));
    CellSpan& kept = particleCells_[i];
    const Ints moved = (span.lo != kept.lo) | (span.hi != kept.hi);
    if (AnyLane(moved)) {
      kept = span;
      particleCellsChanged_[i] = 1;
    }
    if (!particleCellsChanged_[i]) continue;
    for (int32_t k = trisOfParticleStart_[i]; k < trisOfParticleStart_[i + 1]; ++k) {
      const auto t = static_cast<uint32_t>(trisOfParticle_[static_cast<size_t>(k)]);
      marks[t / 64] |= uint64_t{1} << (t % 64);
    }
  }
  for (size_t word = 0; word < changedTris_.size(); ++word)
    for (uint64_t bits = marks[word]; bits != 0; bits &= bits - 1) {
      const size_t t = word * 64 + static_cast<size_t>(std::countr_zero(bits));
      Tri& tri = tris[t];
      const auto a = static_cast<size_t>(tri.i0), b = static_cast<size_t>(tri.i1), c = static_cast<size_t>(tri.i2);
      const CellSpan &ra = particleCells_[a], &rb = particleCells_[b], &rc = particleCells_[c];
      Ints lo = rb.lo < rc.lo ? rb.lo : rc.lo, hi = rb.hi > rc.hi ? rb.hi : rc.hi;
      lo = ra.lo < lo ? ra.lo : lo;
      hi = ra.hi > hi ? ra.hi : hi;
      tri.MoveToCells(*this, static_cast<int32_t>(t), {lo[0], lo[1], lo[2], hi[0], hi[1], hi[2]});
    }
  std::fill(particleCellsChanged_.begin(), particleCellsChanged_.end(), uint8_t{0});
  cellsStale_ = false;
}

void GoalNetPhysics::ListTrisOfParticles() {
  const size_t count = particles.size();
  trisOfParticleStart_.assign(count + 1, 0);
  for (const Tri& tri : tris)
    for (const int32_t corner : {tri.i0, tri.i1, tri.i2}) ++trisOfParticleStart_[static_cast<size_t>(corner) + 1];
  for (size_t i = 0; i < count; ++i) trisOfParticleStart_[i + 1] += trisOfParticleStart_[i];
  trisOfParticle_.assign(tris.size() * 3, 0);
  std::vector<int32_t> next(trisOfParticleStart_.begin(), trisOfParticleStart_.end() - 1);
  for (size_t t = 0; t < tris.size(); ++t)
    for (const int32_t corner : {tris[t].i0, tris[t].i1, tris[t].i2})
      trisOfParticle_[static_cast<size_t>(next[static_cast<size_t>(corner)]++)] = static_cast<int32_t>(t);
}

bool GoalNetPhysics::IsOnPositiveSide(int32_t triangleIndex, Vector3 position) const {
  if (triangleIndex < 0 || static_cast<size_t>(triangleIndex) >= tris.size()) return false;
  const Tri& tri = tris[static_cast<size_t>(triangleIndex)];
  const engine::Transform* t = transform();
  const Vector3 p0 = t->TransformPoint(particles[static_cast<size_t>(tri.i0)].x0);
  const Vector3 p1 = t->TransformPoint(particles[static_cast<size_t>(tri.i1)].x0);
  const Vector3 p2 = t->TransformPoint(particles[static_cast<size_t>(tri.i2)].x0);
  const Vector3 n = Vector3::Cross(p1 - p0, p2 - p0).normalized();
  return Vector3::Dot(n, position) - Vector3::Dot(n, p0) > 0;
}

Vector3 GoalNetPhysics::FixPenetrationError(int32_t triangleIndex, Vector3 position,
                                            bool firstCollWasPositiveSide) const {
  if (triangleIndex < 0 || static_cast<size_t>(triangleIndex) >= tris.size()) return position;
  const Tri& tri = tris[static_cast<size_t>(triangleIndex)];
  const engine::Transform* t = transform();
  std::array<Vector3, 3> rest, current, check;
  const std::array<int32_t, 3> ids{tri.i0, tri.i1, tri.i2};
  for (size_t k = 0; k < 3; ++k) {
    rest[k] = t->TransformPoint(particles[static_cast<size_t>(ids[k])].firstPos);
    current[k] = t->TransformPoint(particles[static_cast<size_t>(ids[k])].x0);
  }
  const Vector3 m = Vector3::Cross(rest[1] - rest[0], rest[2] - rest[0]).normalized() * kBallRadius;
  const float s = firstCollWasPositiveSide ? -2.0f : 2.0f;
  for (size_t k = 0; k < 3; ++k) check[k] = (current[k] + rest[k]) * 0.5f + m * s;
  const Vector3 n = Vector3::Cross(check[1] - check[0], check[2] - check[0]).normalized();
  const bool side = Vector3::Dot(n, position) - Vector3::Dot(n, check[0]) > 0;
  const bool insideBox = position.z >= -23.0f && std::fabs(position.x) <= 4.16f;
  if (side == firstCollWasPositiveSide && (firstCollWasPositiveSide || insideBox)) return position;
  const Vector3 p = closesPointOnTriangle(current, position);
  return firstCollWasPositiveSide ? p + m : p - m;
}

Vector3 GoalNetPhysics::closesPointOnTriangle(const std::array<Vector3, 3>& triangle, Vector3 p) {
  // Region by region: corners, edges, then the face.
  const Vector3 a = triangle[0], b = triangle[1], c = triangle[2];
  const Vector3 ab = b - a, ac = c - a, ap = p - a;
  const float d1 = Vector3::Dot(ab, ap), d2 = Vector3::Dot(ac, ap);
  if (d1 <= 0 && d2 <= 0) return a;
  const Vector3 bp = p - b;
  const float d3 = Vector3::Dot(ab, bp), d4 = Vector3::Dot(ac, bp);
  if (d3 >= 0 && d4 <= d3) return b;
  const float vc = d1 * d4 - d3 * d2;
  if (vc <= 0 && d1 >= 0 && d3 <= 0) return a + ab * (d1 / (d1 - d3));
  const Vector3 cp = p - c;
  const float d5 = Vector3::Dot(ab, cp), d6 = Vector3::Dot(ac, cp);
  if (d6 >= 0 && d5 <= d6) return c;
  const float vb = d5 * d2 - d1 * d6;
  if (vb <= 0 && d2 >= 0 && d6 <= 0) return a + ac * (d2 / (d2 - d6));
  const float va = d3 * d6 - d5 * d4;
  if (va <= 0 && (d4 - d3) >= 0 && (d5 - d6) >= 0) return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
  const float denom = 1.0f / (va + vb + vc);
  return a + ab * (vb * denom) + ac * (vc * denom);
}

void GoalNetPhysics::ResolveCollisionWithBalls() {
  for (auto& ball : balls) {
    if (!ball || !ball->physicsEnabled) continue;
    Hit ignored;
    SphereCast(ball->transform()->position(), kBallRadius, Vector3::zero(), dt, ignored, false);
  }
}

// ---- initialisation ----

bool GoalNetPhysics::InitReadMesh() {
  auto* filter = GetComponent<engine::MeshFilter>();
  auto* renderer = GetComponent<engine::Renderer>();
  if (filter == nullptr || !filter->sharedMesh() || renderer == nullptr) {
    engine::Debug::LogError("GoalNetPhysics: the net needs a mesh filter with a mesh and a renderer");
    return false;
  }
  sourceMesh_ = filter->sharedMesh();
  bounds = renderer->bounds();
  if (!(cellSize > 0)) {
    engine::Debug::LogError("GoalNetPhysics: cellSize must be positive; using 0.2");
    cellSize = 0.2f;
  }
  return true;
}

void GoalNetPhysics::InitCells() {
  const Vector3 s = bounds.size();
  cellsWidth = std::max(1, static_cast<int32_t>(std::ceil(s.x / cellSize)));
  cellsHeight = std::max(1, static_cast<int32_t>(std::ceil(s.y / cellSize)));
  cellsLength = std::max(1, static_cast<int32_t>(std::ceil(s.z / cellSize)));
  cells.assign(static_cast<size_t>(cellsWidth) * static_cast<size_t>(cellsHeight) * static_cast<size_t>(cellsLength),
               Cell{});
  boundsToIndices = Vector3{1 / cellSize, 1 / cellSize, 1 / cellSize};
  initVertices_ = sourceMesh_->vertices();
  initTriangles_ = sourceMesh_->triangles();
  particles.assign(initVertices_.size(), VerletParticle{});
  tris.assign(initTriangles_.size() / 3, Tri{});
  edges_.clear();
  edgeMap_.clear();
  constraints.clear();
  cellsStale_ = true;
  particleCells_.clear();
  particleCellsChanged_.clear();
  sweepMarks_.clear();
  constraints.reserve(tris.size() * 2);
}

void GoalNetPhysics::InitVertex(int32_t v) {
  const Vector3 world = transform()->TransformPoint(initVertices_[static_cast<size_t>(v)]);
  initVertices_[static_cast<size_t>(v)] = world;
  VerletParticle& p = particles[static_cast<size_t>(v)];
  p.x0 = p.x1 = p.firstPos = world;
  p.f = Vector3::zero();
  p.dynamic = true;
}

void GoalNetPhysics::InitTriangle(int32_t t) {
  const size_t base = static_cast<size_t>(t) * 3;
  const int32_t a = initTriangles_[base], b = initTriangles_[base + 1], c = initTriangles_[base + 2];
  Tri& tri = tris[static_cast<size_t>(t)];
  tri = Tri{};
  tri.i0 = a, tri.i1 = b, tri.i2 = c;
  tri.UpdateCellIndices(*this, t);
  AddEdge(t, a, b);
  AddEdge(t, b, c);
  AddEdge(t, c, a);
}

void GoalNetPhysics::AddEdge(int32_t t, int32_t i0, int32_t i1) {
  const int64_t key = static_cast<int64_t>(i0) + static_cast<int64_t>(i1);
  std::vector<int32_t>& bucket = edgeMap_[key];
  for (int32_t e : bucket) {
    Edge& edge = edges_[static_cast<size_t>(e)];
    if ((edge.i0 == i0 && edge.i1 == i1) || (edge.i0 == i1 && edge.i1 == i0)) {
      edge.t1 = t;
      return;
    }
  }
  Edge edge;
  edge.i0 = i0, edge.i1 = i1, edge.t0 = t, edge.t1 = -1;
  edge.length = Vector3::Distance(particles[static_cast<size_t>(i0)].x0, particles[static_cast<size_t>(i1)].x0);
  bucket.push_back(static_cast<int32_t>(edges_.size()));
  edges_.push_back(edge);
}

void GoalNetPhysics::InitEdge(int32_t e) {
  const Edge& edge = edges_[static_cast<size_t>(e)];
  if (edge.t1 == -1) {
    // The border of the net is tied to the frame.
    particles[static_cast<size_t>(edge.i0)].dynamic = false;
    particles[static_cast<size_t>(edge.i1)].dynamic = false;
    return;
  }
  AddConstraint(VerletConstraint{edge.i0, edge.i1, edge.length, strength, damping});
}

void GoalNetPhysics::AddConstraint(const VerletConstraint& constraint) {
  // Room for twice as many when full, as the vector grows.
  if (constraints.size() == constraints.capacity()) constraints.reserve(std::max<size_t>(1, 2 * constraints.capacity()));
  constraints.push_back(constraint);
}

void GoalNetPhysics::InitSortConstraints() {
  constraints.shrink_to_fit();
  std::stable_sort(constraints.begin(), constraints.end(), [](const VerletConstraint& a, const VerletConstraint& b) {
    return a.i0 != b.i0 ? a.i0 < b.i0 : a.i1 < b.i1;
  });
}

void GoalNetPhysics::InitFinish() {
  auto mesh = engine::Mesh::Create();
  mesh->SetVertices(initVertices_);
  mesh->SetUVs(sourceMesh_->uv());
  mesh->SetTriangles(initTriangles_);
  mesh->RecalculateNormals();
  mesh->MarkDynamic();
  if (auto* filter = GetComponent<engine::MeshFilter>()) filter->SetSharedMesh(mesh);
  // The vertices are in world space now.
  transform()->SetPositionAndRotation(Vector3::zero(), engine::Quaternion::identity());
  meshVertices = initVertices_;
  sourceMesh_ = mesh;
  edgeMap_.clear();
  initializeRoutine_ = {};
  inited = true;
}

engine::Routine GoalNetPhysics::Initialize() {
  if (!InitReadMesh()) co_return;
  co_await engine::NextFrame{};
  InitCells();
  co_await engine::NextFrame{};  // the cells
  co_await engine::NextFrame{};  // the vertex copy
  co_await engine::NextFrame{};  // the triangle copy
  const auto vertexCount = static_cast<int32_t>(particles.size());
  for (int32_t v = 0; v < vertexCount; ++v) {
    InitVertex(v);
    if (v % kInitItemsPerFrame == 0 && v + 1 < vertexCount) co_await engine::NextFrame{};
  }
  const auto triCount = static_cast<int32_t>(tris.size());
  for (int32_t t = 0; t < triCount; ++t) {
    InitTriangle(t);
    if (t % kInitItemsPerFrame == 0 && t + 1 < triCount) co_await engine::NextFrame{};
  }
  const auto edgeCount = static_cast<int32_t>(edges_.size());
  for (int32_t e = 0; e < edgeCount; ++e) {
    InitEdge(e);
    if (e % kInitItemsPerFrame == 0) co_await engine::NextFrame{};
  }
  co_await engine::NextFrame{};
  InitSortConstraints();
  co_await engine::NextFrame{};
  InitFinish();
}

void GoalNetPhysics::InitializeNow() {
  if (initializeRoutine_.valid()) StopRoutine(initializeRoutine_);
  initializeRoutine_ = {};
  if (!InitReadMesh()) return;
  InitCells();
  for (int32_t v = 0; v < static_cast<int32_t>(particles.size()); ++v) InitVertex(v);
  for (int32_t t = 0; t < static_cast<int32_t>(tris.size()); ++t) InitTriangle(t);
  for (int32_t e = 0; e < static_cast<int32_t>(edges_.size()); ++e) InitEdge(e);
  InitSortConstraints();
  InitFinish();
}
