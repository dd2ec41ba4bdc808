/*
 * Keeps each collider's entry in the physics scene in step with its state, and turns Transform
 * pose plus local shape parameters into double-precision world shapes. Lifecycle hooks and
 * SetEnabled meet in UpdateRegistration, which decides whether the collider belongs in the scene;
 * body_ is its handle there, negative while it is out. Shape setters store a value and call
 * ShapeChanged, which marks the last synced pose stale and tells the scene. Queries on a
 * registered collider first sync transforms, then ask the collision world about that one body.
 * Subclasses supply ShapeAt and their own fields.
 */
#include "engine/physics/Collider.h"

#include <algorithm>
#include <cmath>

#include "engine/Debug.h"
#include "engine/EngineInternal.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {

using geom::DVec3;

// Collision geometry is computed in double while the engine's vectors are float: widening here is
// exact, and F rounds on the way back.
DVec3 D(Vector3 v) { return {v.x, v.y, v.z}; }
Vector3 F(const DVec3& v) { return {static_cast<float>(v.x), static_cast<float>(v.y), static_cast<float>(v.z)}; }

// Turns a quaternion into three world-space axes. It is normalised first, so a slightly drifted
// rotation does not also scale the shape.
geom::Basis BasisOf(Quaternion q) {
    double x = q.x, y = q.y, z = q.z, w = q.w;
    const double n = std::sqrt(x * x + y * y + z * z + w * w);
    geom::Basis b;
    // Written as a negated comparison so that a NaN length is caught along with zero; both give
    // the default basis.
    if (!(n > 0)) return b;
    x /= n;
    y /= n;
    z /= n;
    w /= n;
    b.axis[0] = {1 - 2 * (y * y + z * z), 2 * (x * y + w * z), 2 * (x * z - w * y)};
    b.axis[1] = {2 * (x * y - w * z), 1 - 2 * (x * x + z * z), 2 * (y * z + w * x)};
    b.axis[2] = {2 * (x * z + w * y), 2 * (y * z - w * x), 1 - 2 * (x * x + y * y)};
    return b;
}

struct Pose {
    DVec3 position;
    geom::Basis basis;
    DVec3 scale;

    // Scale is applied in local space before rotation and translation. Swapping scale and rotation
    // would stretch a rotated shape along the wrong axes.
    DVec3 Point(Vector3 local) const {
        return position + basis.ToWorld({local.x * scale.x, local.y * scale.y, local.z * scale.z});
    }
};

Pose MakePose(Vector3 position, Quaternion rotation, Vector3 scale) {
    return {D(position), BasisOf(rotation), D(scale)};
}

}  // namespace

// -------------------------------------------------------------------- Collider

Collider::Collider() : order_(PhysicsScene::NextOrder()) { SetReceivesFrameHooks(false); }

// Uses Find, not Get, and allows for a null result, so the destructor copes with a scene that is
// not there.
Collider::~Collider() {
    if (body_ >= 0) {
        if (PhysicsScene* scene = PhysicsScene::Find()) scene->Unregister(this);
    }
}

void Collider::SetEnabled(bool value) {
    colliderEnabled_ = value;
    UpdateRegistration();
}

// The trigger flag is not geometry, but it takes the same route so that the scene is told of the
// change.
void Collider::SetIsTrigger(bool value) {
    isTrigger_ = value;
    ShapeChanged();
}

void Collider::OnEnable() {
    activeInScene_ = true;
    UpdateRegistration();
}

void Collider::OnDisable() {
    activeInScene_ = false;
    UpdateRegistration();
}

void Collider::OnDestroy() {
    activeInScene_ = false;
    UpdateRegistration();
}

void Collider::UpdateRegistration() {
    // All conditions are evaluated afresh on each call, so callers only update their own flag and
    // the order of enabling and activation does not matter.
    const bool want = activeInScene_ && colliderEnabled_ && gameObject() != nullptr && !IsDestroyed();
    if (want && body_ < 0) {
        PhysicsScene::Get().Register(this);
    } else if (!want && body_ >= 0) {
        if (PhysicsScene* scene = PhysicsScene::Find()) scene->Unregister(this);
        // Reset even when no scene was found, so the collider does not hold on to a stale handle.
        body_ = -1;
    }
}

phys::Shape Collider::WorldShape() const {
    const Transform* t = transform();
    return ShapeAt(t->position(), t->rotation(), t->lossyScale());
}

void Collider::ShapeChanged() {
    // Without this, a changed radius on an object that has not moved would still look up to date
    // by its pose. The change counter is raised before the early return, so changes to
    // unregistered colliders count too.
    syncedValid_ = false;
    ++detail::PoseChanges();
    if (body_ < 0) return;
    if (PhysicsScene* scene = PhysicsScene::Find()) scene->ColliderChanged(this);
}

// Looked up on each call and not cached, so the answer follows changes in the hierarchy.
Rigidbody* Collider::attachedRigidbody() const { return GetComponentInParent<Rigidbody>(); }

Bounds Collider::bounds() const {
    Bounds b;
    if (body_ < 0) {
        b.center = transform() ? transform()->position() : Vector3::zero();
        return b;
    }
    PhysicsScene& scene = PhysicsScene::Get();
    // Transforms may have moved since the last sync; reading the world before this would return
    // the old box.
    scene.SyncTransforms();
    DVec3 min, max;
    scene.world().Bounds(body_, min, max);
    b.SetMinMax(F(min), F(max));
    return b;
}

Vector3 Collider::ClosestPoint(Vector3 position) const {
    if (body_ < 0) return position;
    PhysicsScene& scene = PhysicsScene::Get();
    scene.SyncTransforms();
    return F(scene.world().ClosestPoint(body_, D(position)));
}

bool Collider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const {
    if (body_ < 0) return false;
    PhysicsScene& scene = PhysicsScene::Get();
    scene.SyncTransforms();
    const DVec3 dir = geom::Normalized(D(ray.direction()));
    // Rejects a zero direction, and through the negated comparison both a negative and a NaN
    // distance. The direction was normalised above, so distances are in world units.
    if (geom::Dot(dir, dir) == 0 || !(maxDistance >= 0)) return false;
    const auto found = scene.world().RaycastBody(body_, D(ray.origin()), dir, maxDistance);
    if (!found) return false;
    // hit is written only from here on; on a miss the caller's struct is left as it was.
    hit.point = F(found->point);
    hit.normal = F(found->normal);
    hit.distance = static_cast<float>(found->distance);
    hit.collider = const_cast<Collider*>(this);
    return true;
}

void Collider::Fields(FieldVisitor& v) {
    Component::Fields(v);
    // The flags go through local copies so that a value read in can be compared with the current
    // one and applied by its setter, which updates the scene. Writing the members directly would
    // bypass that.
    bool enabledField = colliderEnabled_;
    bool triggerField = isTrigger_;
    v.Field("enabled", enabledField);
    v.Field("isTrigger", triggerField);
    v.Field("material", material_);
    if (v.IsReading()) {
        if (triggerField != isTrigger_) SetIsTrigger(triggerField);
        if (enabledField != colliderEnabled_) SetEnabled(enabledField);
    }
}

// -------------------------------------------------------------- SphereCollider

void SphereCollider::SetCenter(Vector3 value) {
    center_ = value;
    ShapeChanged();
}

void SphereCollider::SetRadius(float value) {
    radius_ = value;
    ShapeChanged();
}

void SphereCollider::Fields(FieldVisitor& v) {
    Collider::Fields(v);
    v.Field("center", center_);
    v.Field("radius", radius_);
    // The fields were written straight into the members, so the scene is told once after both.
    if (v.IsReading()) ShapeChanged();
}

phys::Shape SphereCollider::ShapeAt(Vector3 position, Quaternion rotation, Vector3 lossyScale) const {
    const Pose p = MakePose(position, rotation, lossyScale);
    // A sphere cannot become an ellipsoid, so the largest axis scale wins: radius 0.5 under scale
    // (1, -3, 2) gives 1.5.
    const double s = std::max({std::abs(p.scale.x), std::abs(p.scale.y), std::abs(p.scale.z)});
    return geom::Sphere{p.Point(center_), std::abs(static_cast<double>(radius_)) * s};
}

// ----------------------------------------------------------------- BoxCollider

void BoxCollider::SetCenter(Vector3 value) {
    center_ = value;
    ShapeChanged();
}

void BoxCollider::SetSize(Vector3 value) {
    size_ = value;
    ShapeChanged();
}

void BoxCollider::Fields(FieldVisitor& v) {
    Collider::Fields(v);
    v.Field("center", center_);
    v.Field("size", size_);
    if (v.IsReading()) ShapeChanged();
}

phys::Shape BoxCollider::ShapeAt(Vector3 position, Quaternion rotation, Vector3 lossyScale) const {
    const Pose p = MakePose(position, rotation, lossyScale);
    geom::Box b;
    b.center = p.Point(center_);
    b.basis = p.basis;
    // Half extents stay non-negative under mirrored scale: size 2 with scale -3 gives 3.
    for (int i = 0; i < 3; ++i) b.half.at(i) = std::abs(static_cast<double>(size_[i]) * p.scale[i]) * 0.5;
    return b;
}

// ------------------------------------------------------------- CapsuleCollider

void CapsuleCollider::SetDirection(int32_t value) {
    // The value is used as an index into the scale and the basis axes, so anything else is refused
    // and the old axis stays.
    if (value < 0 || value > 2) {
        Debug::LogError("CapsuleCollider::SetDirection: " + std::to_string(value) + " is not an axis (0, 1 or 2)");
        return;
    }
    direction_ = value;
    ShapeChanged();
}

void CapsuleCollider::SetCenter(Vector3 value) {
    center_ = value;
    ShapeChanged();
}

void CapsuleCollider::SetRadius(float value) {
    radius_ = value;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float value) {
    height_ = value;
    ShapeChanged();
}

void CapsuleCollider::Fields(FieldVisitor& v) {
    Collider::Fields(v);
    v.Field("center", center_);
    v.Field("radius", radius_);
    v.Field("height", height_);
    int32_t dir = direction_;
    v.Field("direction", dir);
    if (v.IsReading()) {
        // Going through the setter keeps an out-of-range value that was read in from reaching
        // direction_. ShapeChanged still has to run for the other fields.
        if (dir != direction_) SetDirection(dir);
        ShapeChanged();
    }
}

phys::Shape CapsuleCollider::ShapeAt(Vector3 position, Quaternion rotation, Vector3 lossyScale) const {
    const Pose p = MakePose(position, rotation, lossyScale);
    // i runs along the capsule and j and k across it: direction 1 gives i = 1, j = 2, k = 0.
    const int i = direction_, j = (direction_ + 1) % 3, k = (direction_ + 2) % 3;
    const double radius = std::abs(static_cast<double>(radius_)) * std::max(std::abs(p.scale[j]), std::abs(p.scale[k]));
    // Never less than the radius, so the inner segment cannot turn inside out. Height 2 and radius
    // 0.5 put the cap centres at plus and minus 0.5; height 0.6 with the same radius collapses
    // them to one point, a sphere.
    const double halfHeight = std::max(std::abs(static_cast<double>(height_) * p.scale[i]) * 0.5, radius);
    const DVec3 c = p.Point(center_);
    const DVec3 axis = p.basis.axis[i] * (halfHeight - radius);
    return geom::Capsule{c - axis, c + axis, radius};
}

// ---------------------------------------------------------------- MeshCollider

void MeshCollider::SetMesh(std::vector<Vector3> vertices, const std::vector<int32_t>& triangles) {
    std::vector<DVec3> v;
    v.reserve(vertices.size());
    // Must run before vertices is moved into the member below.
    for (Vector3 p : vertices) v.push_back(D(p));
    vertices_ = std::move(vertices);
    triangles_ = triangles;
    SetSharedMesh(std::make_shared<phys::TriangleMesh>(std::move(v), triangles));
}

void MeshCollider::SetSharedMesh(std::shared_ptr<const phys::TriangleMesh> mesh) {
    mesh_ = std::move(mesh);
    ShapeChanged();
}

void MeshCollider::Fields(FieldVisitor& v) {
    Collider::Fields(v);
    v.Field("vertices", vertices_);
    v.Field("triangles", triangles_);
    // SetMesh takes the vertices by value, so passing the member is fine, and assigning triangles_
    // to itself changes nothing. An empty vertex array leaves the current mesh in place.
    if (v.IsReading() && !vertices_.empty()) SetMesh(vertices_, triangles_);
}

phys::Shape MeshCollider::ShapeAt(Vector3 position, Quaternion rotation, Vector3 lossyScale) const {
    phys::MeshInstance m;
    // The triangles are shared and stay in local space; only the pose is new, so moving a collider
    // needs no mesh rebuild. The scale keeps its sign here, unlike in the other shapes.
    m.mesh = mesh_;
    m.origin = D(position);
    m.rotation = BasisOf(rotation);
    m.scale = D(lossyScale);
    return m;
}

}  // namespace engine

ENGINE_REGISTER_TYPE(engine::Collider, engine::Component);
ENGINE_REGISTER_TYPE(engine::SphereCollider, engine::Collider);
ENGINE_REGISTER_TYPE(engine::BoxCollider, engine::Collider);
ENGINE_REGISTER_TYPE(engine::CapsuleCollider, engine::Collider);
ENGINE_REGISTER_TYPE(engine::MeshCollider, engine::Collider);
