#pragma once
// Internal: the engine-wide physics state behind Physics, Collider and
// Rigidbody. One instance per running engine, created on first use and
// dropped with the engine. Queries run on our own collision world; the
// rigid-body step runs on a Bullet world built from it (PhysicsScene.cpp).

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <optional>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/physics/CollisionWorld.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;

class PhysicsScene {
public:
    // The instance of the running engine (created when missing).
    static PhysicsScene& Get();
    // The instance when one exists.
    static PhysicsScene* Find();

    PhysicsScene();
    ~PhysicsScene();
    PhysicsScene(const PhysicsScene&) = delete;
    PhysicsScene& operator=(const PhysicsScene&) = delete;

    void Register(Collider* c);
    void Unregister(Collider* c);
    void Register(Rigidbody* rb);
    void Unregister(Rigidbody* rb);
    // A collider's shape or trigger flag changed: only the body that holds it
    // (and the one that held it before) is rebuilt.
    void ColliderChanged(Collider* c);

    void SyncTransforms();
    void Simulate(float step);

    const phys::CollisionWorld& world() const { return world_; }
    Collider* ColliderOf(int32_t body) const;

    static uint64_t NextOrder();

private:
    struct Dynamics;
    struct Body;

    void LoadBodies(Dynamics& dyn, float step);
    void BuildBody(Dynamics& dyn, Rigidbody* rb, Body& b);
    void LoadStandalones(Dynamics& dyn);
    void StoreBodies(Dynamics& dyn);
    void DeliverContacts(Dynamics& dyn);
    void MarkBuiltBodyDirty(uint64_t bodyOrder);
    Rigidbody* AttachedBody(const Collider* c) const;
    // The body above `rb` takes over its colliders when it comes or goes.
    static void MarkBodyAboveDirty(const Rigidbody* rb);

    phys::CollisionWorld world_;
    std::vector<Collider*> colliders_;  // in creation order
    // detail::PoseChanges() when the colliders' poses were last checked.
    std::optional<uint64_t> syncedAt_;
    std::vector<Collider*> byBody_;     // body handle -> collider
    std::vector<Rigidbody*> bodies_;    // in creation order
    std::unordered_map<const GameObject*, Rigidbody*> bodyOf_;  // registered bodies by their object
    std::unique_ptr<Dynamics> dynamics_;
};

}  // namespace engine
