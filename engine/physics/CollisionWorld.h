#pragma once
// The query side of physics: world-space collider shapes in a Bullet dynamic
// AABB tree, with exact ray, sweep and overlap tests from Geometry.h. It knows
// nothing of game objects; colliders register here and refresh their entry
// from their Transform before each query.

#include "engine/physics/Geometry.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

class btDbvt;
struct btDbvtNode;
class btBvhTriangleMeshShape;
class btTriangleIndexVertexArray;

namespace engine::phys {

// Static triangle soup in the collider's local space, with a Bullet BVH for
// lookups. Shared by every collider that uses the same mesh.
class TriangleMesh {
public:
    // `indices` holds three vertex indices per triangle; a trailing partial
    // triangle and triangles with an index out of range are dropped.
    TriangleMesh(std::vector<geom::DVec3> vertices, const std::vector<int32_t>& indices);
    ~TriangleMesh();
    TriangleMesh(const TriangleMesh&) = delete;
    TriangleMesh& operator=(const TriangleMesh&) = delete;

    int32_t triangleCount() const { return static_cast<int32_t>(indices_.size() / 3); }
    geom::Triangle LocalTriangle(int32_t index) const;
    const geom::DVec3& localMin() const { return min_; }
    const geom::DVec3& localMax() const { return max_; }
    // Triangles whose bounds overlap the local box, in ascending index order.
    void TrianglesInBox(const geom::DVec3& min, const geom::DVec3& max, std::vector<int32_t>& out) const;
    // For the rigid-body world; null for an empty mesh.
    btBvhTriangleMeshShape* bulletShape() const { return bulletShape_.get(); }

private:
    std::vector<geom::DVec3> vertices_;
    std::vector<int32_t> indices_;
    std::vector<float> bulletVertices_;
    geom::DVec3 min_, max_;
    std::unique_ptr<btTriangleIndexVertexArray> bulletArray_;
    std::unique_ptr<btBvhTriangleMeshShape> bulletShape_;
};

// A mesh placed in the world: world = origin + rotation * (scale * local).
struct MeshInstance {
    std::shared_ptr<const TriangleMesh> mesh;
    geom::DVec3 origin;
    geom::Basis rotation;
    geom::DVec3 scale{1, 1, 1};

    // Columns of rotation * scale.
    void Linear(geom::DVec3 (&cols)[3]) const {
        for (int i = 0; i < 3; ++i) cols[i] = rotation.axis[i] * scale[i];
    }
    // A negative scale turns the mesh inside out: front faces flip.
    bool mirrored() const { return scale.x * scale.y * scale.z < 0; }
    geom::DVec3 ToWorld(const geom::DVec3& p) const {
        return origin + rotation.ToWorld({p.x * scale.x, p.y * scale.y, p.z * scale.z});
    }
    geom::Triangle WorldTriangle(int32_t index) const;
};

using Shape = std::variant<geom::Sphere, geom::Box, geom::Capsule, MeshInstance>;

// Bit-for-bit equal shapes (same mesh object for meshes).
bool SameShape(const Shape& a, const Shape& b);

struct QueryHit {
    int32_t body = -1;
    bool startOverlap = false;
    double distance = 0;
    geom::DVec3 point;
    geom::DVec3 normal;
};

struct Filter {
    uint32_t layerMask = 0xffffffffu;
    bool includeTriggers = true;
};

class CollisionWorld {
public:
    CollisionWorld();
    ~CollisionWorld();
    CollisionWorld(const CollisionWorld&) = delete;
    CollisionWorld& operator=(const CollisionWorld&) = delete;

    // Handles are small integers, reused after Remove. `order` decides ties
    // and the order of overlap results (callers pass a creation counter).
    int32_t Add(uint64_t order, int32_t layer, bool trigger, Shape shape);
    void Update(int32_t body, int32_t layer, bool trigger, Shape shape);
    // Update, skipped when nothing changed (the common case between queries).
    void Refresh(int32_t body, int32_t layer, bool trigger, const Shape& shape);
    void Remove(int32_t body);
    bool Contains(int32_t body) const;
    int32_t bodyCount() const { return liveCount_; }

    const Shape& shape(int32_t body) const;
    // Exact world bounds of the shape.
    void Bounds(int32_t body, geom::DVec3& min, geom::DVec3& max) const;
    geom::DVec3 ClosestPoint(int32_t body, const geom::DVec3& p) const;

    // `dir` must be unit length. Each returns hits sorted by distance, then
    // by `order`.
    std::optional<QueryHit> Raycast(const geom::DVec3& origin, const geom::DVec3& dir, double maxDistance,
                                    const Filter& filter) const;
    std::optional<QueryHit> RaycastBody(int32_t body, const geom::DVec3& origin, const geom::DVec3& dir,
                                        double maxDistance) const;
    // Every collider the sweep touches; colliders overlapping the sphere at
    // the start come back with startOverlap set.
    void SphereCastAll(const geom::DVec3& origin, double radius, const geom::DVec3& dir, double maxDistance,
                       const Filter& filter, std::vector<QueryHit>& out) const;
    // Nearest hit, colliders overlapping at the start left out.
    std::optional<QueryHit> SphereCast(const geom::DVec3& origin, double radius, const geom::DVec3& dir,
                                       double maxDistance, const Filter& filter) const;
    // Bodies within `radius` of `center` (touching counts), in `order`.
    void OverlapSphere(const geom::DVec3& center, double radius, const Filter& filter,
                       std::vector<int32_t>& out) const;

private:
    struct Body {
        bool live = false;
        uint64_t order = 0;
        int32_t layer = 0;
        bool trigger = false;
        Shape shape;
        geom::DVec3 min, max;
        btDbvtNode* leaf = nullptr;
    };

    bool Passes(const Body& b, const Filter& filter) const;
    void Candidates(const geom::DVec3& origin, const geom::DVec3& dir, double maxDistance, double radius,
                    const Filter& filter, std::vector<int32_t>& out) const;
    void CandidatesInBox(const geom::DVec3& min, const geom::DVec3& max, const Filter& filter,
                         std::vector<int32_t>& out) const;
    void SortByOrder(std::vector<int32_t>& ids) const;
    std::optional<QueryHit> SweepBody(int32_t body, const geom::DVec3& origin, double radius,
                                      const geom::DVec3& dir, double maxDistance) const;
    bool OverlapsBody(int32_t body, const geom::DVec3& center, double radius) const;
    void SortHits(std::vector<QueryHit>& hits) const;

    std::unique_ptr<btDbvt> tree_;
    std::vector<Body> bodies_;
    std::vector<int32_t> freeList_;
    int32_t liveCount_ = 0;
    mutable std::vector<int32_t> scratch_;
    mutable std::vector<int32_t> triScratch_;
    struct TreeStack;
    std::unique_ptr<TreeStack> stack_;
};

}  // namespace engine::phys
