#pragma once
// Confirms a currency pack paid with the other currency, and plays the
// collect feedback once the game server has granted it.

#include <cstdint>
#include <string>

#include "config/records/ProductData.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "ui/panels/UIScenePanel.h"

namespace engine {
class Animator;
class GameObject;
class Transform;
}  // namespace engine
namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

class UIShopCurrencyDescriptionPanel : public UIScenePanel {
 public:
  static constexpr float kCloseAfterAcquisition = 1.4f;

  engine::Ref<engine::ui::Text> tfTitle, tfAmount, tfCost;
  engine::Ref<engine::ui::Image> imgProductIcon, currencyIcon;
  engine::Ref<engine::ui::Button> btBuy, btClose;
  engine::Ref<engine::Animator> anim;
  // The collect effect: made from its template under its placeholder on first use.
  std::string collectEffectTemplate;
  engine::Ref<engine::Transform> collectEffectPlaceholder;
  engine::Ref<engine::GameObject> collectEffect;

  bool interactable = false;
  bool exiting = false;
  ProductData currentProduct;

  void Fields(engine::FieldVisitor& v) override;
  const engine::MessageTable& Messages() const override;
  void Update() override;

  using UIScenePanel::OnShow;
  void OnShow(const ProductData& product);
  void Signal_OnBuyRelease();
  void Signal_OnCloseRelease();
  void OnBackButtonAction() { Signal_OnCloseRelease(); }
  void ClosePopupInternal();
  engine::Routine ClosePopupInternalDelayed(float waitTime);
  bool RepresentPurchase(const std::string& purchaseId) const;
  void ShowAcquisitionAnimation();
  // The purchase started here was refused or timed out: the panel takes presses again.
  void OnPurchaseFailed();

  // Icons flown for a pack: the number after its last "_" plus two.
  static int32_t IconsFor(const std::string& productId);

 private:
  bool hasProduct_ = false;
  bool buying_ = false;
};
