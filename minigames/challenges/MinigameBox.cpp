/*
 * Watches one box of a stack and reports to BoxTakedownChallengeManager when the ball touches it
 * and when it has come down. Awake finds the body and renderer, Update compares the renderer's
 * bounds with two heights until onGround latches, and FallEffect then fades the box to black.
 * FinishFall is the common end of that fade, reached from the routine itself, from OnDestroy or
 * from outside.
 */
#include "minigames/challenges/MinigameBox.h"

#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Messages.h"
#include "engine/Time.h"
#include "engine/TypeRegistry.h"
#include "engine/math/Color.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "minigames/challenges/BoxTakedownChallengeManager.h"

ENGINE_REGISTER_TYPE(Rerora::MinigameBox, engine::Component);

namespace Rerora {

void MinigameBox::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("shouldntFall", shouldntFall);
  v.Field("holdsRed", holdsRed);
  v.Field("isBase", isBase);
  v.Field("consideredDownMinY", consideredDownMinY);
  v.Field("consideredDownCenterY", consideredDownCenterY);
  v.Field("effectFx", effectFx);
  v.Field("standingMaterial", standingMaterial);
  v.Field("fallenMaterial", fallenMaterial);
  v.Field("fallEffectTime", fallEffectTime);
}

const engine::MessageTable& MinigameBox::Messages() const {
  static const engine::MessageTable table(engine::MonoBehaviour::Messages(),
                                          {engine::Message("OnCollisionEnter", &MinigameBox::OnCollisionEnter)});
  return table;
}

void MinigameBox::Awake() {
  body_ = GetComponent<engine::Rigidbody>();
  onGround = false;
  if (body_) {
    body_->SetVelocity(engine::Vector3{});
    body_->SetAngularVelocity(engine::Vector3{});
    // Update and IsMoving both ask the body whether it sleeps, so this threshold influences when a
    // box stops being measured and counts as still.
    body_->SetSleepThreshold(0.0085f);
  }
  std::vector<engine::MeshRenderer*> renderers = GetComponentsInChildren<engine::MeshRenderer>(true);
  if (!renderers.empty()) {
    renderer_ = renderers.front();
    if (standingMaterial) renderer_->SetSharedMaterial(standingMaterial);
  }
}

bool MinigameBox::IsMoving() const { return body_ && !body_->IsSleeping() && !body_->isKinematic(); }

void MinigameBox::SetKinematic(bool value) {
  if (body_) body_->SetIsKinematic(value);
}

void MinigameBox::Update() {
  if (isBase || onGround || !body_ || body_->IsSleeping() || !renderer_) return;
  const engine::Bounds bounds = renderer_->bounds();
  // Sinking to either height is enough. With the defaults, a box with its lowest point at 0.5 and
  // its centre at 0.65 is down, because 0.65 is not above 0.7.
  if (bounds.min().y > consideredDownMinY && bounds.center.y > consideredDownCenterY) return;
  // Latched before the manager is told, so IsOnGround() is already true inside its handler and the
  // fall is reported once.
  onGround = true;
  if (BoxTakedownChallengeManager* manager = BoxTakedownChallengeManager::Get()) manager->OnBoxOnGround(*this);
  if (effectFx && !effectFx->isPlaying()) effectFx->Play();
  if (!shouldntFall) StartRoutine(FallEffect());
}

engine::Routine MinigameBox::FallEffect() {
  isLerping = true;
  fadingCopy_ = renderer_ ? renderer_->material() : nullptr;
  const engine::Color start = fadingCopy_ ? fadingCopy_->GetColor("_Diffuse") : engine::Color::black();
  float t = 0;
  // The null test is what stops the fade early: FinishFall resets fadingCopy_, and the loop ends
  // when the routine next resumes.
  while (t < fallEffectTime && fadingCopy_) {
    t += engine::Time::deltaTime();
    const float f = fallEffectTime > 0 ? std::min(t / fallEffectTime, 1.0f) : 1.0f;
    fadingCopy_->SetColor("_Diffuse", engine::Color::Lerp(start, engine::Color::black(), f));
    co_await engine::NextFrame{};
  }
  FinishFall();
}

void MinigameBox::FinishFall() {
  // Makes repeated calls harmless, such as the routine's own call after an outside one has already
  // swapped the material.
  if (!isLerping) return;
  isLerping = false;
  if (renderer_ && fallenMaterial) renderer_->SetSharedMaterial(fallenMaterial);
  fadingCopy_.reset();
}

void MinigameBox::OnDestroy() { FinishFall(); }

void MinigameBox::OnCollisionEnter(engine::Collision* collision) {
  if (collision == nullptr || collision->collider == nullptr) return;
  if (!collision->collider->gameObject()->CompareTag("Ball")) return;
  if (BoxTakedownChallengeManager* manager = BoxTakedownChallengeManager::Get()) manager->OnBoxHit(collision, *this);
}

}  // namespace Rerora
