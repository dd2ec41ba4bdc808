#pragma once
// A body moved by the engine's rigid-body step (Bullet). Colliders on the same
// object and on descendants without a body of their own form its shape. After
// each step the body writes its pose to the Transform; a Transform moved from
// outside moves the body with it at the next step.
//
// Surfaces: each contact takes the dynamic friction and the bounciness of the
// two colliders' materials, combined by the materials' combine modes.
//
// Sleep: a body whose kinetic energy per unit of mass stays below
// sleepThreshold for kSleepDelay seconds falls asleep with every body it rests
// against, and costs next to nothing until something wakes it: a force or
// torque, a velocity set to a non-zero value, a move of its Transform, a touch
// by a moving body, or the removal of a collider it rests on. A kinematic
// body sleeps while it is not moved.
//
// Callbacks, by message name, to the game objects of both colliders:
//   OnCollisionEnter(Collision*) when two solid colliders start touching and
//     at least one belongs to a non-kinematic body;
//   OnTriggerEnter(Collider* other) when a trigger starts overlapping another
//     collider and at least one of them belongs to a body.

#include <cstdint>
#include <memory>

#include "engine/Component.h"
#include "engine/math/Vector3.h"

class btRigidBody;

namespace engine {

enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

class Rigidbody : public Component {
public:
    Rigidbody();
    ~Rigidbody() override;

    float mass() const { return mass_; }
    void SetMass(float value);  // values <= 0 are logged and ignored
    // Linear and angular drag: per second, the velocity loses drag * dt of itself.
    float drag() const { return drag_; }
    void SetDrag(float value) { drag_ = value < 0 ? 0 : value; }
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float value) { angularDrag_ = value < 0 ? 0 : value; }
    bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool value) { useGravity_ = value; }
    // Kinematic bodies follow their Transform and push others; forces do not move them.
    bool isKinematic() const { return isKinematic_; }
    void SetIsKinematic(bool value);

    Vector3 velocity() const;
    void SetVelocity(Vector3 value);
    // World space, radians per second.
    Vector3 angularVelocity() const;
    void SetAngularVelocity(Vector3 value);

    // Force and Acceleration act over the next step; Impulse and VelocityChange at once.
    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
    // World space. Force (N m) and Acceleration (rad/s²) act over the next step;
    // VelocityChange adds to the angular velocity at once; Impulse (N m s) is
    // turned into angular velocity through the body's inertia at the start of
    // the next step.
    void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);

    static constexpr float kDefaultSleepThreshold = 0.005f;
    static constexpr float kSleepDelay = 0.4f;  // seconds below the threshold before sleeping
    // Kinetic energy per unit of mass (J/kg); 0 keeps the body awake.
    float sleepThreshold() const { return sleepThreshold_; }
    void SetSleepThreshold(float value);  // negative values are logged and ignored
    bool IsSleeping() const { return sleeping_; }
    void WakeUp();
    // Stops the body and puts it to sleep until something wakes it.
    void Sleep();

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Fields(FieldVisitor& v) override;

private:
    friend class PhysicsScene;

    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    bool activeInScene_ = false;
    Vector3 velocity_;
    Vector3 angularVelocity_;
    enum class SleepRequest { None, Wake, Sleep };
    void RequestWake();

    Vector3 pendingForce_;  // newtons, for the next step
    Vector3 pendingTorque_;  // N m, for the next step
    Vector3 pendingAngularAcceleration_;  // rad/s², for the next step
    Vector3 pendingTorqueImpulse_;  // N m s, at the next step
    float sleepThreshold_ = kDefaultSleepThreshold;
    bool sleeping_ = false;
    SleepRequest sleepRequest_ = SleepRequest::None;
    uint64_t order_ = 0;
    bool shapeDirty_ = true;
};

}  // namespace engine
