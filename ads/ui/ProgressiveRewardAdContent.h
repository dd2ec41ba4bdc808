#pragma once
// One prize of the video ladder in the free-cash popup: its position, amount
// and picture, grey while still ahead, the collect button on the prize that
// can be collected now, and the collect animation that hands the prize over
// once the game server has granted it.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "protocol/adverts.pb.h"

namespace engine {
class Animator;
class Material;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine

class ProgressiveRewardAdContent : public engine::MonoBehaviour {
 public:
  enum class State : int32_t { Idle = 0, Collected = 1, Disabled = 2 };
  enum class AnimatedTransition : int32_t { Stop = 0, IdleToCollected = 1, DisabledToIdle = 2 };

  static constexpr const char* kGreyscaleProperty = "_EffectAmount";
  static constexpr int32_t kMaxCashIcons = 4;
  static constexpr int32_t kMaxCoinIcons = 6;

  // ---- scene data ----
  engine::Ref<engine::ui::Text> LogoNumber;
  engine::Ref<engine::ui::Image> PrizeIcon;
  engine::Ref<engine::ui::Text> AmountText, DescriptionText;
  std::vector<engine::Ref<engine::ui::Image>> GrayScaleMatsImages;
  engine::Ref<engine::ui::Text> CollectText, FreeText, CollectedText;
  engine::Ref<engine::GameObject> shineEffect;
  engine::Ref<engine::Animator> animator;
  engine::Ref<engine::GameObject> collectFxTemplate, collectFxPlaceholder;
  engine::Ref<engine::GameObject> resetFxTemplate, resetFxPlaceholder;

  void Setup(int32_t prizePosition, int32_t positionIdx, const protocol::prize_item& thisItemData,
             int32_t thisPrizeTypeOccurrence, bool showResetParticles);
  void SetState(State state);
  void SetItemData(int32_t positionIdx, const protocol::prize_item& thisItemData, int32_t thisPrizeTypeOccurrence);
  void Animate(int32_t prizePosition, int32_t positionIdx,
               const google::protobuf::RepeatedPtrField<protocol::item_won>& wonItems);
  void CollectFeedbackStart();
  void CollectFeedbackEnd();
  void SetGreyscaleLevel(float level);
  void Signal_OnCollectRelease();
  void Destroy();
  void Update() override;

  State currentState() const { return currentState_; }
  AnimatedTransition currentTransition() const { return currentTransition_; }

  void Fields(engine::FieldVisitor& visitor) override;
  const engine::MessageTable& Messages() const override;

 private:
  void PlayState(const char* state);

  protocol::prize_item myPrizeItem_;
  std::vector<protocol::item_won> wonItems_;
  std::vector<std::shared_ptr<engine::Material>> grayScaleMats_;
  State currentState_ = State::Disabled;
  AnimatedTransition currentTransition_ = AnimatedTransition::Stop;
  engine::Ref<engine::GameObject> collectFx_, resetFx_;
};
