#pragma once
// A pixel outline for a 3D text mesh: sixteen copies of the text behind it,
// offset clockwise around a square by a size in screen pixels.

#include <cstdint>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace engine {
class Camera;
class MeshRenderer;
class TextMesh;
}  // namespace engine

class TextMeshOutline : public engine::Behaviour {
 public:
  static constexpr int32_t SN = 16;

  engine::Ref<engine::Camera> refCamera;
  float pixelSize = 1.0f;
  engine::Color outlineColor = engine::Color::black();
  bool resolutionDependant = false;
  int32_t doubleResolution = 1024;
  float textDepth = 0.1f;

  void Setup(bool showOutline);
  static engine::Vector3 GetOffset(int32_t i);
  const std::vector<engine::TextMesh*>& outlines() const { return outlines_; }

  void Fields(engine::FieldVisitor& v) override;

 protected:
  void Awake() override;
  void LateUpdate() override;

 private:
  std::vector<engine::TextMesh*> outlines_;
  engine::TextMesh* textMesh = nullptr;
  engine::MeshRenderer* meshRenderer = nullptr;
};
