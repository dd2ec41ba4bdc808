#pragma once
// The light rays turning behind badge and ball prizes and in the
// congratulations popup.

#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/math/Color.h"

namespace engine::ui {
class Image;
class RectTransform;
}  // namespace engine::ui

class UISeasonItemRays : public engine::MonoBehaviour {
 public:
  engine::Ref<engine::ui::RectTransform> rayContainerRect;
  std::vector<engine::Ref<engine::ui::Image>> rays;
  float animationSpeed = 10.0f;
  float animSpeed = 0.0f;

  void Setup(engine::Color color) { Setup(color, animationSpeed); }
  void Setup(engine::Color color, float speed);
  void Setup(engine::Color color, float speed, float width, float height);

  void Update() override;
  void OnDisable() override { animSpeed = 0.0f; }
  void Fields(engine::FieldVisitor& visitor) override;
};
