#pragma once
// Drops menu particles behind an open panel that does not allow them: their
// sorting orders go to 0 while the panel is up and come back after.

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "core/Hook.h"
#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace engine {
class ParticleSystem;
class Renderer;
}  // namespace engine

class UIParticlesOrderInLayerController : public engine::Behaviour {
 public:
  struct Hooks {
    FK_HOOKS_OF("UIParticlesOrderInLayerController::Hooks", Quillon::Core::Area::kPresentation);
    // The highest particle order the open panels allow (the interface's); unset: -1, as without a panel.
    FK_HOOK(maxOrderInLayerAllowed, int32_t());
  };
  static Hooks& hooks();

  bool defaultSituation() const { return defaultSituation_; }
  void Fields(engine::FieldVisitor& v) override;

 protected:
  void Start() override;
  void Update() override;

 private:
  // Insertion-ordered: renderer of each particle system and its order at start.
  std::vector<std::pair<engine::Ref<engine::Renderer>, int32_t>> OrderInLayerBackup;
  engine::ParticleSystem* mainParticleSystem = nullptr;
  bool defaultSituation_ = true;
  int32_t refLayer = 0;
};
