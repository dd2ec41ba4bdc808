#pragma once
// The lucky-shot target's concentric rings, drawn by one shader material:
// each ring's diameter and colour, a glow ring, and a rippling hole where the
// ball hit, whose wave parameters are eased over a few seconds.

#include <memory>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/Transform.h"
#include "engine/math/Color.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

class SingleCircle : public engine::MonoBehaviour {
 public:
  engine::Ref<engine::Renderer> meshRenderer;
  engine::Ref<engine::Renderer> glowRenderer;
  engine::Ref<engine::Transform> glowTransform;
  std::vector<engine::Color> glowColors;
  float baseScale = 1.25f;
  std::shared_ptr<engine::Material> materialRef;
  float maxSize = 0;
  float holeDisplAmountStart = 2, holeDisplAmountEnd = 0.8f, holeDisplAmountTime = 2;
  float bigWaveAmountStart = 0, bigWaveAmountEnd = -0.3f, bigWaveAmountTime = 3;
  float waveAmountStart = 0.5f, waveAmountEnd = 0.25f, waveAmountTime = 3;
  float waveSpeedStart = 10, waveSpeedEnd = 4, waveSpeedTime = 1.5f;

  // The last radius is the largest. Refused (logged) without radii or with a
  // largest radius of 0, which would divide every ring by zero.
  bool Initialize(const std::vector<float>& radiuses);
  void SetRadius(int32_t index, float radius);
  void SetColor(int32_t index, engine::Color colour);
  void SetGlow(int32_t index, bool forceZero);
  void SetHole(engine::Vector3 worldPoint, float scale);
  void ResetShaderProp();
  engine::Routine HoleAnimation(float posX, float posY, float scale);

  void Awake() override;
  void Fields(engine::FieldVisitor& visitor) override;

 private:
  engine::Material* GlowMaterial() const;
};
