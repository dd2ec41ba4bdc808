#pragma once
// The shop's free-coins cell: the periodic free-coins bonus with a collect
// button while it is due, a sold-out panel with the countdown while it is
// not. After a collection it can lead to the rest of the free cash.

#include <cstdint>
#include <string>

#include "ads/ui/UIShopFreeCell.h"

namespace engine::ui {
class Image;
}  // namespace engine::ui

class UIShopFreeCoins : public UIShopFreeCell {
 public:
  static constexpr float timeOutDuration = 5.0f;
  static constexpr float kCoinsFlyDelay = 0.1f;

  // ---- scene data ----
  engine::Ref<engine::ui::Image> coinsIcon;

  // How many coins fly for a coin picture: its name's third "_"-separated
  // part plus 2; a name without that number flies 2 (logged).
  static int32_t CoinsToFly(const std::string& spriteName);

  void Setup(const ProductData& purchase) override;
  void Signal_OnGetRelease();
  void OnFreeCoinsReceived(int32_t paid);
  void SendFreeCoinsAchievementEvent(int32_t amount);
  void StartStarParticle();
  void OnCollectFeedbackDisappear() { ShowCollectedFeedback(false); }

  bool ReadyAnimationRunning() const;

  void Update() override;
  void OnDisable() override;
  void Fields(engine::FieldVisitor& v) override;
  const engine::MessageTable& Messages() const override;

 private:
  void StartReadyAnimation();
  engine::Routine FreeCoinsReadyAnimation();

  engine::RoutineHandle readyAnimation_{};
  float remainingForTimeOut_ = timeOutDuration;
};
