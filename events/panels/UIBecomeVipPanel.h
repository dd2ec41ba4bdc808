#pragma once
// Offers the active event's VIP pass at its store price, with every VIP prize
// of the pass group (those reached marked). Opening it moves the
// shared currency bar in and enters the VIP pass state; closing plays the
// exit and the panel switches itself off once its animator is back at rest.

#include <cstdint>

#include "economy/ZeviveDoVari.h"
#include "engine/Ref.h"
#include "events/panels/VipPassPrizesGenerator.h"

namespace engine {
class Animator;
}  // namespace engine
namespace engine::ui {
class Button;
class RectTransform;
class Text;
}  // namespace engine::ui

class UIBecomeVipPanel : public VipPassPrizesGenerator, public ZeviveDoVariPricesRefreshListener {
 public:
  engine::Ref<engine::Animator> anim;
  engine::Ref<engine::ui::RectTransform> currencyBarPlaceholder;
  engine::Ref<engine::ui::Text> tfPrice;
  engine::Ref<engine::ui::Button> btInApp;
  bool exiting = false;
  static const int32_t pageExitId;

  void Fields(engine::FieldVisitor& v) override;
  const engine::MessageTable& Messages() const override;
  void Update() override;

  void OnShow() override;
  void OnHide() override;
  virtual void OnBackButtonAction();
  void Signal_OnBackRelease();
  void Signal_OnBuyVipPassRelease();
  void RefreshPrices() override;
  void SetupInAppButton();
  void OpenPanelInternal();
  void ClosePanelInternal();
};
