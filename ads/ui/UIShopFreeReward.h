#pragma once
// The shop's ladder cell: the prize of the video ladder that can be collected
// next behind a watch-video button, the ladder's reset countdown once it is
// completed, and a not-available panel when there is no ladder.

#include <cstdint>

#include "ads/ui/UIShopFreeCell.h"
#include "protocol/prizes.pb.h"
#include "ui/WaitGuard.h"

namespace engine::ui {
class Image;
}  // namespace engine::ui

class UIShopFreeReward : public UIShopFreeCell {
 public:
  static constexpr int32_t kMaxCashIcons = 4;
  static constexpr int32_t kMaxCoinIcons = 6;
  // Waiting animations played at a zero countdown before the advert manager may reset the ladder.
  static constexpr int32_t kWaitsBeforeReset = 5;

  // ---- scene data ----
  engine::Ref<engine::GameObject> singleIconGO;
  engine::Ref<engine::ui::Image> singleIconImg;
  engine::Ref<engine::GameObject> doubleIconGO;
  engine::Ref<engine::ui::Image> doubleIconImg;

  void Setup(const ProductData& purchase) override;
  void SetupStatus();
  void Signal_OnGetRelease();
  void OnRewardReceived();

  const protocol::prize_item& myPrizeItem() const { return myPrizeItem_; }
  bool hasData() const { return hasData_; }
  bool waiting() const { return waiting_; }
  int32_t count() const { return count_; }
  bool ReadyAnimationRunning() const;
  bool CollectRunning() const;

  void Update() override;
  void OnDisable() override;
  void Fields(engine::FieldVisitor& v) override;
  const engine::MessageTable& Messages() const override;

 private:
  engine::Routine WaitingAnimation();
  engine::Routine FreeRewardsReadyAnimation();
  engine::Routine Collect();

  protocol::prize_item myPrizeItem_;
  bool hasData_ = false;
  engine::RoutineHandle readyAnimation_{}, waitingAnimation_{}, collect_{};
  bool waiting_ = false;
  int32_t count_ = 0;
  // Off while the prize flies to the wallet and the popup comes up.
  WaitGuard collecting_;
};
