#pragma once
// Scene queries and the rigid-body step.
//
// Every query first brings each collider up to date with its Transform, so a
// collider moved earlier in the same call is found where it now is.
// Sweeps are exact (closed form, see Geometry.h). Results are deterministic:
// hits sorted by distance, ties and overlaps in collider creation order.

#include <cstdint>
#include <span>
#include <vector>

#include "engine/Object.h"
#include "engine/math/Mathf.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"

namespace engine {

class Collider;
class Rigidbody;
class Transform;

enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

struct RaycastHit {
    Vector3 point;
    Vector3 normal;
    float distance = 0.0f;
    Collider* collider = nullptr;

    Transform* transform() const;
    Rigidbody* rigidbody() const;
};

struct ContactPoint {
    Vector3 point;
    Vector3 normal;  // points toward the receiving collider
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

// Argument of OnCollisionEnter(Collision*); valid during the call only.
class Collision : public Object {
public:
    Collision() : Object("Collision") {}

    Collider* collider = nullptr;  // the other collider
    Rigidbody* rigidbody = nullptr;  // the other's rigid body, if any
    Vector3 relativeVelocity;
    std::vector<ContactPoint> contacts;

    int32_t contactCount() const { return static_cast<int32_t>(contacts.size()); }
    ContactPoint GetContact(int32_t index) const { return contacts.at(static_cast<size_t>(index)); }
    class GameObject* gameObject() const;
    Transform* transform() const;
};

class Physics {
public:
    static constexpr int32_t kIgnoreRaycastLayer = 2;
    static constexpr int32_t AllLayers = -1;
    static constexpr int32_t DefaultRaycastLayers = ~(1 << kIgnoreRaycastLayer);
    static constexpr float kInfinity = Mathf::Infinity;

    // ---- settings (reset with the engine) ----
    static Vector3 gravity();
    static void SetGravity(Vector3 value);
    // On: the engine steps rigid bodies after FixedUpdate of every fixed step.
    static bool autoSimulation();
    static void SetAutoSimulation(bool value);
    // What UseGlobal means for triggers (default: queries hit triggers).
    static bool queriesHitTriggers();
    static void SetQueriesHitTriggers(bool value);

    // One rigid-body step of `step` seconds (ignored unless positive).
    static void Simulate(float step);
    // Brings every collider up to date with its Transform (queries do this themselves).
    static void SyncTransforms();

    // ---- queries ----
    // First hit of the ray; colliders containing the origin are not hit.
    static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance = kInfinity,
                        int32_t layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(Vector3 origin, Vector3 direction, float maxDistance = kInfinity,
                        int32_t layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity,
                        int32_t layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // First hit of the swept sphere; colliders it overlaps at the start are left out.
    static bool SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit& hit,
                           float maxDistance = kInfinity, int32_t layerMask = DefaultRaycastLayers,
                           QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool SphereCast(const Ray& ray, float radius, RaycastHit& hit, float maxDistance = kInfinity,
                           int32_t layerMask = DefaultRaycastLayers,
                           QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Every collider along the sweep, nearest first. A collider the sphere
    // already overlaps at the start comes back with point (0,0,0), distance 0
    // and the normal opposite to the sweep.
    static std::vector<RaycastHit> SphereCastAll(Vector3 origin, float radius, Vector3 direction,
                                                 float maxDistance = kInfinity,
                                                 int32_t layerMask = DefaultRaycastLayers,
                                                 QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // As SphereCastAll into the caller's buffer; returns how many were stored
    // (the nearest ones when there are more than fit).
    static int32_t SphereCastNonAlloc(Vector3 origin, float radius, Vector3 direction, std::span<RaycastHit> results,
                                      float maxDistance = kInfinity, int32_t layerMask = DefaultRaycastLayers,
                                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // Colliders touching or inside the sphere, in creation order.
    static std::vector<Collider*> OverlapSphere(Vector3 position, float radius, int32_t layerMask = AllLayers,
                                                QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Into the caller's buffer: the first ones that fit; returns how many were stored.
    static int32_t OverlapSphereNonAlloc(Vector3 position, float radius, std::span<Collider*> results,
                                         int32_t layerMask = AllLayers,
                                         QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool CheckSphere(Vector3 position, float radius, int32_t layerMask = DefaultRaycastLayers,
                            QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
};

}  // namespace engine
