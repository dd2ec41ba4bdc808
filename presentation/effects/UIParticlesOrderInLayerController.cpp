/*
 * Switches the sorting order of an object's particle renderers between 0 and their original
 * values, depending on a limit supplied through a hook. Start records the original orders before
 * anything changes them, and Update compares the main system's order with the limit each frame
 * while that system plays. The flag defaultSituation_ remembers which state is applied, so the
 * renderers are written just when the comparison flips.
 */
#include "presentation/effects/UIParticlesOrderInLayerController.h"

#include <memory>

#include "engine/Engine.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"

ENGINE_REGISTER_TYPE(UIParticlesOrderInLayerController, engine::Component);

// The hooks live until an engine reset drops them, and the next call then makes an empty set. The
// static flag registers that reset callback once, on the first call.
UIParticlesOrderInLayerController::Hooks& UIParticlesOrderInLayerController::hooks() {
  static std::unique_ptr<Hooks> storage;
  static const bool hooked = (engine::OnEngineReset([] { storage.reset(); }), true);
  (void)hooked;
  if (!storage) storage = std::make_unique<Hooks>();
  return *storage;
}

void UIParticlesOrderInLayerController::Start() {
  mainParticleSystem = GetComponent<engine::ParticleSystem>();
  for (engine::ParticleSystem* ps : gameObject()->GetComponentsInChildren<engine::ParticleSystem>(true)) {
    // The order is saved beside its renderer, as it can't be read back once it has been set to 0.
    if (auto* r = ps->GetComponent<engine::Renderer>()) OrderInLayerBackup.emplace_back(engine::Ref<engine::Renderer>(r), r->sortingOrder());
  }
  if (mainParticleSystem != nullptr) {
    if (auto* r = mainParticleSystem->GetComponent<engine::Renderer>()) refLayer = r->sortingOrder();
  }
  defaultSituation_ = true;
}

void UIParticlesOrderInLayerController::Update() {
  // While the main system is absent or not playing, the orders stay as they were last set.
  if (mainParticleSystem == nullptr || !mainParticleSystem->isPlaying()) return;
  const int32_t allowed = hooks().maxOrderInLayerAllowed ? hooks().maxOrderInLayerAllowed() : -1;
  // With refLayer 5, a limit of 10 sends the orders to 0, and a limit of 5 or less brings them
  // back. The unset hook's -1 therefore keeps any non-negative refLayer at its original orders.
  if (refLayer < allowed && defaultSituation_) {
    for (auto& [renderer, order] : OrderInLayerBackup) {
      if (renderer) renderer->SetSortingOrder(0);
    }
    defaultSituation_ = false;
  } else if (refLayer >= allowed && !defaultSituation_) {
    for (auto& [renderer, order] : OrderInLayerBackup) {
      if (renderer) renderer->SetSortingOrder(order);
    }
    defaultSituation_ = true;
  }
}

void UIParticlesOrderInLayerController::Fields(engine::FieldVisitor& v) { engine::Behaviour::Fields(v); }
