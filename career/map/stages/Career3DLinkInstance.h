#pragma once
// A link between two stages and the prize balloons over links and stages.
// Least forms: they keep what the instantiator sets; their animations come
// with the career page.

#include <cstdint>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class LinkPrizeItem : public engine::MonoBehaviour {
 public:
  float desiredScale = 1.0f;
  std::string prizeId;
  std::string prizeAmount;
  bool isLeft = false;
  float startNormalizedTime = 0;

  void Setup(const std::string& id, const std::string& amount, bool left, engine::GameObject* camera, float startTime);
};

class Career3DLinkInstance : public engine::MonoBehaviour {
 public:
  engine::Ref<engine::Transform> onLink, offLink, particlePlaceholder, otherItemsPlaceholder;
  engine::Ref<LinkPrizeItem> linkPrizeItemIngame;
  bool lit = false;
  float scaleBase = 1.0f;

  void Setup(bool active, float lengthScale);
  void AnimateTo(bool active, float duration, engine::GameObject* effect);

  void Fields(engine::FieldVisitor& visitor) override;
};
