/*
 * Turns a press and release on this object into messages to another object. Update remembers the
 * pointer and camera positions at the press and compares them at the release, so dragging the view
 * does not count as a tap.
 */
#include "core/scene/Click3DController.h"

#include "engine/FieldVisitor.h"
#include "engine/Messages.h"
#include "engine/TypeRegistry.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

void Click3DController::Update() {
  using engine::Input;
  engine::Camera* camera = referenceCamera.get();
  if (isTapping && Input::GetMouseButtonUp(0)) {
    const engine::Vector3 pointer = Input::mousePosition();
    // The comparison is strict: with a tolerance of 20, a move of 12 across and 16 down is exactly
    // 20 and no longer a tap.
    const bool stillOnPoint = (pointer - tappingPoint).magnitude() < tapTolerance;
    const bool cameraStill =
        camera != nullptr && (camera->transform()->position() - tappingCameraPosition).magnitude() < cameraTolerance;
    if (stillOnPoint && cameraStill) {
      isTapping = false;
      // The tap message demands a receiver, while the press message below is optional.
      if (engine::GameObject* caller = Caller.get()) caller->SendMessage(Function, engine::SendMessageOptions::RequireReceiver);
      return;
    }
  }
  if (!Input::GetMouseButtonDown(0) || camera == nullptr) return;
  if (!PointerHitsThisObject(*camera, maxDistance, mask)) return;
  isTapping = true;
  tappingPoint = Input::mousePosition();
  tappingCameraPosition = camera->transform()->position();
  if (!FunctionDown.empty()) {
    if (engine::GameObject* caller = Caller.get()) {
      caller->SendMessage(FunctionDown, engine::SendMessageOptions::DontRequireReceiver);
    }
  }
}

bool Click3DController::PointerHitsThisObject(const engine::Camera& camera, float distance, int32_t layers) const {
  engine::RaycastHit hit;
  if (!engine::Physics::Raycast(camera.ScreenPointToRay(engine::Input::mousePosition()), hit, distance, layers)) {
    return false;
  }
  // The ray reports its nearest hit, so another collider in front of this object blocks the press.
  return hit.collider != nullptr && hit.collider->gameObject() == gameObject();
}

// The tap state is left out, as it matters only between a press and its release.
void Click3DController::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("referenceCamera", referenceCamera);
  v.Field("mask", mask);
  v.Field("maxDistance", maxDistance);
  v.Field("tapTolerance", tapTolerance);
  v.Field("cameraTolerance", cameraTolerance);
  v.Field("Caller", Caller);
  v.Field("Function", Function);
  v.Field("FunctionDown", FunctionDown);
}

ENGINE_REGISTER_TYPE(Click3DController, engine::Component);
