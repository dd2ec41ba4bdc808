#pragma once
// Colliders follow their Transform (world position, rotation and lossy
// scale). A collider is in the physics scene while its game object is active
// and the collider is enabled; its layer is its game object's layer. A
// Rigidbody on the object or an ancestor makes it part of that body.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/math/Bounds.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"
#include "engine/physics/CollisionWorld.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/physics/Physics.h"

namespace engine {

class Rigidbody;

class Collider : public Component {
public:
    Collider();
    ~Collider() override;

    bool enabled() const { return colliderEnabled_; }
    void SetEnabled(bool value);

    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool value);

    // Shared with every other collider that uses the same material; null
    // means the default surface. Contacts read it as they are found, so a
    // change to the material or a new one applies without a rebuild.
    const std::shared_ptr<PhysicMaterial>& sharedMaterial() const { return material_; }
    void SetSharedMaterial(std::shared_ptr<PhysicMaterial> material) { material_ = std::move(material); }

    Rigidbody* attachedRigidbody() const;

    // World-space bounding box (zero-size at the position when not in the scene).
    Bounds bounds() const;
    // Closest point of the collider to `position` (itself when inside).
    Vector3 ClosestPoint(Vector3 position) const;
    Vector3 ClosestPointOnBounds(Vector3 position) const { return bounds().ClosestPoint(position); }
    // This collider only; false when it is not in the scene.
    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const;

    // True while the collider takes part in queries and simulation.
    bool inScene() const { return body_ >= 0; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Fields(FieldVisitor& v) override;

    // World shape from the current Transform.
    phys::Shape WorldShape() const;
    // World shape for a given world pose and lossy scale.
    virtual phys::Shape ShapeAt(Vector3 position, Quaternion rotation, Vector3 lossyScale) const = 0;

protected:
    // Subclasses call this when a shape parameter changes.
    void ShapeChanged();

private:
    friend class PhysicsScene;
    void UpdateRegistration();

    // The pose the physics scene last took the shape from; lets a query
    // skip colliders that have not moved.
    struct PoseKey {
        Vector3 position;
        Quaternion rotation;
        Vector3 scale;
        int32_t layer = 0;
    };
    PoseKey syncedPose_;
    bool syncedValid_ = false;

    bool colliderEnabled_ = true;
    bool isTrigger_ = false;
    bool activeInScene_ = false;  // between OnEnable and OnDisable
    std::shared_ptr<PhysicMaterial> material_;
    int32_t body_ = -1;
    uint64_t order_ = 0;
    uint64_t builtBodyOrder_ = 0;  // the rigid body whose shape last took this collider in (0: none)
};

class SphereCollider : public Collider {
public:
    Vector3 center() const { return center_; }
    void SetCenter(Vector3 value);
    float radius() const { return radius_; }
    void SetRadius(float value);

    void Fields(FieldVisitor& v) override;
    phys::Shape ShapeAt(Vector3 position, Quaternion rotation, Vector3 lossyScale) const override;

private:
    Vector3 center_;
    float radius_ = 0.5f;
};

class BoxCollider : public Collider {
public:
    Vector3 center() const { return center_; }
    void SetCenter(Vector3 value);
    Vector3 size() const { return size_; }
    void SetSize(Vector3 value);

    void Fields(FieldVisitor& v) override;
    phys::Shape ShapeAt(Vector3 position, Quaternion rotation, Vector3 lossyScale) const override;

private:
    Vector3 center_;
    Vector3 size_ = Vector3::one();
};

class CapsuleCollider : public Collider {
public:
    // Axis of the capsule in local space: 0 = x, 1 = y, 2 = z.
    int32_t direction() const { return direction_; }
    void SetDirection(int32_t value);
    Vector3 center() const { return center_; }
    void SetCenter(Vector3 value);
    float radius() const { return radius_; }
    void SetRadius(float value);
    // End to end, caps included.
    float height() const { return height_; }
    void SetHeight(float value);

    void Fields(FieldVisitor& v) override;
    phys::Shape ShapeAt(Vector3 position, Quaternion rotation, Vector3 lossyScale) const override;

private:
    Vector3 center_;
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int32_t direction_ = 1;
};

// Static triangles. Rays and sweeps hit the front faces only (clockwise
// winding seen from the front).
class MeshCollider : public Collider {
public:
    // Three vertex indices per triangle.
    void SetMesh(std::vector<Vector3> vertices, const std::vector<int32_t>& triangles);
    // Shares triangles already built for another collider.
    void SetSharedMesh(std::shared_ptr<const phys::TriangleMesh> mesh);
    const std::shared_ptr<const phys::TriangleMesh>& sharedMesh() const { return mesh_; }

    void Fields(FieldVisitor& v) override;
    phys::Shape ShapeAt(Vector3 position, Quaternion rotation, Vector3 lossyScale) const override;

private:
    std::shared_ptr<const phys::TriangleMesh> mesh_;
    // The source arrays, kept for the editor fields.
    std::vector<Vector3> vertices_;
    std::vector<int32_t> triangles_;
};

}  // namespace engine
