/*
 * Shows a bag product as either something to buy or something to open, and routes a press
 * accordingly. Setup finds the bag's description, then ShowOwnership picks the price or the owned
 * count, and the category decides name, sprites and stroke colours. userOwnsThisBag is the state
 * that ties display and press together: ShowOwnership sets it and Signal_OnBagRelease acts on it,
 * so the cell must be refreshed by RefreshBagsQuantitiesBadges when the player's bag counts
 * change.
 */
#include "economy/shop/UIShopBagItem.h"

#include "config/ConfigurationManager.h"
#include "config/records/BagData.h"
#include "config/records/OpenBagSetupData.h"
#include "core/StringUtils.h"
#include "economy/UIShopPopup.h"
#include "economy/UIShopScrollerPage.h"
#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "persistence/LocalizationManager.h"
#include "ui/UIRoot.h"
#include "ui/shell/UIData.h"
#include "ui/shell/UIElement.h"
#include "ui/shell/UIManager.h"
#include "ui/shell/UIPopup.h"

ENGINE_REGISTER_TYPE(UIShopBagItem, engine::MonoBehaviour);

namespace {

void SetActive(const engine::Ref<engine::GameObject>& go, bool active) {
  if (go) go->SetActive(active);
}

// Null when there is no manager, no front popup, or a front popup without a shop page, so callers
// must test the result.
UIShopScrollerPage* FrontShop() {
  UIManager* pages = UIManager::Instance();
  UIPopup* front = pages != nullptr ? pages->FrontPopup() : nullptr;
  return front != nullptr ? front->GetComponent<UIShopScrollerPage>() : nullptr;
}

}  // namespace

void UIShopBagItem::Fields(engine::FieldVisitor& v) {
  UIShopPurchaseItem::Fields(v);
  v.Field("internalStrokeColorCommon", internalStrokeColorCommon);
  v.Field("internalStrokeColorPremium", internalStrokeColorPremium);
  v.Field("internalStrokeColorVip", internalStrokeColorVip);
  v.Field("QuantityPanel", QuantityPanel);
  v.Field("oldGFXExtraGO", oldGFXExtraGO);
  v.Field("newGFXExtraGO", newGFXExtraGO);
  v.Field("tfQuantity", tfQuantity);
  v.Field("tfProductName", tfProductName);
  v.Field("tfProductPrice", tfProductPrice);
  v.Field("productCurrencyIcon", productCurrencyIcon);
  v.Field("productIcon", productIcon);
  v.Field("externalStroke", externalStroke);
  v.Field("internalStroke", internalStroke);
}

const engine::MessageTable& UIShopBagItem::Messages() const {
  static const engine::MessageTable table(
      engine::MonoBehaviour::Messages(),
      {engine::Message("Signal_OnBagRelease", &UIShopBagItem::Signal_OnBagRelease),
       engine::Message("RefreshBagsQuantitiesBadges", &UIShopBagItem::RefreshBagsQuantitiesBadges)});
  return table;
}

int32_t UIShopBagItem::OwnedOfCategory(const BagData& bag) { return OpenBagSetupData::Owned(bag.category); }

void UIShopBagItem::ShowPrice(const ProductData& product, engine::ui::Text* price, engine::ui::Image* icon) {
  // Thousands are grouped, so 1500 reads "1,500".
  if (price != nullptr) price->SetText(Quillon::Core::StringUtils::FormatGroupSeparator(product.price));
  if (icon == nullptr) return;
  if (const UIData* data = UIData::Get())
    icon->SetSprite(product.currency == "cash" ? data->hardCurrencyBaseIcon : data->softCurrencyBaseIcon);
  // The icon's parent is switched rather than the icon, and it is switched back on for other
  // currencies because ShowOwnership turns the same object off for owned bags.
  if (engine::Transform* parent = icon->transform()->parent()) parent->gameObject()->SetActive(product.currency != "matrix");
}

void UIShopBagItem::Setup(const ProductData& purchase) {
  // Kept as a copy because ShowOwnership needs the price again once the last owned bag is gone,
  // and a press passes it to the description panel.
  currentData_ = purchase;
  // A fallback name: it stays for a product without a bag description and for categories the
  // switch does not name.
  if (tfProductName) tfProductName->SetText(purchase.productType);
  // Cleared first because ShowOwnership leaves the flag alone when there is no bag description; a
  // reused cell would otherwise keep the last bag's answer.
  userOwnsThisBag = false;
  const ConfigurationManager* config = ConfigurationManager::Instance();
  bagData = config != nullptr ? config->GetBagInfo(purchase.productId) : nullptr;
  if (!bagData) engine::Debug::LogWarning("[UIShopBagItem] no bag description for product " + purchase.id);
  // Runs before the early return, so a product without a description still shows its price.
  ShowOwnership();
  if (!bagData) return;

  UIData* data = UIData::Get();
  if (productIcon && data != nullptr) productIcon->SetSprite(data->GetBagSprite(bagData->category));
  const char* name = nullptr;
  const char* stroke = nullptr;
  engine::Color inner;
  switch (bagData->category) {
    case BagData::BagCategory::vip:
      name = "shop_vip_bag", stroke = "shop_card_stroke_bag03", inner = internalStrokeColorVip;
      break;
    case BagData::BagCategory::premium:
      name = "shop_premium_bag", stroke = "shop_card_stroke_bag02", inner = internalStrokeColorPremium;
      break;
    case BagData::BagCategory::common:
      name = "shop_common_bag", stroke = "shop_card_stroke_bag01", inner = internalStrokeColorCommon;
      break;
    // Other categories leave name null, so the strokes keep the colours and sprite they already
    // have.
    default:
      break;
  }
  if (name != nullptr) {
    if (tfProductName) tfProductName->SetText(LocalizationManager::Localized(name));
    if (externalStroke && data != nullptr) externalStroke->SetSprite(data->GetSpriteByName(stroke));
    for (const auto& image : internalStroke)
      if (image) image->SetColor(inner);
  }
  ConfigurationManager* shared = ConfigurationManager::Instance();
  const bool newShop = shared != nullptr && shared->IsNewShopEnabled();
  SetActive(newGFXExtraGO, newShop);
  SetActive(oldGFXExtraGO, !newShop);
}

void UIShopBagItem::ShowOwnership() {
  if (bagData) {
    // The count covers the whole category, so two products selling premium bags both show 3 when
    // the player has 3.
    const int32_t owned = OwnedOfCategory(*bagData);
    userOwnsThisBag = owned > 0;
    if (tfQuantity) tfQuantity->SetText(std::to_string(owned));
  }
  SetActive(QuantityPanel, userOwnsThisBag);
  if (userOwnsThisBag) {
    if (tfProductPrice) tfProductPrice->SetText(LocalizationManager::Localized("menu_open"));
    if (productCurrencyIcon)
      if (engine::Transform* parent = productCurrencyIcon->transform()->parent()) parent->gameObject()->SetActive(false);
  } else {
    ShowPrice(currentData_, tfProductPrice.get(), productCurrencyIcon.get());
  }
}

// Reached by message name through the table in Messages.
void UIShopBagItem::RefreshBagsQuantitiesBadges() { ShowOwnership(); }

void UIShopBagItem::Signal_OnBagRelease() {
  // A press while the match page is active is dropped before the sound plays.
  if (UIManager::Instance() != nullptr && UIManager::ActivePageName() == "IngamePage") return;
  if (UIDynamic::UIElement::playSound) UIDynamic::UIElement::playSound("click", false);
  if (userOwnsThisBag && bagData) {
    const UIShopPopup::Hooks& popup = UIShopPopup::hooks();
    // The setup is handed over before OnBagBought runs, so the page's data is in place when the
    // shop reacts.
    if (popup.bagPageSetup)
      popup.bagPageSetup(OpenBagSetupData(BagCategoryExtensions::ToCriteriaCategory(bagData->category), false,
                                         std::optional<std::vector<BagData::BagCategory>>(std::vector<BagData::BagCategory>{})));
    UIShopPopup::SelectedBagCategory = static_cast<int32_t>(bagData->category);
    if (UIShopScrollerPage* shop = FrontShop()) shop->OnBagBought();
    return;
  }
  // An empty setup replaces the one an earlier press on an owned bag may have left.
  if (UIShopPopup::hooks().bagPageSetup) UIShopPopup::hooks().bagPageSetup(std::nullopt);
  UIRoot::ShowShopBagsDescriptionPanel(currentData_, false);
}
