#pragma once
// The small balloon over a ball card that tells how much the ball category's
// perk grows with the card's next level.

#include <cstdint>
#include <memory>

#include "config/records/BallJsonData.h"
#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace engine {
class Animator;
class Sprite;
class Transform;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine

class UIBallPerksBalloon : public engine::MonoBehaviour {
 public:
  enum class BalloonState { Hidden = 0, Opening = 1, Open = 2, Closing = 3 };

  // ---- template data ----
  engine::Ref<engine::Animator> anim;
  engine::Ref<engine::ui::Text> text;
  std::shared_ptr<engine::Sprite> commonIcon, premiumIcon, VIPIcon;
  engine::Ref<engine::Transform> rootTransform;
  engine::Ref<engine::ui::Image> icon;

  void Setup(BallJsonData::BallCategory category);
  BalloonState GetBalloonState() const;
  void PlayEnterAnimation();
  void PlayCloseAnimation();
  void ForceResetAnimation();
  // Whether the balloon stands within 3 units of `bottomY` on screen.
  bool IsWithinDisappearingDistance(float bottomY) const;

  void Fields(engine::FieldVisitor& v) override;
};
