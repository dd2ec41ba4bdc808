#pragma once
// A 2D cup: the sprite of its cup value, and the event's logo on it.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {
class Sprite;
}

class CupSprite : public engine::MonoBehaviour {
 public:
  // ---- scene data ----
  engine::Ref<engine::ui::RectTransform> IconContainer;
  std::vector<std::shared_ptr<engine::Sprite>> cupSprites;
  engine::Ref<engine::ui::Image> myImage;

  void Initialize();
  // Cup values outside the sprites show the nearest end.
  void Setup(int32_t cupValue, const std::string& logoTemplate);

  void Fields(engine::FieldVisitor& visitor) override;
};
