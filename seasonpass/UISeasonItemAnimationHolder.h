#pragma once
// One feedback layer of a season prize view (locked, claimed, claimable,
// bubble, icon): a container shown for the layer's state and its enter and
// exit clips on one legacy animation player. The claimable layer also floats
// once its enter sequence has ended.

#include <string>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/animation/AnimationClip.h"

namespace engine {
class Animation;
class GameObject;
namespace ui {
class RectTransform;
}
}  // namespace engine
class UIAnimateFloating;

class UISeasonItemAnimationHolder : public engine::MonoBehaviour {
 public:
  // Clip names; empty for none.
  std::string enterAnim, exitAnim;
  engine::Ref<engine::Animation> anim;
  engine::Ref<engine::GameObject> container;

  void SetContainerActive(bool bActive);
  engine::Animation* GetEnterAnimation();
  engine::Animation* GetExitAnimation();
  float EnterLength() const;
  float ExitLength() const;
  bool ContainerActive() const;
  virtual void OnAnimationEnded() {}

  void Awake() override;
  void Fields(engine::FieldVisitor& visitor) override;

 protected:
  engine::AnimationClipPtr enterClip_, exitClip_;
  engine::Animation* Load(const engine::AnimationClipPtr& clip);
};

class UISeasonItemClaimableAnimHolder : public UISeasonItemAnimationHolder {
 public:
  engine::Ref<UIAnimateFloating> floatingAnim;
  engine::Ref<engine::ui::RectTransform> floatingAnimTarget;

  void OnAnimationEnded() override;
  bool Floating() const;
  void OnDisable() override;
  void Fields(engine::FieldVisitor& visitor) override;
};
