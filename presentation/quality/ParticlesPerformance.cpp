/*
 * Shows one of two particle groups and divides a particle budget among the children of the shown
 * one. uiParticlesIsActive picks the group through ActiveGroup, which the display and the budget
 * code both read, so the two agree on the target. Typed text goes through ParseWholeNumber to
 * SetParticlesNumber, while the switch flips the flag, swaps the groups and applies the stored
 * total again. Start fills in the field and the label but sets no emission rate itself.
 */
#include "presentation/quality/ParticlesPerformance.h"

#include <algorithm>
#include <cstdlib>

#include "engine/FieldVisitor.h"
#include "engine/Messages.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "engine/render/ParticleSystem.h"
#include "presentation/quality/WholeNumber.h"

void ParticlesPerformance::Start() {
  if (inputField) inputField->SetText(std::to_string(totalParticles));
  ShowActiveParticles();
}

engine::GameObject* ParticlesPerformance::ActiveGroup() const {
  return uiParticlesIsActive ? uiParticles.get() : oldParticles.get();
}

// Hides one group before showing the other, so this method never has both switched on at once.
// Either group may be null, and the label is still updated. Just the direct children are played,
// and those without a ParticleSystem are passed over.
void ParticlesPerformance::ShowActiveParticles() {
  engine::GameObject* shown = ActiveGroup();
  engine::GameObject* hidden = uiParticlesIsActive ? oldParticles.get() : uiParticles.get();
  if (hidden != nullptr) hidden->SetActive(false);
  if (shown != nullptr) {
    shown->SetActive(true);
    engine::Transform* group = shown->transform();
    for (int32_t i = 0; i < group->childCount(); ++i) {
      if (auto* system = group->GetChild(i)->GetComponent<engine::ParticleSystem>()) system->Play();
    }
  }
  if (activeParticleText) {
    activeParticleText->SetText(std::string("Active Particles:\n<color=green>") + (uiParticlesIsActive ? "New" : "Old") +
                                "</color>");
  }
}

// Stores the magnitude capped at maxParticles, so -600 gives 600 and 99999 gives 15000 with the
// default cap. The total is stored before the group is looked at, so it is kept for a later switch
// even when the active group is null or empty.
void ParticlesPerformance::SetParticlesNumber(int32_t number) {
  // Widened first: the magnitude of the lowest 32-bit value does not fit.
  totalParticles = static_cast<int32_t>(std::min<int64_t>(std::llabs(static_cast<int64_t>(number)), maxParticles));
  engine::GameObject* shown = ActiveGroup();
  if (shown == nullptr) return;
  engine::Transform* group = shown->transform();
  const int32_t children = group->childCount();
  // An empty group has nothing to share the budget among.
  if (children == 0) return;
  // Integer division drops the remainder: 1000 over 3 children gives 333 each. The divisor counts
  // all children, including one without a ParticleSystem, whose share then goes unused.
  const int32_t perChild = totalParticles / children;
  for (int32_t i = 0; i < children; ++i) {
    if (auto* system = group->GetChild(i)->GetComponent<engine::ParticleSystem>()) {
      system->SetEmissionRate(static_cast<float>(perChild));
    }
  }
}

void ParticlesPerformance::ChangeParticlesNumber(std::string input) {
  if (const auto number = ParseWholeNumber(input)) SetParticlesNumber(*number);
}

// The flag must flip first, because both calls below read it to find their group. The budget is
// shared out again since the groups may differ in child count: 901 gives 300 each for three
// children but 450 each for two.
void ParticlesPerformance::SwitchActiveParticle() {
  uiParticlesIsActive = !uiParticlesIsActive;
  ShowActiveParticles();
  SetParticlesNumber(totalParticles);
}

void ParticlesPerformance::Fields(engine::FieldVisitor& visitor) {
  engine::MonoBehaviour::Fields(visitor);
  visitor.Field("uiParticles", uiParticles);
  visitor.Field("oldParticles", oldParticles);
  visitor.Field("activeParticleText", activeParticleText);
  visitor.Field("inputField", inputField);
  visitor.Field("maxParticles", maxParticles);
  visitor.Field("totalParticles", totalParticles);
  visitor.Field("uiParticlesIsActive", uiParticlesIsActive);
}

const engine::MessageTable& ParticlesPerformance::Messages() const {
  // Built once on the first call and shared by all instances; it extends the base class table with
  // the two handlers that can be called by name.
  static const engine::MessageTable table(engine::MonoBehaviour::Messages(),
                                          {
                                              engine::Message("SwitchActiveParticle",
                                                              &ParticlesPerformance::SwitchActiveParticle),
                                              engine::Message("ChangeParticlesNumber",
                                                              &ParticlesPerformance::ChangeParticlesNumber),
                                          });
  return table;
}

ENGINE_REGISTER_TYPE(ParticlesPerformance, engine::Component);
