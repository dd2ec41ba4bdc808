#pragma once
// Applies the mipmap bias set in the scene to a texture whenever it changes.

#include <memory>

#include "engine/Behaviour.h"

namespace engine {
class Texture;
}  // namespace engine

class MipMapBiasSlider : public engine::MonoBehaviour {
 public:
  std::shared_ptr<engine::Texture> texture;
  float MipMapBias = 0.0f;
  float oldMipMapBias = 0.0f;

  void Fields(engine::FieldVisitor& v) override;
  // "SetMipMapBias" by name: the developer page's slider stands in for the editor's.
  const engine::MessageTable& Messages() const override;
  void SetMipMapBias(float bias) { MipMapBias = bias; }
  void Update() override;
};
