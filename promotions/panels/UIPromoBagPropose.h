#pragma once
// Proposes one more bag on the bag-opening page: the discounted promotion
// bag when the player's price test allows it, else the regular one. The bag
// bought is the product shown. The category is class-wide, set before it shows.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/Ref.h"
#include "ui/panels/UIScenePanel.h"

class ProductData;
namespace engine {
class Animator;
}
namespace engine::ui {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace engine::ui

class UIPromoBagPropose : public UIScenePanel {
 public:
  static inline int32_t bagCategory = 0;
  static void Setup(int32_t category) { bagCategory = category; }
  // The product a category offers, with or without the discount.
  static std::string ProductIdFor(int32_t category, bool withDiscount);

  // ---- scene data ----
  engine::Ref<engine::ui::Text> tfTitle, tfDiscount, tfPreviousPrice, tfPrice, tfBuy;
  engine::Ref<engine::ui::Image> previousCashIcon, previousGoldIcon, cashIcon, goldIcon, iconProduct;
  engine::Ref<engine::ui::RectTransform> lineRect, priceRootRect;
  engine::Ref<engine::ui::Button> buyBtn, closeBtn;
  engine::Ref<engine::Animator> anim;
  engine::Ref<engine::GameObject> discountRoot;
  float rowWidthMult = 15.0f, minRowWidth = 20.0f, maxRowWidth = 200.0f;

  bool withDiscount = true;
  bool exiting = false;
  const std::string& ProductId() const { return productId_; }

  using UIScenePanel::OnShow;
  void OnShow() override;
  void Signal_OnBuyRelease();
  void Signal_OnCloseRelease();
  void OnBackButtonAction() { Signal_OnCloseRelease(); }
  void Update() override;

  void Fields(engine::FieldVisitor& v) override;
  const engine::MessageTable& Messages() const override;

 private:
  void Close(bool immediate);
  std::shared_ptr<ProductData> productData_;
  std::string productId_;
};
