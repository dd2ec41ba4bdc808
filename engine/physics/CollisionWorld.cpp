/*
 * Stores collision bodies and answers ray, sphere-sweep and overlap queries in two stages. A
 * Bullet dynamic AABB tree over padded single-precision boxes yields candidate ids, which are
 * filtered by trigger flag and layer and sorted by their order value; exact double-precision tests
 * then decide. Meshes add a middle stage: the query region is moved into mesh space and the mesh's
 * own BVH picks the triangles to test. Body ids index bodies_ and are recycled after Remove. The
 * const queries share member scratch buffers, so two queries must not run on one world at the same
 * time.
 */
#include "engine/physics/CollisionWorld.h"

#include <BulletCollision/BroadphaseCollision/btDbvt.h>
#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btTriangleCallback.h>
#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace engine::phys {

namespace {

using geom::DVec3;

// Starting value for minimum searches, and negated for maximum searches, so that the first real
// value replaces it.
constexpr double kInf = std::numeric_limits<double>::infinity();
// Leaf boxes are stored in single precision; widen them so that rounding can
// only add candidates, never lose one. Exact tests follow.
constexpr double kPadAbs = 1e-4;
constexpr double kPadRel = 1e-5;
// Rays of unbounded length still need an end for the tree walk.
constexpr double kMaxBroadphaseLength = 1e7;

btVector3 ToBt(const DVec3& v) {
    return {static_cast<btScalar>(v.x), static_cast<btScalar>(v.y), static_cast<btScalar>(v.z)};
}

btDbvtVolume PaddedVolume(const DVec3& min, const DVec3& max) {
    DVec3 lo = min, hi = max;
    for (int i = 0; i < 3; ++i) {
        // The relative part grows with the coordinate because float spacing does: at 1000 the pad
        // is 0.0001 + 0.01 = 0.0101.
        const double pad = kPadAbs + kPadRel * std::max(std::abs(lo[i]), std::abs(hi[i]));
        lo.at(i) -= pad;
        hi.at(i) += pad;
    }
    return btDbvtVolume::FromMM(ToBt(lo), ToBt(hi));
}

// Appends the body id of each leaf the tree visits. It does not clear or own the vector, so the
// caller empties it first.
struct CollectLeaves : btDbvt::ICollide {
    std::vector<int32_t>* out;
    explicit CollectLeaves(std::vector<int32_t>* o) : out(o) {}
    void Process(const btDbvtNode* leaf) override {
        // The leaf's data pointer holds the id itself, stored that way by Add; it is never
        // dereferenced.
        out->push_back(static_cast<int32_t>(reinterpret_cast<intptr_t>(leaf->data)));
    }
};

struct CollectTriangles : btTriangleCallback {
    std::vector<int32_t>* out;
    explicit CollectTriangles(std::vector<int32_t>* o) : out(o) {}
    // Only the index is kept. Bullet's float vertices are ignored, as the exact test fetches the
    // double-precision triangle by index.
    void processTriangle(btVector3*, int, int triangleIndex) override { out->push_back(triangleIndex); }
};

// Inverse of the 3x3 given by columns; false when singular.
bool Invert(const DVec3 (&cols)[3], DVec3 (&rows)[3]) {
    // The cross products of column pairs, divided by the determinant, are the rows of the inverse.
    // For columns (2, 0, 0), (0, 1, 0), (0, 0, 1), r0 is (1, 0, 0), det is 2 and the first row
    // becomes (0.5, 0, 0).
    const DVec3 r0 = geom::Cross(cols[1], cols[2]);
    const DVec3 r1 = geom::Cross(cols[2], cols[0]);
    const DVec3 r2 = geom::Cross(cols[0], cols[1]);
    const double det = geom::Dot(cols[0], r0);
    // Negated so that a NaN determinant also counts as singular. A zero scale on any axis ends up
    // here.
    if (!(std::abs(det) > 1e-300)) return false;
    const double inv = 1.0 / det;
    rows[0] = r0 * inv;
    rows[1] = r1 * inv;
    rows[2] = r2 * inv;
    return true;
}

// Local-space box covering a world-space box, for the mesh's own BVH.
bool LocalBox(const MeshInstance& m, const DVec3& wmin, const DVec3& wmax, DVec3& lmin, DVec3& lmax) {
    DVec3 cols[3], rows[3];
    m.Linear(cols);
    if (!Invert(cols, rows)) return false;
    // The box is handled as a centre and half extents; the origin is taken off first because the
    // inverse covers only the linear part.
    const DVec3 c = (wmin + wmax) * 0.5 - m.origin;
    const DVec3 e = (wmax - wmin) * 0.5;
    for (int i = 0; i < 3; ++i) {
        const double center = geom::Dot(rows[i], c);
        // Absolute values give the largest reach of the box along this local axis whatever its
        // rotation. With a uniform scale of 2 and no rotation, a world half extent of 1 becomes
        // 0.5.
        const double ext = std::abs(rows[i].x) * e.x + std::abs(rows[i].y) * e.y + std::abs(rows[i].z) * e.z;
        const double pad = kPadAbs + kPadRel * (std::abs(center) + ext);
        lmin.at(i) = center - ext - pad;
        lmax.at(i) = center + ext + pad;
    }
    return true;
}

// Computes the tight world box of a shape, without padding; the tree's margin is added separately
// by PaddedVolume.
void ShapeBounds(const Shape& shape, DVec3& min, DVec3& max) {
    if (const auto* s = std::get_if<geom::Sphere>(&shape)) {
        const DVec3 r{s->radius, s->radius, s->radius};
        min = s->center - r;
        max = s->center + r;
    } else if (const auto* b = std::get_if<geom::Box>(&shape)) {
        DVec3 e;
        for (int i = 0; i < 3; ++i) {
            // Sums how far each rotated half axis reaches along world axis i. A cube with half
            // extent 0.5 turned 45 degrees about y reaches about 0.707 along x and z and still 0.5
            // along y.
            e.at(i) = std::abs(b->basis.axis[0][i]) * b->half.x + std::abs(b->basis.axis[1][i]) * b->half.y +
                      std::abs(b->basis.axis[2][i]) * b->half.z;
        }
        min = b->center - e;
        max = b->center + e;
    } else if (const auto* c = std::get_if<geom::Capsule>(&shape)) {
        const DVec3 r{c->radius, c->radius, c->radius};
        // The box of the segment between the cap centres, grown by the radius; the ends may come
        // in either order.
        min = DVec3{std::min(c->a.x, c->b.x), std::min(c->a.y, c->b.y), std::min(c->a.z, c->b.z)} - r;
        max = DVec3{std::max(c->a.x, c->b.x), std::max(c->a.y, c->b.y), std::max(c->a.z, c->b.z)} + r;
    } else {
        const auto& m = std::get<MeshInstance>(shape);
        // A missing or empty mesh becomes a single point at its origin, so the body still has a
        // finite box for its leaf.
        if (!m.mesh || m.mesh->triangleCount() == 0) {
            min = max = m.origin;
            return;
        }
        const DVec3 lo = m.mesh->localMin(), hi = m.mesh->localMax();
        min = {kInf, kInf, kInf};
        max = {-kInf, -kInf, -kInf};
        for (int corner = 0; corner < 8; ++corner) {
            // The three bits of corner choose high or low per axis: corner 5 (binary 101) takes
            // high x, low y and high z. All eight are needed because rotation can make any of them
            // the extreme.
            const DVec3 p = m.ToWorld({corner & 1 ? hi.x : lo.x, corner & 2 ? hi.y : lo.y, corner & 4 ? hi.z : lo.z});
            for (int i = 0; i < 3; ++i) {
                min.at(i) = std::min(min[i], p[i]);
                max.at(i) = std::max(max[i], p[i]);
            }
        }
    }
}

}  // namespace

// Compares exactly, without tolerance, so even a tiny movement counts as a change. A NaN anywhere
// makes a shape differ from itself.
bool SameShape(const Shape& a, const Shape& b) {
    if (a.index() != b.index()) return false;
    auto eq = [](const DVec3& p, const DVec3& q) { return p.x == q.x && p.y == q.y && p.z == q.z; };
    if (const auto* s = std::get_if<geom::Sphere>(&a)) {
        const auto& t = std::get<geom::Sphere>(b);
        return eq(s->center, t.center) && s->radius == t.radius;
    }
    if (const auto* s = std::get_if<geom::Box>(&a)) {
        const auto& t = std::get<geom::Box>(b);
        return eq(s->center, t.center) && eq(s->half, t.half) && eq(s->basis.axis[0], t.basis.axis[0]) &&
               eq(s->basis.axis[1], t.basis.axis[1]) && eq(s->basis.axis[2], t.basis.axis[2]);
    }
    if (const auto* s = std::get_if<geom::Capsule>(&a)) {
        const auto& t = std::get<geom::Capsule>(b);
        return eq(s->a, t.a) && eq(s->b, t.b) && s->radius == t.radius;
    }
    const auto& s = std::get<MeshInstance>(a);
    const auto& t = std::get<MeshInstance>(b);
    // Meshes are compared by pointer, not by content: two separately built copies of the same
    // triangles count as different.
    return s.mesh == t.mesh && eq(s.origin, t.origin) && eq(s.scale, t.scale) &&
           eq(s.rotation.axis[0], t.rotation.axis[0]) && eq(s.rotation.axis[1], t.rotation.axis[1]) &&
           eq(s.rotation.axis[2], t.rotation.axis[2]);
}

// ---------------------------------------------------------------- TriangleMesh

TriangleMesh::TriangleMesh(std::vector<DVec3> vertices, const std::vector<int32_t>& indices)
    : vertices_(std::move(vertices)) {
    const auto count = static_cast<int32_t>(vertices_.size());
    // The bound i + 2 ignores one or two leftover indices at the end.
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        const int32_t a = indices[i], b = indices[i + 1], c = indices[i + 2];
        // Drops a triangle with an index outside the vertex array. Later triangles then move down,
        // so triangle numbers refer to the kept list, not to the caller's.
        if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) continue;
        indices_.insert(indices_.end(), {a, b, c});
    }
    min_ = {kInf, kInf, kInf};
    max_ = {-kInf, -kInf, -kInf};
    // Walks the indices and not the vertices, so a vertex that no triangle uses does not enlarge
    // the box.
    for (int32_t index : indices_) {
        const DVec3& p = vertices_[static_cast<size_t>(index)];
        for (int i = 0; i < 3; ++i) {
            min_.at(i) = std::min(min_[i], p[i]);
            max_.at(i) = std::max(max_[i], p[i]);
        }
    }
    // Replaces the inverted infinite box with a zero one and leaves bulletShape_ null, which
    // TrianglesInBox checks for.
    if (indices_.empty()) {
        min_ = max_ = {};
        return;
    }
    bulletVertices_.reserve(vertices_.size() * 3);
    for (const DVec3& p : vertices_) {
        bulletVertices_.insert(bulletVertices_.end(),
                               {static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(p.z)});
    }
    // Bullet keeps pointers into indices_ and bulletVertices_ instead of copying them, so neither
    // vector may be resized after this point, and both must outlive the shape.
    bulletArray_ = std::make_unique<btTriangleIndexVertexArray>(
        triangleCount(), indices_.data(), static_cast<int>(3 * sizeof(int32_t)), count, bulletVertices_.data(),
        static_cast<int>(3 * sizeof(float)));
    // The shape in turn refers to bulletArray_, which must stay alive as long as it does. The two
    // flags ask for quantized box compression and for the BVH to be built now.
    bulletShape_ = std::make_unique<btBvhTriangleMeshShape>(bulletArray_.get(), true, true);
}

// Defined here because deleting the Bullet objects needs their complete types.
TriangleMesh::~TriangleMesh() = default;

geom::Triangle TriangleMesh::LocalTriangle(int32_t index) const {
    // Three consecutive indices form a triangle, so triangle 2 starts at entry 6. The caller keeps
    // index below triangleCount().
    const size_t i = static_cast<size_t>(index) * 3;
    return {vertices_[static_cast<size_t>(indices_[i])], vertices_[static_cast<size_t>(indices_[i + 1])],
            vertices_[static_cast<size_t>(indices_[i + 2])]};
}

// min and max are in the mesh's local space. The result holds candidates whose boxes touch the
// region, not confirmed hits.
void TriangleMesh::TrianglesInBox(const DVec3& min, const DVec3& max, std::vector<int32_t>& out) const {
    out.clear();
    if (!bulletShape_) return;
    CollectTriangles cb(&out);
    bulletShape_->processAllTriangles(&cb, ToBt(min), ToBt(max));
    // The BVH reports triangles in its own traversal order. Sorting makes the results repeatable
    // and lets the lowest index win a tie on distance.
    std::sort(out.begin(), out.end());
}

geom::Triangle MeshInstance::WorldTriangle(int32_t index) const {
    const geom::Triangle t = mesh->LocalTriangle(index);
    // Mirroring reverses the winding, so two corners are swapped to keep the front face in front.
    if (mirrored()) return {ToWorld(t.p0), ToWorld(t.p2), ToWorld(t.p1)};
    return {ToWorld(t.p0), ToWorld(t.p1), ToWorld(t.p2)};
}

// -------------------------------------------------------------- CollisionWorld

struct CollisionWorld::TreeStack {
    btAlignedObjectArray<const btDbvtNode*> nodes;
};

CollisionWorld::CollisionWorld() : tree_(std::make_unique<btDbvt>()), stack_(std::make_unique<TreeStack>()) {}

CollisionWorld::~CollisionWorld() {
    for (Body& b : bodies_) {
        if (b.leaf) tree_->remove(b.leaf);
    }
}

int32_t CollisionWorld::Add(uint64_t order, int32_t layer, bool trigger, Shape shape) {
    int32_t id;
    // Freed slots are reused, last freed first, so an id kept after Remove may later name a
    // different body.
    if (!freeList_.empty()) {
        id = freeList_.back();
        freeList_.pop_back();
    } else {
        id = static_cast<int32_t>(bodies_.size());
        bodies_.emplace_back();
    }
    // Taken only after emplace_back, which can move the whole array.
    Body& b = bodies_[static_cast<size_t>(id)];
    b.live = true;
    b.order = order;
    b.layer = layer;
    b.trigger = trigger;
    b.shape = std::move(shape);
    ShapeBounds(b.shape, b.min, b.max);
    // The tree gets the padded box while b.min and b.max stay tight. The id travels in the leaf's
    // data pointer, where CollectLeaves reads it.
    b.leaf = tree_->insert(PaddedVolume(b.min, b.max), reinterpret_cast<void*>(static_cast<intptr_t>(id)));
    ++liveCount_;
    return id;
}

void CollisionWorld::Update(int32_t body, int32_t layer, bool trigger, Shape shape) {
    if (!Contains(body)) throw std::out_of_range("CollisionWorld::Update: unknown body");
    Body& b = bodies_[static_cast<size_t>(body)];
    b.layer = layer;
    b.trigger = trigger;
    b.shape = std::move(shape);
    DVec3 min, max;
    ShapeBounds(b.shape, min, max);
    // The tree is touched only when the tight box has changed. Layer and trigger are not stored in
    // the tree; Passes reads them from the body at query time, so they need no tree update.
    if (min.x != b.min.x || min.y != b.min.y || min.z != b.min.z || max.x != b.max.x || max.y != b.max.y ||
        max.z != b.max.z) {
        b.min = min;
        b.max = max;
        btDbvtVolume volume = PaddedVolume(min, max);
        tree_->update(b.leaf, volume);
    }
}

void CollisionWorld::Refresh(int32_t body, int32_t layer, bool trigger, const Shape& shape) {
    if (!Contains(body)) throw std::out_of_range("CollisionWorld::Refresh: unknown body");
    const Body& b = bodies_[static_cast<size_t>(body)];
    // Lets a caller refresh unmoved bodies cheaply: the shape is copied only when something
    // differs.
    if (b.layer == layer && b.trigger == trigger && SameShape(b.shape, shape)) return;
    Update(body, layer, trigger, shape);
}

void CollisionWorld::Remove(int32_t body) {
    // Removing an unknown or already removed id does nothing, whereas Update and Refresh throw.
    if (!Contains(body)) return;
    Body& b = bodies_[static_cast<size_t>(body)];
    // Has to come before the reset below, which clears the leaf pointer.
    tree_->remove(b.leaf);
    // Clears live and releases the shape, including its share of a mesh, while the slot waits for
    // reuse.
    b = Body{};
    freeList_.push_back(body);
    --liveCount_;
}

bool CollisionWorld::Contains(int32_t body) const {
    // The range checks come first so that any integer, negative ones included, can be passed in.
    return body >= 0 && static_cast<size_t>(body) < bodies_.size() && bodies_[static_cast<size_t>(body)].live;
}

const Shape& CollisionWorld::shape(int32_t body) const {
    if (!Contains(body)) throw std::out_of_range("CollisionWorld::shape: unknown body");
    return bodies_[static_cast<size_t>(body)].shape;
}

// Gives the tight box, without the padding used in the tree.
void CollisionWorld::Bounds(int32_t body, DVec3& min, DVec3& max) const {
    if (!Contains(body)) throw std::out_of_range("CollisionWorld::Bounds: unknown body");
    min = bodies_[static_cast<size_t>(body)].min;
    max = bodies_[static_cast<size_t>(body)].max;
}

DVec3 CollisionWorld::ClosestPoint(int32_t body, const DVec3& p) const {
    const Shape& s = shape(body);
    if (const auto* m = std::get_if<MeshInstance>(&s)) {
        // Surface of the triangles: a mesh has no inside.
        DVec3 best = p;
        double bestSq = kInf;
        if (!m->mesh) return p;
        // Visits each triangle without using the BVH, so the cost grows with the size of the mesh.
        // A mesh with no triangles returns p itself.
        for (int32_t i = 0; i < m->mesh->triangleCount(); ++i) {
            const DVec3 q = geom::ClosestPoint(m->WorldTriangle(i), p);
            const double dsq = geom::Dot(q - p, q - p);
            // Strictly less, so the lowest triangle index wins when several are equally near, as
            // at a shared edge.
            if (dsq < bestSq) {
                bestSq = dsq;
                best = q;
            }
        }
        return best;
    }
    return std::visit(
        [&](const auto& shape) -> DVec3 {
            // visit must compile for each alternative; this branch is there for that, since meshes
            // have already returned above.
            if constexpr (std::is_same_v<std::decay_t<decltype(shape)>, MeshInstance>) {
                return p;
            } else {
                return geom::ClosestPoint(shape, p);
            }
        },
        s);
}

bool CollisionWorld::Passes(const Body& b, const Filter& filter) const {
    if (!b.live) return false;
    if (b.trigger && !filter.includeTriggers) return false;
    // Shifting a 32-bit mask by a negative amount or by 32 or more is undefined, so such layers
    // match nothing.
    if (b.layer < 0 || b.layer > 31) return false;
    // With layerMask 5 (binary 101), layers 0 and 2 pass and layer 1 does not.
    return ((filter.layerMask >> b.layer) & 1u) != 0;
}

// The tree's visiting order depends on how it was built and updated; sorting by the order value
// given to Add makes results independent of that.
void CollisionWorld::SortByOrder(std::vector<int32_t>& ids) const {
    std::sort(ids.begin(), ids.end(), [&](int32_t a, int32_t b) {
        return bodies_[static_cast<size_t>(a)].order < bodies_[static_cast<size_t>(b)].order;
    });
}

void CollisionWorld::Candidates(const DVec3& origin, const DVec3& dir, double maxDistance, double radius,
                                const Filter& filter, std::vector<int32_t>& out) const {
    out.clear();
    if (!tree_->m_root) return;
    // An infinite distance would put the end point at infinity or NaN, so the tree walk gets a
    // finite length.
    const double length = std::min(maxDistance, kMaxBroadphaseLength);
    btVector3 invDir;
    unsigned int signs[3];
    for (int i = 0; i < 3; ++i) {
        // A zero component would divide by zero; a very large number stands in for its inverse.
        invDir[i] = dir[i] == 0 ? btScalar(BT_LARGE_FLOAT) : btScalar(1.0 / dir[i]);
        // The sign tells the slab test which side of a box the ray enters on this axis.
        signs[i] = invDir[i] < 0 ? 1u : 0u;
    }
    // A sphere swept against a box is treated as a ray against that box grown by the radius. This
    // lets in extra candidates near corners, which the exact test removes.
    const double pad = radius + kPadAbs;
    const btVector3 aabbMin = ToBt({-pad, -pad, -pad});
    const btVector3 aabbMax = ToBt({pad, pad, pad});
    CollectLeaves collect(&out);
    tree_->rayTestInternal(tree_->m_root, ToBt(origin), ToBt(origin + dir * length), invDir, signs,
                           static_cast<btScalar>(length), aabbMin, aabbMax, stack_->nodes, collect);
    // Leaves carry only an id, so trigger and layer filtering happens after the walk.
    out.erase(std::remove_if(out.begin(), out.end(),
                             [&](int32_t id) { return !Passes(bodies_[static_cast<size_t>(id)], filter); }),
              out.end());
    SortByOrder(out);
}

void CollisionWorld::CandidatesInBox(const DVec3& min, const DVec3& max, const Filter& filter,
                                     std::vector<int32_t>& out) const {
    out.clear();
    if (!tree_->m_root) return;
    CollectLeaves collect(&out);
    // The query box is padded as well, so rounding it to float cannot lose a body.
    tree_->collideTV(tree_->m_root, PaddedVolume(min, max), collect);
    out.erase(std::remove_if(out.begin(), out.end(),
                             [&](int32_t id) { return !Passes(bodies_[static_cast<size_t>(id)], filter); }),
              out.end());
    SortByOrder(out);
}

void CollisionWorld::SortHits(std::vector<QueryHit>& hits) const {
    std::stable_sort(hits.begin(), hits.end(), [&](const QueryHit& a, const QueryHit& b) {
        // Nearest first; equal distances, such as several starting overlaps at 0, fall back to the
        // bodies' order values.
        if (a.distance != b.distance) return a.distance < b.distance;
        return bodies_[static_cast<size_t>(a.body)].order < bodies_[static_cast<size_t>(b.body)].order;
    });
}

// Exact test against one body. No filter is applied, so a trigger or any layer can be hit when
// this is called directly.
std::optional<QueryHit> CollisionWorld::RaycastBody(int32_t body, const DVec3& origin, const DVec3& dir,
                                                    double maxDistance) const {
    const Shape& s = shape(body);
    std::optional<geom::RayHit> best;
    if (const auto* m = std::get_if<MeshInstance>(&s)) {
        if (!m->mesh || m->mesh->triangleCount() == 0) return std::nullopt;
        DVec3 lmin = m->mesh->localMin(), lmax = m->mesh->localMax();
        // For an infinite ray, a zero direction component times infinity would be NaN, so the
        // search uses the whole local box of the mesh instead of the ray's box.
        if (std::isfinite(maxDistance)) {
            const DVec3 end = origin + dir * maxDistance;
            const DVec3 wmin{std::min(origin.x, end.x), std::min(origin.y, end.y), std::min(origin.z, end.z)};
            const DVec3 wmax{std::max(origin.x, end.x), std::max(origin.y, end.y), std::max(origin.z, end.z)};
            // A mesh flattened by a zero scale has no inverse and is treated as not hit.
            if (!LocalBox(*m, wmin, wmax, lmin, lmax)) return std::nullopt;
        }
        // triScratch_ is overwritten by each mesh query, so its contents must be used up before
        // another one starts.
        m->mesh->TrianglesInBox(lmin, lmax, triScratch_);
        for (int32_t tri : triScratch_) {
            auto hit = geom::Raycast(m->WorldTriangle(tri), origin, dir, maxDistance);
            // Indices arrive sorted and the comparison is strict, so the lowest triangle wins a
            // tie.
            if (hit && (!best || hit->distance < best->distance)) best = hit;
        }
    } else {
        best = std::visit(
            [&](const auto& shape) -> std::optional<geom::RayHit> {
                if constexpr (std::is_same_v<std::decay_t<decltype(shape)>, MeshInstance>) {
                    return std::nullopt;
                } else {
                    return geom::Raycast(shape, origin, dir, maxDistance);
                }
            },
            s);
    }
    if (!best) return std::nullopt;
    return QueryHit{body, false, best->distance, best->point, best->normal};
}

std::optional<QueryHit> CollisionWorld::SweepBody(int32_t body, const DVec3& origin, double radius, const DVec3& dir,
                                                  double maxDistance) const {
    const Shape& s = shape(body);
    std::optional<geom::SweepHit> best;
    if (const auto* m = std::get_if<MeshInstance>(&s)) {
        if (!m->mesh || m->mesh->triangleCount() == 0) return std::nullopt;
        DVec3 lmin = m->mesh->localMin(), lmax = m->mesh->localMax();
        if (std::isfinite(maxDistance)) {
            const DVec3 end = origin + dir * maxDistance;
            const DVec3 r{radius, radius, radius};
            // The box of the path is grown by the radius, or triangles beside the centre line
            // would be missed.
            const DVec3 wmin = DVec3{std::min(origin.x, end.x), std::min(origin.y, end.y), std::min(origin.z, end.z)} - r;
            const DVec3 wmax = DVec3{std::max(origin.x, end.x), std::max(origin.y, end.y), std::max(origin.z, end.z)} + r;
            if (!LocalBox(*m, wmin, wmax, lmin, lmax)) return std::nullopt;
        }
        m->mesh->TrianglesInBox(lmin, lmax, triScratch_);
        for (int32_t tri : triScratch_) {
            auto hit = geom::SphereSweep(m->WorldTriangle(tri), origin, radius, dir, maxDistance, true);
            if (!hit) continue;
            // Nothing can be nearer than an overlap at the start, so the remaining triangles are
            // skipped. Distance is 0, and point and normal are left at their defaults.
            if (hit->startOverlap) return QueryHit{body, true, 0, {}, {}};
            if (!best || hit->distance < best->distance) best = hit;
        }
    } else {
        best = std::visit(
            [&](const auto& shape) -> std::optional<geom::SweepHit> {
                if constexpr (std::is_same_v<std::decay_t<decltype(shape)>, MeshInstance>) {
                    return std::nullopt;
                } else {
                    return geom::SphereSweep(shape, origin, radius, dir, maxDistance);
                }
            },
            s);
    }
    if (!best) return std::nullopt;
    return QueryHit{body, best->startOverlap, best->distance, best->point, best->normal};
}

bool CollisionWorld::OverlapsBody(int32_t body, const DVec3& center, double radius) const {
    const Shape& s = shape(body);
    const double rsq = radius * radius;
    if (const auto* m = std::get_if<MeshInstance>(&s)) {
        if (!m->mesh || m->mesh->triangleCount() == 0) return false;
        DVec3 lmin, lmax;
        const DVec3 r{radius, radius, radius};
        // The sphere's bounding cube selects the triangles; the distance test below discards those
        // that only reach its corners.
        if (!LocalBox(*m, center - r, center + r, lmin, lmax)) return false;
        m->mesh->TrianglesInBox(lmin, lmax, triScratch_);
        for (int32_t tri : triScratch_) {
            const DVec3 q = geom::ClosestPoint(m->WorldTriangle(tri), center);
            // Squared distances avoid the square root, and equality counts, so a sphere that just
            // touches overlaps.
            if (geom::Dot(q - center, q - center) <= rsq) return true;
        }
        return false;
    }
    // For a solid shape a centre inside is its own closest point, so the distance is 0 and it
    // overlaps at any non-negative radius.
    const DVec3 q = ClosestPoint(body, center);
    return geom::Dot(q - center, q - center) <= rsq;
}

std::optional<QueryHit> CollisionWorld::Raycast(const DVec3& origin, const DVec3& dir, double maxDistance,
                                                const Filter& filter) const {
    // The negated comparison rejects NaN as well as negative distances; infinity is allowed.
    if (!(maxDistance >= 0) || geom::Dot(dir, dir) == 0) return std::nullopt;
    // Candidate bodies go in scratch_ and mesh triangles in triScratch_; with a single buffer,
    // RaycastBody would overwrite the list being looped over.
    Candidates(origin, dir, maxDistance, 0, filter, scratch_);
    std::optional<QueryHit> best;
    for (int32_t id : scratch_) {
        auto hit = RaycastBody(id, origin, dir, maxDistance);
        if (hit && (!best || hit->distance < best->distance)) best = hit;  // ties keep the earlier body
    }
    return best;
}

void CollisionWorld::SphereCastAll(const DVec3& origin, double radius, const DVec3& dir, double maxDistance,
                                   const Filter& filter, std::vector<QueryHit>& out) const {
    out.clear();
    if (!(maxDistance >= 0) || !(radius >= 0) || geom::Dot(dir, dir) == 0) return;
    Candidates(origin, dir, maxDistance, radius, filter, scratch_);
    for (int32_t id : scratch_) {
        // Adds at most one hit per body, and bodies already touching the sphere at the start are
        // included with startOverlap set.
        if (auto hit = SweepBody(id, origin, radius, dir, maxDistance)) out.push_back(*hit);
    }
    SortHits(out);
}

std::optional<QueryHit> CollisionWorld::SphereCast(const DVec3& origin, double radius, const DVec3& dir,
                                                   double maxDistance, const Filter& filter) const {
    if (!(maxDistance >= 0) || !(radius >= 0) || geom::Dot(dir, dir) == 0) return std::nullopt;
    Candidates(origin, dir, maxDistance, radius, filter, scratch_);
    std::optional<QueryHit> best;
    for (int32_t id : scratch_) {
        auto hit = SweepBody(id, origin, radius, dir, maxDistance);
        // Unlike SphereCastAll, this skips bodies that overlap at the start, so a cast beginning
        // inside one body can still report the next one along the path.
        if (hit && !hit->startOverlap && (!best || hit->distance < best->distance)) best = hit;
    }
    return best;
}

void CollisionWorld::OverlapSphere(const DVec3& center, double radius, const Filter& filter,
                                   std::vector<int32_t>& out) const {
    out.clear();
    if (!(radius >= 0)) return;
    const DVec3 r{radius, radius, radius};
    // The sphere's bounding cube finds the candidates, already sorted by order value, and the loop
    // keeps that order in out.
    CandidatesInBox(center - r, center + r, filter, scratch_);
    for (int32_t id : scratch_) {
        if (OverlapsBody(id, center, radius)) out.push_back(id);
    }
}

}  // namespace engine::phys
