#pragma once
// Makes the animator on this object (the slave) mirror chosen states of a
// master animator, layer by layer, after the animators have been evaluated.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace engine {
class Animator;
}

class DynamicAnimatorSyncher : public engine::MonoBehaviour {
 public:
  struct LayerToLayer {
    int32_t masterLayer = 0;
    int32_t slaveLayer = 0;
    bool slaveDefaultAnimationSpecified = false;
    // Short name hash of a slave state.
    int32_t slaveDefaultAnimation = 0;
    // Short name hashes of the master states the slave mirrors.
    std::vector<int32_t> animationsToMirror;

    void Fields(engine::FieldVisitor& visitor);
  };

  engine::Ref<engine::Animator> masterAnimator;
  // Absent until set by data or code.
  std::optional<std::vector<LayerToLayer>> masterToSlaveLayers;
  engine::Ref<engine::Animator> slaveAnimator;
  // Per slave layer: the master state last handled and whether the slave's
  // default animation was played for it.
  std::map<int32_t, std::pair<int32_t, bool>> currentAnimHashByLayer;

  std::string ToString() const;

  void Awake() override;
  void LateUpdate() override;
  void Fields(engine::FieldVisitor& visitor) override;
};
