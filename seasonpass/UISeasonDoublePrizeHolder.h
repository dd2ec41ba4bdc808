#pragma once
// The common status frame of the two premium prizes of one rank: one lock,
// one claimed mark and one claimable glow for both, and the exclusive tag of
// either.

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "seasonpass/UISeasonItemData.h"

namespace engine {
class GameObject;
}
class AnimationQueue;
class UISeasonItemAnimationHolder;
class UISeasonItemClaimableAnimHolder;
class UISeasonItemExclusiveText;

class UISeasonDoublePrizeHolder : public engine::MonoBehaviour {
 public:
  using Status = UISeasonItemData::Status;

  engine::Ref<AnimationQueue> animationQueue;
  engine::Ref<UISeasonItemClaimableAnimHolder> claimableAnimationHolder;
  engine::Ref<UISeasonItemAnimationHolder> claimedAnimationHolder, lockedAnimationHolder, bubbleAnimationHolder;
  engine::Ref<UISeasonItemExclusiveText> exclusiveText;
  engine::Ref<engine::GameObject> lockeRect;
  UISeasonItemData mergedData;

  static Status GetCommonState(Status statusItem1, Status statusItem2);
  void Setup(const UISeasonItemData& data, Status prevItemStatus, const UISeasonItemData& dataItem2,
             Status prevItem2Status);
  void SetItemStatusWithoutTransitions(Status status);
  void SetItemStatusWithTransitions(Status currentStatus, Status prevItemStatus);
  void PlayBubbleAnimation();

  void OnDisable() override;
  void Fields(engine::FieldVisitor& visitor) override;
};
