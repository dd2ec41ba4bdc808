/*
 * Fills a coins or cash pack of the scrolling shop and passes taps on to the shop page. Setup
 * keeps the product for the later tap, chooses the picture, and then reads the catalogue record
 * for the amounts and the cost for the price. The price is either the store's own text or a number
 * of in-game currency with its icon. The purchase itself is not started here: the tap hands the
 * kept product to the page in the front popup.
 */
#include "economy/shop/UIShopCurrencyItem.h"

#include <algorithm>

#include "config/ConfigurationManager.h"
#include "config/records/CostData.h"
#include "controller/GameManager.h"
#include "core/StringUtils.h"
#include "economy/UIShopScrollerPage.h"
#include "economy/ZeviveDoVari.h"
#include "engine/Application.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "persistence/LocalizationManager.h"
#include "ui/shell/UIElement.h"
#include "ui/shell/UIData.h"
#include "ui/shell/UIManager.h"
#include "ui/shell/UIPopup.h"

ENGINE_REGISTER_TYPE(UIShopCurrencyItem, engine::MonoBehaviour);

namespace {

// Template references may be left unset, so a missing object is skipped.
void SetActive(const engine::Ref<engine::GameObject>& go, bool active) {
  if (go) go->SetActive(active);
}

}  // namespace

void UIShopCurrencyItem::Fields(engine::FieldVisitor& v) {
  UIShopPurchaseItem::Fields(v);
  v.Field("OfferGo", OfferGo);
  v.Field("PrevPriceGo", PrevPriceGo);
  v.Field("currencyIconLayout", currencyIconLayout);
  v.Field("oldGFXExtraGO", oldGFXExtraGO);
  v.Field("newGFXExtraGO", newGFXExtraGO);
  v.Field("tfOfferPerc", tfOfferPerc);
  v.Field("tfTitle", tfTitle);
  v.Field("tfPrevPrice", tfPrevPrice);
  v.Field("tfTotal", tfTotal);
  v.Field("tfPrice", tfPrice);
  v.Field("currencyIcon", currencyIcon);
  v.Field("icon", icon);
  v.Field("prizeIconGo", prizeIconGo);
  v.Field("button", button);
  v.Field("lineRect", lineRect);
  v.Field("prevPriceHardCurrColor", prevPriceHardCurrColor);
  v.Field("priceHardCurrColor", priceHardCurrColor);
  v.Field("rowWidthMult", rowWidthMult);
  v.Field("minRowWidth", minRowWidth);
  v.Field("maxRowWidth", maxRowWidth);
}

const engine::MessageTable& UIShopCurrencyItem::Messages() const {
  static const engine::MessageTable table(engine::MonoBehaviour::Messages(),
                                          {engine::Message("Signal_OnClick", &UIShopCurrencyItem::Signal_OnClick)});
  return table;
}

// The order of the values must match the fields of ShopPackAmounts, as they are assigned by
// position.
ShopPackAmounts UIShopCurrencyItem::Amounts() const {
  return {OfferGo.get(), PrevPriceGo.get(), tfOfferPerc.get(), tfPrevPrice.get(), lineRect.get(), tfTotal.get(),
          rowWidthMult, minRowWidth, maxRowWidth};
}

// Goes through the same Amounts as Setup, so both use this card's multiplier and its minimum and
// maximum width.
float UIShopCurrencyItem::StrikeWidth(const std::string& text) const { return Amounts().StrikeWidth(text); }

// Can be called repeatedly with the same value: a mask is added only when the holder has none and
// removed only when it has one. Cards are refilled with other packs, so both directions are
// needed.
void UIShopCurrencyItem::ClipPicture(bool clip) {
  auto* clipped = icon ? icon->GetComponent<engine::ui::RectMask2D>() : nullptr;
  if (clip) {
    if (icon && clipped == nullptr) icon->AddComponent<engine::ui::RectMask2D>();
    // A clipped picture draws with the default material, which the clip applies to.
    if (prizeIconGo) prizeIconGo->SetMaterial(nullptr);
  } else if (clipped != nullptr) {
    // The mask is removed at once and not at the end of the frame, so that a later call in the
    // same frame does not find the old one and skip adding its own.
    engine::Object::DestroyImmediate(clipped);
  }
}

void UIShopCurrencyItem::Setup(const ProductData& purchase) {
  // The tap has no arguments, so Signal_OnClick sends this kept product to the shop page.
  currentData_ = purchase;
  isHardCurrency = purchase.productType == "type_cash";
  // The index and the currency have to be known before the picture is looked up, since together
  // they select its entry.
  rowIndex = ZeviveDoVari::GetShopProductIndex(purchase.id);
  if (tfTitle) tfTitle->SetText(LocalizationManager::Localized(purchase.id));
  if (tfPrevPrice) tfPrevPrice->SetColor(prevPriceHardCurrColor);
  if (tfTotal) tfTotal->SetColor(priceHardCurrColor);
  if (tfPrice) tfPrice->SetColor(engine::Color::white());
  if (const UIData* ui = UIData::Get(); ui != nullptr && prizeIconGo) {
    // With no entry for this pack, the picture, its size and its clipping stay as they are.
    if (const ShopCurrencyIcon* entry = ui->ShopCurrencyPicture(isHardCurrency, rowIndex)) {
      prizeIconGo->SetSprite(entry->sprite);
      if (auto* rect = prizeIconGo->GetComponent<engine::ui::RectTransform>()) rect->SetSizeDelta(entry->sizeDelta);
      ClipPicture(entry->useMask);
    }
  }

  productId = purchase.id;
  ConfigurationManager* config = ConfigurationManager::Instance();
  const std::shared_ptr<ProductData> record = config != nullptr ? config->GetProductInfo(productId) : nullptr;
  if (!record) {
    // Without its catalogue record a pack shows nothing it could get wrong.
    SetActive(OfferGo, false);
    SetActive(PrevPriceGo, false);
    if (tfTotal) tfTotal->SetText("");
    if (tfPrice) tfPrice->SetText("");
    if (button) button->SetInteractable(false);
    return;
  }

  Amounts().Show(*record);

  // The configuration manager is not checked again: a record was found, so it exists.
  const CostData cost = config->GetProductCost(productId);
  UIData* data = UIData::Get();
  // The store sets this price, so the card can show it only once the store offers the product.
  // Until then the text is blank and the button is off, and the in-game currency icon is hidden
  // either way.
  if (cost.currencyType() == CostData::CurrencyType::Matrix) {
    ZeviveDoVari* store = ZeviveDoVari::Instance();
    const bool available = store != nullptr && store->IsProductAvailable(productId);
    if (button) button->SetInteractable(available);
    if (tfPrice) tfPrice->SetText(available ? store->GetPriceString(productId) : std::string());
    SetActive(currencyIconLayout, false);
  } else {
    // An in-game price leaves the button on whatever the player's balance, which is not looked at
    // here.
    if (button) button->SetInteractable(true);
    SetActive(currencyIconLayout, true);
    if (tfPrice) tfPrice->SetText(Quillon::Core::StringUtils::FormatGroupSeparator(cost.cost));
    if (currencyIcon && data != nullptr) {
      currencyIcon->SetSprite(cost.currencyType() == CostData::CurrencyType::HardCurrency ? data->hardCurrencyBaseIcon
                                                                                           : data->softCurrencyBaseIcon);
    }
  }

  const bool newShop = config->IsNewShopEnabled();
  // Exactly one of the two decorations is on, so a card reused after the setting changes does not
  // show both.
  SetActive(newGFXExtraGO, newShop);
  SetActive(oldGFXExtraGO, !newShop);
}

// Offline taps go to the game manager's notice. Online, the tap counts only while the front popup
// carries the shop page; with another popup in front it does nothing and makes no sound.
void UIShopCurrencyItem::Signal_OnClick() {
  if (engine::Application::internetReachability() == engine::NetworkReachability::NotReachable) {
    if (GameManager* game = GameManager::Instance()) game->OnNetworkNotReachable();
    return;
  }
  UIManager* pages = UIManager::Instance();
  UIPopup* front = pages != nullptr ? pages->FrontPopup() : nullptr;
  UIShopScrollerPage* shop = front != nullptr ? front->GetComponent<UIShopScrollerPage>() : nullptr;
  if (shop == nullptr) return;
  shop->OnCurrencyReleased(currentData_);
  if (UIDynamic::UIElement::playSound) UIDynamic::UIElement::playSound("click", false);
}
