#pragma once
// Describes a bag of the shop: what it holds, its price and, for a daily
// deal, the purchases left; its buy button hands the bag to the shop page.

#include <cstdint>
#include <string>

#include "config/records/ProductData.h"
#include "economy/DailyDealsManager.h"
#include "engine/math/Vector3.h"
#include "ui/shell/UIDynamicPanel.h"

namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui
class UIBagCardSection;

class UIShopBagsDescriptionPanel : public UIDynamic::UIDynamicPanel, public DailyDeals::IDealsListener {
 public:
  engine::Ref<engine::ui::Text> tfTitle, tfDescr, tfCost, tfYouCanPurchase;
  engine::Ref<UIBagCardSection> premiumCards, vipCards;
  engine::Ref<engine::ui::Image> currencyIcon, imgProductIcon;
  engine::Ref<engine::ui::Button> btClose;

  ProductData currentProduct;
  bool forDailyDeal = false;
  engine::Vector3 premiumPosition, vipPosition;

  void Fields(engine::FieldVisitor& v) override;
  const engine::MessageTable& Messages() const override;
  void OnDestroy() override;

  void Setup(const ProductData& data, bool dailyDeal);
  void PageInitialize();
  void Signal_OnCloseRelease();
  void OnBackButtonAction() { Signal_OnCloseRelease(); }
  void Signal_OnBuyRelease();
  void OnExitAnimationEnded() override;

  void OnDealsAreEnding() override;

  // The title and description keys of a bag category.
  static std::string TitleKey(const std::string& lowerName);
  static std::string DescriptionKey(const std::string& lowerName) { return "bag_shop_desc_" + lowerName; }
  // "n_purchase_remaining" with its count, or nothing for the last purchase.
  static std::string RemainingText(int32_t remaining);

 private:
  void Unsubscribe();
  bool pageInitialized_ = false;
  bool subscribed_ = false;
};
