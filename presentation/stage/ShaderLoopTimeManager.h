#pragma once
// Feeds registered materials a looping time "_LoopTime": multiplier times
// the real time since start-up, modulo the entry's maximum (real time keeps
// running while the game is paused or slowed).

#include <memory>
#include <vector>

#include "engine/Behaviour.h"

namespace engine {
class Material;
}

class ShaderLoopTimeManager : public engine::MonoBehaviour {
 public:
  struct ShaderLoopTime {
    std::shared_ptr<engine::Material> matInstance;
    float multiplier = 1;
    float maxValue = 1;
    void Fields(engine::FieldVisitor& v);
  };

  // The first one created.
  static ShaderLoopTimeManager* Instance();

  std::vector<ShaderLoopTime> shaderLoopers;

  // A material already registered keeps its first entry. A maximum of 0 or
  // less cannot loop: refused (logged).
  void RegisterMaterial(const std::shared_ptr<engine::Material>& mat, float multiplier, float maxValue);
  void UnRegisterMaterial(const engine::Material* mat);
  bool AlreadyRegistered(const engine::Material* mat) const;

  void Awake() override;
  void Update() override;
  void OnDestroy() override;
  void Fields(engine::FieldVisitor& v) override;
};
