#pragma once
// One master animator with slave animators kept in step: every play,
// cross-fade, speed change, manual update and parameter change made here goes
// to the master and is repeated on the slaves, layer by layer, as the authored
// mapping says. Character models (the keeper's body and its kit, the striker)
// are driven through it.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/scene/LayerToLayer.h"
#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/animation/Animator.h"

namespace engine {
class GameObject;
}
class OnEnableEvent;

class AnimatorHandler : public engine::MonoBehaviour {
 public:
  // Bounds of the cross-fade length drawn when none is given, as a fraction of
  // the state's length.
  static constexpr float kMinBlend = 0.25f;
  static constexpr float kMaxBlend = 0.4f;

  using LayerToLayer = ::LayerToLayer;

  struct SerializableData {
    engine::Ref<engine::Animator> slave;
    std::vector<LayerToLayer> layerToLayerList;

    void Fields(engine::FieldVisitor& v);
  };

  // ---- scene data ----
  std::vector<engine::Ref<engine::Animator>> slaveAnimators;
  std::vector<SerializableData> masterToSlaveLayersList;

  engine::Animator* MasterAnimator() const { return masterAnimator_.get(); }

  // Master: the animator's default layer and time; slaves follow layer 0 from 0.
  void PlayAnimation(std::string_view stateName);
  void PlayAnimation(std::string_view stateName, int32_t layer, float normalizedTime);
  void PlayAnimation(int32_t stateHash, int32_t layer, float normalizedTime);
  // Length drawn in [kMinBlend, kMaxBlend] from the shared random source.
  void CrossFade(std::string_view stateName, int32_t layer);
  // transitionDuration: a fraction of the state's length.
  void CrossFade(std::string_view stateName, float transitionDuration, int32_t layer);
  void SetSpeed(float speed);
  void RequestUpdate(float deltaTime);
  void SetFloatParameter(std::string_view name, float value);
  void SetBoolParameter(std::string_view name, bool value);

  // Mappings built from the authored list, one entry per distinct slave in
  // first-seen order.
  const std::vector<std::pair<engine::Ref<engine::Animator>, std::vector<LayerToLayer>>>& masterToSlaveLayersBySlave()
      const {
    return bySlave_;
  }

  void Awake() override;
  void OnDestroy() override;
  void Fields(engine::FieldVisitor& v) override;

  // A slave's object came back: it catches up with the master's current
  // mirrored states and speed.
  void OnSlaveObjectEnable(engine::GameObject* object);

 private:
  void HandleSlaveAnimatorAnimation(int32_t layer, float normalizedTime);
  void HandleSlaveAnimatorBlending(std::string_view stateName, int32_t layer, float length);
  static bool TakesPart(const engine::Ref<engine::Animator>& slave);

  engine::Ref<engine::Animator> masterAnimator_;
  std::vector<std::pair<engine::Ref<OnEnableEvent>, engine::EventToken>> enableSubscriptions_;
  std::vector<std::pair<engine::Ref<engine::Animator>, std::vector<LayerToLayer>>> bySlave_;
};
