#pragma once
// The promotion popup over the lobby: it places one offer's visual in its
// content area, shows it with the popup's entry, keeps the visual's prices
// fresh and hands the visual's close button its own back step.

#include "engine/Ref.h"
#include "promotions/panels/UIPromoPopupPanel.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class PromoGfx;

class UIPromoPopupNoScrollerPanel : public UIPromoPopupPanel {
 public:
  void SetVisualComponentObject(engine::GameObject* visual);
  void SetCanBeDismissedOnTap(const PromoGfx& visual);
  void OnShow() override;
  void OnHide() override;
  void ApplyPricesRefresh() override;
  bool CanPanelBeDismissedOnBgTap() const override { return canBeDismissedOnBgTap; }

  void Fields(engine::FieldVisitor& v) override;

  engine::Ref<engine::Transform> contentRoot;
  engine::Ref<PromoGfx> visualComponent;
  bool canBeDismissedOnBgTap = true;
};
