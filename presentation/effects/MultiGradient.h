#pragma once
// A multi-stop colour gradient laid over an image through its material: the
// gradient is sampled into a one-row texture that the blending material reads.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/math/Gradient.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Graphic.h"

namespace engine {
class Material;
class Texture2D;
}  // namespace engine

class MultiGradient : public engine::Behaviour, public engine::ui::IMaterialModifier {
 public:
  // The exponent of the texture's width.
  enum class TextureSize : int32_t { _32 = 5, _64 = 6, _128 = 7, _256 = 8, _512 = 9, _1024 = 10, _2048 = 11 };

  engine::Gradient gradient;
  TextureSize textureSize = TextureSize::_256;
  engine::Vector2 offset{0.0f, 0.0f};
  float angle = 0.0f;

  // Samples the gradient into `_tex` (made or resized to 2^textureSize x 1).
  void Resample();
  void ApplyParametersToMaterial();
  std::shared_ptr<engine::Material> GetModifiedMaterial(std::shared_ptr<engine::Material> baseMaterial) override;
  // The texture as PNG, sampled first when there is none yet.
  std::vector<uint8_t> EncodeTextureToPNG();
  // After the settings change: sample again and refresh the material.
  void OnValidate();

  const std::shared_ptr<engine::Texture2D>& texture() const { return _tex; }
  const std::shared_ptr<engine::Material>& sharedMaterial() const { return sharedMaterial_; }

  void Fields(engine::FieldVisitor& v) override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  std::shared_ptr<engine::Texture2D> _tex;
  std::shared_ptr<engine::Material> sharedMaterial_;
  engine::ui::Image* imageComponent = nullptr;
};
