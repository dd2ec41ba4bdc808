#pragma once
// The season points a match earned, after the match: "+N" with particles and
// a hint when prizes wait to be claimed.

#include <cstdint>

#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace engine {
class GameObject;
class ParticleSystem;
namespace ui {
class Text;
}
}  // namespace engine

class UISeasonPointsFeedback : public engine::MonoBehaviour {
 public:
  engine::Ref<engine::ui::Text> tfAmount;
  engine::Ref<engine::ParticleSystem> particles;
  engine::Ref<engine::GameObject> claimRewardRoot;
  engine::Ref<engine::ui::Text> tfClaim;

  void Setup(int32_t amount);
  void PlayShowSound();

  void Fields(engine::FieldVisitor& visitor) override;
};
