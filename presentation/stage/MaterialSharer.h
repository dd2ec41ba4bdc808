#pragma once
// Copies this renderer's materials onto other renderers (the character model
// calls OnMaterialChanged after it changes materials).

#include <cstdint>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace engine {
class Renderer;
}

class MaterialSharer : public engine::MonoBehaviour {
 public:
  struct RendererMaterialAssociation {
    int32_t idxFrom = 0;
    engine::Ref<engine::Renderer> targetRenderer;
    int32_t idxTo = 0;
    void Fields(engine::FieldVisitor& visitor);
  };

  std::vector<engine::Ref<engine::Renderer>> rendererToShareWith;
  std::vector<RendererMaterialAssociation> rendererAssociationToShareWith;
  engine::Ref<engine::Renderer> myRenderer;

  void Init();
  void OnMaterialChanged();

  void Start() override;
  void Fields(engine::FieldVisitor& visitor) override;
};
