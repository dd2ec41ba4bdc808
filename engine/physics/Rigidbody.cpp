/*
 * Keeps the state of one simulated body between physics steps. Setters and force calls change
 * fields, add to pending sums or leave a wake or sleep request, while PhysicsScene, a friend
 * class, has access to all of it. Membership in the scene follows activeInScene_: enabling
 * registers the body once, and disabling, destroying or deleting it unregisters it once.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "engine/physics/PhysicsScene.h"

namespace engine {

Rigidbody::Rigidbody() : order_(PhysicsScene::NextOrder()) { SetReceivesFrameHooks(false); }

Rigidbody::~Rigidbody() {
    if (activeInScene_) {
        if (PhysicsScene* scene = PhysicsScene::Find()) scene->Unregister(this);
    }
}

void Rigidbody::SetMass(float value) {
    // Written as a negation so that NaN is refused as well: a comparison with NaN is false, and
    // value <= 0 would let it pass.
    if (!(value > 0)) {
        Debug::LogError("Rigidbody::SetMass: mass must be positive, got " + std::to_string(value));
        return;
    }
    mass_ = value;
    shapeDirty_ = true;
}

void Rigidbody::SetIsKinematic(bool value) {
    // Repeating the current value must not mark the shape dirty or wake a sleeping body.
    if (value == isKinematic_) return;
    isKinematic_ = value;
    shapeDirty_ = true;
    sleeping_ = false;  // rebuilt awake
}

Vector3 Rigidbody::velocity() const { return velocity_; }
void Rigidbody::SetVelocity(Vector3 value) {
    velocity_ = value;
    if (value.sqrMagnitude() > 0) RequestWake();
}
Vector3 Rigidbody::angularVelocity() const { return angularVelocity_; }
void Rigidbody::SetAngularVelocity(Vector3 value) {
    angularVelocity_ = value;
    if (value.sqrMagnitude() > 0) RequestWake();
}

void Rigidbody::RequestWake() {
    sleeping_ = false;
    sleepRequest_ = SleepRequest::Wake;
}

void Rigidbody::WakeUp() { RequestWake(); }

void Rigidbody::Sleep() {
    velocity_ = Vector3::zero();
    angularVelocity_ = Vector3::zero();
    // Without this, forces queued before the call would still be waiting when the body wakes.
    pendingForce_ = pendingTorque_ = pendingAngularAcceleration_ = pendingTorqueImpulse_ = Vector3::zero();
    sleeping_ = true;
    sleepRequest_ = SleepRequest::Sleep;
}

void Rigidbody::SetSleepThreshold(float value) {
    if (!(value >= 0)) {
        Debug::LogError("Rigidbody::SetSleepThreshold: the threshold cannot be negative, got " + std::to_string(value));
        return;
    }
    sleepThreshold_ = value;
}

void Rigidbody::AddTorque(Vector3 torque, ForceMode mode) {
    // Returning before RequestWake lets a zero torque leave a sleeping body asleep.
    if (isKinematic_ || !(torque.sqrMagnitude() > 0)) return;
    switch (mode) {
        case ForceMode::Force: pendingTorque_ += torque; break;
        case ForceMode::Acceleration: pendingAngularAcceleration_ += torque; break;
        case ForceMode::Impulse: pendingTorqueImpulse_ += torque; break;
        case ForceMode::VelocityChange: angularVelocity_ += torque; break;
    }
    RequestWake();
}

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
    if (isKinematic_ || !(force.sqrMagnitude() > 0)) return;
    RequestWake();
    switch (mode) {
        case ForceMode::Force: pendingForce_ += force; break;
        // Turned into newtons to share one sum with Force: 3 m/s² on 2 kg adds 6 N. The mass at
        // the time of the call counts, so a later SetMass does not rescale it.
        case ForceMode::Acceleration: pendingForce_ += force * mass_; break;
        case ForceMode::Impulse: velocity_ += force / mass_; break;
        case ForceMode::VelocityChange: velocity_ += force; break;
    }
}

void Rigidbody::OnEnable() {
    if (activeInScene_) return;
    activeInScene_ = true;
    PhysicsScene::Get().Register(this);
}

void Rigidbody::OnDisable() {
    if (!activeInScene_) return;
    activeInScene_ = false;
    // Find may give null, and then there is nothing to unregister from.
    if (PhysicsScene* scene = PhysicsScene::Find()) scene->Unregister(this);
}

void Rigidbody::OnDestroy() { OnDisable(); }

void Rigidbody::Fields(FieldVisitor& v) {
    Component::Fields(v);
    v.Field("mass", mass_);
    v.Field("drag", drag_);
    v.Field("angularDrag", angularDrag_);
    v.Field("useGravity", useGravity_);
    v.Field("isKinematic", isKinematic_);
    if (v.IsReading()) {
        if (!(mass_ > 0)) {
            Debug::LogError("Rigidbody: mass must be positive; using 1");
            mass_ = 1.0f;
        }
        shapeDirty_ = true;
    }
}

}  // namespace engine

ENGINE_REGISTER_TYPE(engine::Rigidbody, engine::Component);
