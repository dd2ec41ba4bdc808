#pragma once
// Colours an image with a gradient and hands its material's shader what it
// needs to draw a light band: each vertex's place in the mesh and the light
// intensity with the time it was written.

#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/math/Color.h"
#include "engine/ui/Graphic.h"

namespace engine {
class Material;
}

class UILightEffectShader : public engine::ui::BaseMeshEffect {
 public:
  enum class GradientType : int32_t { None = 0, Vertical = 1, Horizontal = 2 };

  GradientType gradientType = GradientType::None;
  engine::Color startColor = engine::Color::white();
  engine::Color endColor = engine::Color::white();
  float gradientOffset = 0.0f;
  std::shared_ptr<engine::Material> material;

  // Mesh extents, recomputed at each mesh modification.
  float fBottomY = 0.0f, fTopY = 0.0f, fYPos = 0.0f;
  float fLeftX = 0.0f, fRightX = 0.0f, fXPos = 0.0f;

  float LightIntensity() const { return lightIntensity; }
  // Only a change of more than 0.01 rebuilds the graphic's mesh.
  void SetLightIntensity(float value);
  // After `offset` seconds, one light period at full intensity, then off.
  void PlayOneShotLightAnimation(float offset);

  void ModifyMesh(engine::ui::VertexHelper& vh) override;
  void Fields(engine::FieldVisitor& v) override;

 private:
  static engine::Routine LightRoutine(engine::Ref<UILightEffectShader> self, float offset);

  float lightIntensity = 0.0f;
};
