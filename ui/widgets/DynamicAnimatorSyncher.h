#pragma once
// Makes the animator on this object (the slave) mirror chosen states of a
// master animator, layer by layer, after the animators have been evaluated.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/scene/LayerToLayer.h"
#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace engine {
class Animator;
}

class DynamicAnimatorSyncher : public engine::MonoBehaviour {
 public:
  // The same layer mapping as the match's master/slave animator helper.
  using LayerToLayer = ::LayerToLayer;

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
