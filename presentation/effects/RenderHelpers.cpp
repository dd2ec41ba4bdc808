/*
 * Gives scene objects three render behaviours that share no state. The bounds reporter compares
 * sizes before a camera renders, the billboard copies the camera's facing in Update, and the tint
 * writes its colour to a property block every frame.
 */
#include "presentation/effects/RenderHelpers.h"

#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"

ENGINE_REGISTER_TYPE(OnRendererBoundsChanged, engine::Component);
ENGINE_REGISTER_TYPE(Billboard, engine::Component);
ENGINE_REGISTER_TYPE(MeshColor, engine::Component);
ENGINE_REGISTER_TYPE(UIBackgroundCamera, engine::Component);

void OnRendererBoundsChanged::Awake() {
  renderer_ = GetComponent<engine::Renderer>();
  if (renderer_ != nullptr) bounds_ = renderer_->bounds();
  // The first report goes out during Awake, so a listener added later misses it.
  Report();
  engine::Ref<OnRendererBoundsChanged> self(this);
  token_ = engine::Camera::OnPreRender().Subscribe([self](engine::Camera*) {
    if (OnRendererBoundsChanged* s = self.get()) s->BeforeRender();
  });
}

void OnRendererBoundsChanged::OnDestroy() { engine::Camera::OnPreRender().Unsubscribe(token_); }

void OnRendererBoundsChanged::BeforeRender() {
  if (!gameObject()->activeInHierarchy() || renderer_ == nullptr) return;
  const engine::Bounds now = renderer_->bounds();
  // A move alone is not a change.
  if (now.size() == bounds_.size()) return;
  // Stored before reporting, so further cameras in the same frame find no difference and do not
  // report again. A resize while inactive is not stored, and is reported at the first render after
  // activation.
  bounds_ = now;
  Report();
}

void OnRendererBoundsChanged::Report() {
  onChangeEvent.Invoke(bounds_);
}

void OnRendererBoundsChanged::Fields(engine::FieldVisitor& v) {
  engine::Behaviour::Fields(v);
  v.Field("onChangeEvent", onChangeEvent);
}

void Billboard::Update() {
  engine::GameObject* cam = camera.get();
  if (cam == nullptr) return;
  const engine::Transform* c = cam->transform();
  engine::Transform* self = transform();
  const engine::Quaternion cameraRotation = c->rotation();
  if (faced_ && cameraRotation.ExactlyEquals(cameraRotation_) && self->rotation().ExactlyEquals(ownRotation_)) return;
  // Looks along the camera's forward, not towards its position, so moving the camera does not turn
  // the board.
  self->LookAt(self->position() + c->forward(), c->up());
  faced_ = true;
  cameraRotation_ = cameraRotation;
  // Read back after the turn as a world rotation, so a later turn of a parent also differs from it
  // and leads to a new turn.
  ownRotation_ = self->rotation();
}

void Billboard::Fields(engine::FieldVisitor& v) {
  engine::Behaviour::Fields(v);
  v.Field("camera", camera);
  v.Field("billboardXAxis", billboardXAxis);
  v.Field("billboardYAxis", billboardYAxis);
  v.Field("billboardZAxis", billboardZAxis);
}

void MeshColor::Start() {
  m_pMesh = GetComponent<engine::MeshRenderer>();
  m_kBlock.SetColor(_ColorPropertyKeywordName, _Color);
  if (m_pMesh != nullptr) m_pMesh->SetPropertyBlock(m_kBlock);
}

void MeshColor::Update() {
  if (m_pMesh == nullptr) return;
  m_kBlock.SetColor(_ColorPropertyKeywordName, _Color);
  m_pMesh->SetPropertyBlock(m_kBlock);
}

void MeshColor::Fields(engine::FieldVisitor& v) {
  engine::Behaviour::Fields(v);
  v.Field("_ColorPropertyKeywordName", _ColorPropertyKeywordName);
  v.Field("_Color", _Color);
}
