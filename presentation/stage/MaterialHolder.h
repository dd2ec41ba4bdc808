#pragma once
// Keeps a list of materials referenced so they ship with the scene.

#include <memory>
#include <vector>

#include "engine/Behaviour.h"

namespace engine {
class Material;
}

class MaterialHolder : public engine::MonoBehaviour {
 public:
  std::vector<std::shared_ptr<engine::Material>> Materials;

  MaterialHolder() { SetReceivesFrameHooks(false); }
  void Fields(engine::FieldVisitor& visitor) override;
};
