/*
 * Connects scene objects through callbacks, named messages and parenting. Tap and pointer
 * components turn input into a message sent to a configured object, while the enable component
 * calls whatever functions were assigned to it. The two placement components act once, at Awake or
 * Start, and leave their object or clone at the origin of its new parent.
 */
#include "core/scene/SceneEventComponents.h"

#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/Messages.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "engine/TypeRegistry.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

void EnableStateEvent::OnEnable() {
  // Calling an empty std::function throws, so an unassigned callback is skipped.
  if (OnObjectEnable) OnObjectEnable(gameObject());
}

void EnableStateEvent::OnDisable() {
  if (OnObjectDisable) OnObjectDisable(gameObject());
}

void OnTapEvent::Start() {
  // If either value is missing both are replaced, so a Caller set without a Function also gives
  // way to this object.
  if (Caller.get() == nullptr || Function.empty()) {
    Caller = gameObject();
    Function = "OnTap";
  }
}

void OnTapEvent::Update() {
  // Reacts in the frame the button goes down, without waiting for the release.
  if (engine::Time::timeScale() == 0 || !engine::Input::GetMouseButtonDown(0)) return;
  // Once tapCamera is set its answer is final: if it returns null the tap is dropped, with no
  // fallback to the main camera.
  engine::Camera* camera = tapCamera ? tapCamera() : engine::Camera::main();
  if (camera == nullptr) return;
  engine::RaycastHit hit;
  if (!engine::Physics::Raycast(camera->ScreenPointToRay(engine::Input::mousePosition()), hit, Distance, Mask)) return;
  // The hit collider must sit on this very object; a hit on a child's collider or on something in
  // front doesn't count.
  if (hit.collider == nullptr || hit.collider->gameObject() != gameObject()) return;
  if (engine::GameObject* caller = Caller.get()) caller->SendMessage(Function, engine::SendMessageOptions::RequireReceiver);
}

void OnTapEvent::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("Distance", Distance);
  v.Field("Mask", Mask);
  v.Field("Caller", Caller);
  v.Field("Function", Function);
}

void ClickDetection::Tell(const char* message) {
  if (engine::GameObject* dest = destGo.get()) dest->SendMessage(message, engine::SendMessageOptions::DontRequireReceiver);
}
void ClickDetection::OnPointerDown(engine::ui::PointerEventData&) { Tell("OnPointerDownDetection"); }
void ClickDetection::OnPointerUp(engine::ui::PointerEventData&) { Tell("OnPointerUpDetection"); }
void ClickDetection::OnPointerEnter(engine::ui::PointerEventData&) { Tell("OnPointerEnterDetection"); }
void ClickDetection::OnPointerExit(engine::ui::PointerEventData&) { Tell("OnPointerExitDetection"); }
void ClickDetection::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("destGo", destGo);
}

void AddTemplateChild::Awake() {
  // An empty name means there is nothing to add and passes silently; a name that fails to load is
  // logged.
  if (Template.empty()) return;
  std::shared_ptr<engine::Template> original = engine::Resources::Load<engine::Template>(Template);
  if (!original) {
    engine::Debug::LogError("AddTemplateChild: no template '" + Template + "'");
    return;
  }
  engine::GameObject* clone = engine::Instantiate(original);
  if (clone == nullptr) return;
  // Keeps the clone's local scale from the template; only position and rotation are reset below.
  clone->transform()->SetParent(transform(), false);
  clone->transform()->SetLocalPosition(engine::Vector3(0, 0, 0));
  clone->transform()->SetLocalRotation(engine::Quaternion::identity());
}

void AddTemplateChild::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("Template", Template);
}

void ChildToTransform::Start() {
  engine::Transform* parent = Transform_.get();
  if (parent == nullptr) return;
  // Keeps the world placement at first, so the object's size is preserved under a scaled parent.
  // Position and rotation are then reset to the parent's.
  transform()->SetParent(parent, true);
  transform()->SetLocalPosition(engine::Vector3(0, 0, 0));
  transform()->SetLocalRotation(engine::Quaternion::identity());
}

void ChildToTransform::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("Transform_", Transform_);
}

ENGINE_REGISTER_TYPE(EnableStateEvent, engine::Component);
ENGINE_REGISTER_TYPE(OnTapEvent, engine::Component);
ENGINE_REGISTER_TYPE(ClickDetection, engine::Component);
ENGINE_REGISTER_TYPE(AddTemplateChild, engine::Component);
ENGINE_REGISTER_TYPE(ChildToTransform, engine::Component);
