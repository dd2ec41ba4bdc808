#pragma once
// Internal: the engine-wide physics state behind Physics, Collider and
// Rigidbody. One instance per running engine, created on first use and
// dropped with the engine.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/physics/CollisionWorld.h"

namespace engine {

class Collider;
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
    // A collider's shape or the set of a body's colliders changed.
    void MarkBodiesDirty() { ++shapeGeneration_; }

    void SyncTransforms();
    void Simulate(float step);

    const phys::CollisionWorld& world() const { return world_; }
    Collider* ColliderOf(int32_t body) const;

    static uint64_t NextOrder();

private:
    struct Dynamics;

    phys::CollisionWorld world_;
    std::vector<Collider*> colliders_;  // in creation order
    std::vector<Collider*> byBody_;     // body handle -> collider
    std::vector<Rigidbody*> bodies_;    // in creation order
    uint64_t shapeGeneration_ = 1;
    std::unique_ptr<Dynamics> dynamics_;
};

}  // namespace engine
