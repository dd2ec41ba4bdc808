#pragma once
// A personalisable object of a stage: registers with the stadium
// personalisation while enabled and takes its dressing from it.

#include <memory>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "presentation/stage/StadiumPersonalization.h"

namespace engine {
class Mesh;
class Renderer;
}  // namespace engine

class StadiumPersonalizationItem : public engine::MonoBehaviour {
 public:
  StadiumPersonalization::StadiumPersonalizationItemType stadiumPersonalizationItemType =
      StadiumPersonalization::StadiumPersonalizationItemType::None;
  bool isOptional = false;
  // Material property that receives the texture or colour.
  std::string changingTextureName;
  bool useCustomVertexColor = false;
  // Per channel r, g, b, a; -1 leaves the channel alone.
  std::vector<float> vertexColorChannel{-1.0f, -1.0f, -1.0f, -1.0f};
  // Performance mark at or below which the object's renderers are switched off.
  float toggleMark = -1.0f;
  std::shared_ptr<engine::Mesh> currentMesh;
  std::vector<engine::Ref<engine::Renderer>> renderers;

  void OnEnable() override;
  void OnDisable() override;
  void Fields(engine::FieldVisitor& visitor) override;
};
