#pragma once
// The marker on an item card for items only male or only female characters wear.

#include <memory>

#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace engine {
class Sprite;
class SpriteRenderer;
}  // namespace engine

class GenderTokenSprite : public engine::MonoBehaviour {
 public:
  engine::Ref<engine::SpriteRenderer> spriteRenderer;
  std::shared_ptr<engine::Sprite> MaleOnly, FemaleOnly;

  // Character flags: 1 and 2 are the male characters, 4 and 8 the female ones.
  void SetCharacter(int32_t characterFlags);

  void Fields(engine::FieldVisitor& v) override;
};
