#pragma once
// The coins step: the prize coins fly between the jackpot and an avatar for
// 1.5 s while the jackpot counts down to 0 and, after a win, the currency
// bar counts up from the balance before the prize to the balance after it.

#include <cstdint>

#include "core/behaviourtree/BehaviourNode.h"
#include "engine/Ref.h"

namespace engine {
class Animator;
namespace ui {
class HorizontalLayoutGroup;
class Image;
class RectTransform;
class Text;
}  // namespace ui
}  // namespace engine
class UIFloatingImageController;

class CoinAnim : public Quillon::BehaviourTree::BehaviourNode {
 public:
  static constexpr float kCountSeconds = 1.5f;
  // From the end of the coins to the level-up flyer and to the level-up popup.
  static constexpr float kLevelUpFlyerDelay = 0.9f;
  static constexpr float kLevelUpPopupDelay = 2.0f;

  bool isExecuting = false;
  engine::Ref<UIFloatingImageController> coinsAnim;
  // Set for career stages whose prizes are shown elsewhere: a win skips the counting.
  bool isCareerWithSpecialPrizes = false;
  engine::Ref<engine::ui::HorizontalLayoutGroup> coinsContainerLayout;
  engine::Ref<engine::ui::RectTransform> coinsIco;
  engine::Ref<engine::ui::Image> avatarImagePlayer, avatarImageOpponent;
  engine::Ref<engine::ui::Text> tfJackpot;
  engine::Ref<engine::Animator> anim;
  // The page's shared reward elements, taken from the blackboard at the end.
  engine::Ref<engine::Object> rewardElements;

  void OnEnter(const Quillon::BehaviourTree::Value& input) override;
  Quillon::BehaviourTree::NodeStatus OnExecute(float deltaTime) override;
  Quillon::BehaviourTree::Value OnExit() override { return {}; }

  void Fields(engine::FieldVisitor& visitor) override;
  // The page stopped the sequence mid-count (it was left): the count's loop stops with it.
  void OnTreeStop() override;

 private:
  void CountFrame();
  void Finish(bool won, uint64_t cashOnEnter, int32_t cashPrize);
  void StopCounting();
  bool counting_ = false;
};
