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
    if (!(value > 0)) {
        Debug::LogError("Rigidbody::SetMass: mass must be positive, got " + std::to_string(value));
        return;
    }
    mass_ = value;
    shapeDirty_ = true;
}

void Rigidbody::SetIsKinematic(bool value) {
    if (value == isKinematic_) return;
    isKinematic_ = value;
    shapeDirty_ = true;
}

Vector3 Rigidbody::velocity() const { return velocity_; }
void Rigidbody::SetVelocity(Vector3 value) { velocity_ = value; }
Vector3 Rigidbody::angularVelocity() const { return angularVelocity_; }
void Rigidbody::SetAngularVelocity(Vector3 value) { angularVelocity_ = value; }

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
    if (isKinematic_) return;
    switch (mode) {
        case ForceMode::Force: pendingForce_ += force; break;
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
