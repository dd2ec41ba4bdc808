#pragma once
// Switches a renderer between named materials (the career map's stage states).

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace engine {
class Material;
class Renderer;
}  // namespace engine

class StateMaterialChanger : public engine::MonoBehaviour {
 public:
  struct StateMaterial {
    std::string stateName;
    std::shared_ptr<engine::Material> stateMaterial;
    void Fields(engine::FieldVisitor& visitor);
  };

  std::vector<StateMaterial> allStateMaterials;
  // Work on the shared material rather than the renderer's own copy.
  bool useShared = false;
  // Name -> index in allStateMaterials; the first entry of a name wins.
  std::map<std::string, int32_t> stateMaterialByName;
  bool initialized = false;
  // 0 before any change, -1 after Reset.
  int32_t currentState = 0;
  engine::Ref<engine::Renderer> myRenderer;
  std::shared_ptr<engine::Material> myMaterial;

  void Initialize();
  void Reset();
  bool ChangeState(int32_t stateMaterialId);
  bool ChangeState(const std::string& stateMaterialName);
  int32_t GetStateId() const { return currentState; }
  int32_t GetIdOfStateMaterial(const std::string& stateMaterialName);
  std::optional<std::string> GetNameOfStateMaterial(int32_t id);

  void Fields(engine::FieldVisitor& visitor) override;

 private:
  void Apply(const std::shared_ptr<engine::Material>& material);
};
