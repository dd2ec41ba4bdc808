#pragma once
// Diagnostic scene tool: shows one of two groups of particle systems and
// spreads a chosen particle budget over the group's systems, to compare the
// cost of the new and the old effects on a device.

#include <cstdint>
#include <string>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

class ParticlesPerformance : public engine::MonoBehaviour {
 public:
  engine::Ref<engine::GameObject> uiParticles;
  engine::Ref<engine::GameObject> oldParticles;
  engine::Ref<engine::ui::Text> activeParticleText;
  engine::Ref<engine::ui::InputField> inputField;
  int32_t maxParticles = 15000;
  int32_t totalParticles = 2000;
  bool uiParticlesIsActive = true;

  // Bound to the switch button.
  void SwitchActiveParticle();
  // Bound to the input field; text that is not a whole number is ignored.
  void ChangeParticlesNumber(std::string input);

  void Start() override;
  void Fields(engine::FieldVisitor& visitor) override;
  const engine::MessageTable& Messages() const override;

 private:
  engine::GameObject* ActiveGroup() const;
  void ShowActiveParticles();
  void SetParticlesNumber(int32_t number);
};
